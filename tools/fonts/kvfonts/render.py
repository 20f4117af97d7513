# -*- coding: utf-8 -*-
"""Pictures of the generated fonts for a person to check: a chart of every
code and pages of sample words, drawn with hb-view and put together with
ImageMagick. The fonts have no shaping tables, so what hb-view draws is what
any program draws: each byte's glyph at its advance."""
import os
import subprocess
import tempfile

from . import vedika_map as M
from .translit import STYLES

LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# Marks are shown after a base they are meant for, prefixes before one.
NA = b"\x6E"
# PNG files without time stamps, so redrawing unchanged fonts changes nothing
STABLE_PNG = ["-define", "png:exclude-chunks=date,time", "-strip"]
CHART_BASE = {0x85: b"\x6B", 0xAA: b"\x71", 0xAB: b"\x6B", 0xA9: b"\x6B", 0x82: b"\xD4",
              0x83: b"\xD4", 0xAF: b"\xD4", 0xB0: b"\x64", 0x89: b"\xCF", 0x9C: b"\x6B",
              0x97: b"\x6E\x49", 0x2B: b"\x71", 0x28: b"\x66"}
PREFIX_BASE = {0x88: b"\x6B", 0x96: b"\x66", 0x69: b"\x6E"}

# (ITRANS, the font bytes the conversion writes for it)
DEVANAGARI_WORDS = [
    ("namaste", "6E 6D 53 74 65"), ("dharmaM", "78 6D 52 3C"), ("dharmaM (A1)", "78 6D A1"),
    ("vidyA", "69 76 2A 61"), ("kIrtiH", "6B 49 69 74 52 3E"),
    ("saMskRRitam", "73 3C 53 6B AB 74 6D 21"), ("kRRiShNa", "6B AB 3A 5B"),
    ("kurvanti", "6B 85 76 52 69 4E 74"), ("buddha", "62 75 CF"),
    ("shrI pUrNa", "EF 49 20 70 55 5B 52"), ("kShetra", "5D 65 C7"),
    ("tattvam", "74 C5 76 6D 21"), ("Ishvara R^iShi", "24 F1 72 20 5C 69 3B"),
    ("hRRidayam du ru", "F9 64 79 6D 21 20 CA 20 E9"), ("~Nku Tra Tya", "BB 82 20 71 2B 20 71 28"),
    ("qa .Da OM kau", "88 6B 20 96 66 20 60 20 6B 61 45"), ("sarve Arya |", "73 76 65 52 20 41 61 79 52 2C"),
    ("kShi stri ntri", "69 5D 20 69 F4 20 69 D9"), ("ktu kru Tu TU", "B4 85 20 B3 85 20 71 75 20 71 AA"),
    ("ddhu hnu dru shru", "CF 82 20 FB 82 20 D4 82 20 EF 75"), ("phu gu bhR^i", "29 85 20 67 75 20 C9 26"),
    ("dR^I hR^I kR^I", "64 B0 20 68 B0 20 6B A9"), ("teM kiM kIM", "74 65 3C 20 69 6B 3C 20 6B 49 97"),
    ("arthaM sUrya", "41 77 A1 20 73 55 79 52"), ("dharmeShu", "78 6D 65 52 3B 75"),
    ("vAk buddh tat", "76 61 6B 9C 20 62 75 CF 89 20 74 74 21"),
    ("so.aham haM~", "73 61 65 3D 68 6D 21 20 68 7E"), ("fa za Ga .Dha", "88 29 20 88 6A 20 88 67 20 96 46"),
    ("a\\_gnim\\' sUrya (R)", "41 2F 69 B6 6D 21 3F 20 73 55 95 79"),
    ("Tya Dya hya", "71 28 20 66 28 20 FD"), ("kLLi tLLi R", "84 20 54 A4 20 95"),
    ("ya{\\m+} {\\m+}", "79 87 20 87"), ("digits . ..", "31 32 33 20 2C 20 2E"),
]
TRANSLIT_WORDS = [
    ("kRRiShNa", "6B E5 F1 EB 61"), ("saMskRRitam", "73 61 E0 73 6B E5 74 61 6D"),
    ("lower", "E0 E4 E5 E7 E8 E9 EA EB EC EF F0 F1 F2 F4 F5 F6 F8 F9 FA FB FC FD FF FE"),
    ("upper", "C0 C4 C5 C7 C8 C9 CA CB CC CF D0 D1 D2 D4 D5 D6 D8 D9 DA DB DC DD DF"),
    ("a\\_gni\\'m I\\''Le", "61 DE 67 6E 69 D7 6D 20 E9 F7 FF 65"),
    ("Kha saMhitA |", "FB 61 20 73 61 E0 68 69 74 E4 20 7C"),
]


def run(*args):
    subprocess.run(list(args), check=True, capture_output=True)


def hb_view(font, text, out, size=48, margin="8 12"):
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write(text)
    try:
        run("hb-view", "--font-size=%d" % size, "--margin=" + margin, "--output-format=png",
            "-o", out, font, "--text-file=" + f.name)
    finally:
        os.unlink(f.name)


def label(text, out, width=360, size=16):
    run("convert", "-background", "white", "-fill", "#333", "-font", LABEL_FONT,
        "-pointsize", str(size), "-size", "%dx" % width, "caption:" + text, out)


