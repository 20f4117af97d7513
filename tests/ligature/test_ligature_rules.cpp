// ligatures, rule by rule: each table holds the sequences one group of rules
// joins (and near misses that must stay apart), as the glyph codes of the
// Devanagari font.
#include "ligature_test_util.hpp"

using namespace ligtest;

TEST(LigatureSigns, BlockerHalantRephAnusvara)
{
    const Case cases[] = {
        {"2D 2D", ""},                 // the ligature blocker disappears
        {"2D", "2D"},                  // a single hyphen stays
        {"2D 6B", "2D 6B"},
        {"2D 2D 2D", "2D"},            // pairs from the left
        {"2D 2D 2D 2D", ""},
        {"4B 2D 2D 6B", "4B 6B"},      // the blocker keeps k + k from joining
        {"6B 21 21", "6B 21"},         // a second halant adds nothing
        {"6B 21 21 21", "6B 21"},
        {"6B 9C 21", "6B 9C"},
        {"6B 9C 9C", "6B 9C 9C"},      // only a 21 is dropped after a halant
        {"6B 21 9C", "6B 21 9C"},
        {"6B 52 3C", "6B A1"},         // reph + anusvara in one glyph
        {"6B 52", "6B 52"},
        {"6B 65 52 3C", "6B 65 52 3C"}, // after the e / ai sign the anusvara stays apart
        {"6B 45 52 3C", "6B 45 52 3C"},
        {"6B 49 3C", "6B 49 97"},      // anusvara after the ii sign
        {"49 3C", "49 97"},
        {"6B 61 3C", "6B 61 3C"},
        {"72 26", "5C 52"},            // r + R^i sign: vowel R^i with reph
        {"72 A8", "A7 52"},
        {"6B 26", "6B 26"},
        {"B3", "B3"},                  // codes from 80 up without a rule pass
        {"B3 85 9B", "B3 85 9B"},
    };
    checkCases(cases);
}

TEST(LigatureYa, AfterHalant)
{
    const Case cases[] = {
        {"64 9C 79", "2A"},                 // d halant y is the dya glyph, whatever the option
        {"64 21 79", "2A"},
        {"64 9C 79 61", "2A 61"},
        {"41 64 9C 79", "41 2A"},
        {"74 9C 79", "74 28", Opts::HyOff}, // ya after a halant becomes the ya-form
        {"74 9C 79", "74 9C 79", Opts::HyOn},
        {"74 21 79", "74 28", Opts::HyOff},
        {"72 9C 79", "72 28", Opts::HyOff},
        {"72 9C 79", "72 9C 79", Opts::HyOn},
        {"46 9C 79", "46 28", Opts::HyOff},
        {"9C 79", "28", Opts::HyOff},       // a halant at the very start counts too
        {"6B 79", "6B 79"},                 // no halant: nothing happens
        {"79", "79"},
        // The halant written by an earlier rule is removed the same way.
        {"4B 72 9C 79", "B3 28", Opts::HyOff},
        {"4B 72 9C 79", "B3 9C 79", Opts::HyOn},
        {"C1 72 9C 79", "7C 2B 28", Opts::HyOff},
        {"C1 72 9C 79", "7C 2B 89 79", Opts::HyOn},
        {"4B 74 21 79", "B4 28", Opts::HyOff},
        {"71 9C 71 9C 79", "94 28", Opts::HyOff},
        {"71 9C 71 9C 79", "94 89 79", Opts::HyOn},
    };
    checkCases(cases);
}

