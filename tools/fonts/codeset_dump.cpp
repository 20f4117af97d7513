// Prints the two font code sets and the Codec8 table as JSON, so that the
// font generator and its tests read the byte meanings from the same tables
// as the libraries.
#include <kaveltor/codeset.hpp>

#include <cstdio>
#include <string_view>

namespace {

using kv::codeset::DevClass;

// Gives each DevClass its enumerator name as text, so the JSON "class" field uses the same names
// as the code; a value outside the listed cases falls through to "Unused".
const char *className(DevClass c)
{
    switch (c) {
    case DevClass::Unused: return "Unused";
    case DevClass::Control: return "Control";
    case DevClass::Blank: return "Blank";
    case DevClass::FullConsonant: return "FullConsonant";
    case DevClass::FollowForm: return "FollowForm";
    case DevClass::HalfForm: return "HalfForm";
    case DevClass::Conjunct: return "Conjunct";
    case DevClass::ConsonantVowel: return "ConsonantVowel";
    case DevClass::IndependentVowel: return "IndependentVowel";
    case DevClass::VowelSign: return "VowelSign";
    case DevClass::Sign: return "Sign";
    case DevClass::Reph: return "Reph";
    case DevClass::Halant: return "Halant";
    case DevClass::Nukta: return "Nukta";
    case DevClass::Accent: return "Accent";
    case DevClass::Punctuation: return "Punctuation";
    case DevClass::Digit: return "Digit";
    }
    return "Unused";
}

// A JSON string; the tables hold ASCII and UTF-8 only, so escaping the quote,
// the backslash and control bytes is enough.
void putString(std::string_view s)
{
    std::putchar('"');
    for (unsigned char c : s) {
        if (c == '"' || c == '\\')
            std::printf("\\%c", c);
        else if (c < 0x20)
            std::printf("\\u%04x", c);
        else
            std::putchar(c);
    }
    std::putchar('"');
}

void putString(const char *s)
{
    // A null pointer is written as JSON null, not as a string, so readers can tell an absent
    // spelling from text.
    if (s)
        putString(std::string_view(s));
    else
        std::fputs("null", stdout);
}

} // namespace

int main()
{
    namespace cs = kv::codeset;
    std::puts("{");
    std::puts(" \"devanagari\": [");
    // Each array or object keeps a first flag: every item after the first is preceded by its
    // separator, so no trailing comma is ever written.
    bool first = true;
    for (const auto &d : cs::kDevanagari) {
        // Unused entries are left out, so the array lists only codes that carry a meaning.
        if (d.cls == DevClass::Unused)
            continue;
        std::printf("%s  {\"code\": %d, \"class\": \"%s\", \"itrans\": ", first ? "" : ",\n", d.code,
                    className(d.cls));
        putString(d.itrans);
        std::printf(", \"writers\": %d}", d.writers);
        first = false;
    }
    std::puts("\n ],");
    std::puts(" \"translitSpecials\": [");
    first = true;
    for (const auto &t : cs::kTranslitSpecials) {
        std::printf("%s  {\"code\": %d, \"upper\": %d, \"itrans\": ", first ? "" : ",\n", t.code, t.upper);
        putString(t.itrans);
        std::fputs(", \"upperItrans\": ", stdout);
        putString(t.upperItrans);
        std::printf(", \"writers\": %d, \"unicode\": ", t.writers);
        putString(t.unicode);
        std::fputs(", \"upperUnicode\": ", stdout);
        putString(t.upperUnicode);
        std::putchar('}');
        first = false;
    }
    std::puts("\n ],");
    std::fputs(" \"translitReading\": {", stdout);
    first = true;
    // Only bytes with a non-empty reading appear, keyed by the byte in decimal as a JSON string,
    // since object keys must be strings.
    for (int b = 0; b < 256; ++b) {
        if (cs::kTranslitReading[b].empty())
            continue;
        std::printf("%s\"%d\": ", first ? "" : ", ", b);
        putString(cs::kTranslitReading[b]);
        first = false;
    }
    std::puts("},");
    std::fputs(" \"codec8\": [", stdout);
    // All 256 entries are written in byte order, so the position in the array is the byte and
    // readers need no keys.
    for (int b = 0; b < 256; ++b)
        std::printf("%s%d", b ? ", " : "", static_cast<int>(cs::kCodec8[b]));
    std::puts("]");
    std::puts("}");
    return 0;
}
