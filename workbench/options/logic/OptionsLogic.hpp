// The options dialog's values in the settings store, without the dialog:
// what opening reads, what OK writes, and the reset to the defaults.
#pragma once

#include "StyleFacts.hpp"

#include <QString>

#include <functional>

class SettingsStore;

namespace kv::options {

struct OptionsValues {
    bool itransBottom = false;  // "ITRANS Bottom"
    bool tiled = false;         // "Conversion Tiled"
    bool useLdCode = false;     // "Use ld Code"
    bool useKshCode = false;    // "Use ksh Code"
    bool useHalantaYa = false;  // "Use Halanta-Ya" (btnhalanta; false: btnya)
    int toolbarChoice = 0;      // "Ribbonbar": 0 the ribbon, 1 the classic tool bars
    bool operator==(const OptionsValues &) const = default;
};

// Opening: the five Booleans are written as false when missing, then read;
// the toolbar choice is the system in force.
OptionsValues readOptionsValues(SettingsStore &store, bool ribbonMode);

// OK writes "ITRANS Bottom", "Conversion Tiled", "Use ld Code", "Use ksh
// Code", "Ribbonbar" and "Use Halanta-Ya", in this order.
void writeOptionsValues(SettingsStore &store, const OptionsValues &values);

// What " Reset Default Values" puts into the controls: every box off,
// "half-ya", the ribbon. Nothing is written until OK.
inline constexpr OptionsValues DefaultOptionsValues{};

// The question that follows the reset (CR breaks).
inline const QString ResetQuestion = QStringLiteral(
    "Default Values have been reset!\r\rDo you wish to reset Background Colors\rand Font Size/Color/Style as well?");

// Yes to the question: the four background colours get their defaults, then
// the font groups in the order ITRANS, transliteration, English,
// Devanagari get their eight values (default item, font and size, colour
// 0, no font style); after each group's values, `groupReset` is told the
// group (its index in FontGroupTable).
void resetColoursAndFonts(SettingsStore &store, const std::function<void(int group)> &groupReset);

} // namespace kv::options
