#!/usr/bin/python3
"""Generates the five font files of "Vedika One" and "URW Palladio IT".

usage: make_fonts.py (--dump-tool PATH | --codeset FILE.json) --out DIR
                     [--report FILE.json] [--chart DIR] [--samples DIR]

The byte meanings come from the libraries' code-set table, printed by the
kv_codeset_dump program (or read from its saved output). The timestamps
inside the fonts are fixed, so two runs give identical files."""
import argparse
import json
import os
import sys
import time

# A fixed date for the font headers (2026-01-01), so regeneration is
# byte-identical; SOURCE_DATE_EPOCH overrides it only with --use-env-date.
FONT_DATE = 1767225600

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    src = ap.add_mutually_exclusive_group(required=True)
    src.add_argument("--dump-tool", help="the kv_codeset_dump program")
    src.add_argument("--codeset", help="its saved JSON output")
    ap.add_argument("--out", required=True, help="folder for the .ttf files")
    ap.add_argument("--report", help="write how each glyph was made (JSON)")
    ap.add_argument("--chart", help="also draw the charts of every code into this folder")
    ap.add_argument("--samples", help="also draw pages of sample words into this folder")
    ap.add_argument("--no-build", action="store_true",
                    help="only draw the pictures of the fonts already in --out")
    ap.add_argument("--use-env-date", action="store_true",
                    help="take the header date from SOURCE_DATE_EPOCH")
    a = ap.parse_args(argv)
    if not (a.use_env_date and "SOURCE_DATE_EPOCH" in os.environ):
        os.environ["SOURCE_DATE_EPOCH"] = str(FONT_DATE)

    from kvfonts.codeset import CodeSet

    t0 = time.time()
    codeset = CodeSet.load(dump_tool=a.dump_tool, json_file=a.codeset)
    if not a.no_build:
        status = build(codeset, a.out, a.report)
        if status:
            return status
        print("wrote 5 fonts to %s in %.1f s" % (a.out, time.time() - t0))
    if a.chart or a.samples:
        from kvfonts import render
        if a.chart:
            render.render_charts(codeset, a.out, a.chart)
        if a.samples:
            render.render_samples(codeset, a.out, a.samples)
    return 0


def build(codeset, out, report_file):
    from kvfonts.translit import STYLES, TranslitBuilder
    from kvfonts.vedika import VedikaBuilder

    os.makedirs(out, exist_ok=True)
    report = {}
    vedika = VedikaBuilder(codeset).build()
    if vedika.failed:
        print("no glyph for codes: %s" % " ".join("%02X" % c for c in vedika.failed),
              file=sys.stderr)
        return 1
    vedika.save(os.path.join(out, "VedikaOne.ttf"))
    report["VedikaOne.ttf"] = {"%02X" % c: h for c, h in sorted(vedika.how.items())}
    for style, (_, filename, *_rest) in STYLES.items():
        b = TranslitBuilder(codeset, style).build()
        b.save(os.path.join(out, filename))
        report[filename] = {"%02X" % c: h for c, h in sorted(b.how.items())}
    if report_file:
        with open(report_file, "w", encoding="utf-8") as f:
            json.dump(report, f, indent=1, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
