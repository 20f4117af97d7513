// The nine colour styles of the tool bars, the ribbon and the application
// menu, as style-sheet presets.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

enum class ColourStyle {
    Office2003Blue,
    Office2003Silver,
    Office2003Olive,
    Office2003Classic,
    Office2007Luna,
    Office2007Obsidian,
    Whidbey,
    Office2007Silver,
    OfficeXP,
    System, // follows the desktop theme: no style sheet of ours
};

struct ColourStyleInfo {
    ColourStyle style;
    QString caption; // the menu caption
    QColor top, bottom, border, hover, text, page;
};

// The nine presets in menu order.
const QList<ColourStyleInfo> &colourStyles();
const ColourStyleInfo *colourStyleInfo(ColourStyle style);

// Style sheets for the classic tool bars, the ribbon and the application
// menu; empty for ColourStyle::System.
QString toolbarStyleSheet(ColourStyle style);
QString ribbonStyleSheet(ColourStyle style);
QString applicationMenuStyleSheet(ColourStyle style);
