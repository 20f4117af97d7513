# -*- coding: utf-8 -*-
"""What each byte of "Vedika One" draws, as a Unicode Devanagari text.

The byte's class and ITRANS reading come from the libraries' code-set table
(kv_codeset_dump); this module turns them into the Unicode text that is shaped
in the source font, and adds what only the font cares about: in which
contexts a sign is cut out of a shaped cluster, and which variant a code
stands for. A code whose class or reading has no drawing rule here stops the
build, so the font cannot silently drift from the table."""

VIR = "\u094D"
ZWJ = "\u200D"
NUKTA = "\u093C"

CONSONANTS = {
    "k": "क", "kh": "ख", "g": "ग", "gh": "घ", "~N": "ङ", "ch": "च", "chh": "छ",
    "j": "ज", "jh": "झ", "~n": "ञ", "T": "ट", "Th": "ठ", "D": "ड", "Dh": "ढ",
    "N": "ण", "t": "त", "th": "थ", "d": "द", "dh": "ध", "n": "न", "p": "प",
    "ph": "फ", "b": "ब", "bh": "भ", "m": "म", "y": "य", "r": "र", "l": "ल",
    "v": "व", "sh": "श", "Sh": "ष", "s": "स", "h": "ह", "L": "ळ",
    "ksh": "क" + VIR + "ष", "j~n": "ज" + VIR + "ञ",
    "c": "च",  # the short spelling of ch, as in the reading "kc"
}
VOWEL_SIGNS = {"aa": "\u093E", "i": "\u093F", "ii": "\u0940", "u": "\u0941", "uu": "\u0942",
               "R^i": "\u0943", "R^I": "\u0944", "L^i": "\u0962", "e": "\u0947",
               "ai": "\u0948", ".c": "\u0945"}
INDEPENDENT_VOWELS = {"a": "अ", "i": "इ", "ii": "ई", "u": "उ", "uu": "ऊ", "R^i": "ऋ",
                      "R^I": "ॠ", "L^i": "ऌ", "L^I": "ॡ", "e": "ए"}
SIGNS = {"M": "\u0902", "H": "\u0903", ".N": "\u0901", ".a": "\u093D", "OM": "\u0950",
         "{\\m+}": "\uA8F3"}
ACCENTS = {"\\_": "\u0952", "\\'": "\u0951", "\\''": "\u1CDA"}
PUNCTUATION = {".": "\u0964", "..": "\u0965", "-": "-"}

# Signs drawn with an advance of their own; every other sign after a base is a
# zero-advance mark drawn left of the origin.
SPACING_AFTER_BASE = {"aa", "ii", "H", "y"}

# Contexts in which a sign is shaped and cut out. Consonants with a stem at
# the right end carry the generic signs; the variants are cut from the
# consonants they are written after.
RIGHT_STEM = ["न", "त", "प", "म", "स", "ग", "ब", "व", "ल", "च", "ण", "थ"]
ROUND = ["क", "ट", "ड", "द", "ह", "ङ", "छ", "ठ", "ढ", "फ", "ळ"]
STACKED = ["ट" + VIR + "र", "ड" + VIR + "र", "ठ" + VIR + "र", "ढ" + VIR + "र",
           "द" + VIR + "ध", "द" + VIR + "ग", "ट" + VIR + "ट", "ङ" + VIR + "क",
           "द" + VIR + "व", "ह" + VIR + "न", "द" + VIR + "द", "द" + VIR + "र"]
NTK = ["न", "त", "क"]
REPH_BASES = ["न", "त", "म", "य", "व", "ग", "स"]

# code -> (contexts, policy); "median" takes the glyph most contexts agree on
# (at their median placement), "first" the first context that yields the sign.
# "*clusters*" stands for every consonant and conjunct of the code set: the
# one short-i glyph is the variant most of them take, so its hook reaches the
# stem of the wide clusters too.
CONTEXTS = {
    0x61: (NTK, "median"), 0x49: (NTK, "median"), 0x69: (["*clusters*"], "median"),
    0x65: (RIGHT_STEM, "median"), 0x45: (RIGHT_STEM, "median"),
    0x75: (RIGHT_STEM, "median"), 0x55: (RIGHT_STEM, "median"),
    0x26: (RIGHT_STEM, "median"), 0xA8: (RIGHT_STEM, "median"),
    0x85: (["क", "ङ", "फ"], "first"), 0xAA: (["क", "ङ", "फ", "ट", "ड"], "first"),
    0xAB: (["क", "ङ", "फ"], "first"), 0xA9: (["क", "ङ", "फ"], "first"),
    0x82: (STACKED, "median"), 0x83: (STACKED, "median"), 0xAF: (STACKED, "median"),
    0xB0: (["द", "ह"] + STACKED, "median"), 0xA3: (RIGHT_STEM, "median"),
    0x21: (["न", "त", "ग", "म", "स", "प", "ल", "ख"], "median"),
    0x9C: (ROUND, "median"), 0x89: (STACKED, "median"),
    0x3C: (RIGHT_STEM, "median"), 0x97: (["नी", "ती", "की"], "median"),
    0x7E: (RIGHT_STEM, "median"), 0x3E: (NTK, "median"),
    0x2F: (NTK, "median"), 0x3F: (NTK, "median"), 0x9A: (NTK, "median"),
    0x2B: (["ट", "ड", "ठ", "ढ", "छ", "ङ"], "median"),
    0x28: (["ट", "ड", "छ", "ठ", "ढ", "ह"], "median"),
    0x52: (REPH_BASES, "median"), 0x9B: (REPH_BASES, "median"), 0xA1: (REPH_BASES, "median"),
    0x88: (["क", "ख", "ग", "ज", "फ"], "median"), 0x96: (["ड", "ढ"], "median"),
}
# The reph glyph that includes the anusvara after it.
REPH_WITH_ANUSVARA = {0xA1}
# Bytes whose glyph is a character outside Devanagari.
OTHER = {0xB7: "\u00B7"}


