/*
 * Builds every document action as a named QAction, keeping its handler in a second map under the
 * same name. A trigger goes through run(), which gives the handler the active document and the
 * pane that paneFor picks. updateEnabled and updatePaneActions set the enabled and checked states
 * from that pane; schedulePaneActions merges repeated requests into one queued update. The
 * formatting helpers reach the pane through restyle or formatParagraphs, which leave a plain-text
 * pane alone. Print, preview and page setup share pageLayout_. The constructor stores the instance
 * in the global DataModule1.
 */
#include "resource.hpp"

#include "CommandNames.hpp"
#include "NamedLookup.hpp"
#include "StyleFacts.hpp"

#include "FindReplace.hpp"
#include "MDI.hpp"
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
#include <QTimer>

#include <algorithm>
#include <memory>

// Set by the constructor; the destructor clears it only while it still points at that instance.
TDataModule1 *DataModule1 = nullptr;

// The page layout starts as A4 portrait with 20 mm margins until Page Setup replaces it; picker_
// starts as the picker owned here.
TDataModule1::TDataModule1(QObject *parent)
    : QObject(parent), ownPicker_(std::make_unique<DialogStylePicker>()), picker_(ownPicker_.get()),
      pageLayout_(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                  QPageLayout::Millimeter)
{
    using namespace docaction;
    setObjectName(QStringLiteral("DataModule1"));
    DataModule1 = this;
    // Both keys are shared: every Save gets Ctrl+S and every pane's Print gets Ctrl+P.
    const QKeySequence ctrlS(Qt::CTRL | Qt::Key_S), ctrlP(Qt::CTRL | Qt::Key_P);
    // Save and Save As of each pane go to the saving of documents.
    const struct {
        const char *name, *caption, *hint;
        QKeySequence keys;
    } saves[] = {
        {rvActionItransSave, "Save", "Save ITRANS", ctrlS},
        {rvActionItransSaveAs, "Save As...", "Save As", {}},
        {rvActionDevanagariSave, "Save", "Save Devanagari", ctrlS},
        {rvActionDevanagariSaveAs, "Save As...", "Save As", {}},
        {rvActionRomanSave, "Save ", "Save Transliteration", ctrlS},
        {rvActionRomanSaveAs, "Save As...", "Save As", {}},
        {rvActionComboSave, "Save ", "Save Combined Text", ctrlS},
        {rvActionComboSaveAs, "Save As...", "Save As", {}},
    };
    // The handler passes the action's name and the document on to saveHandler_ and ignores the
    // pane; with no saveHandler_ set, the action does nothing.
    for (const auto &s : saves) {
        add(QLatin1String(s.name), QLatin1String(s.caption), QLatin1String(s.hint), s.keys,
            [this, name = QString::fromLatin1(s.name)](TChildForm *child, RichPane *) {
                if (saveHandler_)
                    saveHandler_(name, child);
            });
    }
    // Print and Preview of the pane the name says.
    const Handler printPane = [this](TChildForm *, RichPane *pane) { print(pane); };
    const Handler previewPane = [this](TChildForm *, RichPane *pane) { preview(pane); };
    // Unlike the general actions below, these get no triggered connection here; their handlers are
    // reached by name through run().
    for (const PaneFacts &p : PaneTable) {
        add(paneAction(p.pane, "Print"), QStringLiteral("Print"), QStringLiteral("Print ") + QLatin1String(p.printCaption),
            ctrlP, printPane);
        add(paneAction(p.pane, "PrintPreview"), QStringLiteral("Preview"),
            QStringLiteral("Preview ") + QLatin1String(p.printCaption), {}, previewPane);
    }
    // The general actions act on the focused pane of the document.
    const auto onPane = [](void (RichPane::*step)()) {
        return Handler([step](TChildForm *, RichPane *pane) { (pane->*step)(); });
    };
    // which follows toggleFormat: 0 is bold, 1 italic, any other value underline.
    const auto format = [this](int which) {
        return Handler([this, which](TChildForm *, RichPane *pane) { toggleFormat(pane, which); });
    };
    using kv::richtext::Alignment;
    using kv::richtext::ParagraphFormat;
    const auto align = [this](Alignment a) {
        return Handler([this, a](TChildForm *, RichPane *pane) {
            formatParagraphs(pane, [a](ParagraphFormat &f) { f.alignment = a; });
        });
    };
    const auto lineSpacing = [this](int percent) {
        return Handler([this, percent](TChildForm *, RichPane *pane) {
            formatParagraphs(pane, [percent](ParagraphFormat &f) { f.lineSpacing = percent; });
        });
    };
    // An empty handler, as for New and Open, makes run() return true without doing anything.
    const struct {
        const char *name, *caption;
        QKeySequence keys;
        Handler handler; // none: the action does nothing here
    } general[] = {
        {rvActionNew1, "&New", QKeySequence(Qt::CTRL | Qt::Key_N), {}},
        {rvActionOpen1, "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O), {}},
        {rvActionCut1, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), onPane(&RichPane::cut)},
        {rvActionCopy1, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), onPane(&RichPane::copy)},
        {rvActionPaste1, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), onPane(&RichPane::paste)},
        {rvActionSelectAll1, "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), onPane(&RichPane::selectAll)},
        {rvActionUndo1, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), onPane(&RichPane::undo)},
        {rvActionRedo1, "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), onPane(&RichPane::redo)},
        {rvActionFind1, "&Find...", QKeySequence(Qt::CTRL | Qt::Key_F),
         [this](TChildForm *, RichPane *pane) { findOrReplace(pane, false); }},
        {rvActionReplace1, "&Replace...", QKeySequence(Qt::CTRL | Qt::Key_H),
         [this](TChildForm *, RichPane *pane) { findOrReplace(pane, true); }},
        {rvActionFontBold1, "&Bold", QKeySequence(Qt::CTRL | Qt::Key_B), format(0)},
        {rvActionFontItalic1, "&Italic", QKeySequence(Qt::CTRL | Qt::Key_I), format(1)},
        {rvActionFontUnderline1, "&Underline", QKeySequence(Qt::CTRL | Qt::Key_U), format(2)},
        {rvActionFontGrowOnePoint1, "&Grow Font", {}, [this](TChildForm *, RichPane *pane) { stepFontSize(pane, 1); }},
        {rvActionFontShrinkOnePoint1, "&Shrink Font", {},
         [this](TChildForm *, RichPane *pane) { stepFontSize(pane, -1); }},
        {rvActionFontColor1, "Font &Color...", {}, [this](TChildForm *, RichPane *pane) { chooseColour(pane); }},
        {rvActionIndentInc1, "&Increase Indent", {}, [this](TChildForm *, RichPane *pane) { indent(pane, 1); }},
        {rvActionIndentDec1, "&Decrease Indent", {}, [this](TChildForm *, RichPane *pane) { indent(pane, -1); }},
        {rvActionFonts1, "&Font...", {}, [this](TChildForm *, RichPane *pane) { chooseFont(pane); }},
        {rvActionParagraph1, "&Paragraph...", {}, [this](TChildForm *, RichPane *pane) { chooseParagraph(pane); }},
        {rvActionAlignLeft1, "Align &Left", {}, align(Alignment::Left)},
        {rvActionAlignCenter1, "&Center", {}, align(Alignment::Center)},
        {rvActionAlignRight1, "Align &Right", {}, align(Alignment::Right)},
        {rvActionAlignJustify1, "&Justify", {}, align(Alignment::Justify)},
        {rvActionLineSpacing1001, "Line Spacing &100%", {}, lineSpacing(100)},
        {rvActionLineSpacing1501, "Line Spacing 1&50%", {}, lineSpacing(150)},
        {rvActionLineSpacing2001, "Line Spacing &200%", {}, lineSpacing(200)},
        {rvActionWordWrap1, "&Word Wrap", {},
         [](TChildForm *, RichPane *pane) { pane->setWordWrap(!pane->wordWrap()); }},
        {rvActionShowSpecialCharacters1, "Show &Special Characters", {},
         [](TChildForm *, RichPane *pane) { pane->setShowSpecialCharacters(!pane->showSpecialCharacters()); }},
        {rvActionColor1, "Text &Background Color...", {},
         [this](TChildForm *, RichPane *pane) { chooseTextBackground(pane); }},
        {rvActionFillColor1, "Paragraph F&ill Color...", {}, [this](TChildForm *, RichPane *pane) { chooseFill(pane); }},
        {rvActionPrint1, "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P), printPane},
        {rvActionPrintPreview1, "Print Pre&view", {}, previewPane},
        {rvActionPageSetup1, "Page Set&up...", {}, [this](TChildForm *, RichPane *pane) { pageSetup(pane); }},
    };
    // Only these keyed actions get a window-wide shortcut; a name is matched by its text.
    static const QStringList kDocumentKeys = {QLatin1String(rvActionFind1),       QLatin1String(rvActionReplace1),
                                              QLatin1String(rvActionFontBold1),   QLatin1String(rvActionFontItalic1),
                                              QLatin1String(rvActionFontUnderline1), QLatin1String(rvActionUndo1),
                                              QLatin1String(rvActionRedo1)};
    for (const auto &g : general) {
        QAction *a = add(QLatin1String(g.name), QLatin1String(g.caption), QString(), g.keys, g.handler);
        // Actions of the focused pane run through run(). Their keys are the
        // panes' own (Ctrl+C, ...) or the main window's (Ctrl+N, ...), except
        // those of Find, Replace, the font styles, Undo and Redo: the main
        // window carries these, so that they act on the active document's
        // pane wherever the focus is in it (a pane's own Ctrl+Z comes first).
        if (!g.keys.isEmpty() && kDocumentKeys.contains(QLatin1String(g.name))) {
            // WindowShortcut lets the key fire anywhere in the window. documentKeyActions_ keeps
            // these actions together.
            a->setShortcutContext(Qt::WindowShortcut);
            documentKeyActions_.append(a);
        } else {
            // A WidgetShortcut key fires only while a widget the action is added to has the focus.
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        // Nothing happens unless an activeDocument callback is set; when it returns no document,
        // run() returns false and does nothing.
        connect(a, &QAction::triggered, this, [this, name = QString::fromLatin1(g.name)] {
            if (activeDocument)
                run(name, activeDocument());
        });
    }
    // Redo also takes the desktop's own key for it.
    action(QLatin1String(rvActionRedo1))
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The alignments, line spacings, word wrap and special characters show
    // their state on the focused pane as a check mark.
    for (const char *name : {rvActionAlignLeft1, rvActionAlignCenter1, rvActionAlignRight1, rvActionAlignJustify1,
                             rvActionLineSpacing1001, rvActionLineSpacing1501, rvActionLineSpacing2001,
                             rvActionWordWrap1, rvActionShowSpecialCharacters1})
        action(QLatin1String(name))->setCheckable(true);
    // The first states: with no activeDocument yet, every pane-state action is disabled and
    // unchecked.
    updatePaneActions();
}

TDataModule1::~TDataModule1()
{
    if (DataModule1 == this)
        DataModule1 = nullptr;
}

// insert replaces an earlier entry of the same name in both maps. The tooltip falls back to the
// caption, while the status tip stays empty when there is no hint.
QAction *TDataModule1::add(const QString &name, const QString &caption, const QString &hint, const QKeySequence &keys,
                           Handler handler)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    a->setToolTip(hint.isEmpty() ? caption : hint);
    a->setStatusTip(hint);
    if (!keys.isEmpty())
        a->setShortcut(keys);
    actions_.insert(name, a);
    handlers_.insert(name, std::move(handler));
    return a;
}

