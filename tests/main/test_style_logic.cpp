// Fonts and colours without a window: menu captions, presets, the check-mark
// rule, the Other command, font sizes, BGR <-> RGB, custom colours and the
// stored background colours.
#include "kaveltor/platform/Asker.hpp"
#include "MainSettings.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "StyleLogic.hpp"

#include <gtest/gtest.h>

using namespace kv::main;

// For each of the four groups, the submenu holds six preset captions of the form "family - N pts"
// and then "&Other". Index g walks fontGroups() in the same order as the rows of expected, and the
// streamed g names the group whose captions differ.
TEST(FontMenus, CaptionsOfTheFourSubmenus)
{
    const QStringList expected[4] = {
        {"Arial - 8 pts", "Arial - 9 pts", "Arial - 10 pts", "Arial - 11 pts", "Arial - 12 pts", "Arial - 14 pts",
         "&Other"},
        {"Vedika One - 12 pts", "Vedika One - 14 pts", "Vedika One - 16 pts", "Vedika One - 18 pts",
         "Vedika One - 21 pts", "Vedika One - 24 pts", "&Other"},
        {"URW Palladio IT - 10 pts", "URW Palladio IT - 11 pts", "URW Palladio IT - 12 pts",
         "URW Palladio IT - 14 pts", "URW Palladio IT - 16 pts", "URW Palladio IT - 18 pts", "&Other"},
        {"Times New Roman - 10 pts", "Times New Roman - 11 pts", "Times New Roman - 12 pts",
         "Times New Roman - 14 pts", "Times New Roman - 16 pts", "Times New Roman - 18 pts", "&Other"},
    };
    for (int g = 0; g < 4; ++g)
        EXPECT_EQ(fontSubmenuCaptions(fontGroups()[g]), expected[g]) << g;
    // The group constants FontTransliteration and FontDevanagari index fontMenus() directly, so
    // they also serve as positions in that table.
    EXPECT_EQ(fontMenus()[FontTransliteration].caption, "&Transliteration Text");
    EXPECT_EQ(fontMenus()[FontDevanagari].dropDownSubmenu, "FontsDev1");
}

// fontItemPlace maps an item name to its place in the group. Both the main-menu name and the
// drop-down name are accepted. Presets give 0–5, the Other item gives 6, and a name the group does
// not own gives nullopt.
TEST(FontMenus, MainMenuAndDropDownItemsNameTheSamePlace)
{
    struct Row {
        int group;
        QString item;
        // Pairs such as "i8"/"i1" and "i14"/"i6" show two differently named items sharing one
        // place. Place 6 is one past the six presets.
        std::optional<int> place;
    } rows[] = {
        {FontItrans, "i8", 0},       {FontItrans, "i1", 0},        {FontItrans, "i14", 5},
        {FontItrans, "i6", 5},       {FontItrans, "OtherItransFont", 6}, {FontItrans, "OtherItransFont1", 6},
        {FontDevanagari, "s21", 4},  {FontDevanagari, "s5", 4},    {FontDevanagari, "OtherDevFont1", 6},
        {FontTransliteration, "t10", 0}, {FontTransliteration, "OtherRomanizedFont", 6},
        {FontEnglish, "r18", 5},     {FontEnglish, "OtherEnglishFont1", 6},
        {FontItrans, "s16", std::nullopt}, // another group's item
        {FontEnglish, "r7", std::nullopt},  {FontEnglish, "r13", std::nullopt},
    };
    for (const Row &r : rows)
        EXPECT_EQ(fontItemPlace(r.group, r.item), r.place) << r.item.toStdString();
}

