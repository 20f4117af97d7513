#include "resource.hpp"

#include "StyleFacts.hpp"

#include "MDI.hpp"
#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/StyleDialogs.hpp"

#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

#include <memory>

TDataModule1 *DataModule1 = nullptr;

namespace {

const char *const kSaveActions[] = {"rvActionItransSave",    "rvActionItransSaveAs",    "rvActionDevanagariSave",
                                    "rvActionDevanagariSaveAs", "rvActionRomanSave",     "rvActionRomanSaveAs",
                                    "rvActionComboSave",     "rvActionComboSaveAs"};

} // namespace

TDataModule1::TDataModule1(QObject *parent)
    : QObject(parent), ownPicker_(std::make_unique<DialogStylePicker>()), picker_(ownPicker_.get()),
      ownAsker_(std::make_unique<DialogAsker>()), asker_(ownAsker_.get()),
      pageLayout_(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                  QPageLayout::Millimeter)
{
    setObjectName(QStringLiteral("DataModule1"));
    DataModule1 = this;
    const QKeySequence ctrlS(Qt::CTRL | Qt::Key_S), ctrlP(Qt::CTRL | Qt::Key_P);
    add(QStringLiteral("rvActionItransSave"), QStringLiteral("Save"), QStringLiteral("Save ITRANS"), ctrlS);
    add(QStringLiteral("rvActionItransSaveAs"), QStringLiteral("Save As..."), QStringLiteral("Save As"));
    add(QStringLiteral("rvActionDevanagariSave"), QStringLiteral("Save"), QStringLiteral("Save Devanagari"), ctrlS);
    add(QStringLiteral("rvActionDevanagariSaveAs"), QStringLiteral("Save As..."), QStringLiteral("Save As"));
    add(QStringLiteral("rvActionRomanSave"), QStringLiteral("Save "), QStringLiteral("Save Transliteration"), ctrlS);
    add(QStringLiteral("rvActionRomanSaveAs"), QStringLiteral("Save As..."), QStringLiteral("Save As"));
    add(QStringLiteral("rvActionComboSave"), QStringLiteral("Save "), QStringLiteral("Save Combined Text"), ctrlS);
    add(QStringLiteral("rvActionComboSaveAs"), QStringLiteral("Save As..."), QStringLiteral("Save As"));
    const char *const panes[4][2] = {{"Itrans", "ITRANS"},
                                     {"Devanagari", "Devanagari"},
                                     {"Roman", "Transliteration"},
                                     {"Combo", "Combined Conversion"}};
    for (const auto &p : panes) {
        add(QStringLiteral("rvAction%1Print").arg(QLatin1String(p[0])), QStringLiteral("Print"),
            QStringLiteral("Print ") + QLatin1String(p[1]), ctrlP);
        add(QStringLiteral("rvAction%1PrintPreview").arg(QLatin1String(p[0])), QStringLiteral("Preview"),
            QStringLiteral("Preview ") + QLatin1String(p[1]));
    }
    const struct {
        const char *name, *caption;
        QKeySequence keys;
    } general[] = {
        {"rvActionNew1", "&New", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"rvActionOpen1", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"rvActionCut1", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"rvActionCopy1", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"rvActionPaste1", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"rvActionSelectAll1", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"rvActionUndo1", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"rvActionRedo1", "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"rvActionFind1", "&Find...", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"rvActionReplace1", "&Replace...", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {"rvActionFontBold1", "&Bold", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"rvActionFontItalic1", "&Italic", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"rvActionFontUnderline1", "&Underline", QKeySequence(Qt::CTRL | Qt::Key_U)},
        {"rvActionFontGrowOnePoint1", "&Grow Font", {}},
        {"rvActionFontShrinkOnePoint1", "&Shrink Font", {}},
        {"rvActionFontColor1", "Font &Color...", {}},
        {"rvActionIndentInc1", "&Increase Indent", {}},
        {"rvActionIndentDec1", "&Decrease Indent", {}},
        {"rvActionFonts1", "&Font...", {}},
        // The panes keep runs of text styles only, no paragraph formats that a
        // save could carry, so the paragraph dialog stays off.
        {"rvActionParagraph1", "&Paragraph...", {}},
        {"rvActionPrint1", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"rvActionPrintPreview1", "Print Pre&view", {}},
        {"rvActionPageSetup1", "Page Set&up...", {}},
    };
    for (const auto &g : general) {
        QAction *a = add(QLatin1String(g.name), QLatin1String(g.caption), QString(), g.keys);
        if (QLatin1String(g.name) == QLatin1String("rvActionParagraph1"))
            a->setEnabled(false);
        // Actions of the focused pane run through run(); a shortcut of the
        // action itself would compete with the main window's keys.
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, [this, name = QString::fromLatin1(g.name)] {
            if (activeDocument)
                run(name, activeDocument());
        });
    }
}

