// Text styles, fonts and colours without a window: the four font submenus
// with their preset items, what each command does to a group's text style,
// the check-mark rule, the sizes a font can be drawn at, editor background
// colours and the custom colours of the colour dialog.
// Colours are $00BBGGRR as the settings keep them (StyleFacts.hpp).
#pragma once

#include "MainSettings.hpp"
#include "Panes.hpp"
#include "StyleFacts.hpp"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class Asker;
class SettingsStore;

namespace kv::main {

// ------------------------------------------------------------ font menus

// The names and captions of one group's menus.
struct FontMenuSpec {
    QString submenu;         // "FontsItrans": Preferences > "&Font Size / Style / Color"
    QString dropDownSubmenu; // "FontsItrans1": the ribbon's Fonts drop-down
    QString caption;         // "&ITRANS Text"
    QString dropDownOther;   // "OtherItransFont1"
    QChar itemLetter;        // the preset items are letter + size, the drop-down's letter + 1..6
};
// In fontGroups() order: ITRANS, Devanagari, transliteration, English.
const std::array<FontMenuSpec, 4> &fontMenus();

// "Arial - 8 pts": the font name, " - ", the size, " pts".
QString presetCaption(const FontGroupSpec &group, int presetIndex);
inline const QString OtherFontCaption = QStringLiteral("&Other");
// The seven captions of a submenu, the six presets and then "&Other".
QStringList fontSubmenuCaptions(const FontGroupSpec &group);
// The drop-down's name for the item at place 0..6 ("i1" to "i6", then the Other item).
QString dropDownItemName(int group, int place);
// The place 0..6 of a main-menu or drop-down item of the group, if it is one.
std::optional<int> fontItemPlace(int group, const QString &itemName);

// A preset command: the group's preset item checked, the text style set to
// the preset font and size, black, no font style.
FontGroupState applyFontPreset(int group, int presetIndex);

// The check-mark rule: the preset of the style's size when the style is the
// group's preset font exactly (name compared case-sensitively), black and
// without font style; the Other item (place 6) otherwise.
int checkedFontPlace(int group, const FontSpec &style);
inline constexpr int OtherFontPlace = 6;

// The question an Other font of the output groups needs before it applies.
inline const QString ReconvertQuestion =
    QStringLiteral("For this setting to take effect\ryou have to reconvert the text!\rDo you wish to reconvert now?");

// The Other command after the font dialog: nothing when the dialog was
// cancelled (no font) or, for the Devanagari, transliteration and English
// groups, when the user answers No to the question above; otherwise the
// group with its Other item checked and the chosen font. A size the font
// cannot be drawn at is refused (nothing changes).
std::optional<FontGroupState> applyOtherFont(int group, const std::optional<FontSpec> &chosen, Asker &asker);

// The text of a font-size box: a whole decimal number (blanks around it
// allowed) within the bounds above, or nothing (the box beeps).
std::optional<int> parseFontSize(const QString &text);

// ------------------------------------------------------------ colours


// Each pane has a background colour of its own (the pane table: its
// settings value, command and default).

// The colour dialog's custom colours: "ColorA=" to "ColorD=" followed by the
// six upper-case hexadecimal digits of the ITRANS, Devanagari,
// transliteration and Combined editors' colours (blue, green, red from the
// left: the $00BBGGRR value as it stands).
QStringList customColourEntries(const std::array<quint32, 4> &editorColoursBgr);
// One entry read back ("ColorB=EEFDCE" gives $EEFDCE), if it is one.
std::optional<quint32> parseCustomColourEntry(const QString &entry);

// The four stored background colours, read without writing (the main window
// writes their defaults at start). A value that is not a colour of 24 bits
// reads as the kind's default.
std::array<quint32, 4> readBackgroundColours(const SettingsStore &store);
// The background command's write: the chosen colour as an integer.
void storeBackgroundColour(SettingsStore &store, Pane pane, quint32 bgr);

} // namespace kv::main