// A half form before r, r+u (E9), r+uu (EA) and the consonants it joins.
TEST(LigatureHalfForms, RegularLeads)
{
    const Case cases[] = {
        // g
        {"47 72", "A2"}, {"47 72 21", "A2 21"}, {"47 72 9C", "A2 21"},
        {"47 E9", "A2 75"}, {"47 EA", "A2 55"}, {"47 6E", "B6"}, {"47 6B", "47 6B"},
        // gh
        {"B8 72", "BA"}, {"B8 72 9C", "BA 21"}, {"B8 E9", "BA 75"}, {"B8 EA", "BA 55"}, {"B8 6E", "B9"},
        // kh
        {"4F 72", "B5"}, {"4F 72 21", "B5 21"}, {"4F E9", "B5 75"}, {"4F EA", "B5 55"}, {"4F 6E", "4F 6E"},
        // j
        {"4A 72", "BF"}, {"4A 72 9C", "BF 21"}, {"4A E9", "BF 75"}, {"4A EA", "BF 55"},
        {"4A 6A", "BE"}, {"4A 7C", "7D"},
        // dh
        {"58 72", "D8"}, {"58 72 9C", "D8 21"}, {"58 E9", "D8 75"}, {"58 EA", "D8 55"}, {"58 6E", "D7"},
        // b
        {"42 72", "E4"}, {"42 72 21", "E4 21"}, {"42 E9", "E4 75"}, {"42 EA", "E4 55"},
        {"42 6A", "E2"}, {"42 6E", "E3"},
        // bh
        {"5F 72", "E6"}, {"5F 72 9C", "E6 21"}, {"5F E9", "E6 75"}, {"5F EA", "E6 55"}, {"5F 6E", "E5"},
        // m
        {"4D 72", "E8"}, {"4D 72 9C", "E8 21"}, {"4D E9", "E8 75"}, {"4D EA", "E8 55"}, {"4D 6E", "E7"},
        {"4D 6D", "4D 6D"},
        // v
        {"56 72", "EC"}, {"56 72 21", "EC 21"}, {"56 E9", "EC 75"}, {"56 EA", "EC 55"}, {"56 6E", "EB"},
        // a vowel sign after the conjunct stays as it is
        {"47 72 61", "A2 61"}, {"4D 72 75", "E8 75"},
    };
    checkCases(cases);
}

TEST(LigatureHalfForms, SNAndP)
{
    const Case cases[] = {
        // s: sr, sn, str
        {"53 72", "F6"}, {"53 72 9C", "F6 21"}, {"53 E9", "F6 75"}, {"53 EA", "F6 55"}, {"53 6E", "F5"},
        {"53 54 72", "F4"}, {"53 54 72 9C", "F4 21"}, {"53 54 72 21", "F4 21"},
        {"53 54 E9", "F4 75"}, {"53 54 EA", "F4 55"},
        {"53 54", "53 54"}, {"53 74", "53 74"},          // s + t: no conjunct
        // n: nr, nn, half nn, ntr
        {"4E 72", "DC"}, {"4E 72 21", "DC 21"}, {"4E E9", "DC 75"}, {"4E EA", "DC 55"},
        {"4E 6E", "DA"}, {"4E 4E", "DB"},
        {"4E 4E 6E", "4E DA"}, {"4E 4E 4E", "4E DB"},
        {"4E 4E 6D", "DB 6D"},
        {"4E 54 72", "D9"}, {"4E 54 72 9C", "D9 21"}, {"4E 54 72 21", "D9 21"},
        {"4E 54 72 9C 79", "D9 28"},                       // halant and ya together: the ya-form
        {"4E 54 72 21 79", "D9 28"},
        {"4E 54 E9", "D9 75"}, {"4E 54 EA", "D9 55"},
        {"4E 54", "4E 54"}, {"4E 74", "4E 74"},
        // p: pr, pt, half pt, pn, ptr
        {"50 72", "E0"}, {"50 72 9C", "E0 21"}, {"50 E9", "E0 75"}, {"50 EA", "E0 55"},
        {"50 74", "DD"}, {"50 54", "DE"}, {"50 6E", "DF"},
        {"50 54 72", "50 C7"}, {"50 54 72 9C", "50 C7 21"},
        {"50 54 E9", "50 C7 75"}, {"50 54 EA", "50 C7 55"},
        {"50 54 6E", "DE 6E"},
    };
    checkCases(cases);
}

TEST(LigatureHalfForms, T)
{
    const Case cases[] = {
        {"54 72", "C7"}, {"54 72 9C", "C7 21"}, {"54 72 21", "C7 21"},
        // before m, v, y the r and its halant make the half tr
        {"54 72 9C 6D", "C8 6D"}, {"54 72 21 6D", "C8 6D"}, {"54 72 9C 76", "C8 76"},
        {"54 72 9C 79", "C8 79", Opts::HyOn},
        {"54 72 9C 79", "C8 79", Opts::HyOff},   // the halant is inside C8: the ya stays full
        {"54 72 9C 6E", "C7 21 6E"},
        {"54 E9", "C7 75"}, {"54 EA", "C7 55"},
        {"54 74", "C4"}, {"54 54", "C5"},
        {"54 54 72", "54 C7"}, {"54 54 72 9C", "54 C7 21"},
        {"54 54 E9", "54 C7 75"}, {"54 54 EA", "54 C7 55"},
        {"54 6E", "C6"}, {"54 6E 72", "54 DC"}, {"54 6E E9", "54 DC 75"}, {"54 6E EA", "54 DC 55"},
        {"54 6D", "54 6D"},
    };
    checkCases(cases);
}

