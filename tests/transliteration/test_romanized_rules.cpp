// Romanized, rule by rule: tables of ITRANS and the transliteration font codes
// it must give, byte for byte.
#include <gtest/gtest.h>

#include <initializer_list>

#include "romanized_test_util.hpp"

using namespace std::string_view_literals;
using rt::Case;

namespace {

void expectCases(std::initializer_list<Case> cases, bool ksh = false, bool ld = false)
{
    for (const Case &c : cases) {
        const std::string got = kv::Romanized(c.itrans, ksh, ld);
        EXPECT_EQ(rt::show(got), rt::show(rt::hex(c.expected)))
            << "ITRANS \"" << c.itrans << "\" (ksh " << ksh << ", ld " << ld << ")";
    }
}

} // namespace

TEST(RomanizedTokens, CopiedCharacters)
{
    expectCases({
        {"\n", "0A"},
        {"\r", "0D"},
        {" ", "20"},
        {"()", "28 29"},
        {"-", "2D"},
        {"0123456789", "30 31 32 33 34 35 36 37 38 39"},
        {"bfghmnopqrtvyz", "62 66 67 68 6D 6E 6F 70 71 72 74 76 79 7A"},
        {"|", "7C"},
        {"||", "7C 7C"},
    });
}

TEST(RomanizedTokens, Vowels)
{
    expectCases({
        {"a", "61"},       {"aa", "E4"},       {"A", "E4"},     {"a.c", "EA"},   {"e.c", "EA"},
        {"aa.c", "F4"},    {"A.c", "F4"},      {"i", "69"},     {"ii", "E9"},    {"I", "E9"},
        {"u", "75"},       {"uu", "FC"},       {"U", "FC"},     {"e", "65"},     {"AUM", "6F 6D"},
        {"OM", "6F 6D"},   {"RRi", "E5"},      {"R^i", "E5"},   {"RRI", "E8"},   {"R^I", "E8"},
        {"R", "F5"},       {"LLi", "FF"},      {"L^i", "FF"},   {"LLI", "FD"},   {"L^I", "FD"},
        {"L", "F8"},
    });
}

TEST(RomanizedTokens, Consonants)
{
    expectCases({
        {"k", "6B"},     {"kshh", "6B F1"}, {"x", "6B F1"},   {"K", "FB"},    {"G", "FA"},
        {"GY", "6A EF"}, {"dny", "6A EF"},  {"j~n", "6A EF"}, {"j", "6A"},    {"J", "7A"},
        {"JN", "EF"},    {"~n", "EF"},      {"~N", "EC"},     {"N^", "EC"},   {"N", "EB"},
        {"c", "63"},     {"ch", "63"},      {"chh", "63 68"}, {"Ch", "63 68"}, {"T", "F6"},
        {"D", "F2"},     {".D", "E5"},      {"d", "64"},      {"w", "76"},    {"s", "73"},
        {"sh", "E7"},    {"shh", "F1"},     {"Sh", "F1"},     {"S", "F1"},    {"Z", "F1"},
        {"l", "6C"},     {"H", "F9"},
    });
}

TEST(RomanizedTokens, SignsAndMarks)
{
    expectCases({
        {".N", "F0"},    {"{|m+}", "F0"},   {".a", "27"},     {".c", ""},     {".h", ""},
        {".j", "6A"},    {".k", "6B"},      {".p", "70"},     {".", "7C"},    {"..", "7C 7C"},
        {"\\'", "D7"},   {"\\''", "F7"},    {"\\_", "DE"},    {"/'", ""},     {"/`", ""},
        {"C", ""},       {"O", ""},         {"~", ""},        {"^", ""},      {"{", ""},
        {"/", ""},
    });
}

TEST(RomanizedTokens, BytesWithoutARuleYieldNothing)
{
    expectCases({
        {"!\"$%&'*+,:;<=>?@BEFPQVWXY[]_`}", ""},
        {"\x7F\x80\x9F\xA0\xC0\xE4\xFF", ""},
        {"\x01\x09\x0B\x0C\x0E\x1F", ""},
        {"a\0a"sv, "61 61"},
        {"\0"sv, ""},
        {"Ca", "61"},
        {"Ea", "61"},
    });
}

