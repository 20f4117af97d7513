// A document in the tiled layout with the same text selected in each of its
// panes, as the tests of the action module use it.
#pragma once

#include "document_harness.hpp"
#include "editor_helpers.hpp"

#include "FindReplace.hpp"
#include "MDI.hpp"
#include "kaveltor/platform/StyleDialogs.hpp"
#include "resource.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QApplication>
#include <QStringList>
#include <QTextBlock>

#include <array>

enum PaneIndex { Itrans, Devanagari, Roman, Combo };

// The text every pane starts with, "ga" selected in it.
inline constexpr char kText[] = "ka ga ma";
inline constexpr int kSelectionStart = 3, kSelectionEnd = 5;

// What the checks see of a pane: its items (style, bytes), the left indent
// of its paragraphs and its selection.
inline QStringList snapshot(const RichPane *pane)
{
    QStringList out;
    for (int i = 0; i < pane->itemCount(); ++i)
        out.append(QStringLiteral("item %1: %2").arg(pane->itemStyle(i)).arg(QString::fromStdString(pane->itemText(i))));
    for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next())
        out.append(QStringLiteral("indent %1").arg(b.blockFormat().leftMargin()));
    const QTextCursor c = pane->textCursor();
    out.append(QStringLiteral("selection %1-%2").arg(c.selectionStart()).arg(c.selectionEnd()));
    return out;
}

// A document in the tiled layout (every pane on screen) in the active main
// window, with the action module's font and colour dialogs scripted.
struct PaneFixture {
    DocumentHarness h{true};
    TChildForm *doc;
    TDataModule1 *module;
    ScriptedStylePicker picker;
    std::array<RichPane *, 4> panes;
    std::array<QStringList, 4> before;

    PaneFixture()
    {
        doc = h.documents.NewClick();
        module = h.documents.dataModule();
        module->setStylePicker(&picker);
        panes = {doc->ItransMemo, doc->SanskritMemo, doc->RomanMemo, doc->ComboMemo};
        QApplication::setActiveWindow(h.form.get());
    }

    // The style each pane's text is written in: the ITRANS pane's one style,
    // the output panes' Devanagari, transliteration and English styles.
    static int baseStyle(int pane) { return pane == Itrans ? 0 : pane - 1; }

    // Every pane gets the same text with the same selection; the target
    // pane gets the focus.
    bool fill(int target)
    {
        for (int k = 0; k < 4; ++k) {
            panes[k]->insertAtCaret(kText, baseStyle(k));
            select(panes[k], kSelectionStart, kSelectionEnd);
        }
        return focusAndSettle(panes[target]);
    }

    static void select(RichPane *pane, int from, int to) { selectIn(pane, from, to); }

    // The dialog goes away and the main window (with its focused pane) is
    // the active window again.
    void closeFindDialog()
    {
        if (FindReplaceDialog *d = module->findReplaceDialog())
            d->close();
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(h.form.get());
        QCoreApplication::processEvents();
    }

    void takeSnapshots()
    {
        for (int k = 0; k < 4; ++k)
            before[k] = snapshot(panes[k]);
    }
};