TEST(LigatureHalfForms, ShAndCh)
{
    const Case cases[] = {
        // sh
        {"5A 72", "EF"}, {"5A 72 9C", "EF 21"}, {"5A E9", "EF 75"}, {"5A EA", "EF 55"},
        {"5A 63", "ED"}, {"5A 6E", "EE"}, {"5A 6C", "F0"}, {"5A 76", "F1"},
        {"5A 43 72", "ED 2B"}, {"5A 43 72 9C", "ED 2B 89"}, {"5A 43 72 21", "ED 2B 21"},
        {"5A 43 E9", "ED 2B 82"}, {"5A 43 EA", "ED 2B 83"},
        {"5A 4C 72", "F0 2B"}, {"5A 4C 72 9C", "F0 2B 89"},
        {"5A 4C E9", "F0 2B 82"}, {"5A 4C EA", "F0 2B 83"},
        {"5A 43 63", "5A BD"},
        // ch: no r conjunct; chch
        {"43 72", "43 72"}, {"43 E9", "43 E9"},
        {"43 63", "BD"}, {"43 43 79", "BD 28"}, {"43 43", "BD 21"}, {"43 43 6E", "BD 21 6E"},
    };
    checkCases(cases);
}

// Half forms whose r is written as the full consonant and the r-form.
TEST(LigatureHalfForms, RFormLeads)
{
    const Case cases[] = {
        // ~n
        {"C1 72", "7C 2B"}, {"C1 72 9C", "7C 2B 89"}, {"C1 72 21", "7C 2B 21"},
        {"C1 E9", "7C 2B 82"}, {"C1 EA", "7C 2B 83"}, {"C1 63", "C2"}, {"C1 6A", "C3"},
        // N
        {"7B 72", "5B 2B"}, {"7B 72 9C", "5B 2B 89"}, {"7B E9", "5B 2B 82"}, {"7B EA", "5B 2B 83"},
        {"7B 5B", "7B 5B"},
        // th
        {"57 72", "77 2B"}, {"57 72 9C", "77 2B 89"}, {"57 E9", "77 2B 82"}, {"57 EA", "77 2B 83"},
        // l: the halant after the r is left alone; ll
        {"4C 72", "6C 2B"}, {"4C 72 9C", "6C 2B 9C"}, {"4C E9", "4C E9"}, {"4C 6C", "91"},
        // ksh
        {"FA 72", "5D 2B"}, {"FA 72 9C", "5D 2B 9C"}, {"FA E9", "5D 2B 82"}, {"FA EA", "5D 2B 83"},
        {"FA 6D", "FA 6D"},
        // Sh
        {"3A 72", "3B 2B"}, {"3A 72 9C", "3B 2B 9C"}, {"3A E9", "3A E9"},
        {"3A 71", "F2"}, {"3A 51", "F3"}, {"3A 71 75", "F2 75"},
        {"3A 71 9C 72", "F2 2B"}, {"3A 71 9C 72 9C", "F2 2B 89"},
        {"3A 71 9C 79", "F2 28"},
        {"3A 71 9C E9", "F2 2B 82"}, {"3A 71 9C EA", "F2 2B 83"},
        {"3A 71 9C 76", "3A 71 9C 76"},          // Sh T halant v: no conjunct
        {"3A 71 9C 6E", "F2 9C 6E"}, {"3A 71 9C", "F2 9C"},
        {"3A 51 9C 72", "F3 2B"}, {"3A 51 9C 79", "F3 28"}, {"3A 51 9C E9", "F3 2B 82"},
        {"3A 51 9C 76", "3A 51 9C 76"}, {"3A 51 9C 20", "F3 9C 20"},
        {"3A 70", "3A 70"},
    };
    checkCases(cases);
}