// The longest token wins, and a token consumes exactly its characters.
TEST(RomanizedTokens, LongestTokenAndWhatItConsumes)
{
    expectCases({
        {"aaa", "E4 61"},       {"aa.ca", "F4 61"},    {"a.ca", "EA 61"},     {"A.ca", "F4 61"},
        {"AUMa", "6F 6D 61"},   {"AU", "E4 FC"},       {"OMa", "6F 6D 61"},   {"Oa", "61"},
        {"RRa", "F5 F5 61"},    {"R^a", "F5 61"},      {"RRia", "E5 61"},     {"LLa", "F8 F8 61"},
        {"L^a", "F8 61"},       {"RLi", "F5 F8 69"},   {"kha", "6B 68 61"},   {"gha", "67 68 61"},
        {"tha", "74 68 61"},    {"dha", "64 68 61"},   {"pha", "70 68 61"},   {"bha", "62 68 61"},
        {"kSha", "6B F1 61"},   {"ksha", "6B E7 61"},  {"kshha", "6B F1 61"}, {"cha", "63 61"},
        {"chha", "63 68 61"},   {"Cha", "63 68 61"},   {"sha", "E7 61"},      {"shha", "F1 61"},
        {"Sha", "F1 61"},       {"GYa", "6A EF 61"},   {"dnya", "6A EF 61"},  {"dna", "64 6E 61"},
        {"j~na", "6A EF 61"},   {"j~Na", "6A EC 61"},  {"JNa", "EF 61"},      {"N^a", "EC 61"},
        {".Dha", "E5 68 61"},   {".ja", "6A 61"},      {"/'a", "61"},         {"/a", "61"},
        {"{|m+", "7C 6D"},      {"{|m+a}", "7C 6D 61"}, {"..a", "7C 27"},  {"\\''a", "F7 61"},
        {"\\'a", "D7 61"},      {"\\_a", "DE 61"},     {"iii", "E9 69"},      {"uuu", "FC 75"},
    });
}

// sh after the two characters k and } is the retroflex s.
TEST(RomanizedTokens, ShAfterKAndClosingBrace)
{
    expectCases({
        {"k}sh", "6B F1"},
        {"k}sha", "6B F1 61"},
        {"k{}sha", "6B E7 61"},
        {"}sh", "E7"},
        {"k}shh", "6B F1"},
    });
}

TEST(RomanizedAnusvara, VowelsAndLabialsGiveM)
{
    expectCases({
        {"aMa", "61 6D 61"}, {"aMA", "61 6D E4"}, {"aMI", "61 6D E9"}, {"aMR", "61 6D F5"},
        {"aMU", "61 6D FC"}, {"aMe", "61 6D 65"}, {"aMi", "61 6D 69"}, {"aMo", "61 6D 6F"},
        {"aMu", "61 6D 75"}, {"aMb", "61 6D 62"}, {"aMm", "61 6D 6D"}, {"aMp", "61 6D 70"},
        {"aMRRi", "61 6D E5"},
    });
}

TEST(RomanizedAnusvara, ClassNasals)
{
    expectCases({
        // palatal
        {"aMC", "61 EF"}, {"aMCh", "61 EF 63 68"}, {"aMJ", "61 EF 7A"}, {"aMc", "61 EF 63"},
        {"aMj", "61 EF 6A"}, {"aM\xF1", "61 EF"}, {"aMGY", "61 EF 6A EF"}, {"aMdny", "61 EF 6A EF"},
        {"aM~n", "61 EF EF"},
        // retroflex
        {"aMD", "61 EB F2"}, {"aMT", "61 EB F6"}, {"aM\xF5", "61 EB"}, {"aMN", "61 EB EB"},
        // velar
        {"aMg", "61 EC 67"}, {"aMk", "61 EC 6B"}, {"aMx", "61 EC 6B F1"}, {"aM\xF0", "61 EC"},
        {"aMN^", "61 EC EC"}, {"aM~N", "61 EC EC"},
        // dental
        {"aMn", "61 6E 6E"}, {"aMt", "61 6E 74"}, {"aMd", "61 6E 64"}, {"aMdn", "61 6E 64 6E"},
    });
}