class Recipe:
    """how one code is drawn: kind is one of spacing, suffix, reph, prefix_mark,
    prefix_i, eyelash_ra, vedic_anusvara"""

    def __init__(self, kind, text="", contexts=(), policy="median", spacing=True):
        self.kind, self.text, self.contexts = kind, text, list(contexts)
        self.policy, self.spacing = policy, spacing


def tokens(itrans):
    """an ITRANS consonant string ("~Nkh", "shch", "dgh") cut into consonants"""
    keys = sorted(CONSONANTS, key=len, reverse=True)
    out, i = [], 0
    while i < len(itrans):
        for k in keys:
            if itrans.startswith(k, i):
                out.append(k)
                i += len(k)
                break
        else:
            raise ValueError("not a consonant string: %r" % itrans)
    return out


def conjunct(itrans):
    return VIR.join(CONSONANTS[t] for t in tokens(itrans))


def half_form(itrans):
    return conjunct(itrans) + VIR + ZWJ


def consonant_vowel(itrans):
    for k in sorted(CONSONANTS, key=len, reverse=True):
        if itrans.startswith(k) and itrans[len(k):] in VOWEL_SIGNS:
            return CONSONANTS[k] + VOWEL_SIGNS[itrans[len(k):]]
    raise ValueError("not a consonant and vowel: %r" % itrans)


def _context(code):
    if code not in CONTEXTS:
        raise ValueError("code %02X: no contexts to cut its sign from" % code)
    return CONTEXTS[code]


def _after_base(code, sign, reading):
    ctx, policy = _context(code)
    return Recipe("suffix", sign, ctx, policy, reading in SPACING_AFTER_BASE)


def recipe(code, cls, itrans):
    """the drawing of one code from its class and reading; None for codes
    that have no glyph (controls); ValueError for anything unknown"""
    if cls == "Control":
        return None
    if cls == "Blank":
        return Recipe("spacing", " ")
    if cls in ("FullConsonant", "Conjunct"):
        return Recipe("spacing", conjunct(itrans))
    if cls == "HalfForm":
        return Recipe("eyelash_ra") if itrans == "R" else Recipe("spacing", half_form(itrans))
    if cls == "FollowForm":
        return _after_base(code, VIR + CONSONANTS[itrans], itrans)
    if cls == "ConsonantVowel":
        return Recipe("spacing", consonant_vowel(itrans))
    if cls == "IndependentVowel":
        return Recipe("spacing", INDEPENDENT_VOWELS[itrans])
    if cls == "VowelSign":
        if itrans == "i":
            ctx, policy = _context(code)
            return Recipe("prefix_i", VOWEL_SIGNS[itrans], ctx, policy)
        return _after_base(code, VOWEL_SIGNS[itrans], itrans)
    if cls == "Sign":
        if itrans == "{\\m+}":
            return Recipe("vedic_anusvara", SIGNS[itrans])
        if itrans in (".a", "OM"):
            return Recipe("spacing", SIGNS[itrans])
        return _after_base(code, SIGNS[itrans], itrans)
    if cls == "Reph":
        if itrans != "r":
            raise ValueError("code %02X: a reph reads r, not %r" % (code, itrans))
        ctx, policy = _context(code)
        sign = SIGNS["M"] if code in REPH_WITH_ANUSVARA else ""
        return Recipe("reph", sign, ctx, policy, False)
    if cls == "Halant":
        return _after_base(code, VIR, "")
    if cls == "Nukta":
        ctx, policy = _context(code)
        return Recipe("prefix_mark", NUKTA, ctx, policy, False)
    if cls == "Accent":
        return _after_base(code, ACCENTS[itrans], itrans)
    if cls == "Punctuation":
        return Recipe("spacing", OTHER[code] if code in OTHER else PUNCTUATION[itrans])
    if cls == "Digit":
        return Recipe("spacing", chr(0x0966 + int(itrans)))
    raise ValueError("code %02X: no drawing rule for class %s" % (code, cls))


def recipes(codeset):
    """{code: Recipe} for every code of the table that has a glyph"""
    clusters = [conjunct(d["itrans"]) for _, d in sorted(codeset.dev.items())
                if d["class"] in ("FullConsonant", "Conjunct")]
    out = {}
    for code, d in sorted(codeset.dev.items()):
        try:
            r = recipe(code, d["class"], d["itrans"])
        except (KeyError, ValueError) as e:
            raise ValueError("code %02X (%s %r): %s" % (code, d["class"], d["itrans"], e))
        if r is not None:
            if r.contexts == ["*clusters*"]:
                r.contexts = clusters
            out[code] = r
    stray = sorted(set(CONTEXTS) - set(c for c, r in out.items() if r.contexts))
    if stray:
        raise ValueError("contexts for codes that take none: %s" % ["%02X" % c for c in stray])
    return out