void TDataModule1::updateEnabled()
{
    // New and Open make documents; the pane's own state decides the others.
    static const QStringList kWithoutDocument = {QStringLiteral("rvActionNew1"), QStringLiteral("rvActionOpen1")};
    // True only when a callback is set and it returns a document.
    const bool document = activeDocument && activeDocument();
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        // The pane-state actions are skipped here because updatePaneActions, called next, sets
        // them from the focused pane.
        if (!kWithoutDocument.contains(it.key()) && !paneStateActions().contains(it.key()))
            it.value()->setEnabled(document);
    }
    updatePaneActions();
}

const QStringList &TDataModule1::paneStateActions()
{
    // Built once, at the first call, from the two docaction lists.
    static const QStringList kNames = [] {
        QStringList names;
        for (const char *name : docaction::FollowFocusedPane)
            names.append(QLatin1String(name));
        for (const char *name : docaction::FollowPaneEditing)
            names.append(QLatin1String(name));
        return names;
    }();
    return kNames;
}

void TDataModule1::updatePaneActions()
{
    using namespace docaction;
    using kv::richtext::Alignment;
    // Cleared first, so that an update already queued by schedulePaneActions finds nothing pending
    // and skips a second pass.
    panePending_ = false;
    TChildForm *child = activeDocument ? activeDocument() : nullptr;
    // An empty name makes paneFor fall back to the focused pane.
    RichPane *pane = child ? paneFor(QString(), child) : nullptr;
    // The ITRANS pane is plain text: no character or paragraph formats.
    const bool formatting = pane && !pane->plainTextOnly();
    // Without formatting, a default format is read only to fill f; every check that uses it is
    // false anyway.
    const kv::richtext::ParagraphFormat f =
        formatting ? pane->paragraphFormat(pane->currentParagraph()) : kv::richtext::ParagraphFormat{};
    const struct {
        const char *name;
        bool enabled, checked;
    } states[] = {
        {rvActionAlignLeft1, formatting, formatting && f.alignment == Alignment::Left},
        {rvActionAlignCenter1, formatting, formatting && f.alignment == Alignment::Center},
        {rvActionAlignRight1, formatting, formatting && f.alignment == Alignment::Right},
        {rvActionAlignJustify1, formatting, formatting && f.alignment == Alignment::Justify},
        {rvActionLineSpacing1001, formatting, formatting && f.lineSpacing == 100},
        {rvActionLineSpacing1501, formatting, formatting && f.lineSpacing == 150},
        {rvActionLineSpacing2001, formatting, formatting && f.lineSpacing == 200},
        {rvActionIndentInc1, formatting, false},
        {rvActionIndentDec1, formatting, false},
        {rvActionParagraph1, formatting, false},
        {rvActionColor1, formatting, false},
        {rvActionFillColor1, formatting, false},
        {rvActionWordWrap1, pane != nullptr, pane && pane->wordWrap()},
        {rvActionShowSpecialCharacters1, pane != nullptr, pane && pane->showSpecialCharacters()},
        {rvActionUndo1, pane && pane->document()->isUndoAvailable(), false},
        {rvActionRedo1, pane && pane->document()->isRedoAvailable(), false},
        {rvActionCut1, pane && pane->textCursor().hasSelection(), false},
        {rvActionCopy1, pane && pane->textCursor().hasSelection(), false},
    };
    // Each name is looked up through action(), so every name in this table must have been added in
    // the constructor.
    for (const auto &s : states) {
        const QString name = QLatin1String(s.name);
        QAction *a = action(name);
        a->setEnabled(s.enabled);
        a->setChecked(s.checked);
        // showState, when set, gets each action's state as it is set, such as a ribbon mirroring
        // the menu.
        if (showState)
            showState(name, s.enabled, s.checked);
    }
}