TEST(RomanizedAnusvara, OtherwiseTheDotBelow)
{
    expectCases({
        {"aM", "61 E0"},      {"aMs", "61 E0 73"}, {"aMh", "61 E0 68"}, {"aMG", "61 E0 FA"},
        {"aM~", "61 E0"},     {"aML", "61 E0 F8"}, {"aMLLi", "61 E0 FF"}, {"aMy", "61 E0 79"},
        {"aMH", "61 E0 F9"},  {"aM.", "61 E0 7C"}, {"aMM", "61 E0 E0"}, {"aM\0a"sv, "61 E0 61"},
    });
}

// Across one blank only a vowel counts, and a vocalic r or l only with ^.
TEST(RomanizedAnusvara, LooksAcrossOneBlank)
{
    expectCases({
        {"aM A", "61 6D 20 E4"},    {"aM I", "61 6D 20 E9"},    {"aM U", "61 6D 20 FC"},
        {"aM a", "61 6D 20 61"},    {"aM e", "61 6D 20 65"},    {"aM i", "61 6D 20 69"},
        {"aM o", "61 6D 20 6F"},    {"aM u", "61 6D 20 75"},    {"aM L^i", "61 6D 20 FF"},
        {"aM L^I", "61 6D 20 FD"},  {"aM R^i", "61 6D 20 E5"},  {"aM R^I", "61 6D 20 E8"},
        {"aM RRi", "61 E0 20 E5"},  {"aM LLi", "61 E0 20 FF"},  {"aM ka", "61 E0 20 6B 61"},
        {"aM R", "61 E0 20 F5"},    {"aM  a", "61 E0 20 20 61"}, {"aM ", "61 E0 20"},
        {"aM ba", "61 E0 20 62 61"},
        // a blank, then L or R with ^ but no i or I: the anusvara yields nothing
        {"aM L^a", "61 20 F8 61"},  {"aM R^", "61 20 F5"},     {"aM R^x", "61 20 F5 6B F1"},
    });
}

TEST(RomanizedAnusvara, DotMAndDotNLookPastTheirLetter)
{
    expectCases({
        {"a.mba", "61 6D 62 61"},     {"a.nka", "61 EC 6B 61"},       {"a.nja", "61 EF 6A 61"},
        {"a.nDa", "61 EB F2 61"},     {"a.nta", "61 6E 74 61"},       {"a.ngam", "61 EC 67 61 6D"},
        {"a.m ati", "61 6D 20 61 74 69"}, {"a.m kRRita", "61 E0 20 6B E5 74 61"}, {"a.n", "61 E0"},
        // no nasal: the dot yields nothing and the m or n is a letter
        {"a.m R^a", "61 6D 20 F5 61"}, {"a.n L^x", "61 6E 20 F8 6B F1"},
    });
}

TEST(RomanizedReph, Unbraced)
{
    expectCases({
        {"dhama^r", "64 68 61 72 6D 61"},
        {"dhama.r", "64 68 61 72 6D 61"},
        {"kIti.r", "6B E9 72 74 69"},
        {"dhamaa^r", "64 68 61 72 6D E4"},
        {"ka^r", "72 6B 61"},
        {"a kta^r", "61 20 72 6B 74 61"},
        {"dhama.rM", "64 68 61 72 6D 61 E0"},
        {"dhamaM^r", "64 68 61 6D 61 72 E0"},
        {"kta^r", "72 6B 74 61"},
        // the r is deleted and conversion goes on after it
        {"ka^ra", "72 6B 61 61"},
        {"kta^r ya", "72 6B 74 61 20 79 61"},
        {"ka^r chha kRRi shhaM sa", "72 6B 61 20 63 68 61 20 6B E5 20 F1 61 E0 20 73 61"},
        // the marker character stays in the text and joins the next cluster
        {"ka^rka^r", "72 6B 72 61 6B 61"},
    });
}

