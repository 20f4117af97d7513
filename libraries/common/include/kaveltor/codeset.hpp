// The two 8-bit font code sets, once for every library, the fonts and the
// workbench.
//
// DevanagariFontText: one byte per glyph of the display font "Vedika One",
// in drawing order. TranslitFontText: one byte per letter of
// "URW Palladio IT", Latin-1 based, diacritic letters at E0-FF (capitals 20
// below them, only read).
//
// Each Devanagari code carries its glyph class, the ITRANS that the reverse
// conversion reads for it, and which export can write it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kv::codeset {

enum class DevClass : std::uint8_t {
    Unused,           // no library reads or writes it
    Control,          // 0A, 0D: copied forward, dropped backward
    Blank,            // 20
    FullConsonant,    // consonant with inherent a
    FollowForm,       // r-form 2B and ya-form 28: follow a consonant, inherent a
    HalfForm,         // no inherent vowel (half consonants and half conjuncts)
    Conjunct,         // conjunct glyph, inherent a
    ConsonantVowel,   // consonant and vowel in one glyph
    IndependentVowel,
    VowelSign,
    Sign,             // anusvara, visarga, candrabindu, avagraha, om, 87
    Reph,             // 52, 9B, A1 (A1 = reph + anusvara)
    Halant,           // 21, 9C, 89
    Nukta,            // prefixes 88, 96
    Accent,           // 2F, 3F, 9A
    Punctuation,      // danda, double danda, hyphens, middle dot
    Digit,
};

// Which export can write a code (a bit set); 0 = read only (user documents).
enum Writer : std::uint8_t {
    ReadOnly = 0,
    ByCharidentification = 1, // C
    ByLigatures = 2,          // L
};

struct DevCode {
    std::uint8_t code = 0;
    DevClass cls = DevClass::Unused;
    std::string_view itrans; // the reading; empty for halants, nukta alone, unused
    std::uint8_t writers = ReadOnly;
};