// Any number of calls before the event loop runs again lead to one update.
void TDataModule1::schedulePaneActions()
{
    if (panePending_)
        return;
    panePending_ = true;
    // The zero-time timer runs after the current event is handled, and the context object this
    // drops the call if the module is gone.
    QTimer::singleShot(0, this, [this] {
        if (panePending_)
            updatePaneActions();
    });
}

QAction *TDataModule1::action(const QString &name) const
{
    return requireNamed(actions_.value(name), name, "document action");
}

QStringList TDataModule1::actionNames() const { return actions_.keys(); }

// A name that paneOfAction maps to a pane picks that pane directly. Otherwise the pane holding the
// focus is chosen. Next comes an output pane that is the child's focusWidget, the one last focused
// inside it even when the focus is now elsewhere. The ITRANS pane is the last fallback, which is
// why the second loop leaves it out.
kv::richtext::RichPane *TDataModule1::paneFor(const QString &name, TChildForm *child)
{
    if (!child)
        return nullptr;
    if (const std::optional<Pane> pane = paneOfAction(name))
        return child->paneOf(*pane);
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
    const auto handler = handlers_.constFind(name);
    // Returns false for an unknown name or no document, true whenever a handler is registered,
    // even an empty one.
    if (!child || handler == handlers_.cend())
        return false;
    if (*handler)
        (*handler)(child, paneFor(name, child));
    // A check mark keeps no state of its own: the pane's state shows again.
    if (paneStateActions().contains(name))
        updatePaneActions();
    return true;
}