// Two-letter vowels are stepped over whole; any other vowel letter alone.
TEST(RomanizedReph, StepsBackOverTheVowel)
{
    expectCases({
        {"kai^r", "72 6B 61 69"}, {"kau^r", "72 6B 61 75"}, {"kaa^r", "72 6B E4"},
        {"kii^r", "72 6B E9"},    {"kuu^r", "72 6B FC"},    {"kae^r", "6B 61 72 65"},
        {"kR^i.r", "72 6B E5"},   {"kL^I.r", "72 6B FD"},   {"kLLi.r", "72 6B FF"},
        {"kaI^r", "6B 61 72 E9"},
        // not a vowel: that one character is stepped over
        {"kaH^r", "6B 61 72 F9"}, {"ka ^r", "6B 61 72 20"},
    });
}

// The cluster ends at a blank, A I U _ a e i o u or the start; - and . do not end it.
TEST(RomanizedReph, ClusterStops)
{
    expectCases({
        {"ka_kta^r", "6B 61 72 6B 74 61"},
        {"kAkta^r", "6B E4 72 6B 74 61"},
        {"kIkta^r", "6B E9 72 6B 74 61"},
        {"kUkta^r", "6B FC 72 6B 74 61"},
        {"kekta^r", "6B 65 72 6B 74 61"},
        {"kikta^r", "6B 69 72 6B 74 61"},
        {"kokta^r", "6B 6F 72 6B 74 61"},
        {"kukta^r", "6B 75 72 6B 74 61"},
        {"ka-kta^r", "6B 61 72 2D 6B 74 61"},
        {"ka.kta^r", "6B 61 72 6B 74 61"},
        {"ka|kta^r", "6B 61 72 7C 6B 74 61"},
    });
}

TEST(RomanizedReph, AtTheStart)
{
    expectCases({
        {"^r", ""},
        {".r", ""},
        {"^ra", "61"},
        {".rka", "6B 61"},
    });
}

TEST(RomanizedReph, Braced)
{
    expectCases({
        {"dha{ma}.r", "64 68 61 72 6D 61"},
        {"dha{ma}^r", "64 68 61 72 6D 61"},
        {"{ka}.r", "72 6B 61"},
        {"{ka}^r", "72 6B 61"},
        {"{ShA}^r", "72 F1 E4"},
        {"dha{ma}.rM ", "64 68 61 72 6D 61 E0 20"},
        {"{ka}{ma}.r", "6B 61 72 6D 61"},
        // an opening brace serves one marker only
        {"{a}.r}.r", "72 61 72"},
    });
}

TEST(RomanizedReph, BracedWithoutOpeningBrace)
{
    // the marker yields nothing and its r is an ordinary letter
    expectCases({
        {"ka}.r", "6B 61 72"},
        {"ka}^ra", "6B 61 72 61"},
        {"}.r", "72"},
    });
}

// The braced text is converted again as it stands after the rewrite.
TEST(RomanizedReph, BracedTextIsConvertedAgain)
{
    expectCases({
        // the inner marker's r is gone, so ".a" is an avagraha the second time
        {"{ka.ra}.r", "72 6B 61 27"},
        // nested: each marker takes the nearest brace still open
        {"{a{ka}.r}.r", "72 61 72 6B 61"},
        // the brace can lie in a stretch that a comment or command dropped
        {"#{ a}.r", "72 20 61"},
        {"\\x{ka b}.r", "72 6B 61 20 62"},
        {"{|m+}.r", "72 7C 6D"},
    });
}