TEST(LigatureHalfK, JoinsAndMaps)
{
    const Case cases[] = {
        {"4B 6B", "8A"}, {"4B 6B 75", "8A 75"},
        // kc, kt, kn: the k variants of the signs after them
        {"4B 63", "8B"}, {"4B 63 75", "8B 85"}, {"4B 63 55", "8B AA"}, {"4B 63 26", "8B AB"},
        {"4B 63 A8", "8B A9"}, {"4B 63 21", "8B 9C"}, {"4B 63 61", "8B 61"},
        {"4B 74", "B4"}, {"4B 74 75", "B4 85"}, {"4B 74 21", "B4 9C"}, {"4B 74 9C", "B4 9C"},
        {"4B 6E", "B2"}, {"4B 6E 55", "B2 AA"}, {"4B 6E A8", "B2 A9"},
        // kl: the stacked signs, but the halant stays 9C
        {"4B 6C", "AC"}, {"4B 6C 75", "AC 82"}, {"4B 6C 55", "AC 83"}, {"4B 6C 26", "AC AF"},
        {"4B 6C A8", "AC B0"}, {"4B 6C 21", "AC 9C"},
        // kr
        {"4B 72", "B3"}, {"4B 72 21", "B3 9C"}, {"4B 72 9C", "B3 9C"},
        {"4B E9", "B3 85"}, {"4B EA", "B3 AA"},
        // kt half, ktr
        {"4B 54", "AE"}, {"4B 54 79", "AE 79"},
        {"4B 54 72", "B1"}, {"4B 54 72 21", "B1 9C"}, {"4B 54 E9", "B1 85"}, {"4B 54 EA", "B1 AA"},
        // ksh
        {"4B 3B", "5D"}, {"4B 3B 75", "5D 75"}, {"4B 3A", "FA"},
        {"4B 3A 72", "5D 2B"}, {"4B 3A 72 9C", "5D 2B 89"},
        {"4B 3A E9", "5D 2B 82"}, {"4B 3A EA", "5D 2B 83"}, {"4B 3A 6D", "FA 6D"},
        // k + vocalic l
        {"4B A4", "84"},
        // kkr: the second half k joins the r
        {"4B 4B 72", "4B B3"}, {"4B 4B E9", "4B B3 85"}, {"4B 4B EA", "4B B3 AA"},
        {"4B 4B 6B", "4B 8A"},
        // kchr, klr
        {"4B 43 72", "8B 2B"}, {"4B 43 72 9C", "8B 2B 89"},
        {"4B 43 E9", "8B 2B 82"}, {"4B 43 EA", "8B 2B 83"},
        {"4B 4C 72", "AC 2B"}, {"4B 4C 72 9C", "AC 2B 89"},
        {"4B 4C E9", "AC 2B 82"}, {"4B 4C EA", "AC 2B 83"},
        // no join
        {"4B 43", "4B 43"}, {"4B 43 63", "4B BD"}, {"4B 4C", "4B 4C"}, {"4B 4C 6C", "4B 91"},
        {"4B 79", "4B 79"}, {"4B", "4B"}, {"4B 20 6B", "4B 20 6B"},
    };
    checkCases(cases);
}

TEST(LigatureHalfK, KshOption)
{
    const Case cases[] = {
        {"4B 7A", "5D", Opts::KshOn},
        {"4B 7A", "4B 7A", Opts::KshOff},
        {"4B 3B", "5D"},                         // k + Sh joins always
        {"4B 5A", "FA", Opts::KshOn},
        {"4B 5A", "4B 5A", Opts::KshOff},
        {"4B 5A 72", "5D 2B", Opts::KshOn},
        {"4B 5A 72", "4B EF", Opts::KshOff},    // off: the half sh joins the r by itself
        {"4B 5A 72 9C", "5D 2B 89", Opts::KshOn},
        {"4B 5A E9", "5D 2B 82", Opts::KshOn},
        {"4B 5A EA", "5D 2B 83", Opts::KshOn},
        {"4B 5A E9", "4B EF 75", Opts::KshOff},
        {"4B 7A 65 C7", "5D 65 C7", Opts::KshOn},
        {"5A 7A", "5A 7A"},                      // only after the half k
    };
    checkCases(cases);
}

