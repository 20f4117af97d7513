// A document in the tiled layout for the paragraph commands: paragraphs in
// its Devanagari pane, the check marks its commands show, and the formats
// the cases give.
#pragma once

#include "document_harness.hpp"
#include "editor_helpers.hpp"

#include "CommandNames.hpp"
#include "MDI.hpp"
#include "kaveltor/platform/StyleDialogs.hpp"
#include "resource.hpp"

#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>

inline QString describe(const kv::richtext::ParagraphFormat &f)
{
    return QStringLiteral("align %1 li %2 ri %3 fi %4 sb %5 sa %6 sl %7 fill %8")
        .arg(int(f.alignment))
        .arg(f.leftIndent)
        .arg(f.rightIndent)
        .arg(f.firstIndent)
        .arg(f.spaceBefore)
        .arg(f.spaceAfter)
        .arg(f.lineSpacing)
        .arg(f.fill ? QString::number(*f.fill, 16) : QStringLiteral("none"));
}

// The document commands of the alignments and line spacings, each with
// the format it shows checked.
struct CheckedCommand {
    const char *action, *toolbar, *ribbon;
    bool (*shows)(const kv::richtext::ParagraphFormat &);
};
inline const CheckedCommand kChecked[] = {
    {docaction::rvActionAlignLeft1, "btAlignLeft", "rbtAlignLeft",
     [](const kv::richtext::ParagraphFormat &f) { return f.alignment == kv::richtext::Alignment::Left; }},
    {docaction::rvActionAlignCenter1, "btAlignCenter", "rbtAlignCenter",
     [](const kv::richtext::ParagraphFormat &f) { return f.alignment == kv::richtext::Alignment::Center; }},
    {docaction::rvActionAlignRight1, "btAlignRight", "rbtAlignRight",
     [](const kv::richtext::ParagraphFormat &f) { return f.alignment == kv::richtext::Alignment::Right; }},
    {docaction::rvActionAlignJustify1, "btAlignJustify", "rbtAlignJustify",
     [](const kv::richtext::ParagraphFormat &f) { return f.alignment == kv::richtext::Alignment::Justify; }},
    {docaction::rvActionLineSpacing1001, "btSpacing100", "rbtSpacing100",
     [](const kv::richtext::ParagraphFormat &f) { return f.lineSpacing == 100; }},
    {docaction::rvActionLineSpacing1501, "btSpacing150", "rbtSpacing150",
     [](const kv::richtext::ParagraphFormat &f) { return f.lineSpacing == 150; }},
    {docaction::rvActionLineSpacing2001, "btSpacing200", "rbtSpacing200",
     [](const kv::richtext::ParagraphFormat &f) { return f.lineSpacing == 200; }},
};

// A document in the tiled layout (every pane on screen), its dialogs scripted.
struct Fixture {
    DocumentHarness h{true};
    TChildForm *doc;
    TDataModule1 *module;
    ScriptedStylePicker picker;

    Fixture()
    {
        doc = h.documents.NewClick();
        module = h.documents.dataModule();
        module->setStylePicker(&picker);
        QApplication::setActiveWindow(h.form.get());
    }
    RichPane *pane() const { return doc->SanskritMemo; }

    static bool focus(RichPane *p) { return focusAndSettle(p); }
    static void select(RichPane *p, int from, int to) { selectIn(p, from, to); }
    // Three paragraphs in the Devanagari and transliteration panes; the
    // Devanagari pane has the focus and the selection from inside its first
    // paragraph into its second.
    bool fill()
    {
        for (RichPane *p : {doc->SanskritMemo, doc->RomanMemo}) {
            p->appendItem("one\r\ntwo\r\nthree", 0);
            p->document()->clearUndoRedoStacks();
            p->setModified(false);
        }
        select(pane(), 1, 6);
        return focus(pane());
    }
    QAbstractButton *optionButton() const
    {
        return h.form->findChild<QAbstractButton *>(QStringLiteral("rtbParagraphOptions"));
    }
    // The document's Format menu as it opens, and its Paragraph item.
    QAction *formatParagraphItem() const
    {
        for (QMenu *m : doc->mergedMenus()) {
            if (m->objectName() != QLatin1String("Format1"))
                continue;
            emit m->aboutToShow();
            return m->findChild<QAction *>(QStringLiteral("ParagraphFormat"));
        }
        return nullptr;
    }
    QString checks() const
    {
        QStringList out;
        for (const CheckedCommand &c : kChecked) {
            const bool module = this->module->action(QLatin1String(c.action))->isChecked();
            const bool bar = h.form->command(QLatin1String(c.toolbar))->isChecked();
            const bool ribbon = h.form->command(QLatin1String(c.ribbon))->isChecked();
            if (module || bar || ribbon)
                out.append(QStringLiteral("%1:%2%3%4")
                               .arg(QLatin1String(c.action))
                               .arg(module ? QStringLiteral(" module") : QString())
                               .arg(bar ? QStringLiteral(" bar") : QString())
                               .arg(ribbon ? QStringLiteral(" ribbon") : QString()));
        }
        return out.join(QStringLiteral(", "));
    }
    // Every command of an action checked (module, tool bar, ribbon) for the
    // format given, and no other.
    static QString checksFor(const kv::richtext::ParagraphFormat &f)
    {
        QStringList out;
        for (const CheckedCommand &c : kChecked) {
            if (c.shows(f))
                out.append(QLatin1String(c.action) + QStringLiteral(": module bar ribbon"));
        }
        return out.join(QStringLiteral(", "));
    }
};

inline kv::richtext::ParagraphFormat aligned(kv::richtext::Alignment a)
{
    kv::richtext::ParagraphFormat f;
    f.alignment = a;
    return f;
}

inline kv::richtext::ParagraphFormat spaced(int percent)
{
    kv::richtext::ParagraphFormat f;
    f.lineSpacing = percent;
    return f;
}

inline kv::richtext::ParagraphFormat indented(int pixels)
{
    kv::richtext::ParagraphFormat f;
    f.leftIndent = pixels;
    return f;
}

// What the dialog answers in the dialog cases: every field it has, set.
inline kv::richtext::ParagraphFormat dialogChoice()
{
    kv::richtext::ParagraphFormat f = aligned(kv::richtext::Alignment::Right);
    f.leftIndent = 30;
    f.rightIndent = 10;
    f.firstIndent = -6;
    f.spaceBefore = 3;
    f.spaceAfter = 9;
    f.lineSpacing = 130;
    return f;
}