// This is a round trip. Preset p of group g must give the group's family at the preset's size with
// 0 in the third field. checkedFontPlace must then map that font back to p, so the mark returns to
// the same preset when the submenu is reopened.
TEST(FontPresets, EachPresetSetsItsFontAndSizeBlackWithoutStyleAndIsCheckedAgain)
{
    for (int g = 0; g < 4; ++g) {
        const FontGroupSpec &spec = fontGroups()[g];
        for (int p = 0; p < 6; ++p) {
            const FontGroupState s = applyFontPreset(g, p);
            EXPECT_EQ(s.checkedItem, spec.presets[p].item);
            EXPECT_EQ(s.font, (FontSpec{spec.family, spec.presets[p].size, 0}));
            EXPECT_EQ(checkedFontPlace(g, s.font), p) << s.checkedItem.toStdString();
        }
    }
    // Worked case: Devanagari preset 4 is the fifth caption, "Vedika One - 21 pts", so its size is
    // 21.
    EXPECT_EQ(applyFontPreset(FontDevanagari, 4).font.size, 21);
}

// checkedFontPlace returns a preset place only when family and size match exactly and no colour or
// style field is set. The family must match in case and in trailing blanks. Any other font falls
// to OtherFontPlace, and so does a family that belongs to another group.
TEST(FontPresets, CheckMarkRule)
{
    // The helper sets only family and size. Each variant below then changes exactly one further
    // field, so each row tests one reason for falling to Other.
    auto font = [](const char *family, int size) { return FontSpec{family, size}; };
    FontSpec red = font("Arial", 10);
    red.colour = 0x0000FF;
    FontSpec bold = font("Vedika One", 16);
    bold.bold = true;
    FontSpec italic = font("Vedika One", 16);
    italic.italic = true;
    FontSpec underline = font("Times New Roman", 12);
    underline.underline = true;
    FontSpec strikeout = font("Times New Roman", 12);
    strikeout.strikeout = true;
    struct Row {
        int group;
        FontSpec style;
        int place;
    } rows[] = {
        {FontItrans, font("Arial", 10), 2},
        {FontItrans, font("Arial", 14), 5},
        {FontItrans, font("Arial", 13), OtherFontPlace},     // no such preset
        {FontItrans, font("arial", 10), OtherFontPlace},     // names compare case-sensitively
        {FontItrans, font("Arial ", 10), OtherFontPlace},
        {FontItrans, red, OtherFontPlace},
        {FontDevanagari, font("Vedika One", 21), 4},
        {FontDevanagari, bold, OtherFontPlace},
        {FontDevanagari, italic, OtherFontPlace},
        {FontDevanagari, font("Arial", 16), OtherFontPlace}, // another group's family
        {FontTransliteration, font("URW Palladio IT", 18), 5},
        {FontTransliteration, font("URW Palladio IT", 21), OtherFontPlace},
        {FontEnglish, underline, OtherFontPlace},
        {FontEnglish, strikeout, OtherFontPlace},
        {FontEnglish, font("Times New Roman", 10), 0},
    };
    // The streamed group, family and size identify which row failed.
    for (const Row &r : rows)
        EXPECT_EQ(checkedFontPlace(r.group, r.style), r.place)
            << r.group << " " << r.style.family.toStdString() << " " << r.style.size;
}

// The Itrans group applies the chosen font without asking and marks its Other item as the one
// picked. Because Arial 10 equals a preset, checkedFontPlace still finds preset place 2 for it.
TEST(OtherFont, ItransNeedsNoQuestionAndAPresetLikeChoiceShowsThePresetChecked)
{
    ScriptedAsker asker;
    const auto state = applyOtherFont(FontItrans, FontSpec{"Arial", 10}, asker);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->checkedItem, "OtherItransFont");
    // ScriptedAsker records every question it is given, so an empty record proves none was asked.
    EXPECT_TRUE(asker.asked.isEmpty());
    // The next opening of the submenu checks "Arial - 10 pts", not "&Other".
    EXPECT_EQ(checkedFontPlace(FontItrans, state->font), 2);
}

