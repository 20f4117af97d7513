// The help context numbers of the program's windows, controls and message
// boxes: each place that asks for help by number names it from here.
#pragma once

#include <array>

// The help context numbers of the windows and their controls. Some numbers
// serve two windows (21 and 23: an option of the options dialog and a
// control of the character table); their topic covers both.
namespace helpcontext {
inline constexpr int FontInstalled = 1;     // information box after a font was installed
inline constexpr int ConvertButton = 4;     // document window: Convert
inline constexpr int StopButton = 5;        // document window: Stop
inline constexpr int OutputTabs = 6;        // document window: the tab strip
inline constexpr int FileAssociation = 12;  // options: "Open with Kaveltor" controls
inline constexpr int DefaultLayout = 14;    // options: layout group and preview
inline constexpr int ItransBottom = 15;     // options: "ITRANS Window at Bottom"
inline constexpr int TiledOutputs = 16;     // options: "Tile Conversion Window"
inline constexpr int OptionsCancel = 17;    // options: Cancel
inline constexpr int OptionsOk = 18;        // options: OK
inline constexpr int ResetDefaults = 19;    // options: " Reset Default Values"
inline constexpr int LdCodeOrKeepOpen = 21; // options: 'lda'; character table: "Keep open"
inline constexpr int KshCode = 22;          // options: 'ksha'
inline constexpr int HalantaYaOrClose = 23; // options: Halanta-ya; character table: Close
inline constexpr int FontMissing = 30;      // error box when a display font is missing
inline constexpr int DocumentPanes = 111;   // main window and the document panes
inline constexpr int CharacterTable = 122;
inline constexpr int BatchConversion = 128;
inline constexpr int CombinedPane = 129;
inline constexpr int BatchFonts = 130;
inline constexpr int Options = 136;
inline constexpr int ReverseConversion = 150;
inline constexpr int LigatureList = 304;

inline constexpr std::array All = {FontInstalled,   ConvertButton, StopButton,       OutputTabs,
                                   FileAssociation, DefaultLayout, ItransBottom,     TiledOutputs,
                                   OptionsCancel,   OptionsOk,     ResetDefaults,    LdCodeOrKeepOpen,
                                   KshCode,         HalantaYaOrClose, FontMissing,   DocumentPanes,
                                   CharacterTable,  BatchConversion, CombinedPane,   BatchFonts,
                                   Options,         ReverseConversion, LigatureList};
} // namespace helpcontext