// A paragraph of several lines is converted as one text: a line end (CR LF,
// CR or LF) bounds a reph marker's cluster and its search for a brace, ends a
// comment or command (and stays), and, unlike a blank, the anusvara does not
// look across it, so each line converts as it does on its own.
TEST(RomanizedLineEnds, EachLineConvertsAsOnItsOwn)
{
    expectCases({
        {"a kta^r", "61 20 72 6B 74 61"},
        {"a\r\nkta^r", "61 0D 0A 72 6B 74 61"},
        {"a\nkta.r", "61 0A 72 6B 74 61"},
        {"a\rkta.r", "61 0D 72 6B 74 61"},
        // a marker at the start of a line, as at the start of the text
        {".rka", "6B 61"},
        {"ka\r\n.rka", "6B 61 0D 0A 6B 61"},
        {"ka .rka", "6B 61 72 20 6B 61"},
        // a braced marker finds no brace of an earlier line
        {"x}.r", "6B F1 72"},
        {"{ka\r\nx}.r", "6B 61 0D 0A 6B F1 72"},
        {"{ka x}.r", "72 6B 61 20 6B F1"},
        {"{ka\r\n{x}.r", "6B 61 0D 0A 72 6B F1"},
        // comments and commands
        {"ka #x kha", "6B 61 20 6B 68 61"},
        {"ka #x\r\nkha", "6B 61 20 0D 0A 6B 68 61"},
        {"ka\\x kha", "6B 61 6B 68 61"},
        {"ka\\x\r\nkha", "6B 61 0D 0A 6B 68 61"},
        {"ka\\x\r\n{a}", "6B 61 0D 0A 61"},
        {"ka\\x{a\r\nkha", "6B 61 61 0D 0A 6B 68 61"},
        // the anusvara before a line end: as at the end of a line
        {"saM ati", "73 61 6D 20 61 74 69"},
        {"saM\r\nati", "73 61 E0 0D 0A 61 74 69"},
        {"sa.m\r\nati", "73 61 E0 0D 0A 61 74 69"},
        {"saM \r\nati", "73 61 E0 20 0D 0A 61 74 69"},
    });
}

TEST(RomanizedHash, DropsUpToAndIncludingTheNextBlank)
{
    expectCases({
        {"ka #abc ka", "6B 61 20 6B 61"},
        {"#ka", ""},
        {"#", ""},
        {"a#b c", "61 63"},
        {"ka# ", "6B 61"},
        {"#a\\x ka", "6B 61"},
    });
}

TEST(RomanizedEscape, Commands)
{
    expectCases({
        // to the blank
        {"ka\\x ka", "6B 61 6B 61"},
        {"ka\\xy ka", "6B 61 6B 61"},
        {"\\\\ a", "61"},
        {"\\x a{b}", "61 62"},
        // a % just before the blank: resume at the %, the blank stays
        {"ka\\x% ka", "6B 61 20 6B 61"},
        // a { before the first blank: the braced argument is converted
        {"ka\\xyz{ka} ka", "6B 61 6B 61 20 6B 61"},
        {"\\x{% ka", "20 6B 61"},
        // a { and no blank: up to and including the first }
        {"ka\\x{a}", "6B 61"},
        {"ka\\x{a}ka", "6B 61 6B 61"},
        {"a\\x}b{c", "61 62 63"},
        // no } to end it, or neither blank nor {: the rest yields nothing
        {"ka\\x{a", "6B 61"},
        {"ka\\x", "6B 61"},
        {"ka\\xka", "6B 61"},
        {"{a\\x", "61"},
        {"{a\\x b", "61 62"},
        // the % refinement needs a blank
        {"%k\\x", "6B"},
        // "{\m+}" is no token: its { yields nothing and the backslash starts a command
        {"{\\m+} ", ""},
    });
}

TEST(RomanizedFlags, KshCode)
{
    expectCases({{"ksh", "6B E7"}, {"ksha", "6B E7 61"}, {"kshha", "6B F1 61"}, {"kSha", "6B F1 61"},
                 {"xa", "6B F1 61"}},
                false, false);
    expectCases({{"ksh", "6B F1"}, {"ksha", "6B F1 61"}, {"kshha", "6B F1 61"}, {"kSha", "6B F1 61"},
                 {"xa", "6B F1 61"}},
                true, false);
}

