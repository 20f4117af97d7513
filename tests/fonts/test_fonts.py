#!/usr/bin/python3
"""Checks the committed display fonts against the libraries' code-set table.

usage: test_fonts.py --dump-tool PATH --fonts DIR
Exits 77 (skipped) when python3-fonttools is missing."""
import argparse
import json
import os
import subprocess
import sys
import unicodedata
import unittest

try:
    from fontTools.pens.recordingPen import RecordingPen
    from fontTools.ttLib import TTFont
except ImportError:
    print("SKIPPED: python3-fonttools is not installed (apt-get install python3-fonttools)")
    sys.exit(77)

ARGS = None
TABLE = None

FILES = {"VedikaOne.ttf": ("Vedika One", "Regular"), "paitr.ttf": ("URW Palladio IT", "Regular"),
         "paitb.ttf": ("URW Palladio IT", "Bold"), "paiti.ttf": ("URW Palladio IT", "Italic"),
         "paitbi.ttf": ("URW Palladio IT", "Bold Italic")}
TRANSLIT_FILES = [f for f in FILES if f != "VedikaOne.ttf"]

# Devanagari codes that sit on the glyph before them and take no room; the
# signs that stand beside their base (aa, ii, the short i in front, visarga,
# the ya-form) are not among them.
MARK_CLASSES = {"VowelSign", "Sign", "Reph", "Halant", "Nukta", "Accent", "FollowForm"}
SPACING_SIGNS = {0x61, 0x49, 0x69, 0x3E, 0x28, 0x3D, 0x60, 0x87}
# Transliteration bytes that are written without an ITRANS reading.
TRANSLIT_WRITTEN = {0x28, 0x29, 0xB7}
TRANSLIT_MARKS = {0xD7, 0xF7, 0xDE}


def font(name):
    return TTFont(os.path.join(ARGS.fonts, name))


def outline(f, glyph):
    pen = RecordingPen()
    f.getGlyphSet()[glyph].draw(pen)
    return pen.value


def contours(f, glyph):
    return sum(1 for op, _ in outline(f, glyph) if op == "closePath")


class Names(unittest.TestCase):
    def test_family_and_style_names(self):
        for file, (family, style) in FILES.items():
            with self.subTest(file=file):
                names = font(file)["name"]
                self.assertEqual(names.getDebugName(1), family)
                self.assertEqual(names.getDebugName(2), style)
                self.assertEqual(names.getDebugName(4),
                                 family if style == "Regular" and file == "VedikaOne.ttf"
                                 else "%s %s" % (family, style))

    def test_style_bits_match_the_style(self):
        for file, (_, style) in FILES.items():
            with self.subTest(file=file):
                f = font(file)
                bold, italic = "Bold" in style, "Italic" in style
                self.assertEqual(bool(f["head"].macStyle & 1), bold)
                self.assertEqual(bool(f["head"].macStyle & 2), italic)
                self.assertEqual(f["OS/2"].usWeightClass, 700 if bold else 400)
                self.assertEqual(f["post"].italicAngle != 0, italic)


    def test_line_box_holds_every_glyph(self):
        """renderers that clip to the font's Windows ascent and descent cut
        nothing off, and lines keep the source fonts' spacing"""
        for file in FILES:
            with self.subTest(file=file):
                f = font(file)
                os2, head, hhea = f["OS/2"], f["head"], f["hhea"]
                self.assertGreaterEqual(os2.usWinAscent, head.yMax)
                self.assertGreaterEqual(os2.usWinDescent, -head.yMin)
                line = hhea.ascent - hhea.descent + hhea.lineGap
                self.assertGreaterEqual(line, 1.15 * head.unitsPerEm)


FONT_TEXT_BASE = 0xF000


class Coverage:
    """each code reachable at its three code points (Latin-1, Windows-1252 and
    the font-text range U+F000 + byte, where the workbench's panes show it),
    with one glyph"""

    def glyph_of(self, f, code):
        cmap = f.getBestCmap()
        glyphs = {cp: cmap.get(cp) for cp in (code, TABLE["codec8"][code], FONT_TEXT_BASE + code)}
        for cp, glyph in glyphs.items():
            self.assertIsNotNone(glyph, "byte %02X has no glyph at U+%04X" % (code, cp))
        self.assertEqual(len(set(glyphs.values())), 1, "byte %02X: different glyphs %s" % (code, glyphs))
        self.assertNotEqual(glyphs[code], ".notdef")
        return glyphs[code]

    def assert_font_text_range_is_the_byte_range(self, f):
        """nothing but the bytes' glyphs in U+F000-U+F0FF"""
        cmap = f.getBestCmap()
        for cp in range(FONT_TEXT_BASE, FONT_TEXT_BASE + 0x100):
            self.assertEqual(cmap.get(cp), cmap.get(TABLE["codec8"][cp - FONT_TEXT_BASE]),
                             "U+%04X" % cp)

    def assert_dandas(self, f, dandas):
        """{code point: byte}: U+0964 and U+0965 at the danda glyphs"""
        cmap = f.getBestCmap()
        self.assertEqual({cp for cp in (0x0964, 0x0965) if cp in cmap}, set(dandas))
        for cp, code in dandas.items():
            self.assertEqual(cmap[cp], self.glyph_of(f, code), "U+%04X" % cp)


