// ligatures on real words. Each input is what the chain hands over: the
// glyph codes charidentification writes for the word followed by a blank
// (one trailing blank then removed), with every short-i sign 69 moved in
// front of the consonants drawn with it (iinsertion). The comment under each
// word shows how those codes come about and what the conjunct pass makes of
// them.
#include "ligature_test_util.hpp"

using namespace ligtest;

TEST(LigatureWords, Words)
{
    const Case cases[] = {
        // kRRiShNa: k + RRi -> 6B AB (the k variant of the R^i sign); Sh before
        // a consonant -> half 3A; Na -> 5B. Half Sh joins only T, Th and r.
        {"6B AB 3A 5B", "6B AB 3A 5B"},
        // tattvam: ta 74; t, t before consonants -> 54 54; va 76; m before the
        // blank -> 6D 21. Half t + half t -> the half tt C5.
        {"74 54 54 76 6D 21", "74 C5 76 6D 21"},
        // kShetra: k before Sh -> 4B; She -> 3B 65; t before r -> 54; ra 72.
        // 4B 3B -> ksh 5D; 54 72 -> tr C7.
        {"4B 3B 65 54 72", "5D 65 C7"},
        // shrI: sh before r -> 5A; rI -> 72 49. 5A 72 -> shr EF.
        {"5A 72 49", "EF 49"},
        // j~nAna: j~nA -> 7D 61; na 6E. Nothing to join.
        {"7D 61 6E", "7D 61 6E"},
        // saMskRRitam: sa 73, M 3C, s before k -> 53, kRRi 6B AB, ta 74,
        // m before the blank 6D 21. Half s + full k stay apart.
        {"73 3C 53 6B AB 74 6D 21", "73 3C 53 6B AB 74 6D 21"},
        // rAShTra: rA 72 61; Sh before T -> 3A; T before r -> 71 9C; ra 72.
        // 3A 71 9C 72 -> ShT F2 with the r-form 2B.
        {"72 61 3A 71 9C 72", "72 61 F2 2B"},
        // dharmaM: the reph moves behind ma: 78 6D 52 3C; reph + M -> A1.
        {"78 6D 52 3C", "78 6D A1"},
        // vidyA: vi -> 69 76; d before y -> 64 9C; yA 79 61. d halant y -> dya 2A.
        {"69 76 64 9C 79 61", "69 76 2A 61"},
        // buddha: bu 62 75; d before dh -> 64 9C; dha 78. -> ddh CF.
        {"62 75 64 9C 78", "62 75 CF"},
        // mantra: ma 6D; n, t before consonants -> 4E 54; ra 72. -> ntr D9.
        {"6D 4E 54 72", "6D D9"},
        // brahma: b before r -> 42; ra 72; h before m -> 68 9C; ma 6D.
        // 42 72 -> br E4; 68 9C 6D -> hm FC.
        {"42 72 68 9C 6D", "E4 FC"},
        // kriyA: k before r -> 4B; ri -> 69 72, the 69 moved in front of the
        // cluster: 69 4B 72; yA 79 61. 4B 72 -> kr B3.
        {"69 4B 72 79 61", "69 B3 79 61"},
        // bhakti: bha C9; k before t -> 4B; ti -> 69 74; moved: C9 69 4B 74.
        // 4B 74 -> kt B4.
        {"C9 69 4B 74", "C9 69 B4"},
        // la~NkA: la 6C; ~N before k -> 27 9C; kA 6B 61. -> ~Nk BB.
        {"6C 27 9C 6B 61", "6C BB 61"},
        // ka~Nku: ka 6B; ~N 27 9C; ku 6B 85. ~Nk with the stacked u sign.
        {"6B 27 9C 6B 85", "6B BB 82"},
        // pa~ncha: pa 70; ~n before ch -> C1; cha 63. -> ~nch C2.
        {"70 C1 63", "70 C2"},
        // shukla: shu 7A 75; k before l -> 4B; la 6C. -> kl AC.
        {"7A 75 4B 6C", "7A 75 AC"},
        // padma: pa 70; d before m -> 64 9C; ma 6D. -> dm D2.
        {"70 64 9C 6D", "70 D2"},
        // dvija: d before v -> 64 9C; vi -> 69 76, moved in front of the
        // cluster: 69 64 9C 76; ja 6A. -> dv D6.
        {"69 64 9C 76 6A", "69 D6 6A"},
        // chitta: chi -> 69 63; t before t -> 54; ta 74. -> tt C4.
        {"69 63 54 74", "69 63 C4"},
        // lakShmI: la 6C; k before Sh -> 4B; Sh before m -> 3A; mI 6D 49.
        // 4B 3A -> the half ksh FA.
        {"6C 4B 3A 6D 49", "6C FA 6D 49"},
        // uchchaiH: u 25; ch before ch -> 43; chai 63 45; H 3E. -> chch BD.
        {"25 43 63 45 3E", "25 BD 45 3E"},
        // Ardra: A 41 61; the reph of r moves behind the cluster: d before r
        // -> 64 9C, ra 72, reph 52. 64 9C 72 -> dr D4.
        {"41 61 64 9C 72 52", "41 61 D4 52"},
    };
    checkCases(cases);
}

// A ya after r and a halant: agrya, tryambakam.
TEST(LigatureWords, HalantaYaOption)
{
    const Case cases[] = {
        // agrya: a 41; g before r -> 47; r after a consonant before y -> 72 9C
        // (no reph); ya 79. 47 72 9C -> gr A2 with the halant 21; without the
        // option the halant goes and the ya takes its form.
        {"41 47 72 9C 79", "41 A2 28", Opts::HyOff},
        {"41 47 72 9C 79", "41 A2 21 79", Opts::HyOn},
        // tryambakam: t before r -> 54; r 72 9C; ya 79; m before b -> half m
        // 4D; ba 62; ka 6B; m before the blank 6D 21. Before y the r and its
        // halant make the half tr C8, which has taken the halant in: the ya
        // after it stays full with either setting.
        {"54 72 9C 79 4D 62 6B 6D 21", "C8 79 4D 62 6B 6D 21", Opts::HyOff},
        {"54 72 9C 79 4D 62 6B 6D 21", "C8 79 4D 62 6B 6D 21", Opts::HyOn},
        // aDhya: a 41; Dh before y -> 46 9C; ya 79.
        {"41 46 9C 79", "41 46 28", Opts::HyOff},
        {"41 46 9C 79", "41 46 9C 79", Opts::HyOn},
        // kshetra written with sh: 4B 7A joins only with the ksh option.
        {"4B 7A 65 54 72", "5D 65 C7", Opts::KshOn},
        {"4B 7A 65 54 72", "4B 7A 65 C7", Opts::KshOff},
    };
    checkCases(cases);
}

// A whole segment: words separated by blanks, a danda, and the blocker.
TEST(LigatureWords, Segment)
{
    // «kShetre dharmakShetre |»: 4B 3B 65 54 72 65 20 78 6D 52 4B 3B 65 54 72 65 2C
    // (the danda replaces the blank before it); «k{}Sh» keeps k and Sh apart.
    EXPECT_EQ(hex(lig(B("4B 3B 65 54 72 65 20 78 6D 52 4B 3B 65 54 72 65 2C"), false, false)),
              "5D 65 C7 65 20 78 6D 52 5D 65 C7 65 2C");
    EXPECT_EQ(hex(lig(B("4B 2D 2D 3B 21 20 6B"), false, false)), "4B 3B 21 20 6B");
}
