/*
 * Reads the main window's settings at start and writes them back at exit, around a fixed list of
 * four font groups. fontGroups joins each row of the shared FontGroupTable with a local submenu
 * record of the same index and caches the result. readStartupSettings and writeExitSettings both
 * index their font lists in that order. At start most values are first written with their default
 * when missing and then read, so afterwards the store holds them all. Each font group goes through
 * readFontGroup, which maps the stored menu item to a preset, to the stored Other font, or back to
 * designFontGroup's state.
 */
#include "MainSettings.hpp"

#include "RecentFiles.hpp"
#include "StyleFacts.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include <algorithm>

namespace kv::main {

// Built once, on the first call, and returned by reference afterwards. menus[g] is read for every
// table row g, so the table must have no more than four rows, and this array's entries must follow
// the table's order.
const QList<FontGroupSpec> &fontGroups()
{
    // The presets and Other item of each group's submenu; names and defaults
    // come from the shared table.
    struct Menu {
        QChar letter;
        const char *otherItem;
        std::array<int, 6> sizes;
    };
    static const Menu menus[4] = {{u'i', "OtherItransFont", {{8, 9, 10, 11, 12, 14}}},
                                  {u's', "OtherDevFont", {{12, 14, 16, 18, 21, 24}}},
                                  {u't', "OtherRomanizedFont", {{10, 11, 12, 14, 16, 18}}},
                                  {u'r', "OtherEnglishFont", {{10, 11, 12, 14, 16, 18}}}};
    static const QList<FontGroupSpec> groups = [] {
        QList<FontGroupSpec> out;
        for (std::size_t g = 0; g < FontGroupTable.size(); ++g) {
            const FontGroupFacts &facts = FontGroupTable[g];
            FontGroupSpec spec{QLatin1String(facts.word), QLatin1String(facts.family), facts.size,
                               QLatin1String(facts.defaultItem), QLatin1String(menus[g].otherItem), {}};
            // A preset's item name is the group's letter followed by its size: the first ITRANS
            // preset becomes "i8" with size 8, and the last Devanagari one becomes "s24" with size
            // 24.
            for (int size : menus[g].sizes)
                spec.presets.append({QString(menus[g].letter) + QString::number(size), size});
            out.append(spec);
        }
        return out;
    }();
    return groups;
}

// Colour and the four style flags keep FontSpec's defaults, 0 and false.
FontGroupState designFontGroup(const FontGroupSpec &spec)
{
    FontGroupState state;
    state.checkedItem = spec.defaultItem;
    state.font.family = spec.family;
    state.font.size = spec.defaultSize;
    return state;
}

namespace {

// The style value names in the order the reader and writer pair them by index with FontSpec's
// bold, italic, underline and strikeout flags.
const FontValue StyleValues[4] = {FontValue::Bold, FontValue::Italic, FontValue::Underline, FontValue::Strikeout};

} // namespace

QSize fitWindowSize(QSize stored, QSize minimum, QSize available)
{
    // Each side is clamped to [min(least, most), most], so the available size wins when the
    // minimum does not fit, and std::clamp always gets low <= high. For example, stored width
    // 2000, minimum 640 and available 1280 give 1280; stored 300 gives 640; minimum 1500 with
    // available 1280 gives 1280.
    const auto fit = [](int value, int least, int most) { return std::clamp(value, std::min(least, most), most); };
    return {fit(stored.width(), minimum.width(), available.width()),
            fit(stored.height(), minimum.height(), available.height())};
}

FontGroupState readFontGroup(SettingsStore &store, const FontGroupSpec &spec)
{
    const FontGroupState design = designFontGroup(spec);
    // Every value of the group is written with its default when missing, colour and styles as 0,
    // before only the menu item is read.
    store.writeIfMissing(fontValueName(spec.word, FontValue::MenuItem), spec.defaultItem);
    store.writeIfMissing(fontValueName(spec.word, FontValue::Name), spec.family);
    store.writeIfMissing(fontValueName(spec.word, FontValue::Size), spec.defaultSize);
    store.writeIfMissing(fontValueName(spec.word, FontValue::Color), 0);
    for (FontValue style : StyleValues)
        store.writeIfMissing(fontValueName(spec.word, style), 0);

    const QString item = store.readString(fontValueName(spec.word, FontValue::MenuItem), spec.defaultItem);
    // A preset item takes that preset's size in the group family and ignores the stored name,
    // size, colour and styles.
    for (const FontPreset &preset : spec.presets) {
        if (item == preset.item)
            return {preset.item, FontSpec{spec.family, preset.size}};
    }
    if (item == spec.otherItem) {
        FontSpec f;
        f.family = store.readString(fontValueName(spec.word, FontValue::Name), design.font.family);
        f.size = store.readInteger(fontValueName(spec.word, FontValue::Size), design.font.size);
        f.colour = store.readInteger(fontValueName(spec.word, FontValue::Color), 0);
        // Pointers let one loop pair each flag with its StyleValues entry by index.
        bool *styles[4] = {&f.bold, &f.italic, &f.underline, &f.strikeout};
        for (int i = 0; i < 4; ++i)
            *styles[i] = store.readBool(fontValueName(spec.word, StyleValues[i]), false);
        return {spec.otherItem, f};
    }
    // Any other name, the empty one included, keeps the design font.
    return design;
}

StartupSettings readStartupSettings(SettingsStore &store, const QString &documentsFolder)
{
    StartupSettings s;
    for (const QString &name : {names::DefaultDirectory, names::ItransDirectory, names::DevanagariDirectory,
                                names::TransliterationDirectory, names::CombinedDirectory, names::OpenDirectory})
        store.writeIfMissing(name, documentsFolder);
    store.writeIfMissing(names::Ribbonbar, 0);

    // The reads still pass documentsFolder as their fallback after the defaults were written.
    s.defaultDirectory = store.readString(names::DefaultDirectory, documentsFolder);
    s.openDirectory = store.readString(names::OpenDirectory, documentsFolder);
    s.itransDirectory = store.readString(names::ItransDirectory, documentsFolder);
    s.devanagariDirectory = store.readString(names::DevanagariDirectory, documentsFolder);
    s.transliterationDirectory = store.readString(names::TransliterationDirectory, documentsFolder);
    s.combinedDirectory = store.readString(names::CombinedDirectory, documentsFolder);
    s.ribbonbarValue = store.readInteger(names::Ribbonbar, 0);
    // Ribbon mode is on only for a stored 0, the value writeExitSettings writes when ribbonMode is
    // set.
    s.ribbonMode = s.ribbonbarValue == 0;

    // Splash, code flags, geometry, recent entries and links use the OrDefault reads, and nothing
    // is written for them first.
    s.showSplash = store.boolOrDefault(names::ShowSplash, true);

    s.useLdCode = store.boolOrDefault(names::UseLdCode, false);
    s.useKshCode = store.boolOrDefault(names::UseKshCode, false);
    s.useHalantaYa = store.boolOrDefault(names::UseHalantaYa, false);

    s.width = store.integerOrDefault(names::Width, 800);
    s.height = store.integerOrDefault(names::Height, 600);
    s.windowState = store.integerOrDefault(names::WindowState, 0);

    // One value per entry slot, named by RecentFiles::valueName. A missing value reads as a single
    // space, which RecentFiles::load treats as blank.
    for (int i = 0; i < RecentFiles::EntrySlots; ++i)
        s.recent.append(store.stringOrDefault(RecentFiles::valueName(i), QStringLiteral(" ")));

    // The background values are only written when missing here; none of them goes into
    // StartupSettings.
    store.writeIfMissing(names::ItransBackground, 14349310);
    store.writeIfMissing(names::DevanagariBackground, 15662542);
    store.writeIfMissing(names::TransliterationBackground, 16769534);
    store.writeIfMissing(names::CombinedBackground, 16244929);

    // The groups are read in the order ITRANS, English, transliteration,
    // Devanagari and kept in the table's order.
    const QList<FontGroupSpec> &groups = fontGroups();
    // The resize gives every index a default state, so the out-of-order assignments below land at
    // their own index.
    s.fonts.resize(groups.size());
    for (int g : {FontItrans, FontEnglish, FontTransliteration, FontDevanagari})
        s.fonts[g] = readFontGroup(store, groups[g]);

    s.homePageLink = store.stringOrDefault(names::HomePageLink, LinkDefaults::homePage());
    s.makerPageLink = store.stringOrDefault(names::MakerPageLink, LinkDefaults::makerPage());
    s.emailQueryLink = store.stringOrDefault(names::EmailQueryLink, LinkDefaults::emailQuery());
    // An absent value converts to an empty array; writeExitSettings writes the layout back only
    // when it is non-empty.
    s.toolbarLayout = store.readValue(names::ToolbarLayout).toByteArray();
    return s;
}

bool writeExitSettings(SettingsStore &store, const ExitSettings &exit)
{
    const QList<FontGroupSpec> &groups = fontGroups();
    // The loop stops at the shorter of fontGroups and exit.fonts. Groups beyond a short list keep
    // whatever the store already held for them.
    for (int g = 0; g < groups.size() && g < exit.fonts.size(); ++g) {
        const FontGroupSpec &spec = groups[g];
        const FontGroupState &state = exit.fonts[g];
        FontSpec f = state.font;
        for (const FontPreset &preset : spec.presets) {
            // A checked preset saves the preset itself, whatever was stored.
            if (state.checkedItem == preset.item)
                f = FontSpec{spec.family, preset.size};
        }
        store.writeString(fontValueName(spec.word, FontValue::MenuItem), state.checkedItem);
        store.writeString(fontValueName(spec.word, FontValue::Name), f.family);
        store.writeInteger(fontValueName(spec.word, FontValue::Size), f.size);
        store.writeInteger(fontValueName(spec.word, FontValue::Color), f.colour);
        const bool styles[4] = {f.bold, f.italic, f.underline, f.strikeout};
        for (int i = 0; i < 4; ++i)
            store.writeBool(fontValueName(spec.word, StyleValues[i]), styles[i]);
    }
    // Recent values missing from exit.recent are saved as a single space, one per entry slot.
    for (int i = 0; i < RecentFiles::EntrySlots; ++i)
        store.writeString(RecentFiles::valueName(i), exit.recent.value(i, QStringLiteral(" ")));
    store.writeInteger(names::Height, exit.height);
    store.writeInteger(names::Width, exit.width);
    store.writeInteger(names::WindowState, exit.windowState);
    // Ribbon mode is saved as 0, anything else as 1. The result returned below is store.flush()'s.
    store.writeInteger(names::Ribbonbar, exit.ribbonMode ? 0 : 1);
    if (!exit.toolbarLayout.isEmpty())
        store.writeValue(names::ToolbarLayout, exit.toolbarLayout);
    return store.flush();
}

} // namespace kv::main