// Each of the three output groups asks once whether to reconvert. No gives no state. Yes gives the
// chosen font unchanged, with the group's otherItem checked.
TEST(OtherFont, OutputGroupsApplyOnlyAfterYes)
{
    FontSpec chosen{"DejaVu Serif", 20, 0x00FF00};
    chosen.italic = true;
    for (int g : {FontDevanagari, FontTransliteration, FontEnglish}) {
        ScriptedAsker no;
        no.answers = {Asker::No};
        EXPECT_FALSE(applyOtherFont(g, chosen, no));
        ASSERT_EQ(no.asked.size(), 1);
        // The message uses \r as its line break and is compared exactly, so any change of wording
        // fails here.
        EXPECT_EQ(no.asked[0].text,
                  "For this setting to take effect\ryou have to reconvert the text!\rDo you wish to reconvert now?");
        EXPECT_EQ(no.asked[0].buttons, Asker::Yes | Asker::No);

        ScriptedAsker yes;
        yes.answers = {Asker::Yes};
        const auto state = applyOtherFont(g, chosen, yes);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->checkedItem, fontGroups()[g].otherItem);
        EXPECT_EQ(state->font, chosen);
        // The chosen font is italic, coloured and of another family, so it matches no preset and
        // stays at Other.
        EXPECT_EQ(checkedFontPlace(g, state->font), OtherFontPlace);
    }
}

TEST(OtherFont, CancelledDialogOrUndrawableSizeChangesNothingAndAsksNothing)
{
    for (int g = 0; g < 4; ++g) {
        // A nullopt choice models a cancelled dialog. Sizes 0, -4 and 100000 and an empty family
        // are the choices that must be refused.
        for (const std::optional<FontSpec> &chosen :
             {std::optional<FontSpec>{}, std::optional<FontSpec>{FontSpec{"Arial", 0}},
              std::optional<FontSpec>{FontSpec{"Arial", -4}}, std::optional<FontSpec>{FontSpec{"Arial", 100000}},
              std::optional<FontSpec>{FontSpec{"", 12}}}) {
            ScriptedAsker asker;
            // Yes is loaded so that a refusal can only come from the font check, never from a No
            // answer.
            asker.answers = {Asker::Yes};
            EXPECT_FALSE(applyOtherFont(g, chosen, asker));
            EXPECT_TRUE(asker.asked.isEmpty());
        }
    }
}

// parseFontSize trims surrounding blanks and allows a leading plus sign. Otherwise it takes plain
// decimal digits only, within MinFontSize..MaxFontSize. "1" and "1638" sit at the two ends, and
// "1639" is just above the top.
TEST(FontSize, BoxTextIsAWholeNumberWithinTheDrawableSizes)
{
    struct Row {
        QString text;
        std::optional<int> size;
    } rows[] = {
        {"12", 12},           {" 12 ", 12},          {"+14", 14},
        {"1", MinFontSize},   {"1638", MaxFontSize}, {"1639", std::nullopt},
        {"0", std::nullopt},  {"-3", std::nullopt},  {"12a", std::nullopt},
        {"", std::nullopt},   {"  ", std::nullopt},  {"1.5", std::nullopt},
        {"0x10", std::nullopt}, {"99999999999", std::nullopt}, {"+", std::nullopt},
        {"1 2", std::nullopt},
    };
    // Zero, negatives, trailing letters, blank text, fractions, hex, a bare sign, inner blanks and
    // a number too long for int all give nullopt.
    for (const Row &r : rows)
        EXPECT_EQ(parseFontSize(r.text), r.size) << r.text.toStdString();
}

