#!/usr/bin/python3
"""Regenerates the display fonts into a temporary folder and compares them
byte for byte with the committed ones.

usage: test_regenerate.py --dump-tool PATH --generator tools/fonts --fonts DIR
Exits 77 (skipped) when the generator's packages are missing."""
import argparse
import filecmp
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile

FILES = ["VedikaOne.ttf", "paitr.ttf", "paitb.ttf", "paiti.ttf", "paitbi.ttf"]
NEEDED_FILES = {
    "fonts-sahadeva": "/usr/share/fonts/truetype/Sahadeva/sahadeva.ttf",
    "fonts-nakula": "/usr/share/fonts/truetype/Nakula/nakula.ttf",
    "fonts-urw-base35": "/usr/share/fonts/opentype/urw-base35/P052-Roman.otf",
}


def missing_packages():
    missing = [p for p, f in NEEDED_FILES.items() if not os.path.exists(f)]
    for module, package in (("fontTools", "python3-fonttools"),
                            ("booleanOperations", "python3-booleanoperations")):
        if importlib.util.find_spec(module) is None:
            missing.append(package)
    if shutil.which("hb-shape") is None:
        missing.append("libharfbuzz-bin")
    return missing


def differing_tables(a, b):
    from fontTools.ttLib import TTFont
    fa, fb = TTFont(a), TTFont(b)
    tags = sorted(set(fa.keys()) | set(fb.keys()))
    return [t for t in tags if t == "GlyphOrder" or t not in fa or t not in fb
            or fa.getTableData(t) != fb.getTableData(t)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dump-tool", required=True)
    ap.add_argument("--generator", required=True)
    ap.add_argument("--fonts", required=True)
    a = ap.parse_args()
    missing = missing_packages()
    if missing:
        print("SKIPPED: the font generator needs " + ", ".join(missing))
        return 77
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ)
        env.pop("SOURCE_DATE_EPOCH", None)
        subprocess.run([sys.executable, os.path.join(a.generator, "make_fonts.py"),
                        "--dump-tool", a.dump_tool, "--out", tmp], check=True, env=env)
        bad = 0
        for name in FILES:
            committed, fresh = os.path.join(a.fonts, name), os.path.join(tmp, name)
            if filecmp.cmp(committed, fresh, shallow=False):
                print("identical: " + name)
                continue
            bad += 1
            print("DIFFERS: %s (tables: %s)" % (name, ", ".join(differing_tables(committed, fresh))))
        if bad:
            print("The committed fonts are not what the generator makes now: regenerate them "
                  "with `cmake --build build --target kv_fonts` and commit them.")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
