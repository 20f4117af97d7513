# -*- coding: utf-8 -*-
"""Builds the four styles of "URW Palladio IT" from URW's P052.

Every byte keeps its Windows-1252 / Latin-1 letter, except the special
letters of the transliteration code set: each shows the Unicode letter the
code-set table gives it, copied from the source font where it has the
precomposed letter and otherwise composed from the letter and the font's own
accents. The three Vedic accent codes are zero-advance marks over the letter
before them."""
import math
import unicodedata
from collections import OrderedDict

from .outline import (Item, Source, boolean, build_ttf, contour_difference, moved_contours,
                      union_bounds, contour_bounds)

P052 = "/usr/share/fonts/opentype/urw-base35/"
STYLES = {  # style -> (source file, output file, weight, fsSelection, macStyle)
    "Regular": ("P052-Roman.otf", "paitr.ttf", 400, 0x40, 0),
    "Bold": ("P052-Bold.otf", "paitb.ttf", 700, 0x20, 1),
    "Italic": ("P052-Italic.otf", "paiti.ttf", 400, 0x01, 2),
    "Bold Italic": ("P052-BoldItalic.otf", "paitbi.ttf", 700, 0x21, 3),
}
FAMILY = "URW Palladio IT"

# combining mark -> accent kind
ACCENT_KINDS = {"\u0304": "mac", "\u0323": "dotb", "\u0301": "acute", "\u0302": "circ",
                "\u0307": "dot", "\u0303": "tilde", "\u0310": "cbindu", "\u0331": "lineb",
                "\u035F": "dmacb", "\u030B": "dacute"}
BELOW = {"dotb", "lineb", "dmacb"}
# where the source font shows an accent kind: (precomposed letter, its base)
ACCENT_SOURCES = {
    "mac": (("ā", "a"), ("Ā", "A")), "dot": (("ġ", "g"), ("Ġ", "G")),
    "acute": (("á", "a"), ("Á", "A")), "circ": (("â", "a"), ("Â", "A")),
    "tilde": (("ã", "a"), ("Ã", "A")), "breve": (("ă", "a"), ("Ă", "A")),
    "dacute": (("ő", "o"), ("Ő", "O")), "dotb": (("ạ", "a"),), "lineb": (("ḏ", "d"),),
}


def letter_recipe(text):
    """(base letters, accent kinds) of a letter given in Unicode"""
    base, accents = "", []
    for ch in unicodedata.normalize("NFD", text):
        if unicodedata.combining(ch) or ch in ACCENT_KINDS:
            if ch not in ACCENT_KINDS:
                raise ValueError("no accent for U+%04X" % ord(ch))
            accents.append(ACCENT_KINDS[ch])
        else:
            base += ch
    if base == "i" and any(a not in BELOW for a in accents):
        base = "\u0131"  # dotless i under an accent above
    return base, accents


