# -*- coding: utf-8 -*-
"""Builds "Vedika One": every code's Unicode text is shaped with hb-shape in a
free Devanagari font and the result frozen into one glyph at that byte.

Marks that follow a base get zero advance and are drawn left of the origin;
the nukta prefixes are drawn right of it; the short-i sign is a spacing glyph
in front of its cluster."""
import statistics
from collections import Counter, OrderedDict

from . import vedika_map as M
from .outline import (Item, Source, boolean, boolean_difference_piece, build_ttf,
                      contour_bounds, contour_difference, items_bounds, union_bounds)
from .tuning import DEVANAGARI as TUNING

SOURCES = {
    "Sahadeva": "/usr/share/fonts/truetype/Sahadeva/sahadeva.ttf",
    "Nakula": "/usr/share/fonts/truetype/Nakula/nakula.ttf",
}
SINGLES = [c for c in M.CONSONANTS.values() if len(c) == 1]


class VedikaBuilder:
    def __init__(self, codeset, source_names=("Sahadeva", "Nakula")):
        self.codeset = codeset
        self.recipes = M.recipes(codeset)
        self.srcs = [Source(n, SOURCES[n]) for n in source_names]
        self.primary = self.srcs[0]
        self.upem = self.primary.upem
        self.glyphs = {}     # code -> (items, advance in output units)
        self.how = {}        # code -> how it was made, for the report
        self._virama_glyphs = {}

    # glyphs that show a visible virama: in shape(C + virama) but not in shape(C)
    def virama_glyphs(self, src):
        if src.name not in self._virama_glyphs:
            s = set()
            for c in SINGLES:
                s |= ({g for g, *_ in src.placed(c + M.VIR)[0]} -
                      {g for g, *_ in src.placed(c)[0]})
            self._virama_glyphs[src.name] = s
        return self._virama_glyphs[src.name]

    def put(self, code, items, advance_src_units, src, how):
        self.glyphs[code] = (items, advance_src_units * self.upem / src.upem)
        self.how[code] = "%s: %s" % (src.name, how)

    def texts_to_shape(self):
        texts = list(SINGLES) + [c + M.VIR for c in SINGLES]
        texts += ["र" + M.VIR + M.ZWJ, "\u0931" + M.VIR + M.ZWJ]
        for r in self.recipes.values():
            if r.kind == "spacing":
                texts.append(r.text)
            for c in r.contexts:
                texts.append(c)
                if r.kind == "reph":
                    texts.append("र" + M.VIR + c + r.text)
                else:
                    texts.append(c + r.text)
        return texts

    # ---- spacing clusters --------------------------------------------------
    def spacing(self, code, text):
        for src in self.srcs:
            placed, adv = src.placed(text)
            gids = [p[0] for p in placed]
            if not placed or 0 in gids:
                continue
            note = "spacing, %d glyph(s)" % len([g for g in gids if src.contours(g)])
            if M.VIR in text and self.virama_glyphs(src) & set(gids):
                note += ", VISIBLE VIRAMA"
            self.put(code, [Item(src, g, x, y) for g, x, y, _ in placed], adv, src, note)
            return True
        return False

    @staticmethod
    def _pairs(src, r):
        """for each context: the context shaped alone and with the sign, as
        (context, placed, advance, glyph ids) twice; contexts the source
        cannot draw are left out"""
        for c in r.contexts:
            bp, badv = src.placed(c)
            fp, fadv = src.placed(("र" + M.VIR + c + r.text) if r.kind == "reph" else (c + r.text))
            bg, fg = [p[0] for p in bp], [p[0] for p in fp]
            if 0 not in bg and 0 not in fg:
                yield c, bp, badv, bg, fp, fadv, fg

    @staticmethod
    def _most_common(cands):
        """the candidates whose glyphs (element 1) most contexts agree on,
        the earliest group on a tie"""
        votes = Counter(k[1] for k in cands)
        keys = [c[1] for c in cands]
        key = max(votes, key=lambda k: (votes[k], -keys.index(k)))
        return [c for c in cands if c[1] == key]

    # ---- signs after a base, placed relative to the base's end ---------------
    def _suffix_candidates(self, src, r):
        cands = []
        for c, bp, badv, bg, fp, fadv, fg in self._pairs(src, r):
            if fg[:len(bg)] == bg and len(fg) > len(bg):
                end = sum(p[3] for p in fp[:len(bg)])
                extra = [(g, x - end, y) for g, x, y, _ in fp[len(bg):] if src.contours(g)]
                if extra:
                    cands.append(("glyph", tuple(e[0] for e in extra), extra, fadv - end, c))
                continue
            # the sign is merged into the base's last glyph: keep the contours
            # the base glyph does not have
            if len(fg) == len(bg) and fg[:-1] == bg[:-1]:
                lg, lx, ly, _ = fp[-1]
                bgid, bx, by, _ = bp[-1]
                rest = contour_difference(src, lg, [(bgid, bx - lx, by - ly)])
                how = "contour difference"
                if not rest:
                    rest = boolean_difference_piece(src, lg, [(bgid, bx - lx, by - ly)])
                    how = "boolean difference"
                if rest:
                    cands.append((how, (lg,), [Item(src, lg, lx - badv, ly, rest)], fadv - badv, c))
        return cands

    def suffix(self, code, r):
        for src in self.srcs:
            cands = self._suffix_candidates(src, r)
            if not cands:
                continue
            chosen = [cands[0]] if r.policy == "first" else self._most_common(cands)
            kind, _, first_items, _, _ = chosen[0]
            if kind == "glyph":
                dx = statistics.median(c[2][0][1] for c in chosen) - first_items[0][1]
                dy = statistics.median(c[2][0][2] for c in chosen) - first_items[0][2]
                items = [Item(src, g, x + dx, y + dy) for g, x, y in first_items]
            else:
                items = first_items
            adv = statistics.median(c[3] for c in chosen) if r.spacing else 0
            self.put(code, items, adv, src, "%s after [%s] (%d of %d contexts agree)%s" % (
                "suffix" if r.spacing else "mark", ",".join(c[4] for c in chosen),
                len(chosen), len(r.contexts), "" if kind == "glyph" else " via " + kind))
            return True
        return False

    # ---- short i: a spacing glyph in front of the cluster ---------------------
    def prefix_i(self, code, r):
        for src in self.srcs:
            cands = []
            for c, bp, badv, bg, fp, fadv, fg in self._pairs(src, r):
                if len(fg) <= len(bg) or fg[len(fg) - len(bg):] != bg:
                    continue
                n = len(fg) - len(bg)
                cands.append((c, tuple(fg[:n]), [Item(src, g, x, y) for g, x, y, _ in fp[:n]],
                              fadv - badv))
            if not cands:
                continue
            chosen = self._most_common(cands)
            self.put(code, chosen[0][2], chosen[0][3], src, "prefix glyph taken by %d of %d "
                     "clusters, as in %s" % (len(chosen), len(cands), chosen[0][0] + r.text))
            return True
        return False

    # ---- nukta: a zero-advance prefix drawn right of the origin ---------------
    def prefix_mark(self, code, r):
        for src in self.srcs:
            cands = []
            for c, bp, badv, bg, fp, fadv, fg in self._pairs(src, r):
                if fg[:len(bg)] == bg and len(fg) > len(bg):
                    extra = [Item(src, g, x, y) for g, x, y, _ in fp[len(bg):] if src.contours(g)]
                    if extra:
                        cands.append(extra)
                elif len(fg) == len(bg) == 1:
                    rest = contour_difference(src, fg[0], [(bg[0], 0, 0)])
                    if rest:
                        cands.append([Item(src, fg[0], 0, 0, rest)])
            if cands:
                def centre_x(items):
                    b = items_bounds(items[:1])
                    return (b[0] + b[2]) / 2
                dx = statistics.median(centre_x(c) for c in cands) - centre_x(cands[0])
                self.put(code, [it.shifted(dx, 0) for it in cands[0]], 0, src,
                         "zero-advance prefix mark, median of %d contexts" % len(cands))
                return True
        return False

    # ---- eyelash ra: RA + virama + ZWJ, with RRA + virama + ZWJ as second try ---
    def eyelash_ra(self, code):
        for text in ("र" + M.VIR + M.ZWJ, "\u0931" + M.VIR + M.ZWJ):
            for src in self.srcs:
                placed, adv = src.placed(text)
                gids = [p[0] for p in placed]
                if placed and 0 not in gids and not (self.virama_glyphs(src) & set(gids)):
                    self.put(code, [Item(src, g, x, y) for g, x, y, _ in placed], adv, src,
                             "eyelash ra from %r" % text)
                    return True
        return False

    # ---- glyphs the sources lack ------------------------------------------------
    def _moved(self, items, dx, dy):
        """items shifted by dx, dy output units"""
        return [it.shifted(dx * it.src.upem / self.upem, dy * it.src.upem / self.upem)
                for it in items]

    def _bounds_out(self, items):
        b = items_bounds(items)
        s = self.upem / items[0].src.upem
        return tuple(v * s for v in b)

    def double_of(self, code, single):
        """a double accent: two copies of the single one side by side"""
        items, adv = self.glyphs[single]
        b = self._bounds_out(items)
        w = (b[2] - b[0]) * 0.8
        self.glyphs[code] = (self._moved(items, -w, 0) + self._moved(items, w, 0), adv)
        self.how[code] = "two copies of %02X" % single

    def vedic_anusvara(self, code, candrabindu=0x7E, halant=0x21):
        """the candrabindu virama, which the sources lack: the candrabindu,
        enlarged, standing on the halant stroke, joined into one spacing sign
        that rises from the baseline to just below the headline"""
        u = self.primary.upem

        def flat(items, scale):
            """the items' contours in primary source units, scaled about the origin"""
            out = []
            for it in items:
                k = u / it.src.upem * scale
                for c in it.own_contours():
                    out.append([(op, [((x + it.x) * k, (y + it.y) * k) for x, y in args])
                                for op, args in c])
            return out

        cb = flat(self.glyphs[candrabindu][0], 1.3)
        hl = flat(self.glyphs[halant][0], 1.15)
        bcb = union_bounds(contour_bounds(c) for c in cb)
        bhl = union_bounds(contour_bounds(c) for c in hl)
        side = 0.05 * u
        width = max(bcb[2] - bcb[0], bhl[2] - bhl[0]) + 2 * side
        # the stroke stands on the baseline, its upper end under the
        # crescent's middle; the crescent overlaps it a little
        hx = width / 2 - (bhl[0] + bhl[2]) / 2 + 0.06 * u
        hy = -bhl[1]
        cx = width / 2 - (bcb[0] + bcb[2]) / 2
        cy = (bhl[3] - bhl[1]) - 0.03 * u - bcb[1]
        joined = boolean("union", [(c, hx, hy) for c in hl] + [(c, cx, cy) for c in cb])
        self.glyphs[code] = ([Item(self.primary, None, 0, 0, joined)], width)
        self.how[code] = "candrabindu %02X on halant %02X, joined, spacing" % (candrabindu, halant)

    # ---- the whole font ------------------------------------------------------------
    def build(self):
        texts = self.texts_to_shape()
        for src in self.srcs:
            src.prefetch(texts)
        order = ("spacing", "eyelash_ra", "suffix", "reph", "prefix_mark", "prefix_i",
                 "vedic_anusvara")
        failed = []
        for kind in order:
            for code, r in self.recipes.items():
                if r.kind != kind:
                    continue
                if kind == "spacing":
                    ok = self.spacing(code, r.text)
                elif kind == "eyelash_ra":
                    ok = self.eyelash_ra(code)
                elif kind in ("suffix", "reph"):
                    ok = self.suffix(code, r)
                    if not ok and r.text in M.ACCENTS.values() and 0x3F in self.glyphs:
                        self.double_of(code, 0x3F)
                        ok = True
                elif kind == "prefix_mark":
                    ok = self.prefix_mark(code, r)
                elif kind == "prefix_i":
                    ok = self.prefix_i(code, r)
                else:
                    self.vedic_anusvara(code)
                    ok = True
                if not ok:
                    failed.append(code)
        self.apply_tuning()
        self.failed = failed
        return self

    def apply_tuning(self):
        """the per-code corrections in thousandths of an em"""
        k = self.upem / 1000
        for code, t in TUNING.items():
            items, adv = self.glyphs[code]
            items = self._moved(items, t.get("dx", 0) * k, t.get("dy", 0) * k)
            self.glyphs[code] = (items, adv + t.get("advance", 0) * k)
            self.how[code] += "; tuned %s" % t

    def save(self, path):
        glyph_names = {code: "c%02X" % code for code in sorted(self.glyphs)}
        glyphs = OrderedDict((glyph_names[c], self.glyphs[c]) for c in sorted(self.glyphs))
        cmap = self.codeset.cmap(glyph_names, translit=False)
        src = self.primary.font
        notice = str(src["name"].getDebugName(0) or "")
        names = {"familyName": "Vedika One", "styleName": "Regular",
                 "uniqueFontIdentifier": "Kaveltor: Vedika One Regular",
                 "fullName": "Vedika One", "psName": "VedikaOne-Regular",
                 "version": "Version 1.000",
                 "copyright": "Glyphs from %s. %s" % (
                     ", ".join(s.name for s in self.srcs), notice),
                 "licenseDescription": "GNU General Public License, version 2 or later "
                                       "(the licence of the source fonts)."}
        asc = src["hhea"].ascent * self.upem // self.primary.upem
        desc = src["hhea"].descent * self.upem // self.primary.upem
        gap = src["hhea"].lineGap * self.upem // self.primary.upem
        return build_ttf(path, self.upem, glyphs, cmap, names, (asc, desc, gap))