namespace detail {

struct DevEntry {
    std::uint8_t code;
    DevClass cls;
    const char *itrans;
    std::uint8_t writers;
};

inline constexpr std::uint8_t C = ByCharidentification;
inline constexpr std::uint8_t L = ByLigatures;
inline constexpr std::uint8_t CL = ByCharidentification | ByLigatures;
inline constexpr std::uint8_t R = ReadOnly;

using enum DevClass;

inline constexpr DevEntry kDevEntries[] = {
    // Full consonants.
    {0x6B, FullConsonant, "k", C},   {0x6F, FullConsonant, "kh", C},  {0x67, FullConsonant, "g", C},
    {0x22, FullConsonant, "gh", C},  {0x27, FullConsonant, "~N", C},  {0x63, FullConsonant, "ch", C},
    {0x44, FullConsonant, "chh", C}, {0x6A, FullConsonant, "j", C},   {0x48, FullConsonant, "jh", C},
    {0x7C, FullConsonant, "~n", C},  {0x71, FullConsonant, "T", C},   {0x51, FullConsonant, "Th", C},
    {0x66, FullConsonant, "D", C},   {0x46, FullConsonant, "Dh", C},  {0x5B, FullConsonant, "N", C},
    {0x74, FullConsonant, "t", C},   {0x77, FullConsonant, "th", C},  {0x64, FullConsonant, "d", C},
    {0x78, FullConsonant, "dh", C},  {0x6E, FullConsonant, "n", C},   {0x70, FullConsonant, "p", C},
    {0x29, FullConsonant, "ph", C},  {0x62, FullConsonant, "b", C},   {0xC9, FullConsonant, "bh", C},
    {0x6D, FullConsonant, "m", C},   {0x79, FullConsonant, "y", C},   {0x72, FullConsonant, "r", C},
    {0x6C, FullConsonant, "l", C},   {0x76, FullConsonant, "v", C},   {0x7A, FullConsonant, "sh", C},
    {0x3B, FullConsonant, "Sh", C},  {0x73, FullConsonant, "s", C},   {0x68, FullConsonant, "h", C},
    {0xA6, FullConsonant, "L", C},   {0x5D, FullConsonant, "ksh", C}, {0x7D, FullConsonant, "j~n", C},

    // Forms that follow a consonant.
    {0x28, FollowForm, "y", L}, // ya-form
    {0x2B, FollowForm, "r", CL}, // r-form

    // Half forms and half conjuncts.
    {0x4B, HalfForm, "k", C},   {0x4F, HalfForm, "kh", C},  {0x47, HalfForm, "g", C},
    {0xB8, HalfForm, "gh", C},  {0x43, HalfForm, "ch", C},  {0x4A, HalfForm, "j", C},
    {0xC1, HalfForm, "~n", C},  {0x7B, HalfForm, "N", C},   {0x54, HalfForm, "t", C},
    {0x57, HalfForm, "th", C},  {0x58, HalfForm, "dh", C},  {0x4E, HalfForm, "n", C},
    {0x50, HalfForm, "p", C},   {0xE1, HalfForm, "ph", C},  {0x42, HalfForm, "b", C},
    {0x5F, HalfForm, "bh", C},  {0x4D, HalfForm, "m", C},   {0x59, HalfForm, "y", C},
    {0x4C, HalfForm, "l", C},   {0x56, HalfForm, "v", C},   {0x5A, HalfForm, "sh", C},
    {0x3A, HalfForm, "Sh", C},  {0x53, HalfForm, "s", C},   {0xFA, HalfForm, "ksh", CL},
    {0x95, HalfForm, "R", C},   // eyelash ra
    {0xAE, HalfForm, "kt", L},  {0xC5, HalfForm, "tt", L},  {0xC8, HalfForm, "tr", L},
    {0xDB, HalfForm, "nn", L},  {0xDE, HalfForm, "pt", L},

    // Conjunct glyphs.
    {0x2A, Conjunct, "dy", L},   {0x8A, Conjunct, "kk", L},   {0x8B, Conjunct, "kc", L},
    {0x8C, Conjunct, "~Nkh", L}, {0x91, Conjunct, "ll", L},   {0x92, Conjunct, "hl", L},
    {0x93, Conjunct, "~Nkt", L}, {0x94, Conjunct, "TT", L},   {0x98, Conjunct, "dgh", L},
    {0x99, Conjunct, "dvy", L},  {0x9F, Conjunct, "hN", L},   {0xA2, Conjunct, "gr", L},
    {0xAC, Conjunct, "kl", L},   {0xB1, Conjunct, "ktr", L},  {0xB2, Conjunct, "kn", L},
    {0xB3, Conjunct, "kr", L},   {0xB4, Conjunct, "kt", L},   {0xB5, Conjunct, "khr", L},
    {0xB6, Conjunct, "gn", L},   {0xB9, Conjunct, "ghn", L},  {0xBA, Conjunct, "ghr", L},
    {0xBB, Conjunct, "~Nk", L},  {0xBC, Conjunct, "~Ng", L},  {0xBD, Conjunct, "chch", L},
    {0xBE, Conjunct, "jj", L},   {0xBF, Conjunct, "jr", L},   {0xC0, Conjunct, "chhr", L},
    {0xC2, Conjunct, "~nch", L}, {0xC3, Conjunct, "~nj", L},  {0xC4, Conjunct, "tt", L},
    {0xC6, Conjunct, "tn", L},   {0xC7, Conjunct, "tr", L},   {0xCC, Conjunct, "dg", L},
    {0xCD, Conjunct, "dgr", L},  {0xCE, Conjunct, "dd", L},   {0xCF, Conjunct, "ddh", L},
    {0xD0, Conjunct, "dn", L},   {0xD1, Conjunct, "dbh", L},  {0xD2, Conjunct, "dm", L},
    {0xD3, Conjunct, "db", L},   {0xD4, Conjunct, "dr", L},   {0xD5, Conjunct, "dry", L},
    {0xD6, Conjunct, "dv", L},   {0xD7, Conjunct, "dhn", L},  {0xD8, Conjunct, "dhr", L},
    {0xD9, Conjunct, "ntr", L},  {0xDA, Conjunct, "nn", L},   {0xDC, Conjunct, "nr", L},
    {0xDD, Conjunct, "pt", L},   {0xDF, Conjunct, "pn", L},   {0xE0, Conjunct, "pr", L},
    {0xE2, Conjunct, "bj", L},   {0xE3, Conjunct, "bn", L},   {0xE4, Conjunct, "br", L},
    {0xE5, Conjunct, "bhn", L},  {0xE6, Conjunct, "bhr", L},  {0xE7, Conjunct, "mn", L},
    {0xE8, Conjunct, "mr", L},   {0xEB, Conjunct, "vn", L},   {0xEC, Conjunct, "vr", L},
    {0xED, Conjunct, "shch", L}, {0xEE, Conjunct, "shn", L},  {0xEF, Conjunct, "shr", L},
    {0xF0, Conjunct, "shl", L},  {0xF1, Conjunct, "shv", L},  {0xF2, Conjunct, "ShT", L},
    {0xF3, Conjunct, "ShTh", L}, {0xF4, Conjunct, "str", L},  {0xF5, Conjunct, "sn", L},
    {0xF6, Conjunct, "sr", L},   {0xFB, Conjunct, "hn", L},   {0xFC, Conjunct, "hm", L},
    {0xFD, Conjunct, "hy", L},   {0xFE, Conjunct, "hv", L},   {0xFF, Conjunct, "hr", L},

    // Consonant and vowel in one glyph.
    {0x84, ConsonantVowel, "kL^i", CL}, {0x86, ConsonantVowel, "dR^i", C},
    {0xCA, ConsonantVowel, "du", C},    {0xCB, ConsonantVowel, "duu", C},
    {0xE9, ConsonantVowel, "ru", C},    {0xEA, ConsonantVowel, "ruu", C},
    {0xF7, ConsonantVowel, "hu", C},    {0xF8, ConsonantVowel, "huu", C},
    {0xF9, ConsonantVowel, "hR^i", C},

    // Independent vowels (41 61 "aa", 40 65 "ai", 41 61 65 "o", 41 61 45 "au"
    // are sequences). A4 and A5 also serve as signs after a half form.
    {0x41, IndependentVowel, "a", C},   {0x23, IndependentVowel, "i", C},
    {0x24, IndependentVowel, "ii", C},  {0x25, IndependentVowel, "u", C},
    {0x5E, IndependentVowel, "uu", C},  {0x5C, IndependentVowel, "R^i", CL},
    {0xA7, IndependentVowel, "R^I", CL}, {0xA4, IndependentVowel, "L^i", C},
    {0xA5, IndependentVowel, "L^I", C}, {0x40, IndependentVowel, "e", C},

    // Vowel signs and their variants.
    {0x61, VowelSign, "aa", C},  {0x69, VowelSign, "i", C},   {0x49, VowelSign, "ii", C},
    {0x75, VowelSign, "u", C},   {0x85, VowelSign, "u", CL},  {0x82, VowelSign, "u", L},
    {0x55, VowelSign, "uu", C},  {0xAA, VowelSign, "uu", CL}, {0x83, VowelSign, "uu", L},
    {0x26, VowelSign, "R^i", C}, {0xAB, VowelSign, "R^i", CL}, {0xAF, VowelSign, "R^i", L},
    {0xA8, VowelSign, "R^I", C}, {0xA9, VowelSign, "R^I", CL}, {0xB0, VowelSign, "R^I", CL},
    {0x65, VowelSign, "e", C},   {0x45, VowelSign, "ai", C},  {0xA3, VowelSign, ".c", C},

    // Signs.
    {0x3C, Sign, "M", C}, {0x97, Sign, "M", L}, {0x3E, Sign, "H", C}, {0x7E, Sign, ".N", C},
    {0x3D, Sign, ".a", C}, {0x60, Sign, "OM", C}, {0x87, Sign, "{\\m+}", C},
    {0x52, Reph, "r", CL}, {0xA1, Reph, "r", L}, {0x9B, Reph, "r", R},
    {0x21, Halant, "", CL}, {0x9C, Halant, "", CL}, {0x89, Halant, "", L},
    {0x88, Nukta, "", C}, {0x96, Nukta, "", C},
    {0x2F, Accent, "\\_", C}, {0x3F, Accent, "\\'", C}, {0x9A, Accent, "\\''", C},

    // Punctuation, digits and others.
    {0x0A, Control, "", C}, {0x0D, Control, "", C}, {0x20, Blank, " ", C},
    {0x2C, Punctuation, ".", C}, {0x2E, Punctuation, "..", C}, {0x2D, Punctuation, "-", C},
    {0xAD, Punctuation, "-", R}, {0xB7, Punctuation, "", R},
    {0x30, Digit, "0", C}, {0x31, Digit, "1", C}, {0x32, Digit, "2", C}, {0x33, Digit, "3", C},
    {0x34, Digit, "4", C}, {0x35, Digit, "5", C}, {0x36, Digit, "6", C}, {0x37, Digit, "7", C},
    {0x38, Digit, "8", C}, {0x39, Digit, "9", C},
};

constexpr std::array<DevCode, 256> buildDev()
{
    std::array<DevCode, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[static_cast<std::size_t>(i)].code = static_cast<std::uint8_t>(i);
    for (const auto &e : kDevEntries)
        t[e.code] = DevCode{e.code, e.cls, e.itrans, e.writers};
    return t;
}

} // namespace detail