void TDataModule1::stepFontSize(RichPane *pane, int step)
{
    restyle(pane, [step](kv::richtext::TextStyle &style) {
        // A step that would give a size isDrawableFontSize rejects leaves the pane unchanged, so
        // at the limit the action does nothing.
        if (!isDrawableFontSize(style.size + step))
            return false;
        style.size += step;
        return true;
    });
}

void TDataModule1::chooseColour(RichPane *pane)
{
    if (pane->plainTextOnly() || !picker_)
        return;
    if (const std::optional<QColor> colour = picker_->pickColour({}))
        restyle(pane, [&colour](kv::richtext::TextStyle &style) {
            // rgb() holds alpha in the top byte; the mask keeps only the 24-bit colour.
            style.color = colour->rgb() & 0xFFFFFFu;
            return true;
        });
}

void TDataModule1::pageSetup(RichPane *pane)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPageSetupDialog dialog(&printer, pane);
    // Only an accepted dialog replaces the layout that later prints and previews start from.
    if (dialog.exec() == QDialog::Accepted)
        pageLayout_ = printer.pageLayout();
}

// Changes the format of each paragraph of the selection (or the caret's) of
// an output pane; the ITRANS pane is plain text and keeps no formats.
void TDataModule1::formatParagraphs(RichPane *pane,
                                    const std::function<void(kv::richtext::ParagraphFormat &)> &change)
{
    if (!pane->plainTextOnly())
        pane->changeParagraphFormats(change);
}

