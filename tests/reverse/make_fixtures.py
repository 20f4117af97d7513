#!/usr/bin/env python3
"""Writes the LibreOffice fixtures of the reverse-conversion tests.

Makes devanagari.odt and transliteration.odt (the lines below as font text
in the two display fonts, one word of the fourth line bold) and has
LibreOffice write each of them as RTF, beside this script. The font text
comes from the project's own libraries:

    tests/reverse/make_fixtures.py build/bin

The tests read only the RTF files, so they do not need LibreOffice.
"""
import ctypes
import os
import subprocess
import sys
import tempfile
import zipfile
from xml.sax.saxutils import escape

# Paragraphs of runs; a run is (ITRANS, bold).
PARAGRAPHS = [
    [("yadaa yadaa hi dharmasya glaanirbhavati bhaarata.", False)],
    [("gururbrahmaa gururviShNurgururdevo maheshvaraH.", False)],
    [],
    [("karmaNyevaadhikaaraste ", False), ("maa", True), (" phaleShu kadaachana.", False)],
    [("na jaayate mriyate vaa kadaachin", False)],
]


class KvString(ctypes.Structure):
    _fields_ = [("data", ctypes.c_void_p), ("length", ctypes.c_size_t)]


def export(libdir, library, name):
    function = getattr(ctypes.CDLL(os.path.join(libdir, "lib%s.so" % library)), name)

    def call(text, *flags):
        result = KvString(None, 0)
        function(ctypes.byref(result), text, len(text), *[ctypes.c_ubyte(f) for f in flags])
        return ctypes.string_at(result.data, result.length) if result.data else b""

    return call


def drop_blank(text):
    return text[:-1] if text.endswith(b" ") else text


def chains(libdir):
    charidentification = export(libdir, "Devanagari", "charidentification")
    iinsertion = export(libdir, "Vowelshift", "iinsertion")
    ligatures = export(libdir, "Ligature", "ligatures")
    romanized = export(libdir, "Transliteration", "Romanized")

    def devanagari(itrans):
        return ligatures(iinsertion(drop_blank(charidentification(itrans + b" ", 0))), 1, 0)

    def transliteration(itrans):
        return drop_blank(romanized(itrans + b" ", 1, 0))

    return devanagari, transliteration


def odt(path, font, size, chain):
    # Font text is typed in the font as the characters of its bytes (Windows-1252).
    paragraphs = []
    for runs in PARAGRAPHS:
        spans = ""
        for itrans, bold in runs:
            text = escape(chain(itrans.encode()).decode("cp1252"))
            spans += '<text:span text:style-name="T1">%s</text:span>' % text if bold else text
        paragraphs.append('<text:p text:style-name="P1">%s</text:p>' % spans)
    office = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
              'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
              'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
              'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
              'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
              'xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"')
    content = ('<?xml version="1.0" encoding="UTF-8"?>\n'
               '<office:document-content %s office:version="1.3">'
               '<office:font-face-decls><style:font-face style:name="%s" svg:font-family="&apos;%s&apos;"/>'
               '</office:font-face-decls>'
               '<office:automatic-styles>'
               '<style:style style:name="P1" style:family="paragraph"><style:text-properties '
               'style:font-name="%s" fo:font-size="%dpt"/></style:style>'
               '<style:style style:name="T1" style:family="text"><style:text-properties fo:font-weight="bold"/>'
               '</style:style>'
               '</office:automatic-styles>'
               '<office:body><office:text>%s</office:text></office:body></office:document-content>'
               % (office, font, font, font, size, "".join(paragraphs)))
    manifest = ('<?xml version="1.0" encoding="UTF-8"?>\n<manifest:manifest %s manifest:version="1.3">'
                '<manifest:file-entry manifest:full-path="/" manifest:media-type='
                '"application/vnd.oasis.opendocument.text"/>'
                '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
                '</manifest:manifest>' % office)
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.text")
        z.writestr("content.xml", content, zipfile.ZIP_DEFLATED)
        z.writestr("META-INF/manifest.xml", manifest, zipfile.ZIP_DEFLATED)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    devanagari, transliteration = chains(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
    odt(os.path.join(here, "devanagari.odt"), "Vedika One", 16, devanagari)
    odt(os.path.join(here, "transliteration.odt"), "URW Palladio IT", 14, transliteration)
    with tempfile.TemporaryDirectory() as profile:
        for name in ("devanagari.odt", "transliteration.odt"):
            subprocess.run(["libreoffice", "--headless", "--norestore",
                            "-env:UserInstallation=file://" + profile, "--convert-to", "rtf",
                            "--outdir", here, os.path.join(here, name)], check=True)


if __name__ == "__main__":
    main()