class Devanagari(unittest.TestCase, Coverage):
    def setUp(self):
        self.f = font("VedikaOne.ttf")
        self.codes = {d["code"]: d for d in TABLE["devanagari"] if d["class"] != "Control"}

    def test_every_code_has_a_glyph_under_both_decodings(self):
        self.assertGreater(len(self.codes), 200)
        for code in self.codes:
            with self.subTest(code="%02X" % code):
                self.glyph_of(self.f, code)
        self.assert_font_text_range_is_the_byte_range(self.f)

    def test_the_danda_and_double_danda_are_the_unicode_dandas(self):
        dandas = {d["code"]: d["itrans"] for d in TABLE["devanagari"] if d["class"] == "Punctuation"}
        self.assertEqual(dandas[0x2C], ".")
        self.assertEqual(dandas[0x2E], "..")
        self.assert_dandas(self.f, {0x0964: 0x2C, 0x0965: 0x2E})

    def test_marks_take_no_room_and_spacing_glyphs_do(self):
        hmtx = self.f["hmtx"]
        marks = 0
        for code, d in self.codes.items():
            with self.subTest(code="%02X" % code, cls=d["class"]):
                g = self.glyph_of(self.f, code)
                if d["class"] == "Blank":
                    self.assertGreater(hmtx[g][0], 0)
                    continue
                self.assertGreater(contours(self.f, g), 0, "no outline")
                if d["class"] in MARK_CLASSES and code not in SPACING_SIGNS:
                    self.assertEqual(hmtx[g][0], 0, "a mark must not advance")
                    marks += 1
                else:
                    self.assertGreater(hmtx[g][0], 0, "a spacing glyph must advance")
        self.assertGreaterEqual(marks, 30)

    def test_marks_after_a_base_lie_left_of_the_origin(self):
        """a mark follows its base, so it is drawn back over it; the nukta
        prefixes go before their consonant and are drawn forward"""
        glyf = self.f["glyf"]
        for code, d in self.codes.items():
            if d["class"] not in MARK_CLASSES or code in SPACING_SIGNS:
                continue
            with self.subTest(code="%02X" % code):
                g = glyf[self.glyph_of(self.f, code)]
                centre = (g.xMin + g.xMax) / 2
                if d["class"] == "Nukta":
                    self.assertGreater(centre, 0)
                else:
                    self.assertLess(centre, 0)

    def test_variants_of_one_sign_differ_from_the_generic_sign(self):
        """85, 82 are other u signs than 75; AA, 83 other uu signs than 55"""
        for variant, generic in ((0x85, 0x75), (0x82, 0x75), (0xAA, 0x55), (0x83, 0x55)):
            with self.subTest(code="%02X" % variant):
                self.assertNotEqual(outline(self.f, self.glyph_of(self.f, variant)),
                                    outline(self.f, self.glyph_of(self.f, generic)))

    def test_unused_codes_have_no_glyph(self):
        cmap = self.f.getBestCmap()
        for code in (0x7F, 0x80, 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E):
            self.assertNotIn(code, TABLE_DEV_USED)
            self.assertIn(cmap.get(code), (None, ".notdef"), "byte %02X" % code)
            self.assertIn(cmap.get(FONT_TEXT_BASE + code), (None, ".notdef"), "byte %02X" % code)


class Transliteration(unittest.TestCase, Coverage):
    def codes(self):
        out = set(TABLE["translitReading"]) | TRANSLIT_WRITTEN | set(range(0x20, 0x7F))
        out |= {s["code"] for s in TABLE["translitSpecials"]}
        return sorted(out)

    def test_every_code_has_a_glyph_under_both_decodings(self):
        for file in TRANSLIT_FILES:
            f = font(file)
            for code in self.codes():
                with self.subTest(file=file, code="%02X" % code):
                    g = self.glyph_of(f, code)
                    advance = f["hmtx"][g][0]
                    if code in TRANSLIT_MARKS:
                        self.assertEqual(advance, 0)
                        self.assertGreater(contours(f, g), 0)
                    else:
                        self.assertGreater(advance, 0)
                        if code != 0x20:
                            self.assertGreater(contours(f, g), 0)

    def test_font_text_range_and_danda(self):
        """the danda of the transliteration (read as ".") is 7C"""
        self.assertEqual(TABLE["translitReading"][0x7C], ".")
        for file in TRANSLIT_FILES:
            with self.subTest(file=file):
                f = font(file)
                self.assert_font_text_range_is_the_byte_range(f)
                self.assert_dandas(f, {0x0964: 0x7C})

    def test_special_letters_carry_their_accents(self):
        """each special letter has more contours than its base letters"""
        for file in TRANSLIT_FILES:
            f = font(file)
            cmap = f.getBestCmap()
            for s in TABLE["translitSpecials"]:
                for code, text in ((s["code"], s["unicode"]), (s["upper"], s["upperUnicode"])):
                    if not code or code in TRANSLIT_MARKS:
                        continue
                    base = [c for c in unicodedata.normalize("NFD", text)
                            if not unicodedata.combining(c) and c != "\u035F"]
                    with self.subTest(file=file, code="%02X" % code):
                        plain = sum(contours(f, cmap[ord(c)]) for c in base)
                        if base == ["i"]:
                            plain -= 1  # an accent above i replaces its dot
                        self.assertGreater(contours(f, self.glyph_of(f, code)), plain)