// The left indent moves by one step, up to the largest indent the step
// reaches (a larger one set in the dialog is not stepped up) and down to 0.
void TDataModule1::indent(RichPane *pane, int direction)
{
    // Traced: 190 grows to 200 (capped), 200 and 210 do not grow, and 10 shrinks to 0 rather than
    // -14.
    static constexpr int kStep = 24, kMaxIndent = 200;
    formatParagraphs(pane, [direction](kv::richtext::ParagraphFormat &f) {
        if (direction > 0 && f.leftIndent < kMaxIndent)
            f.leftIndent = std::min(f.leftIndent + kStep, kMaxIndent);
        else if (direction < 0)
            f.leftIndent = std::max(f.leftIndent - kStep, 0);
    });
}

// The paragraph dialog starts from the caret's paragraph; OK gives every
// paragraph of the selection the alignment, indents and spacing chosen.
void TDataModule1::chooseParagraph(RichPane *pane)
{
    if (pane->plainTextOnly() || !picker_)
        return;
    const std::optional<kv::richtext::ParagraphFormat> chosen =
        picker_->pickParagraph(pane->paragraphFormat(pane->currentParagraph()));
    if (!chosen)
        return;
    formatParagraphs(pane, [&chosen](kv::richtext::ParagraphFormat &f) {
        // The dialog's result would otherwise overwrite each paragraph's fill with the caret
        // paragraph's.
        const std::optional<std::uint32_t> fill = f.fill; // each keeps its own fill
        f = *chosen;
        f.fill = fill;
    });
}

