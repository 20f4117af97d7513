// What the reverse pass over Devanagari font text writes: one rule table per
// code for each target script, both built from the one code-set table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "kaveltor/codeset.hpp"
#include "piece.hpp"

namespace kv::backscript {

// How the pass treats a code.
enum class Step : std::uint8_t {
    Nothing,    // dropped
    Letters,    // writes its piece
    Consonant,  // writes its piece and then the inherent a unless a no-vowel code follows
    Reph,       // an r spoken before the syllable just written; then its piece (A1: anusvara)
    VowelE,     // 40: e, or ai with 65
    VowelA,     // 41: a, or aa / o / au with 61 (65, 45)
    SignAa,     // 61: aa, or o / au with 65 / 45
    ShortI,     // 69: the i sign in front of its cluster
    Nukta,      // 88, 96: prefix of the consonant after it
    Candra,     // A3 in the transliteration: ê after a consonant, else nothing
};

struct alignas(16) CodeRule {
    constexpr CodeRule() = default;
    constexpr CodeRule(Step s, Piece p) : step(s), piece(p) {}

    Step step = Step::Nothing;
    // For the fast path of the pass: takesA (a Consonant), slow (a step
    // that looks further than the inherent vowel does), aa (61, which is
    // slow only before the codes it joins with).
    std::uint8_t takesA = 0;
    std::uint8_t slow = 0;
    std::uint8_t aa = 0;
    Piece piece;
};

// The consonants that a nukta prefix turns into letters of their own.
struct NuktaLetter {
    std::uint8_t prefix;
    std::uint8_t base;
    std::string_view itrans;
};

inline constexpr NuktaLetter kNuktaLetters[] = {
    {0x88, 0x29, "f"}, {0x88, 0x67, "G"}, {0x88, 0x6A, "z"}, {0x88, 0x6B, "q"},
    {0x88, 0x6F, "K"}, {0x88, 0x72, "r"}, {0x96, 0x46, ".Dh"}, {0x96, 0x66, ".D"},
};

// The rule tables of one script. Spell turns an ITRANS reading into the
// script's piece; rephSkip is the script's set of letters the reph steps over.
template <class Spell>
struct RuleTables {
    std::array<CodeRule, 256> rules{};
    std::array<Piece, 256> nukta88{}; // by the code after 88; empty: no letter
    std::array<Piece, 256> nukta96{};
    std::array<std::uint8_t, 256> aaJoins{};

    constexpr RuleTables(Spell spell, const std::array<bool, 256> &rephSkip, bool candra)
    {
        using codeset::DevClass;
        for (int c = 0; c < 256; ++c) {
            const auto &d = codeset::dev(static_cast<std::uint8_t>(c));
            CodeRule r;
            switch (d.cls) {
            case DevClass::FullConsonant:
            case DevClass::Conjunct:
            case DevClass::FollowForm:
                r = {Step::Consonant, spell(d.itrans)};
                break;
            case DevClass::HalfForm:
            case DevClass::ConsonantVowel:
            case DevClass::IndependentVowel:
            case DevClass::VowelSign:
            case DevClass::Sign:
            case DevClass::Accent:
            case DevClass::Punctuation:
            case DevClass::Digit:
            case DevClass::Blank:
                r = {Step::Letters, spell(d.itrans)};
                break;
            case DevClass::Reph:
                r = {Step::Reph, c == 0xA1 ? spell(codeset::kAnusvaraItrans) : Piece{}};
                break;
            case DevClass::Nukta:
                r = {Step::Nukta, Piece{}};
                break;
            default:
                break;
            }
            rules[static_cast<std::size_t>(c)] = r;
        }
        rules[0x40].step = Step::VowelE;
        rules[0x41].step = Step::VowelA;
        rules[0x61].step = Step::SignAa;
        rules[0x69].step = Step::ShortI;
        if (candra) {
            rules[0xA3] = {Step::Candra, Piece{}};
            // The middle dot has no ITRANS; the transliteration keeps it.
            rules[0xB7] = {Step::Letters, Piece{"\xB7"}};
        }
        for (auto &r : rules) {
            r.piece = withRephStops(r.piece, rephSkip);
            r.takesA = r.step == Step::Consonant;
            r.slow = r.step > Step::Consonant && r.step != Step::SignAa;
            r.aa = r.step == Step::SignAa;
        }
        // The codes that 61 joins with (o, au, and the candra o).
        aaJoins[0x45] = aaJoins[0x65] = 1;
        if (candra)
            aaJoins[0xA3] = 1;
        for (const auto &n : kNuktaLetters)
            (n.prefix == 0x88 ? nukta88 : nukta96)[n.base] = withRephStops(spell(n.itrans), rephSkip);
    }
};

// The pieces of the vowels that the special rules write.
struct VowelPieces {
    Piece a, i, e, aa, ai, au, o;
    Piece candraE; // ê (transliteration only)
    Piece candraO; // ô (transliteration only)
};

template <class Spell>
constexpr VowelPieces makeVowels(Spell spell, const std::array<bool, 256> &rephSkip)
{
    auto p = [&](std::string_view s) { return withRephStops(spell(s), rephSkip); };
    return {p("a"), p("i"), p("e"), p("aa"), p("ai"), p("au"), p("o"), p("a.c"), p("aa.c")};
}

struct SpellItrans {
    constexpr Piece operator()(std::string_view s) const { return Piece{s}; }
};
struct SpellTranslit {
    constexpr Piece operator()(std::string_view s) const { return spellTranslit(s); }
};

// DevToItransString writes ITRANS.
struct ItransScript {
    static constexpr bool kCandra = false;
    static constexpr const std::array<bool, 256> &noVowel = codeset::kNoVowelSet;
    static constexpr const std::array<bool, 256> &rephSkip = codeset::kRephSkipSetItrans;
    // The vowels the reph steps back over as a whole (else the last character).
    static constexpr std::string_view kRephVowels[] = {"R^i", "R^I", "L^i", "L^I", "aa",
                                                       "ai",  "au",  "ii",  "uu"};
    static constexpr RuleTables<SpellItrans> tables{SpellItrans{}, rephSkip, kCandra};
    static constexpr VowelPieces vowels = makeVowels(SpellItrans{}, rephSkip);
};

// DevToTranslitString writes the transliteration font; it also reads the
// candra sign A3 as part of the vowel before it.
struct TranslitScript {
    static constexpr bool kCandra = true;
    static constexpr const std::array<bool, 256> &noVowel = codeset::kNoVowelSetTranslit;
    static constexpr const std::array<bool, 256> &rephSkip = codeset::kRephSkipSetTranslit;
    static constexpr std::string_view kRephVowels[] = {"ai", "au"};
    static constexpr RuleTables<SpellTranslit> tables{SpellTranslit{}, rephSkip, kCandra};
    static constexpr VowelPieces vowels = makeVowels(SpellTranslit{}, rephSkip);
};

} // namespace kv::backscript