// Consonants without a half form, written full with a halant: the conjunct
// replaces the consonant and the halant.
TEST(LigatureHalantLeads, NgaChhaDdhaTha)
{
    const Case cases[] = {
        // ~N
        {"27 9C 6B", "BB"}, {"27 9C 6B 85", "BB 82"}, {"27 9C 6B AA", "BB 83"},
        {"27 9C 6B A9", "BB B0"}, {"27 9C 6B 9C", "BB 89"}, {"27 9C 6B A8", "BB A8"},
        {"27 9C 6F", "8C"}, {"27 9C 6F 75", "8C 82"}, {"27 9C 67", "BC"}, {"27 9C 67 21", "BC 89"},
        {"27 9C 4B 74", "93"}, {"27 9C 4B 74 26", "93 AF"}, {"27 9C 4B 74 A8", "93 B0"},
        {"27 9C 72", "27 2B"}, {"27 9C 72 9C", "27 2B 89"},
        {"27 9C 6D", "27 9C 6D"}, {"27 9C 4B 6B", "27 9C 8A"},
        {"27 21 6B", "27 21 6B"},                // only the 9C halant
        // chh
        {"44 9C 72", "C0"}, {"44 9C 72 9C", "C0 89"}, {"44 9C E9", "C0 82"}, {"44 9C EA", "C0 83"},
        {"44 9C 76", "44 9C 76"},
        // Dh, D
        {"46 9C 72", "46 2B"}, {"46 9C 72 9C", "46 2B 89"}, {"46 9C E9", "46 2B 82"}, {"46 9C EA", "46 2B 83"},
        {"66 9C 72", "66 2B"}, {"66 9C 72 9C", "66 2B 89"}, {"66 9C E9", "66 2B 82"}, {"66 9C EA", "66 2B 83"},
        // Th, L
        {"51 9C 72", "51 2B"}, {"51 9C 72 9C", "51 2B 89"}, {"51 9C E9", "51 9C E9"},
        {"A6 9C 72", "A6 2B"}, {"A6 9C 72 9C", "A6 2B 89"}, {"A6 9C 6C", "A6 9C 6C"},
        // T
        {"71 9C 71", "94"}, {"71 9C 71 75", "94 82"}, {"71 9C 71 55", "94 83"},
        {"71 9C 71 26", "94 AF"}, {"71 9C 71 A8", "94 B0"}, {"71 9C 71 21", "94 21"},
        {"71 9C 71 9C", "94 89"}, {"71 9C 71 9C 72", "71 9C 71 2B"},
        {"71 9C 72", "71 2B"}, {"71 9C 72 9C", "71 2B 89"},
        {"71 9C 79", "71 28", Opts::HyOff},
        // jh, j~n with the halant 21
        {"48 21 72", "48 2B"}, {"48 21 72 9C", "48 2B 89"}, {"48 21 E9", "48 2B 82"}, {"48 21 EA", "48 2B 83"},
        {"7D 21 72", "7D 2B"}, {"7D 21 72 9C", "7D 2B 89"}, {"7D 21 E9", "7D 2B 82"}, {"7D 21 EA", "7D 2B 83"},
        {"48 9C 72", "48 9C 72"}, {"7D 21 6B", "7D 21 6B"},
    };
    checkCases(cases);
}

