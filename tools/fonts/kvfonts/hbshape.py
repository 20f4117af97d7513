"""Shaping through the hb-shape command line, many texts in one call."""
import json
import os
import subprocess
import tempfile


def shape_many(fontfile, texts, script="deva", language="sa"):
    """a list (one per text) of glyph lists [{g, cl, dx, dy, ax, ay}]"""
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        for t in texts:
            if "\n" in t:
                raise ValueError("a text to shape must be one line")
            f.write(t + "\n")
        name = f.name
    try:
        out = subprocess.run(["hb-shape", "--output-format=json", "--no-glyph-names",
                              "--script=" + script, "--language=" + language,
                              fontfile, "--text-file=" + name],
                             check=True, capture_output=True, text=True).stdout
    finally:
        os.unlink(name)
    lines = [line for line in out.splitlines() if line.strip()]
    if len(lines) != len(texts):
        raise RuntimeError("hb-shape returned %d results for %d texts" % (len(lines), len(texts)))
    return [json.loads(line) for line in lines]
