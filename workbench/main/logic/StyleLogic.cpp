/*
 * Builds and reads back the Font menus and handles the colour settings. fontMenus adds menu-side
 * names to each font group. fontItemPlace maps an item name from either the submenu or the
 * drop-down to a preset index or OtherFontPlace. applyFontPreset and applyOtherFont turn a choice
 * into a FontGroupState, and checkedFontPlace maps a font back to a place. The colour functions
 * format and parse custom colour entries, and read and store the pane backgrounds within 24 bits.
 */
#include "StyleLogic.hpp"

#include "CommandNames.hpp"
#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

namespace kv::main {

const std::array<FontMenuSpec, 4> &fontMenus()
{
    // Kept in fontGroups' order, so one group index serves both. The letter is what
    // dropDownItemName puts before the place number.
    static const std::array<FontMenuSpec, 4> menus{{
        {QLatin1String(cmd::FontsItrans), QStringLiteral("FontsItrans1"), QStringLiteral("&ITRANS Text"),
         QStringLiteral("OtherItransFont1"), u'i'},
        {QLatin1String(cmd::FontsDev), QStringLiteral("FontsDev1"), QStringLiteral("&Devanagari Text"),
         QStringLiteral("OtherDevFont1"), u's'},
        {QLatin1String(cmd::FontsRoman), QStringLiteral("FontsRoman1"), QStringLiteral("&Transliteration Text"),
         QStringLiteral("OtherRomanizedFont1"), u't'},
        {QLatin1String(cmd::FontsEnglish), QStringLiteral("FontsEnglish1"), QStringLiteral("&English Text"),
         QStringLiteral("OtherEnglishFont1"), u'r'},
    }};
    return menus;
}

QString presetCaption(const FontGroupSpec &group, int presetIndex)
{
    // A 10-point preset gives the family followed by " - 10 pts"; presetIndex must be a valid
    // preset index.
    return group.family + QStringLiteral(" - ") + QString::number(group.presets.at(presetIndex).size) +
           QStringLiteral(" pts");
}

QStringList fontSubmenuCaptions(const FontGroupSpec &group)
{
    QStringList captions;
    // One caption per preset, then OtherFontCaption, so a caption's list index equals its place.
    for (int i = 0; i < group.presets.size(); ++i)
        captions.append(presetCaption(group, i));
    captions.append(OtherFontCaption);
    return captions;
}

QString dropDownItemName(int group, int place)
{
    const FontMenuSpec &menu = fontMenus().at(group);
    // Place 0 gives "i1" for ITRANS, which differs from the submenu's own name "i8".
    if (place == OtherFontPlace)
        return menu.dropDownOther;
    return QString(menu.itemLetter) + QString::number(place + 1);
}

std::optional<int> fontItemPlace(int group, const QString &itemName)
{
    const FontGroupSpec &spec = fontGroups().at(group);
    // presets.at(place) runs for every place below OtherFontPlace, so OtherFontPlace must not
    // exceed the preset count; the submenu and drop-down names are both accepted.
    for (int place = 0; place <= OtherFontPlace; ++place) {
        const QString mainName = place == OtherFontPlace ? spec.otherItem : spec.presets.at(place).item;
        if (itemName == mainName || itemName == dropDownItemName(group, place))
            return place;
    }
    return std::nullopt;
}

FontGroupState applyFontPreset(int group, int presetIndex)
{
    const FontGroupSpec &spec = fontGroups().at(group);
    const FontPreset &preset = spec.presets.at(presetIndex);
    return {preset.item, FontSpec{spec.family, preset.size}};
}

int checkedFontPlace(int group, const FontSpec &style)
{
    const FontGroupSpec &spec = fontGroups().at(group);
    const FontSpec plain{style.family, style.size};
    // A colour, a style flag or a family other than the group's gives Other. Otherwise the first
    // preset of the same size wins: the ITRANS family at 11 points gives place 3.
    if (style.family != spec.family || !(style == plain))
        return OtherFontPlace;
    for (int i = 0; i < spec.presets.size(); ++i) {
        if (spec.presets[i].size == style.size)
            return i;
    }
    return OtherFontPlace;
}

std::optional<FontGroupState> applyOtherFont(int group, const std::optional<FontSpec> &chosen, Asker &asker)
{
    // No font, an empty family, or a size isDrawableFontSize rejects gives nothing. Every group
    // but ITRANS also needs a Yes to ReconvertQuestion.
    if (!chosen || chosen->family.isEmpty() || !isDrawableFontSize(chosen->size))
        return std::nullopt;
    if (group != FontItrans &&
        asker.ask(Asker::Kind::Question, ReconvertQuestion, Asker::Yes | Asker::No) != Asker::Yes)
        return std::nullopt;
    FontGroupState state{fontGroups().at(group).otherItem, *chosen};
    state.font.colour &= 0xFFFFFF;
    return state;
}


std::optional<int> parseFontSize(const QString &text)
{
    // After trimming, only an optional leading sign and decimal digits pass, so "12pt", "1 2" and
    // a lone "+" fail. toInt fails on overflow. " 14 " gives 14 if isDrawableFontSize accepts it.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const bool sign = i == 0 && (t[i] == u'+' || t[i] == u'-') && t.size() > 1;
        if (!sign && (t[i] < u'0' || t[i] > u'9'))
            return std::nullopt;
    }
    bool ok = false;
    const int size = t.toInt(&ok, 10);
    if (!ok || !isDrawableFontSize(size))
        return std::nullopt;
    return size;
}

