/*
 * Moves the options dialog's values between the settings store and an OptionsValues struct, and
 * writes the default colours and fonts. Reading takes each Boolean with false as the fallback, but
 * the toolbar choice comes from the caller's ribbon flag, not from the store. The reset writes
 * every pane's default background from PaneTable, then each font group's defaults from
 * FontGroupTable, calling back after each group.
 */
#include "OptionsLogic.hpp"

#include "Panes.hpp"
#include "SettingNames.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

namespace kv::options {

OptionsValues readOptionsValues(SettingsStore &store, bool ribbonMode)
{
    OptionsValues v;
    v.itransBottom = store.boolOrDefault(names::ItransBottom, false);
    v.tiled = store.boolOrDefault(names::ConversionTiled, false);
    v.useLdCode = store.boolOrDefault(names::UseLdCode, false);
    v.useKshCode = store.boolOrDefault(names::UseKshCode, false);
    v.useHalantaYa = store.boolOrDefault(names::UseHalantaYa, false);
    // The stored "Ribbonbar" value is not read here: ribbonMode true gives 0 (the ribbon), false
    // gives 1 (the classic bars).
    v.toolbarChoice = ribbonMode ? 0 : 1;
    return v;
}

void writeOptionsValues(SettingsStore &store, const OptionsValues &values)
{
    store.writeBool(names::ItransBottom, values.itransBottom);
    store.writeBool(names::ConversionTiled, values.tiled);
    store.writeBool(names::UseLdCode, values.useLdCode);
    store.writeBool(names::UseKshCode, values.useKshCode);
    store.writeInteger(names::Ribbonbar, values.toolbarChoice);
    store.writeBool(names::UseHalantaYa, values.useHalantaYa);
}

void resetColoursAndFonts(SettingsStore &store, const std::function<void(int group)> &groupReset)
{
    for (const PaneFacts &pane : PaneTable)
        store.writeInteger(QLatin1String(pane.backgroundValue), int(pane.defaultBackground));
    // ITRANS, transliteration, English, Devanagari.
    for (int group : {0, 2, 3, 1}) {
        const FontGroupFacts &facts = FontGroupTable[std::size_t(group)];
        const QString word = QLatin1String(facts.word);
        store.writeString(fontValueName(word, FontValue::MenuItem), QLatin1String(facts.defaultItem));
        store.writeString(fontValueName(word, FontValue::Name), QLatin1String(facts.family));
        store.writeInteger(fontValueName(word, FontValue::Size), facts.size);
        store.writeInteger(fontValueName(word, FontValue::Color), 0);
        for (FontValue style : {FontValue::Bold, FontValue::Italic, FontValue::Underline, FontValue::Strikeout})
            store.writeBool(fontValueName(word, style), false);
        // An empty std::function is skipped, so a caller may pass none.
        if (groupReset)
            groupReset(group);
    }
}

} // namespace kv::options