class TranslitBuilder:
    def __init__(self, codeset, style):
        self.codeset = codeset
        self.style = style
        self.src = Source(style, P052 + STYLES[style][0], script="latn")
        self.upem = self.src.upem
        self.slope = math.tan(math.radians(-self.src.font["post"].italicAngle))
        self.glyphs = OrderedDict()
        self.how = {}
        self._accents = {}

    def bounds(self, contours):
        return union_bounds(contour_bounds(c) for c in contours)

    def contours_of(self, ch):
        return self.src.contours(self.src.gid_of(ch))

    def accent_difference(self, composed, base):
        """the accent contours of a precomposed letter, as placed over its base"""
        g1, g0 = self.src.gid_of(composed), self.src.gid_of(base)
        if g1 is None or g0 is None:
            return None
        r = contour_difference(self.src, g1, [(g0, 0, 0)])
        if r is None:
            r = boolean("difference", [(c, 0, 0) for c in self.src.contours(g1)],
                        [(c, 0, 0) for c in self.src.contours(g0)], min_size=0.01 * self.upem)
        return (r, self.bounds(self.contours_of(base))) if r else None

    def accent(self, kind, upper):
        """(contours, bounds of the base they were cut from, above|below)"""
        key = (kind, upper)
        if key in self._accents:
            return self._accents[key]
        res = None
        refs = ACCENT_SOURCES.get(kind, ())
        for composed, base in (refs[1:2] if upper else ()) + refs[:1]:
            r = self.accent_difference(composed, base)
            if r:
                res = (r[0], r[1], "below" if kind in BELOW else "above")
                break
        if res is None and kind in ("dotb", "lineb"):
            # an accent below made from the matching accent above
            cs, bb, _ = self.accent("dot" if kind == "dotb" else "mac", False)
            ab = self.bounds(cs)
            dy = -(ab[1] - bb[3]) - ab[3]
            moved = [[(op, [(x + dy * self.slope, y + dy) for x, y in args]) for op, args in c]
                     for c in cs]
            res = (moved, (bb[0], 0, bb[2], 0), "below")
        self._accents[key] = res
        return res

    def place(self, acc, target, top=None):
        """offset that centres the accent over (or under) the target bounds,
        following the slant"""
        cs, ref, where = acc
        ab = self.bounds(cs)
        dy = ((top if top is not None else target[3]) - ref[3]) if where == "above" else 0
        acy = (ab[1] + ab[3]) / 2 + dy
        tcx = (target[0] + target[2]) / 2 + (acy - (target[1] + target[3]) / 2) * self.slope
        return tcx - (ab[0] + ab[2]) / 2, dy

    def compose(self, code, text):
        src = self.src
        nfc = unicodedata.normalize("NFC", text)
        if len(nfc) == 1 and ord(nfc) in src.cmap:
            g = src.gid_of(nfc)
            self.glyphs[code] = ([Item(src, g, 0, 0)], src.advance(g))
            self.how[code] = "copied U+%04X" % ord(nfc)
            return
        base, accents = letter_recipe(text)
        items, pen, contours = [], 0, []
        for ch in base:
            g = src.gid_of(ch)
            items.append(Item(src, g, pen, 0))
            contours += moved_contours(src.contours(g), pen, 0)
            pen += src.advance(g)
        tb = self.bounds(contours)
        top, upper = tb[3], base[0].isupper()
        for kind in accents:
            if kind == "dmacb":
                # the line below, stretched across both letters
                cs = self.accent("lineb", False)[0]
                ab = self.bounds(cs)
                sx = (tb[2] - tb[0]) * 0.9 / (ab[2] - ab[0])
                cx = (ab[0] + ab[2]) / 2
                tcx = (tb[0] + tb[2]) / 2 + ab[1] * self.slope
                items.append(Item(src, None, 0, 0, [[(op, [((x - cx) * sx + tcx, y) for x, y in args])
                                                     for op, args in c] for c in cs]))
            elif kind == "cbindu":
                # a crescent (the breve) with a dot above it
                br = self.accent("breve", upper)
                dx, dy = self.place(br, tb, top)
                items.append(Item(src, None, dx, dy, br[0]))
                crescent_top = self.bounds(br[0])[3] + dy
                dot = self.accent("dot", upper)
                gap = self.bounds(dot[0])[1] - dot[1][3]
                ddx, ddy = self.place(dot, tb, crescent_top + 0.02 * self.upem - gap)
                items.append(Item(src, None, ddx, ddy, dot[0]))
            else:
                acc = self.accent(kind, upper)
                if acc is None:
                    raise ValueError("%s: the source font has no %s accent" % (self.style, kind))
                dx, dy = self.place(acc, tb, top)
                items.append(Item(src, None, dx, dy, acc[0]))
                if acc[2] == "above":
                    top = self.bounds(acc[0])[3] + dy + 0.02 * self.upem
        self.glyphs[code] = (items, pen)
        self.how[code] = "composed %s + %s" % (base, ", ".join(accents))

    def mark(self, code, text):
        """a zero-advance accent over or under the letter before it, clear of
        a macron above or a dot below on that letter"""
        kind = letter_recipe(text)[1][0]
        cs, ref, where = self.accent(kind, False)
        letter = self.bounds(self.contours_of("o"))
        width = self.src.advance(self.src.gid_of("o"))
        target = (letter[0] - width, letter[1], letter[2] - width, letter[3])
        if where == "above":
            dx, dy = self.place((cs, ref, where), target, self.bounds(self.contours_of("\u0101"))[3])
        else:
            dot_bottom = self.bounds(self.accent("dotb", False)[0])[1]
            dy = dot_bottom - 0.04 * self.upem - self.bounds(cs)[3]
            dx, _ = self.place((cs, ref, where), target)
            dx += dy * self.slope
        self.glyphs[code] = ([Item(self.src, None, dx, dy, cs)], 0)
        self.how[code] = "zero-advance %s" % kind

    def build(self):
        src = self.src
        for b in range(0x20, 0x100):
            name = src.cmap.get(self.codeset.codec8[b])
            if name is None or b == 0x7F:
                continue
            g = src.font.getGlyphID(name)
            self.glyphs[b] = ([Item(src, g, 0, 0)], src.advance(g))
        for s in self.codeset.translit_specials:
            if s["upper"] == 0 and s["code"] != 0xFE:
                self.mark(s["code"], s["unicode"])
                continue
            self.compose(s["code"], s["unicode"])
            if s["upper"]:
                self.compose(s["upper"], s["upperUnicode"])
        return self

    def save(self, path):
        glyph_names = {code: "t%02X" % code for code in sorted(self.glyphs)}
        glyphs = OrderedDict((glyph_names[c], self.glyphs[c]) for c in sorted(self.glyphs))
        cmap = self.codeset.cmap(glyph_names, translit=True)
        f = self.src.font
        _, _, weight, sel, mac = STYLES[self.style]
        names = {"familyName": FAMILY, "styleName": self.style,
                 "uniqueFontIdentifier": "Kaveltor: %s %s" % (FAMILY, self.style),
                 "fullName": "%s %s" % (FAMILY, self.style),
                 "psName": (FAMILY + "-" + self.style).replace(" ", ""),
                 "version": "Version 1.000",
                 "copyright": "Glyphs from URW's P052 (%s). %s" % (
                     STYLES[self.style][0], f["name"].getDebugName(0)),
                 "licenseDescription": "GNU Affero General Public License, version 3, with the "
                                       "font exception of the source fonts."}
        return build_ttf(path, self.upem, glyphs, cmap, names,
                         (f["hhea"].ascent, f["hhea"].descent, f["hhea"].lineGap), weight=weight,
                         fs_selection=sel, mac_style=mac, italic_angle=f["post"].italicAngle)
