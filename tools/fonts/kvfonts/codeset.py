"""The code-set tables of the libraries, as printed by kv_codeset_dump.

The fonts take every byte's meaning from here, so the fonts and the
libraries read the same table."""
import json
import subprocess

# Font text at U+F000 + byte, and the ITRANS readings of the two dandas.
FONT_TEXT_BASE = 0xF000
DANDAS = {".": 0x0964, "..": 0x0965}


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
        """the code points at which a byte must be reachable: its Latin-1 value,
        its Windows-1252 value (the same for all but 80-9F) and U+F000 + byte,
        where the workbench's panes show font text (that range has no line
        breaks of its own)"""
        return sorted({byte, self.codec8[byte], FONT_TEXT_BASE + byte})

    def dandas(self, translit):
        """{code point: byte} for the Unicode danda (U+0964) and double danda
        (U+0965) at the glyphs of the code set's danda bytes: a pane shows
        those bytes with a break opportunity after them"""
        if translit:
            readings = self.translit_reading.items()
        else:
            readings = ((c, d["itrans"]) for c, d in self.dev.items() if d["class"] == "Punctuation")
        return {DANDAS[r]: c for c, r in readings if r in DANDAS}

    def cmap(self, names, translit):
        """the character map of a font whose glyph names are {byte: name}"""
        out = {cp: name for code, name in names.items() for cp in self.codepoints(code)}
        out.update({cp: names[code] for cp, code in self.dandas(translit).items() if code in names})
        return out

    def decode(self, data, cp1252=True):
        return "".join(chr(self.codec8[b] if cp1252 else b) for b in data)
