// The arrangement and geometry of a document window, without the window.
//
// A document shows its ITRANS pane above or below the output area and its
// three output panes on tabs or side by side ("tiled"). The steps that move
// the parts between the areas change a LayoutArrangement; the resize step
// computes the heights, widths and positions from the window's size, the
// ITRANS share (the hidden label lblwinratio, a percentage as decimal text)
// and the settings value "ITRANS Bottom" (read each time). All sizes are
// pixels; Round is to the nearest integer, halves to even.
#pragma once

#include "LayoutTypes.hpp"
#include "SettingNames.hpp"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace kv::document {

// The four layout steps; each only moves parts, none writes a setting.
LayoutArrangement LayoutItransTop(LayoutArrangement a);
LayoutArrangement LayoutItransBottom(LayoutArrangement a);
// The progress bar goes back to the lower area.
LayoutArrangement LayoutTabbed(LayoutArrangement a);
// Run by a command (menu or ribbon) the progress bar moves into the tiled
// container; a document created tiled keeps it in the lower area.
LayoutArrangement LayoutTiled(LayoutArrangement a, bool byCommand);

// The fixed sizes and places of the window's parts, in pixels.
inline constexpr int SplitterHeight = 6;     // Splitter1 between the two areas, easy to grab
inline constexpr int HeaderHeight = 26;      // Panel4, the tiled header row
inline constexpr int ProgressHeight = 10;    // ProgressBar1
inline constexpr int VertSplitterWidth = 2;  // VertSplitter, left of the tiled panes
inline constexpr int LabelInset = 5;         // header label left of its pane's left
inline constexpr int ConvertFromRight = 145; // btnConvert left = client width - 145
inline constexpr int CancelFromRight = 66;   // btnCancel
inline constexpr int AutoConvertFromRight = 106; // chkAutoConvert
inline const QString NewDocumentRatio = QStringLiteral("30");
// The settings value that puts the ITRANS pane of new documents at the
// bottom and decides which area the share measures.
inline const QString &ItransBottomValue = names::ItransBottom;

// The share as a fraction: the caption's decimal value / 100, held within
// 0 to 1. A caption that is no finite number reads as the new document's 30.
double winRatio(const QString &ratioText);

struct TiledGeometry {
    int paneWidth = 0, paneHeight = 0;
    int sanskritLeft = 0, romanLeft = 0, comboLeft = 0;
    int lblDevanagariLeft = 0, lblTransliterationLeft = 0, lblCombinedLeft = 0;
    bool operator==(const TiledGeometry &) const = default;
};
// The three panes side by side: each Round(container width / 3.0) wide, the
// first after the vertical splitter, the next two each one pixel after the
// one before; the header labels 5 pixels in.
TiledGeometry tiledGeometry(int containerWidth, int paneHeight);

struct LayoutInput {
    int outerHeight = 0; // the window with caption and borders
    int clientHeight = 0;
    int clientWidth = 0;
    QString ratioText = NewDocumentRatio;
    bool itransBottomSetting = false; // "ITRANS Bottom"
    LayoutArrangement arrangement;
};

struct LayoutGeometry {
    int panel2Height = 0; // upper area
    int panel6Height = 0; // lower area (the rest below the splitter)
    std::optional<TiledGeometry> tiled; // when the outputs are tiled
    int btnConvertLeft = 0, btnCancelLeft = 0, chkAutoConvertLeft = 0;
    bool operator==(const LayoutGeometry &) const = default;
};

// The resize step. With "ITRANS Bottom" false the upper area is
// Round(H x ratio) high; with it true the lower area is, and the upper area
// gets the rest. Both stay within the client height; a window of height 0
// gives areas of height 0.
LayoutGeometry FormResize(const LayoutInput &in);

// The splitter was released: the new share, measured on the lower area when
// "ITRANS Bottom" is true, else on the upper one, as a percentage of the
// window's outer height, in a decimal text that winRatio() reads back to the
// same value. A window of height 0 keeps the share it had.
QString Splitter1Moved(int outerHeight, int panel2Height, int panel6Height, bool itransBottomSetting,
                       const QString &currentRatioText);

// Where a new document window goes in the main window's workspace: the
// windows cascade from the top left, each `step` pixels right of and below
// the one before, and start again at the top left where the next would
// leave the workspace. A window keeps the wanted size where the workspace
// holds it and is cut to the workspace where it does not. `index` counts the
// document windows already shown.
QRect newWindowPlace(QSize workspace, QSize wanted, int index, int step);

} // namespace kv::document