void TDataModule1::chooseTextBackground(RichPane *pane)
{
    if (pane->plainTextOnly() || !picker_)
        return;
    if (const std::optional<QColor> colour = picker_->pickColour({}))
        restyle(pane, [&colour](kv::richtext::TextStyle &style) {
            style.backColor = colour->rgb() & 0xFFFFFFu;
            return true;
        });
}

void TDataModule1::chooseFill(RichPane *pane)
{
    if (pane->plainTextOnly() || !picker_)
        return;
    if (const std::optional<QColor> colour = picker_->pickColour({}))
        formatParagraphs(pane, [&colour](kv::richtext::ParagraphFormat &f) { f.fill = colour->rgb() & 0xFFFFFFu; });
}

// Find and Replace open the one dialog, which searches the focused pane of
// the active document (whichever that is at each click) and stays open.
void TDataModule1::findOrReplace(RichPane *pane, bool replace)
{
    // The one dialog is made at the first use, parented to that pane's window, and kept. Its
    // target asks for the active document's focused pane at each search, not the pane passed in
    // here.
    if (!findDialog_) {
        findDialog_ = new FindReplaceDialog(pane->window());
        findDialog_->target = [this]() -> RichPane * {
            TChildForm *doc = activeDocument ? activeDocument() : nullptr;
            return doc ? paneFor(QString(), doc) : nullptr;
        };
    }
    // The selection, possibly empty, seeds the search text.
    const QString selection = pane->textCursor().selectedText();
    if (replace)
        findDialog_->showReplace(selection);
    else
        findDialog_->showFind(selection);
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
    // A negative current style reads as style 0.
    kv::richtext::TextStyle style = sheet->style(std::max(0, pane->currentStyle()));
    StylePicker::Font initial;
    initial.font = QFont(QString::fromStdString(style.fontName), style.size);
    initial.font.setBold(style.bold);
    initial.font.setItalic(style.italic);
    initial.font.setUnderline(style.underline);
    initial.font.setStrikeOut(style.strikeout);
    initial.colour = QColor::fromRgb(style.color);
    const std::optional<StylePicker::Font> chosen = picker_->pickFont(initial);
    if (!chosen)
        return;
    style.fontName = chosen->font.family().toStdString();
    // pointSize() is -1 for a font sized in pixels; the old size is kept then.
    if (chosen->font.pointSize() > 0)
        style.size = chosen->font.pointSize();
    style.bold = chosen->font.bold();
    style.italic = chosen->font.italic();
    style.underline = chosen->font.underline();
    style.strikeout = chosen->font.strikeOut();
    style.color = chosen->colour.rgb() & 0xFFFFFFu;
    // findOrAdd gives the index of the style in the sheet (an equal one or a newly added one),
    // which the selection then takes.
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
        // which 0 is bold, 1 italic, any other value underline.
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
        pane = paneFor(QLatin1String(docaction::rvActionFonts1), child); // the focused pane
    kv::richtext::StyleSheet *sheet = pane ? pane->textStyles() : nullptr;
    // Returns false without changing anything for a plain-text pane, an undrawable size or an
    // empty family, so the caller can tell the change was refused.
    if (!sheet || pane->plainTextOnly() || (size && !isDrawableFontSize(*size)) || (family && family->isEmpty()))
        return false;
    // Only the parts given change; an unset family or size keeps the current style's.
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
    // The print document is made only after the dialog is accepted and is deleted when printing
    // ends.
    std::unique_ptr<QTextDocument> doc(pane->createPrintDocument());
    doc->print(&printer);
}

void TDataModule1::preview(RichPane *pane)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintPreviewDialog dialog(&printer, pane);
    std::unique_ptr<QTextDocument> doc(pane->createPrintDocument());
    // doc is captured by reference. It lives until exec() returns because both are in this scope,
    // and the dialog may ask for pages more than once, for example after a layout change.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&doc](QPrinter *p) { doc->print(p); });
    dialog.exec();
}