// The conversion swaps the lowest and third bytes and keeps the middle one. For example, 0x123456
// becomes 0x563412, with 0x34 unchanged.
TEST(Colours, BgrAndRgbSwapRedAndBlue)
{
    struct Row {
        quint32 bgr, rgb;
    } rows[] = {
        {0xDAF3FE, 0xFEF3DA}, {0xEEFDCE, 0xCEFDEE}, {0x000000, 0x000000}, {0x0000FF, 0xFF0000},
        {0xFF0000, 0x0000FF}, {0x00FF00, 0x00FF00}, {0x123456, 0x563412},
    };
    // Each row is checked in both directions, so bgrToRgb and rgbToBgr must undo each other on
    // 24-bit values.
    for (const Row &r : rows) {
        EXPECT_EQ(bgrToRgb(r.bgr), r.rgb) << std::hex << r.bgr;
        EXPECT_EQ(rgbToBgr(r.rgb), r.bgr) << std::hex << r.rgb;
    }
    // A high byte (a system colour number) is not a colour of its own.
    EXPECT_EQ(bgrToRgb(0xFF123456), 0x563412u);
}

// customColourEntries writes ColorA to ColorD as six uppercase hex digits, padded with leading
// zeros (0x00000A becomes "00000A"). parseCustomColourEntry reads such an entry back and also
// accepts lowercase digits.
TEST(Colours, CustomColoursShowTheFourEditorColoursAsStored)
{
    const QStringList defaults = customColourEntries({0xDAF3FE, 0xEEFDCE, 0xFFE1FE, 0xF7E0C1});
    EXPECT_EQ(defaults, (QStringList{"ColorA=DAF3FE", "ColorB=EEFDCE", "ColorC=FFE1FE", "ColorD=F7E0C1"}));
    const std::array<quint32, 4> small{0x0000FF, 0x00000A, 0, 0xABCDEF};
    const QStringList entries = customColourEntries(small);
    EXPECT_EQ(entries, (QStringList{"ColorA=0000FF", "ColorB=00000A", "ColorC=000000", "ColorD=ABCDEF"}));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(parseCustomColourEntry(entries[k]), small[k]);
    EXPECT_EQ(parseCustomColourEntry("ColorB=eefdce"), 0xEEFDCEu);
    // These are rejected: a letter past D, a 0x prefix, five or seven digits, non-hex digits, ':'
    // in place of '=', and an empty string.
    for (const char *bad : {"ColorE=000000", "ColorA=0x1234", "ColorA=12345", "ColorA=GGGGGG", "ColorA:DAF3FE",
                            "ColorA=DAF3FE0", ""})
        EXPECT_FALSE(parseCustomColourEntry(bad)) << bad;
}

// paneOfEditor maps an editor's object name to its pane and gives nullopt for any other name.
// Background colours are read and written per pane through the settings store.
TEST(Colours, BackgroundValuesByEditorAndTheirDefaultsMatchTheStart)
{
    EXPECT_EQ(paneOfEditor(u"SanskritMemo"), Pane::Devanagari);
    EXPECT_EQ(paneOfEditor(u"ComboMemo"), Pane::Combined);
    EXPECT_EQ(paneOfEditor(u"Page1"), std::nullopt);

    MemorySettingsStore store;
    // The store is filled as at program start before the four background colours are compared with
    // PaneTable's defaults, position by position.
    readStartupSettings(store, "/docs");
    const std::array<quint32, 4> stored = readBackgroundColours(store);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(stored[k], PaneTable[k].defaultBackground) << k;

    storeBackgroundColour(store, Pane::Devanagari, 0x112233);
    // storeBackgroundColour writes an integer under the pane's key. Position 1 of the read array
    // is the Devanagari pane.
    EXPECT_EQ(store.readValue("Devanagari Background Color"), QVariant(0x112233));
    EXPECT_EQ(readBackgroundColours(store)[1], 0x112233u);

    // What cannot be a colour reads as the default.
    store.writeValue("Itrans Background Color", -16777211);
    store.writeValue("Combined Conversion Background Color", "blue");
    // The negative number stored for Itrans and the text stored for Combined both read back as the
    // values checked next, at positions 0 and 3.
    const std::array<quint32, 4> read = readBackgroundColours(store);
    EXPECT_EQ(read[0], 0xDAF3FEu);
    EXPECT_EQ(read[3], 0xF7E0C1u);
}