// ------------------------------------------------------------ colours



QStringList customColourEntries(const std::array<quint32, 4> &editorColoursBgr)
{
    // Each entry is "Color" plus A to D, "=", and six upper-case hex digits of the low 24 bits:
    // 0xFFFFFF first gives "ColorA=FFFFFF".
    QStringList entries;
    for (int k = 0; k < 4; ++k)
        entries.append(QStringLiteral("Color") + QChar(u'A' + k) + u'=' +
                       QStringLiteral("%1").arg(editorColoursBgr[k] & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
    return entries;
}

std::optional<quint32> parseCustomColourEntry(const QString &entry)
{
    // Exactly 13 characters with letter A to D; digits may be either case, so "ColorB=00ff00"
    // gives 0x00FF00. The letter is checked but not returned.
    if (entry.size() != 13 || !entry.startsWith(QLatin1String("Color")) || entry[5] < u'A' || entry[5] > u'D' ||
        entry[6] != u'=')
        return std::nullopt;
    quint32 value = 0;
    for (qsizetype i = 7; i < entry.size(); ++i) {
        const char16_t c = entry[i].toUpper().unicode();
        if (c >= u'0' && c <= u'9')
            value = value * 16 + (c - u'0');
        else if (c >= u'A' && c <= u'F')
            value = value * 16 + (c - u'A' + 10);
        else
            return std::nullopt;
    }
    return value;
}

std::array<quint32, 4> readBackgroundColours(const SettingsStore &store)
{
    std::array<quint32, 4> colours{};
    // A stored value outside 0 to 0xFFFFFF, negative included, falls back to that pane's default;
    // the first four PaneTable rows are read.
    for (int k = 0; k < 4; ++k) {
        const PaneFacts &pane = PaneTable[k];
        const int value = store.readInteger(QLatin1String(pane.backgroundValue), int(pane.defaultBackground));
        colours[k] = value >= 0 && value <= 0xFFFFFF ? quint32(value) : pane.defaultBackground;
    }
    return colours;
}

void storeBackgroundColour(SettingsStore &store, Pane pane, quint32 bgr)
{
    // Only the low 24 bits are written, so a value read back passes readBackgroundColours' range
    // check.
    store.writeInteger(QLatin1String(paneFacts(pane).backgroundValue), int(bgr & 0xFFFFFF));
}

} // namespace kv::main