// Every Devanagari code, indexed by code.
inline constexpr std::array<DevCode, 256> kDevanagari = detail::buildDev();

inline constexpr const DevCode &dev(std::uint8_t code) { return kDevanagari[code]; }

// The reading of code 87 and of A1 after its reph.
inline constexpr std::string_view kAnusvaraItrans = "M";

// --- The three sets of the reverse conversions -------------------------------

namespace detail {

template <std::size_t N>
constexpr std::array<bool, 256> makeSet(const std::uint8_t (&codes)[N])
{
    std::array<bool, 256> s{};
    for (auto c : codes)
        s[c] = true;
    return s;
}

inline constexpr std::uint8_t kNoVowelCodes[] = {
    0x21, 0x26, 0x28, 0x2B, 0x3D, 0x45, 0x49, 0x55, 0x61, 0x65, 0x75,
    0x82, 0x83, 0x85, 0x89, 0x9C, 0xA8, 0xA9, 0xAA, 0xAB, 0xAF, 0xB0};

inline constexpr std::uint8_t kNoVowelTranslitCodes[] = {
    0x21, 0x26, 0x28, 0x2B, 0x3D, 0x45, 0x49, 0x55, 0x61, 0x65, 0x75, 0x82,
    0x83, 0x85, 0x89, 0x9C, 0xA8, 0xA9, 0xAA, 0xAB, 0xAF, 0xB0, 0xA3};

// Every half form, the halant 21 and the nukta prefixes. The half Sh 3A
// belongs here like every other half form: without it a short i before a
// cluster that begins with 3A would be read after it (69 3A 70 as "Shipa"
// instead of "Shpi").
inline constexpr std::uint8_t kHalfFormCodes[] = {
    0x21, 0x3A, 0x42, 0x43, 0x47, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50,
    0x53, 0x54, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5F, 0x7B, 0x88, 0x95,
    0x96, 0xAE, 0xB8, 0xC1, 0xC5, 0xC8, 0xDB, 0xDE, 0xE1, 0xFA};

// Letters that InsertReph steps over in the ITRANS written so far.
inline constexpr std::uint8_t kRephSkipItrans[] = {
    'b', 'c', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 'm', 'n', 'p', 'q', 'r', 's', 't',
    'v', 'y', 'z', 'D', 'G', 'K', 'L', 'N', 'R', 'S', 'T', '~'};

// The same for the transliteration written so far.
inline constexpr std::uint8_t kRephSkipTranslit[] = {
    'b', 'c', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 'm', 'n', 'p', 'q', 'r', 's', 't', 'v', 'y', 'z',
    0xE0, 0xE7, 0xEB, 0xEC, 0xEF, 0xF0, 0xF1, 0xF2, 0xF5, 0xF6, 0xF8, 0xF9, 0xFA, 0xFB};

} // namespace detail

