#include "MainSettings.hpp"

#include "RecentFiles.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

const QList<FontGroupSpec> &fontGroups()
{
    auto presets = [](QChar letter, std::initializer_list<int> sizes) {
        QList<FontPreset> out;
        for (int size : sizes)
            out.append({QString(letter) + QString::number(size), size});
        return out;
    };
    static const QList<FontGroupSpec> groups{
        {QStringLiteral("Itrans"), QStringLiteral("Arial"), 10, QStringLiteral("i10"),
         QStringLiteral("OtherItransFont"), presets(u'i', {8, 9, 10, 11, 12, 14})},
        {QStringLiteral("Devanagari"), QStringLiteral("Vedika One"), 16, QStringLiteral("s16"),
         QStringLiteral("OtherDevFont"), presets(u's', {12, 14, 16, 18, 21, 24})},
        {QStringLiteral("Transliteration"), QStringLiteral("URW Palladio IT"), 12, QStringLiteral("t12"),
         QStringLiteral("OtherRomanizedFont"), presets(u't', {10, 11, 12, 14, 16, 18})},
        {QStringLiteral("English"), QStringLiteral("Times New Roman"), 12, QStringLiteral("r12"),
         QStringLiteral("OtherEnglishFont"), presets(u'r', {10, 11, 12, 14, 16, 18})},
    };
    return groups;
}

FontGroupState designFontGroup(const FontGroupSpec &spec)
{
    FontGroupState state;
    state.checkedItem = spec.defaultItem;
    state.font.family = spec.family;
    state.font.size = spec.defaultSize;
    return state;
}

namespace {

QString fontValue(const FontGroupSpec &spec, const char *what)
{
    return spec.word + QLatin1Char(' ') + QLatin1String(what);
}

const char *const StyleNames[4] = {"Font Style Bold", "Font Style Italic", "Font Style Underline",
                                   "Font Style Strikeout"};

} // namespace

FontGroupState readFontGroup(SettingsStore &store, const FontGroupSpec &spec)
{
    const FontGroupState design = designFontGroup(spec);
    store.writeIfMissing(fontValue(spec, "MenuItem"), spec.defaultItem);
    store.writeIfMissing(fontValue(spec, "Font Name"), spec.family);
    store.writeIfMissing(fontValue(spec, "Font Size"), spec.defaultSize);
    store.writeIfMissing(fontValue(spec, "Font Color"), 0);
    for (const char *style : StyleNames)
        store.writeIfMissing(fontValue(spec, style), 0);

    const QString item = store.readString(fontValue(spec, "MenuItem"), spec.defaultItem);
    for (const FontPreset &preset : spec.presets) {
        if (item == preset.item)
            return {preset.item, FontSpec{spec.family, preset.size}};
    }
    if (item == spec.otherItem) {
        FontSpec f;
        f.family = store.readString(fontValue(spec, "Font Name"), design.font.family);
        f.size = store.readInteger(fontValue(spec, "Font Size"), design.font.size);
        f.colour = store.readInteger(fontValue(spec, "Font Color"), 0);
        bool *styles[4] = {&f.bold, &f.italic, &f.underline, &f.strikeout};
        for (int i = 0; i < 4; ++i)
            *styles[i] = store.readBool(fontValue(spec, StyleNames[i]), false);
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

    s.defaultDirectory = store.readString(names::DefaultDirectory, documentsFolder);
    s.openDirectory = store.readString(names::OpenDirectory, documentsFolder);
    s.itransDirectory = store.readString(names::ItransDirectory, documentsFolder);
    s.devanagariDirectory = store.readString(names::DevanagariDirectory, documentsFolder);
    s.transliterationDirectory = store.readString(names::TransliterationDirectory, documentsFolder);
    s.combinedDirectory = store.readString(names::CombinedDirectory, documentsFolder);
    s.ribbonbarValue = store.readInteger(names::Ribbonbar, 0);
    s.ribbonMode = s.ribbonbarValue == 0;

    s.showSplash = store.boolOrDefault(names::ShowSplash, true);

    s.useLdCode = store.boolOrDefault(names::UseLdCode, false);
    s.useKshCode = store.boolOrDefault(names::UseKshCode, false);
    s.useHalantaYa = store.boolOrDefault(names::UseHalantaYa, false);

    s.width = store.integerOrDefault(names::Width, 800);
    s.height = store.integerOrDefault(names::Height, 600);
    s.windowState = store.integerOrDefault(names::WindowState, 0);

    for (int i = 0; i < RecentFiles::EntrySlots; ++i)
        s.recent.append(store.stringOrDefault(RecentFiles::valueName(i), QStringLiteral(" ")));

    store.writeIfMissing(names::ItransBackground, 14349310);
    store.writeIfMissing(names::DevanagariBackground, 15662542);
    store.writeIfMissing(names::TransliterationBackground, 16769534);
    store.writeIfMissing(names::CombinedBackground, 16244929);

    // The groups are read in the order ITRANS, English, transliteration,
    // Devanagari and kept in the table's order.
    const QList<FontGroupSpec> &groups = fontGroups();
    s.fonts.resize(groups.size());
    for (int g : {FontItrans, FontEnglish, FontTransliteration, FontDevanagari})
        s.fonts[g] = readFontGroup(store, groups[g]);

    s.homePageLink = store.stringOrDefault(names::HomePageLink, LinkDefaults::homePage());
    s.makerPageLink = store.stringOrDefault(names::MakerPageLink, LinkDefaults::makerPage());
    s.emailQueryLink = store.stringOrDefault(names::EmailQueryLink, LinkDefaults::emailQuery());
    s.toolbarLayout = store.readValue(names::ToolbarLayout).toByteArray();
    return s;
}

bool writeExitSettings(SettingsStore &store, const ExitSettings &exit)
{
    const QList<FontGroupSpec> &groups = fontGroups();
    for (int g = 0; g < groups.size() && g < exit.fonts.size(); ++g) {
        const FontGroupSpec &spec = groups[g];
        const FontGroupState &state = exit.fonts[g];
        FontSpec f = state.font;
        for (const FontPreset &preset : spec.presets) {
            // A checked preset saves the preset itself, whatever was stored.
            if (state.checkedItem == preset.item)
                f = FontSpec{spec.family, preset.size};
        }
        store.writeString(fontValue(spec, "MenuItem"), state.checkedItem);
        store.writeString(fontValue(spec, "Font Name"), f.family);
        store.writeInteger(fontValue(spec, "Font Size"), f.size);
        store.writeInteger(fontValue(spec, "Font Color"), f.colour);
        const bool styles[4] = {f.bold, f.italic, f.underline, f.strikeout};
        for (int i = 0; i < 4; ++i)
            store.writeBool(fontValue(spec, StyleNames[i]), styles[i]);
    }
    for (int i = 0; i < RecentFiles::EntrySlots; ++i)
        store.writeString(RecentFiles::valueName(i), exit.recent.value(i, QStringLiteral(" ")));
    store.writeInteger(names::Height, exit.height);
    store.writeInteger(names::Width, exit.width);
    store.writeInteger(names::WindowState, exit.windowState);
    store.writeInteger(names::Ribbonbar, exit.ribbonMode ? 0 : 1);
    if (!exit.toolbarLayout.isEmpty())
        store.writeValue(names::ToolbarLayout, exit.toolbarLayout);
    return store.flush();
}