def montage(cells, out, tile, title, tmp):
    """cells: [(png or None for an empty cell, label)], laid out in a grid of
    equal cells"""
    pngs = [p for p, _ in cells if p]
    sizes = subprocess.run(["identify", "-format", "%w %h\n", *pngs], check=True,
                           capture_output=True, text=True).stdout.split()
    w, h = max(map(int, sizes[0::2])), max(map(int, sizes[1::2]))
    run("mogrify", "-gravity", "center", "-background", "white", "-extent", "%dx%d" % (w, h), *pngs)
    blank = os.path.join(tmp, "blank.png")
    run("convert", "-size", "%dx%d" % (w, h), "xc:white", blank)
    args = ["montage", "-font", LABEL_FONT, "-pointsize", "13", "-background", "white"]
    for png, text in cells:
        args += ["-label", text, png or blank]
    args += ["-tile", tile, "-geometry", "+4+2", "-title", title] + STABLE_PNG + [out]
    run(*args)


def cell_label(code):
    # renderers hide the soft hyphen AD, so its cell looks empty
    return "%02X" % code + (" shy" if code == 0xAD else "")


def chart_text(code, rec):
    if rec.kind in ("suffix", "reph"):
        return CHART_BASE.get(code, NA) + bytes([code])
    if rec.kind in ("prefix_mark", "prefix_i"):
        return bytes([code]) + PREFIX_BASE[code]
    return bytes([code])


def vedika_chart(codeset, font, out, tmp):
    recipes = M.recipes(codeset)
    cells = []
    for code in range(0x20, 0x100):
        rec = recipes.get(code)
        if rec is None:
            cells.append((None, "%02X -" % code))
            continue
        png = os.path.join(tmp, "v%02X.png" % code)
        hb_view(font, codeset.decode(chart_text(code, rec)), png, size=44, margin="4 8")
        cells.append((png, cell_label(code)))
    montage(cells, out, "16x", "Vedika One 20-FF: signs after a base, prefixes before one "
            "(a soft hyphen shy is hidden by the renderer)", tmp)


def translit_chart(codeset, fonts, out, tmp):
    """every code from 20 to FF in the four styles side by side"""
    from fontTools.ttLib import TTFont
    cmap = TTFont(fonts[0]).getBestCmap()
    cells = []
    for code in range(0x20, 0x100):
        if codeset.codec8[code] not in cmap:
            cells.append((None, "%02X -" % code))
            continue
        text = codeset.decode(bytes([code]))
        if code in (0xD7, 0xF7, 0xDE):
            text = codeset.decode(b"o" + bytes([code]))
        png = os.path.join(tmp, "t%02X.png" % code)
        pieces = []
        for i, f in enumerate(fonts):
            p = os.path.join(tmp, "t%02X_%d.png" % (code, i))
            hb_view(f, text, p, size=32, margin="2 6")
            pieces.append(p)
        run("convert", *pieces, "-background", "white", "-gravity", "south", "+append", png)
        cells.append((png, cell_label(code)))
    montage(cells, out, "8x", "URW Palladio IT 20-FF: regular, bold, italic, bold italic "
            "(a soft hyphen shy is hidden by the renderer)", tmp)


def word_page(codeset, fonts, words, out, tmp, tag, size=40):
    rows = []
    for i, (itrans, hexes) in enumerate(words):
        data = bytes(int(h, 16) for h in hexes.split())
        parts = [os.path.join(tmp, "%s_l%d.png" % (tag, i))]
        label("%s\n%s" % (itrans, hexes), parts[0])
        for j, f in enumerate(fonts):
            p = os.path.join(tmp, "%s_w%d_%d.png" % (tag, i, j))
            hb_view(f, codeset.decode(data), p, size=size)
            parts.append(p)
        row = os.path.join(tmp, "%s_r%d.png" % (tag, i))
        run("convert", *parts, "-background", "white", "-gravity", "center", "+append", row)
        rows.append(row)
    run("convert", *rows, "-background", "white", "-gravity", "west", "-splice", "0x6",
        "-append", *STABLE_PNG, out)


def _fonts(font_dir):
    return (os.path.join(font_dir, "VedikaOne.ttf"),
            [os.path.join(font_dir, s[1]) for s in STYLES.values()])


def render_charts(codeset, font_dir, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    vedika, translit = _fonts(font_dir)
    with tempfile.TemporaryDirectory() as tmp:
        vedika_chart(codeset, vedika, os.path.join(out_dir, "chart-vedika.png"), tmp)
        translit_chart(codeset, translit, os.path.join(out_dir, "chart-translit.png"), tmp)
    print("wrote chart-vedika.png and chart-translit.png to " + out_dir)


def render_samples(codeset, font_dir, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    vedika, translit = _fonts(font_dir)
    with tempfile.TemporaryDirectory() as tmp:
        word_page(codeset, [vedika], DEVANAGARI_WORDS, os.path.join(out_dir, "words-vedika.png"),
                  tmp, "v")
        word_page(codeset, translit, TRANSLIT_WORDS, os.path.join(out_dir, "words-translit.png"),
                  tmp, "t", size=32)
    print("wrote words-vedika.png and words-translit.png to " + out_dir)
