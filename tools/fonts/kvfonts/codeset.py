"""The code-set tables of the libraries, as printed by kv_codeset_dump.

The fonts take every byte's meaning from here, so the fonts and the
libraries read the same table."""
import json
import subprocess


class CodeSet:
    def __init__(self, data):
        self.dev = {d["code"]: d for d in data["devanagari"]}
        self.translit_specials = data["translitSpecials"]
        self.translit_reading = {int(k): v for k, v in data["translitReading"].items()}
        self.codec8 = data["codec8"]
        if len(self.codec8) != 256:
            raise ValueError("codec8 table must have 256 entries")

    @classmethod
    def load(cls, dump_tool=None, json_file=None):
        if json_file:
            with open(json_file, encoding="utf-8") as f:
                return cls(json.load(f))
        out = subprocess.run([dump_tool], check=True, capture_output=True).stdout
        return cls(json.loads(out.decode("utf-8")))

    def dev_codes(self, *classes):
        return sorted(c for c, d in self.dev.items() if not classes or d["class"] in classes)

    def codepoints(self, byte):
        """the code points at which a byte must be reachable: its Latin-1 value
        and its Windows-1252 value (the same for all but 80-9F)"""
        return sorted({byte, self.codec8[byte]})

    def decode(self, data, cp1252=True):
        return "".join(chr(self.codec8[b] if cp1252 else b) for b in data)