// Codes after which a full consonant gets no inherent a (DevToItransString).
inline constexpr std::array<bool, 256> kNoVowelSet = detail::makeSet(detail::kNoVowelCodes);
// The same for DevToTranslitString, which adds the candra sign A3.
inline constexpr std::array<bool, 256> kNoVowelSetTranslit =
    detail::makeSet(detail::kNoVowelTranslitCodes);
// Codes that the short-i rule steps over as the front of a cluster.
inline constexpr std::array<bool, 256> kHalfFormSet = detail::makeSet(detail::kHalfFormCodes);
// Output letters that InsertReph steps over.
inline constexpr std::array<bool, 256> kRephSkipSetItrans = detail::makeSet(detail::kRephSkipItrans);
inline constexpr std::array<bool, 256> kRephSkipSetTranslit =
    detail::makeSet(detail::kRephSkipTranslit);

// --- TranslitFontText ---------------------------------------------------------

enum TranslitWriter : std::uint8_t {
    TranslitReadOnly = 0,
    ByRomanized = 1,           // O
    ByDevToTranslitString = 2, // T
};

// A letter of the transliteration font beyond plain ASCII.
struct TranslitSpecial {
    std::uint8_t code;     // lower-case code (or the mark's code)
    std::uint8_t upper;    // its capital, 20 below; 0 when it has none
    const char *itrans;    // what TranslitToItransString reads (context rules aside)
    const char *upperItrans; // what it reads for the capital
    std::uint8_t writers;
    const char *unicode;   // the letter it shows, in UTF-8 (for display and the clipboard)
    const char *upperUnicode;
};

inline constexpr std::uint8_t O = ByRomanized;
inline constexpr std::uint8_t T = ByDevToTranslitString;