class Readings(unittest.TestCase):
    """the Unicode text each code draws, read by its Unicode character names,
    is the table's ITRANS reading"""

    NAMES = {
        "LETTER KA": "k", "LETTER KHA": "kh", "LETTER GA": "g", "LETTER GHA": "gh",
        "LETTER NGA": "~N", "LETTER CA": "ch", "LETTER CHA": "chh", "LETTER JA": "j",
        "LETTER JHA": "jh", "LETTER NYA": "~n", "LETTER TTA": "T", "LETTER TTHA": "Th",
        "LETTER DDA": "D", "LETTER DDHA": "Dh", "LETTER NNA": "N", "LETTER TA": "t",
        "LETTER THA": "th", "LETTER DA": "d", "LETTER DHA": "dh", "LETTER NA": "n",
        "LETTER PA": "p", "LETTER PHA": "ph", "LETTER BA": "b", "LETTER BHA": "bh",
        "LETTER MA": "m", "LETTER YA": "y", "LETTER RA": "r", "LETTER LA": "l", "LETTER VA": "v",
        "LETTER SHA": "sh", "LETTER SSA": "Sh", "LETTER SA": "s", "LETTER HA": "h",
        "LETTER LLA": "L",
        "LETTER A": "a", "LETTER I": "i", "LETTER II": "ii", "LETTER U": "u", "LETTER UU": "uu",
        "LETTER VOCALIC R": "R^i", "LETTER VOCALIC RR": "R^I", "LETTER VOCALIC L": "L^i",
        "LETTER VOCALIC LL": "L^I", "LETTER E": "e",
        "VOWEL SIGN AA": "aa", "VOWEL SIGN I": "i", "VOWEL SIGN II": "ii", "VOWEL SIGN U": "u",
        "VOWEL SIGN UU": "uu", "VOWEL SIGN VOCALIC R": "R^i", "VOWEL SIGN VOCALIC RR": "R^I",
        "VOWEL SIGN VOCALIC L": "L^i", "VOWEL SIGN E": "e", "VOWEL SIGN AI": "ai",
        "VOWEL SIGN CANDRA E": ".c",
        "SIGN ANUSVARA": "M", "SIGN VISARGA": "H", "SIGN CANDRABINDU": ".N",
        "SIGN AVAGRAHA": ".a", "OM": "OM", "SIGN CANDRABINDU VIRAMA": "{\\m+}",
        "STRESS SIGN ANUDATTA": "\\_", "STRESS SIGN UDATTA": "\\'",
        "TONE DOUBLE SVARITA": "\\''", "DANDA": ".", "DOUBLE DANDA": "..",
        "SIGN VIRAMA": "", "SIGN NUKTA": "",
    }

    def reading(self, text):
        out = ""
        for ch in text.replace("\u200D", ""):
            if ch == "-":
                out += "-"
                continue
            if unicodedata.digit(ch, None) is not None:
                out += str(unicodedata.digit(ch))
                continue
            name = unicodedata.name(ch)
            for prefix in ("DEVANAGARI ", "VEDIC "):
                if name.startswith(prefix):
                    name = name[len(prefix):]
            out += self.NAMES[name]
        return out

    def test_every_code_draws_its_reading(self):
        sys.path.insert(0, ARGS.generator)
        from kvfonts import vedika_map
        checked = 0
        for d in TABLE["devanagari"]:
            if d["class"] in ("Control", "Blank", "Reph") or d["code"] == 0xB7:
                continue
            r = vedika_map.recipe(d["code"], d["class"], d["itrans"])
            if r.kind == "eyelash_ra":
                continue
            with self.subTest(code="%02X" % d["code"]):
                # ITRANS spells ksha "ksh" and lets "c" stand for "ch"
                expected = d["itrans"].replace("ksh", "kSh").replace("kc", "kch")
                self.assertEqual(self.reading(r.text), expected)
                checked += 1
        self.assertGreater(checked, 200)


def main():
    global ARGS, TABLE, TABLE_DEV_USED
    ap = argparse.ArgumentParser()
    ap.add_argument("--dump-tool", required=True)
    ap.add_argument("--fonts", required=True)
    ap.add_argument("--generator", required=True, help="tools/fonts")
    ARGS, rest = ap.parse_known_args()
    TABLE = json.loads(subprocess.run([ARGS.dump_tool], check=True, capture_output=True).stdout)
    TABLE["translitReading"] = {int(k): v for k, v in TABLE["translitReading"].items()}
    TABLE_DEV_USED = {d["code"] for d in TABLE["devanagari"]}
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=1)


if __name__ == "__main__":
    main()