TDataModule1::~TDataModule1()
{
    if (DataModule1 == this)
        DataModule1 = nullptr;
}

QAction *TDataModule1::add(const QString &name, const QString &caption, const QString &hint, const QKeySequence &keys)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    a->setToolTip(hint.isEmpty() ? caption : hint);
    a->setStatusTip(hint);
    if (!keys.isEmpty())
        a->setShortcut(keys);
    actions_.insert(name, a);
    return a;
}

void TDataModule1::updateEnabled()
{
    // New and Open make documents; Paragraph stays off.
    static const QStringList kWithoutDocument = {QStringLiteral("rvActionNew1"), QStringLiteral("rvActionOpen1"),
                                                 QStringLiteral("rvActionParagraph1")};
    const bool document = activeDocument && activeDocument();
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        if (!kWithoutDocument.contains(it.key()))
            it.value()->setEnabled(document);
    }
}

QAction *TDataModule1::action(const QString &name) const { return actions_.value(name); }

QStringList TDataModule1::actionNames() const { return actions_.keys(); }

kv::richtext::RichPane *TDataModule1::paneFor(const QString &name, TChildForm *child)
{
    if (!child)
        return nullptr;
    if (name.startsWith(QLatin1String("rvActionItrans")))
        return child->ItransMemo;
    if (name.startsWith(QLatin1String("rvActionDevanagari")))
        return child->SanskritMemo;
    if (name.startsWith(QLatin1String("rvActionRoman")))
        return child->RomanMemo;
    if (name.startsWith(QLatin1String("rvActionCombo")))
        return child->ComboMemo;
    // The focused pane of the document; the ITRANS pane when none has it.
    for (RichPane *p : {child->ItransMemo, child->SanskritMemo, child->RomanMemo, child->ComboMemo}) {
        if (p->hasFocus())
            return p;
    }
    QWidget *last = child->focusWidget();
    for (RichPane *p : {child->SanskritMemo, child->RomanMemo, child->ComboMemo}) {
        if (last == p)
            return p;
    }
    return child->ItransMemo;
}

bool TDataModule1::run(const QString &name, TChildForm *child)
{
    if (!child || !actions_.contains(name))
        return false;
    for (const char *save : kSaveActions) {
        if (name == QLatin1String(save)) {
            if (saveHandler_)
                saveHandler_(name, child);
            return true;
        }
    }
    RichPane *pane = paneFor(name, child);
    if (name.endsWith(QLatin1String("PrintPreview")) || name == QLatin1String("rvActionPrintPreview1")) {
        preview(pane);
    } else if (name.endsWith(QLatin1String("Print")) || name == QLatin1String("rvActionPrint1")) {
        print(pane);
    } else if (name == QLatin1String("rvActionCut1")) {
        pane->cut();
    } else if (name == QLatin1String("rvActionCopy1")) {
        pane->copy();
    } else if (name == QLatin1String("rvActionPaste1")) {
        pane->paste();
    } else if (name == QLatin1String("rvActionSelectAll1")) {
        pane->selectAll();
    } else if (name == QLatin1String("rvActionUndo1")) {
        pane->undo();
    } else if (name == QLatin1String("rvActionRedo1")) {
        pane->redo();
    } else if (name == QLatin1String("rvActionFind1") || name == QLatin1String("rvActionReplace1")) {
        findOrReplace(pane, name == QLatin1String("rvActionReplace1"));
    } else if (name == QLatin1String("rvActionFontGrowOnePoint1") ||
               name == QLatin1String("rvActionFontShrinkOnePoint1")) {
        const int step = name.contains(QLatin1String("Grow")) ? 1 : -1;
        restyle(pane, [step](kv::richtext::TextStyle &style) {
            if (!isDrawableFontSize(style.size + step))
                return false;
            style.size += step;
            return true;
        });
    } else if (name == QLatin1String("rvActionFontColor1")) {
        if (!pane->plainTextOnly() && picker_) {
            if (const std::optional<QColor> colour = picker_->pickColour({}))
                restyle(pane, [&colour](kv::richtext::TextStyle &style) {
                    style.color = colour->rgb() & 0xFFFFFFu;
                    return true;
                });
        }
    } else if (name == QLatin1String("rvActionFontBold1")) {
        toggleFormat(pane, 0);
    } else if (name == QLatin1String("rvActionFontItalic1")) {
        toggleFormat(pane, 1);
    } else if (name == QLatin1String("rvActionFontUnderline1")) {
        toggleFormat(pane, 2);
    } else if (name == QLatin1String("rvActionFonts1")) {
        chooseFont(pane);
    } else if (name == QLatin1String("rvActionPageSetup1")) {
        QPrinter printer(QPrinter::HighResolution);
        preparePrinter(printer);
        QPageSetupDialog dialog(&printer, pane);
        if (dialog.exec() == QDialog::Accepted)
            pageLayout_ = printer.pageLayout();
    } else if (name == QLatin1String("rvActionIndentInc1") || name == QLatin1String("rvActionIndentDec1")) {
        if (pane == child->ItransMemo)
            return true;
        QTextCursor c = pane->textCursor();
        QTextBlockFormat f = c.blockFormat();
        const qreal step = 24;
        const qreal indent = f.leftMargin() + (name.contains(QLatin1String("Inc")) ? step : -step);
        f.setLeftMargin(std::clamp(indent, 0.0, 200.0));
        c.setBlockFormat(f);
    }
    return true;
}