// E5/C5 read ".D" or "R^i" by the byte after them; EA reads "a.c" after a
// letter (CA always "e.c"). The itrans given here is their reading with no
// context (R^i, e.c).
inline constexpr TranslitSpecial kTranslitSpecials[] = {
    {0xE0, 0xC0, "M", "M", O | T, "\u1E43", "\u1E42"},
    {0xE4, 0xC4, "aa", "aa", O | T, "\u0101", "\u0100"},
    {0xE5, 0xC5, "R^i", "R^i", O | T, "\u1E5B", "\u1E5A"},
    {0xE7, 0xC7, "sh", "sh", O | T, "\u015B", "\u015A"},
    {0xE8, 0xC8, "R^I", "R^I", O | T, "\u1E5D", "\u1E5C"},
    {0xE9, 0xC9, "ii", "ii", O | T, "\u012B", "\u012A"},
    {0xEA, 0xCA, "e.c", "e.c", O | T, "\u00EA", "\u00CA"},
    {0xEB, 0xCB, "N", "N", O | T, "\u1E47", "\u1E46"},
    {0xEC, 0xCC, "~N", "~N", O | T, "\u1E45", "\u1E44"},
    {0xEF, 0xCF, "~n", "~n", O | T, "\u00F1", "\u00D1"},
    {0xF0, 0xD0, ".N", ".N", O | T, "m\u0310", "M\u0310"},
    {0xF1, 0xD1, "Sh", "Sh", O | T, "\u1E63", "\u1E62"},
    {0xF2, 0xD2, "D", "D", O | T, "\u1E0D", "\u1E0C"},
    {0xF4, 0xD4, "aa.c", "", O | T, "\u00F4", "\u00D4"},
    {0xF5, 0xD5, "R", "R", O, "\u1E5F", "\u1E5E"},
    {0xF6, 0xD6, "T", "T", O | T, "\u1E6D", "\u1E6C"},
    {0xF8, 0xD8, "L", "L", O | T, "\u1E3B", "\u1E3A"},
    {0xF9, 0xD9, "H", "H", O | T, "\u1E25", "\u1E24"},
    {0xFA, 0xDA, "G", "G", O | T, "\u0121", "\u0120"},
    {0xFB, 0xDB, "K", "K", O | T, "k\u035Fh", "K\u035FH"},
    {0xFC, 0xDC, "uu", "uu", O | T, "\u016B", "\u016A"},
    {0xFD, 0xDD, "L^I", "L^I", O | T, "\u1E39", "\u1E38"},
    {0xFF, 0xDF, "L^i", "L^i", O | T, "\u1E37", "\u1E36"},
    {0xD7, 0, "\\'", nullptr, O | T, "\u0301", nullptr},   // svarita
    {0xF7, 0, "\\''", nullptr, O | T, "\u030B", nullptr},  // double svarita
    {0xDE, 0, "\\_", nullptr, O | T, "\u0331", nullptr},   // anudatta
    {0xFE, 0, "K", nullptr, TranslitReadOnly, "\u1E35", nullptr},
};

namespace detail {

constexpr std::array<std::string_view, 256> buildTranslitReading()
{
    std::array<std::string_view, 256> t{};
    constexpr std::string_view lower = "abcdefghijklmnopqrstuvwxyz";
    constexpr std::string_view one[] = {"a", "b", "ch", "d", "e", "f", "g", "h", "i",
                                        "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                        "s", "t", "u", "v", "",  "",  "y", "z"};
    for (std::size_t k = 0; k < lower.size(); ++k) {
        t[static_cast<std::uint8_t>(lower[k])] = one[k];
        t[static_cast<std::uint8_t>(lower[k] - 0x20)] = one[k];
    }
    constexpr std::string_view digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int d = 0; d < 10; ++d)
        t[static_cast<std::size_t>(0x30 + d)] = digits[d];
    t[0x20] = " ";
    t[0x2D] = "-";
    t[0x7C] = ".";
    t[0x27] = ".a";
    for (const auto &s : kTranslitSpecials) {
        t[s.code] = s.itrans;
        if (s.upper)
            t[s.upper] = s.upperItrans;
    }
    return t;
}

} // namespace detail

// What TranslitToItransString reads for each byte on its own; E5, C5 and EA
// have context rules on top of this.
inline constexpr std::array<std::string_view, 256> kTranslitReading = detail::buildTranslitReading();

// The Windows-1252 byte <-> Unicode table through which all 8-bit font text is
// shown: the five bytes Windows-1252 leaves undefined map to the C1 controls
// of the same value, so every byte round-trips.
inline constexpr char16_t kCodec8[256] = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007,
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

} // namespace kv::codeset
