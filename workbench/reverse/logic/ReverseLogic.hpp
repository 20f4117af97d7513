// The reverse conversion without its window: the three tabs as data, the
// arithmetic of the window's anchored controls, the scroll following, the
// progress of a run and the reading of Unicode text files.
#pragma once

#include "Panes.hpp"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kv::reverse {

// What each tab converts, its look and the names of its parts. The source
// and result kinds pick the save routine and the close question of each
// editor (Devanagari, transliteration or ITRANS text).
struct TabFacts {
    const char *caption;
    unsigned headerRgb; // 0xRRGGBB
    const char *description;
    const char *instruction;
    const char *openTitle;
    const char *sheet;
    const char *source;
    const char *result;
    const char *progressBar;
    const char *openButton;
    const char *sourceSaveButton;
    const char *clearButton;
    const char *convertButton;
    const char *stopButton;
    const char *resultSaveButton;
    Pane sourceKind;
    Pane resultKind;
    // The result's text style: its current one, or (from Devanagari to
    // transliteration) style 1 "Transliteration" of the output style sheet.
    std::optional<int> resultStyle;
    std::string (*convert)(std::string_view);
};

std::string devanagariToItrans(std::string_view text);
std::string transliterationToItrans(std::string_view text);
std::string devanagariToTransliteration(std::string_view text);

inline constexpr int TabCount = 3;

inline const std::array<TabFacts, TabCount> Tabs{{
    {"Devanagari to ITRANS", 0xFED8D8,
     "This utility converts Devanagari text formatted with the Vedika One Font to ITRANS-encoded text.",
     "Open the Rich Text File (*.rtf) containing the Devanagari text and press <Convert>.", "Open Devanagari File",
     "TabSheet1", "SanskritMemo1", "ItransMemo1", "ProgressBar1", "btnOpen1", "btnSanskritSave1",
     "btnClearSanskrit1", "btnConvert1", "btnStop1", "btnItransSave1", Pane::Devanagari, Pane::Itrans,
     std::nullopt, devanagariToItrans},
    {"Transliteration to ITRANS", 0xBEE1FC,
     "This utility converts Transliteration text formatted with the URW Palladio IT Font to ITRANS-encoded text.",
     "Open the Rich Text File (*.rtf) containing the transliterated text and press <Convert>.",
     "Open Transliteration File", "TabSheet2", "RomanMemo1", "ItransMemo2", "ProgressBar2", "btnOpen2",
     "btnRomanSave", "btnClearRoman", "btnConvert2", "btnStop2", "btnItransSave2", Pane::Transliteration,
     Pane::Itrans, std::nullopt, transliterationToItrans},
    {"Devanagari to Transliteration", 0xC5F3BE,
     "This utility converts Devanagari text formatted with the Vedika One Font to transliterated text "
     "(URW Palladio IT Font).",
     "Open the Rich Text File (*.rtf) containing the Devanagari text and press <Convert>.", "Open Devanagari File",
     "TabSheet3", "SanskritMemo2", "RomanMemo2", "ProgressBar3", "btnOpen3", "btnSanskritSave2",
     "btnClearSanskrit2", "btnConvert3", "btnStop3", "btnRomanSave2", Pane::Devanagari, Pane::Transliteration, 1,
     devanagariToTransliteration},
}};

// How an editor of a kind of text is saved: the dialog (its title and
// folder are the pane table's) and the file's format.
struct SaveRoutine {
    Pane kind;
    const char *filter;
    const char *extension;
    bool plainText; // else RTF
};
SaveRoutine saveRoutine(Pane kind);

// The close question about an unsaved editor of a kind of text.
QString closeQuestion(Pane kind);

// The open dialog's file kinds.
QString openFilter();

// The progress bar after item index of count items: Round(100 / ((count +
// 1) / (index + 1))), halves to even; never 100.
int progressAfterItem(int count, int index);

// Scroll following: the result item to bring to the top when the source's
// first visible item is sourceTop; nothing when the result has no such item.
std::optional<int> followedItem(int sourceTop, int resultItemCount);

// The controls that keep their distance from the window's right edge, for
// a window W pixels wide.
struct Anchors {
    int helpLeft, closeLeft;                 // the window's own buttons
    int clearLeft, stopLeft, convertLeft;    // on every tab
    int progressWidth;                       // the progress bars (left 11)
    bool operator==(const Anchors &) const = default;
};
Anchors anchorsFor(int width);

// A Unicode text file as font text: decoded by its byte-order mark (UTF-8,
// UTF-16 or UTF-32; UTF-8 without one) and every character mapped back to
// the byte that shows it: in the transliteration font the byte that shows
// that letter (a-macron, n-tilde, r with a dot below ...), never a byte that
// shows another letter. A character with no byte becomes '?' and is
// counted.
struct FontText {
    std::string bytes;
    int unmapped = 0;
};
FontText fontTextOfUnicodeFile(QByteArrayView file, bool transliteration = false);
// The message for a file with characters that had to become '?'.
QString unmappedMessage(int unmapped, const QString &fileName);

// Whether file bytes are an RTF file (else they are read as Unicode text).
bool looksLikeRtf(QByteArrayView file);

} // namespace kv::reverse