TEST(RomanizedFlags, LdCode)
{
    expectCases({{"lda", "6C 64 61"}, {"ldLLi", "6C 64 FF"}, {"aMlda", "61 E0 6C 64 61"}}, false, false);
    expectCases({{"lda", "FF 61"}, {"ldLLi", "FF FF"}, {"aMlda", "61 E0 FF 61"}, {"l", "6C"},
                 {"ldh", "FF 68"}},
                false, true);
    expectCases({{"kshlda", "6B F1 FF 61"}, {"ksh ld", "6B F1 20 FF"}}, true, true);
    expectCases({{"kshlda", "6B E7 6C 64 61"}}, false, false);
}

// The cases the conversion is known to get wrong most easily.
TEST(RomanizedEdgeCases, FromTheRules)
{
    expectCases({
        {"", ""},
        {"a", "61"},
        {" ", "20"},
        {"kRRiShNa", "6B E5 F1 EB 61"},
        {"saMskRRitam", "73 61 E0 73 6B E5 74 61 6D"},
        {"shaN^kara", "E7 61 EC 6B 61 72 61"},
        {"a.ngam", "61 EC 67 61 6D"},
        {"GYAna", "6A EF E4 6E 61"},
        {"kshh", "6B F1"},
        {"x", "6B F1"},
        {"saM ati", "73 61 6D 20 61 74 69"},
        {"saM kRRita", "73 61 E0 20 6B E5 74 61"},
        {"aM RRi", "61 E0 20 E5"},
        {"aM R^i", "61 6D 20 E5"},
        {"dhama^r", "64 68 61 72 6D 61"},
        {"dhama.r", "64 68 61 72 6D 61"},
        {"dhamaa^r", "64 68 61 72 6D E4"},
        {"ka^r", "72 6B 61"},
        {"^r", ""},
        {"{ka}.r", "72 6B 61"},
        {"{ka}^r", "72 6B 61"},
        {"{ShA}^r", "72 F1 E4"},
        {"aN^ra", "61 EC 72 61"},
        {"j~a", "6A 61"},
        {"%k\\x", "6B"},
        {"{\\m+} ", ""},
        {".", "7C"},
        {"..", "7C 7C"},
        {"|", "7C"},
        {".h", ""},
        {".c", ""},
    });
}

// Words and lines as the workbench passes them: one blank appended.
TEST(RomanizedWords, RealText)
{
    expectCases({
        {"kRRiShNa ", "6B E5 F1 EB 61 20"},
        {"saMskRRitam ", "73 61 E0 73 6B E5 74 61 6D 20"},
        {"shaN^kara ", "E7 61 EC 6B 61 72 61 20"},
        {"GYAna ", "6A EF E4 6E 61 20"},
        {"dharmaM", "64 68 61 72 6D 61 E0"},
        {"dharmaM ", "64 68 61 72 6D 61 E0 20"},
        {"dharmaM ca ", "64 68 61 72 6D 61 E0 20 63 61 20"},
        {"|| OM namo bhagavate vAsudevAya || ",
         "7C 7C 20 6F 6D 20 6E 61 6D 6F 20 62 68 61 67 61 76 61 74 65 20 76 E4 73 75 64 65 76 E4 79 61 20 "
         "7C 7C 20"},
        {"yato.anvayAd abhij~naH svarAT ",
         "79 61 74 6F 27 6E 76 61 79 E4 64 20 61 62 68 69 6A EF 61 F9 20 73 76 61 72 E4 F6 20"},
        {"tasmai namaH ", "74 61 73 6D 61 69 20 6E 61 6D 61 F9 20"},
        {"sa.ngamaH ", "73 61 EC 67 61 6D 61 F9 20"},
        {"paJNchaM ", "70 61 EF 63 61 E0 20"},
    });
}