// Find selects the next occurrence after the caret; Replace puts the new
// text in place of the selection when it is the text asked for, else in
// place of its next occurrence.
void TDataModule1::findOrReplace(RichPane *pane, bool replace)
{
    if (!asker_)
        return;
    const std::optional<QString> what =
        asker_->askText(QStringLiteral("Find"), QStringLiteral("Text to find:"), pane->textCursor().selectedText());
    if (!what || what->isEmpty())
        return;
    if (!replace) {
        pane->find(*what);
        return;
    }
    const std::optional<QString> with = asker_->askText(QStringLiteral("Replace"), QStringLiteral("Replace with:"), {});
    if (!with)
        return;
    if (pane->textCursor().selectedText() == *what || pane->find(*what))
        pane->insertPlainText(*with);
}

void TDataModule1::preparePrinter(QPrinter &printer) const { printer.setPageLayout(pageLayout_); }

// The font dialog for the selection (or the caret) of an output pane: the
// chosen font, size, colour, bold, italic and underline become a text style
// of the pane's style sheet.
void TDataModule1::chooseFont(RichPane *pane)
{
    kv::richtext::StyleSheet *sheet = pane->textStyles();
    if (!sheet || pane->plainTextOnly() || !picker_)
        return; // the ITRANS pane has one text style, set from the font menus
    kv::richtext::TextStyle style = sheet->style(std::max(0, pane->currentStyle()));
    StylePicker::Font initial;
    initial.font = QFont(QString::fromStdString(style.fontName), style.size);
    initial.font.setBold(style.bold);
    initial.font.setItalic(style.italic);
    initial.font.setUnderline(style.underline);
    initial.colour = QColor::fromRgb(style.color);
    const std::optional<StylePicker::Font> chosen = picker_->pickFont(initial);
    if (!chosen)
        return;
    style.fontName = chosen->font.family().toStdString();
    if (chosen->font.pointSize() > 0)
        style.size = chosen->font.pointSize();
    style.bold = chosen->font.bold();
    style.italic = chosen->font.italic();
    style.underline = chosen->font.underline();
    style.color = chosen->colour.rgb() & 0xFFFFFFu;
    pane->applyStyleToSelection(sheet->findOrAdd(style));
}

// Changes the text style at the caret and gives it to the selection (or to
// the text typed next): change returns false to leave the pane as it is.
void TDataModule1::restyle(RichPane *pane, const std::function<bool(kv::richtext::TextStyle &)> &change)
{
    kv::richtext::StyleSheet *sheet = pane->textStyles();
    if (!sheet || pane->plainTextOnly())
        return; // the ITRANS pane has one text style and no formatting
    kv::richtext::TextStyle style = sheet->style(std::max(0, pane->currentStyle()));
    if (change(style))
        pane->applyStyleToSelection(sheet->findOrAdd(style));
}

void TDataModule1::toggleFormat(RichPane *pane, int which)
{
    restyle(pane, [which](kv::richtext::TextStyle &style) {
        bool &flag = which == 0 ? style.bold : which == 1 ? style.italic : style.underline;
        flag = !flag;
        return true;
    });
}

bool TDataModule1::setFocusedFont(TChildForm *child, const std::optional<QString> &family, std::optional<int> size)
{
    if (!child)
        return false;
    RichPane *pane = qobject_cast<RichPane *>(child->focusWidget());
    if (!pane)
        pane = paneFor(QStringLiteral("rvActionFontEx1"), child);
    kv::richtext::StyleSheet *sheet = pane ? pane->textStyles() : nullptr;
    if (!sheet || pane->plainTextOnly() || (size && !isDrawableFontSize(*size)) || (family && family->isEmpty()))
        return false;
    kv::richtext::TextStyle style = sheet->style(std::max(0, pane->currentStyle()));
    if (family)
        style.fontName = family->toStdString();
    if (size)
        style.size = *size;
    pane->applyStyleToSelection(sheet->findOrAdd(style));
    return true;
}

void TDataModule1::print(RichPane *pane)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintDialog dialog(&printer, pane);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::unique_ptr<QTextDocument> doc(pane->createPrintDocument());
    doc->print(&printer);
}

void TDataModule1::preview(RichPane *pane)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintPreviewDialog dialog(&printer, pane);
    std::unique_ptr<QTextDocument> doc(pane->createPrintDocument());
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&doc](QPrinter *p) { doc->print(p); });
    dialog.exec();
}
