// The four panes of a document and what each is called and keeps: the one
// table every window reads them from.
#pragma once

#include "kaveltor/conversion/batchformat.hpp"
#include "kaveltor/conversion/batchrun.hpp"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

enum class Pane { Itrans = 0, Devanagari = 1, Transliteration = 2, Combined = 3 };
inline constexpr std::array<Pane, 4> AllPanes{Pane::Itrans, Pane::Devanagari, Pane::Transliteration, Pane::Combined};
inline constexpr std::array<Pane, 3> OutputPanes{Pane::Devanagari, Pane::Transliteration, Pane::Combined};

// The three outputs, in the order of their tabs, as the conversions name
// them (the output pane of kind k is Pane(k + 1)).
using ViewKind = kv::conversion::ConversionType;

// How a pane's text is saved, as the batch conversion saves its files; the
// ITRANS pane is always plain text. The numbers are the format holder's item
// index.
using SaveFormat = kv::conversion::SaveOption;

struct PaneFacts {
    Pane pane;
    const char *editor;            // "ItransMemo": the component name of the pane
    const char *fileLabel;         // "lblItransFileName": the label holding its file name
    const char *actionStem;        // "Itrans": rvAction<stem>Save, ...SaveAs, ...Print, ...PrintPreview
    const char *saveButton;        // "btItransSave": its Save button on the standard tool bar
    const char *saveCaption;       // "Save ITRANS": that button's hint
    const char *printCaption;      // "ITRANS": the print and preview actions' hints follow "Print "
    const char *saveDialogTitle;   // "Save ITRANS Text As"
    const char *saveQuestion;      // "Do you want to save the ITRANS Text of"
    const char *folderValue;       // "Itrans Directory": settings value of its last Save As folder
    const char *backgroundValue;   // "Itrans Background Color"
    const char *backgroundCommand; // "BackgroundItrans"
    unsigned defaultBackground;    // $00BBGGRR
};

inline constexpr std::array<PaneFacts, 4> PaneTable{{
    {Pane::Itrans, "ItransMemo", "lblItransFileName", "Itrans", "btItransSave", "Save ITRANS", "ITRANS",
     "Save ITRANS Text As", "Do you want to save the ITRANS Text of", "Itrans Directory",
     "Itrans Background Color", "BackgroundItrans", 0xDAF3FE},
    {Pane::Devanagari, "SanskritMemo", "lblDevFileName", "Devanagari", "btDevanagariSave", "Save Devanagari",
     "Devanagari", "Save Devanagari Text As", "Do you want to save the Devanagari Conversion of",
     "Devanagari Directory", "Devanagari Background Color", "BackgroundDev", 0xEEFDCE},
    {Pane::Transliteration, "RomanMemo", "lblRomanFileName", "Roman", "btTransliterationSave",
     "Save Transliteration", "Transliteration", "Save Transliteration As",
     "Do you want to save the Transliteration of", "Transliteration Directory",
     "Transliteration Background Color", "BackgroundRoman", 0xFFE1FE},
    {Pane::Combined, "ComboMemo", "lblCombFileName", "Combo", "btCombinedSave", "Save Combined Conversion",
     "Combined Conversion", "Save Combined Text As", "Do you want to save the Combined Conversion of",
     "Combined Conversion Directory", "Combined Conversion Background Color", "BackgroundCombined", 0xF7E0C1},
}};

constexpr const PaneFacts &paneFacts(Pane pane) { return PaneTable[std::size_t(pane)]; }

// The document action of a pane: "rvActionItrans" + what ("Save", "SaveAs",
// "Print", "PrintPreview").
inline QString paneAction(Pane pane, const char *what)
{
    return QStringLiteral("rvAction") + QLatin1String(paneFacts(pane).actionStem) + QLatin1String(what);
}

// The pane a component name names, if it is one of the four.
inline std::optional<Pane> paneOfEditor(QStringView componentName)
{
    for (const PaneFacts &p : PaneTable) {
        if (componentName == QLatin1String(p.editor))
            return p.pane;
    }
    return std::nullopt;
}

// The pane a document action names ("rvActionRomanSave" is the
// transliteration pane's), if it names one.
inline std::optional<Pane> paneOfAction(QStringView actionName)
{
    for (const PaneFacts &p : PaneTable) {
        const QString stem = QStringLiteral("rvAction") + QLatin1String(p.actionStem);
        if (actionName.startsWith(stem))
            return p.pane;
    }
    return std::nullopt;
}