TEST(LigatureHalantLeads, D)
{
    const Case cases[] = {
        // d + full consonant, with the stacked signs
        {"64 9C 22", "98"}, {"64 9C 22 75", "98 82"}, {"64 9C 67", "CC"}, {"64 9C 67 21", "CC 89"},
        {"64 9C 78", "CF"}, {"64 9C 78 A8", "CF B0"}, {"64 9C 6E", "D0"}, {"64 9C 6E 55", "D0 83"},
        {"64 9C C9", "D1"}, {"64 9C C9 26", "D1 AF"}, {"64 9C 62", "D3"}, {"64 9C 62 26", "D3 AF"},
        {"64 9C 6D", "D2"}, {"64 9C 6D 75", "D2 75"},
        // d + half bh
        {"64 9C 5F", "D1 89"}, {"64 9C 5F 6D", "D1 89 6D"}, {"64 9C 5F 79", "D1 28"},
        {"64 9C 5F 72", "D1 2B"}, {"64 9C 5F 72 9C", "D1 2B 89"},
        {"64 9C 5F E9", "D1 2B 82"}, {"64 9C 5F EA", "D1 2B 83"},
        // dd
        {"64 9C 64", "CE"}, {"64 9C 64 A8", "CE B0"}, {"64 9C 64 75", "CE 75"},
        {"64 9C 64 9C 67", "64 9C CC"},          // the second d joins the g
        {"64 9C 64 9C 22", "64 9C 98"}, {"64 9C 64 9C 47", "64 9C CC 89"},
        {"64 9C 64 9C 76", "64 9C D6"}, {"64 9C 64 9C 6D", "64 9C D2"},
        {"64 9C 64 9C 64 9C 79", "64 9C CE 28"},
        {"64 9C 64 9C 63", "CE 89 63"},
        {"64 9C 64 9C 6E", "CE 89 6E"},
        {"64 9C 64 9C 72", "CE 2B"}, {"64 9C 64 9C 72 9C", "CE 2B 89"},
        {"64 9C 64 9C E9", "CE 2B 82"}, {"64 9C 64 9C EA", "CE 2B 83"},
        {"64 9C 64 9C 79", "CE 28"},
        // dv, dvy
        {"64 9C 76", "D6"}, {"64 9C 76 75", "D6 82"}, {"64 9C 76 21", "D6 89"},
        {"64 9C 76 9C 79", "99"}, {"64 9C 76 9C", "D6 89"}, {"64 9C 76 9C 6E", "D6 89 6E"},
        // dr, dry
        {"64 9C 72", "D4"}, {"64 9C 72 21", "D4 89"}, {"64 9C 72 9C 79", "D5"},
        {"64 9C 72 9C", "D4 89"}, {"64 9C 72 9C 6D", "D4 89 6D"}, {"64 9C 72 61", "D4 61"},
        {"64 9C E9", "D4 82"}, {"64 9C EA", "D4 83"},
        // d + du, duu, dR^i
        {"64 9C CA", "CE 82"}, {"64 9C CB", "CE 83"}, {"64 9C 86", "CE AF"},
        // d + half g
        {"64 9C 47", "CC 89"}, {"64 9C 47 6E", "CC 89 6E"},
        {"64 9C 47 72", "CD"}, {"64 9C 47 72 21", "CD 89"},
        {"64 9C 47 E9", "CD 82"}, {"64 9C 47 EA", "CD 83"},
        // d + half gh, dh, n, b, v
        {"64 9C B8", "98 89"}, {"64 9C 58", "CF 89"}, {"64 9C 4E", "D0 89"}, {"64 9C 42", "D3 89"},
        {"64 9C 56", "D6 89"}, {"64 9C 58 6D", "CF 89 6D"},
        {"64 9C B8 79", "98 28"}, {"64 9C 58 79", "CF 28"}, {"64 9C 4E 79", "D0 28"},
        {"64 9C 42 79", "D3 28"}, {"64 9C 56 79", "99"},
        {"64 9C B8 72", "98 2B"}, {"64 9C 58 72 9C", "CF 2B 89"}, {"64 9C 42 E9", "D3 2B 82"},
        {"64 9C 56 EA", "D6 2B 83"}, {"64 9C 4E 72", "D0 89 72"},
        // the half form joins the consonant after it first
        {"64 9C 42 6A", "64 9C E2"}, {"64 9C 42 6E", "64 9C E3"},
        {"64 9C B8 6E", "64 9C B9"}, {"64 9C 5F 6E", "64 9C E5"},
        // no conjunct
        {"64 9C 6B", "64 9C 6B"}, {"64 9C", "64 9C"}, {"64 21 72", "64 21 72"},
    };
    checkCases(cases);
}

TEST(LigatureHalantLeads, H)
{
    const Case cases[] = {
        {"68 9C 6C", "92"}, {"68 9C 6C 75", "92 82"}, {"68 9C 5B", "9F"}, {"68 9C 5B 55", "9F 83"},
        {"68 9C 6E", "FB"}, {"68 9C 6E 21", "FB 89"}, {"68 9C 76", "FE"}, {"68 9C 76 A8", "FE B0"},
        {"68 9C 4C", "92 89"}, {"68 9C 7B", "9F 89"},
        {"68 9C 4D", "FC 89"}, {"68 9C 4E", "FB 89"}, {"68 9C 56", "FE 89"},
        {"68 9C 4D 79", "FC 28"}, {"68 9C 4E 79", "FB 28"}, {"68 9C 56 79", "FE 28"},
        {"68 9C 4D 6D", "FC 89 6D"},
        {"68 9C 6D", "FC"}, {"68 9C 79", "FD"}, {"68 9C 59", "FD 89"},
        {"68 9C 72", "FF"}, {"68 9C 72 21", "FF 89"}, {"68 9C 72 9C", "FF 9C"},
        {"68 9C E9", "FF 82"}, {"68 9C EA", "FF 83"},
        {"68 9C 6B", "68 9C 6B"}, {"68 21 6D", "68 21 6D"},
    };
    checkCases(cases);
}

// Every code on its own is copied: a rule needs a code after (or before) it.
TEST(LigatureSigns, EveryCodeAloneIsCopied)
{
    for (int c = 0; c < 256; ++c) {
        const std::string one(1, static_cast<char>(c));
        for (int opt = 0; opt < 4; ++opt)
            EXPECT_EQ(hex(lig(one, opt & 1, opt & 2)), hex(one)) << "code " << c;
    }
}
