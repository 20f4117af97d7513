/*
 * Builds and runs the reverse-conversion tool window inside the host's MDI area: one tab per entry
 * of the Tabs table, each with a source editor, a result editor, a progress bar and its commands.
 * Open reads a file into a tab's source. Convert counts a run on the current tab and hands it to
 * startRun, and runEnded undoes the count and re-enables that tab's commands. ReverseForm names
 * the live window, and the one ReverseStopFlag stops runs. A close while runs are going stops them
 * first and asks the save questions only after the last one has ended; the host taken over at
 * creation is given back once on close.
 */
#include "reverse.hpp"

#include "HostRoles.hpp"
#include "HelpSeam.hpp"
#include "ReverseLogic.hpp"
#include "reverseThreads.hpp"

#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/FilePicker.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"
#include "kaveltor/richtext/atomicfile.hpp"
#include "kaveltor/richtext/rtfreader.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

// Set by open and cleared by the destructor, but only if it still names that window.
QPointer<TReverseForm> ReverseForm;

using kv::reverse::Tabs;

namespace {

// Heights of a tab's parts, top to bottom; the result editor takes the rest.
constexpr int HeaderHeight = 113;
constexpr int SourceHeight = 184;
constexpr int SplitterHeight = 3;
constexpr int BarHeight = 32;
constexpr int StripHeight = 26;
// Buttons of the header, of the bar and of the window.
constexpr int HeaderButtonTop = 82;
constexpr int BarButtonTop = 4;

// Every button is 24 pixels high and takes focus by Tab only, not by click.
QPushButton *button(const char *name, const QString &caption, int width, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(width, 24);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    // "<Convert>" is text, not markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// Plain font text read into a source editor takes the style of its kind.
int fontTextStyle(Pane kind) { return kind == Pane::Transliteration ? 1 : 0; }

} // namespace

// ---------------------------------------------------------------- creation

TReverseForm *TReverseForm::open(ToolWindowHost &host)
{
    // Static, so the quit hook is connected once per process, however many windows are opened.
    static bool quitHooked = false;
    if (!quitHooked) {
        // Quitting with runs going: every run stops, and the program ends
        // once their workers have ended.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { kv::reverse::stopAllWorkers(); });
        quitHooked = true;
    }
    // WA_DeleteOnClose deletes the form once its own close is accepted, which runs the destructor
    // that clears ReverseForm.
    auto *form = new TReverseForm(host);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Minimize and maximize only: no system menu, no close box.
    QMdiSubWindow *sub = host.mdiArea()->addSubWindow(
        form, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    // From here on, other code can reach this window through ReverseForm.
    ReverseForm = form;
    form->FormCreate();
    // The window is placed at the area's corner, maximized, and made the active subwindow.
    sub->move(0, 0);
    sub->showMaximized();
    host.mdiArea()->setActiveSubWindow(sub);
    return form;
}

TReverseForm::TReverseForm(ToolWindowHost &host, QWidget *parent) : QWidget(parent), host_(host)
{
    setObjectName(QStringLiteral("ReverseForm"));
    setWindowTitle(QStringLiteral("Reverse Conversion"));
    // The minimum is 420 wide and 438 high: the 113 + 184 + 3 + 32 + 26 pixels of a tab's fixed
    // parts plus 80.
    setMinimumSize(420, HeaderHeight + SourceHeight + SplitterHeight + BarHeight + StripHeight + 80);
    resize(742, 610);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(PageControl1);
    // Tabs are built in table order, so tabs_[k] and page k of PageControl1 both describe Tabs[k].
    for (int k = 0; k < kv::reverse::TabCount; ++k)
        buildTab(k);
    // The named members alias the built panes and bars; the save handlers below reach the editors
    // through these names.
    SanskritMemo1 = tabs_[0].source;
    ItransMemo1 = tabs_[0].result;
    RomanMemo1 = tabs_[1].source;
    ItransMemo2 = tabs_[1].result;
    SanskritMemo2 = tabs_[2].source;
    RomanMemo2 = tabs_[2].result;
    ProgressBar1 = tabs_[0].bar;
    ProgressBar2 = tabs_[1].bar;
    ProgressBar3 = tabs_[2].bar;

    // Beside the tab row.
    btnHelp = button("btnHelp", QStringLiteral("&Help"), 66, this);
    btnClose = button("btnClose", QStringLiteral("&Close"), 66, this);
    connect(btnHelp, &QPushButton::clicked, this, &TReverseForm::btnHelpClick);
    connect(btnClose, &QPushButton::clicked, this, &TReverseForm::btnCloseClick);

    // The window sees its keys before its controls.
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_F2), QKeySequence(Qt::ALT | Qt::Key_F4)}) {
        // WidgetWithChildrenShortcut fires while focus is anywhere inside the form, so F1, F2 and
        // Alt+F4 reach FormKeyDown even from an editor.
        auto *s = new QShortcut(keys, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this, keys] {
            // keys[0] is the sequence's single combination, split into key and modifiers the same
            // way keyPressEvent passes them.
            FormKeyDown(keys[0].key(), keys[0].keyboardModifiers());
        });
    }
    PageControl1->setCurrentIndex(0);
    // Places the right-anchored controls for the current width; later widths arrive through
    // resizeEvent.
    FormResize();
}

TReverseForm::~TReverseForm()
{
    // Workers still running find the window gone at their next step.
    if (ReverseForm == this)
        ReverseForm = nullptr;
}

void TReverseForm::buildTab(int index)
{
    using Handler = void (TReverseForm::*)();
    // These tables are indexed by tab, so their order must follow Tabs: Devanagari to ITRANS,
    // transliteration to ITRANS, Devanagari to transliteration.
    static constexpr Handler sourceSave[3] = {&TReverseForm::btnSanskritSave1Click, &TReverseForm::btnRomanSaveClick,
                                              &TReverseForm::btnSanskritSave2Click};
    static constexpr Handler resultSave[3] = {&TReverseForm::btnItransSave1Click, &TReverseForm::btnItransSave2Click,
                                              &TReverseForm::btnRomanSave2Click};
    static constexpr Handler clear[3] = {&TReverseForm::btnClearSanskrit1Click, &TReverseForm::btnClearRomanClick,
                                         &TReverseForm::btnClearSanskrit2Click};
    static constexpr Handler scrolled[3] = {&TReverseForm::SanskritMemo1VScrolled,
                                            &TReverseForm::RomanMemo1VScrolled,
                                            &TReverseForm::SanskritMemo2VScrolled};
    const kv::reverse::TabFacts &f = Tabs[std::size_t(index)];
    Tab &t = tabs_[std::size_t(index)];

    // Created without a parent; addTab at the end hands it to PageControl1.
    t.sheet = new QWidget;
    t.sheet->setObjectName(QLatin1String(f.sheet));
    auto *column = new QVBoxLayout(t.sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header in the tab's colour: what the tab does, and the source
    // editor's commands.
    t.header = new QWidget(t.sheet);
    t.header->setObjectName(QStringLiteral("HeaderPanel%1").arg(index + 1));
    t.header->setFixedHeight(HeaderHeight);
    t.header->setAutoFillBackground(true);
    QPalette palette = t.header->palette();
    // QColor(QRgb) reads the 0xRRGGBB value and ignores its empty alpha byte, so the header is
    // painted opaque.
    palette.setColor(QPalette::Window, QColor(QRgb(f.headerRgb)));
    palette.setColor(QPalette::WindowText, Qt::black);
    t.header->setPalette(palette);
    t.important = label(QStringLiteral("Important:"), t.header);
    QFont bold = t.important->font();
    bold.setBold(true);
    t.important->setFont(bold);
    t.description = label(QLatin1String(f.description), t.header);
    t.instruction = label(QLatin1String(f.instruction), t.header);
    t.open = button(f.openButton, QStringLiteral("Open"), 66, t.header);
    t.saveSource = button(f.sourceSaveButton, QStringLiteral("Save"), 66, t.header);
    t.clear = button(f.clearButton, QStringLiteral("Clear"), 75, t.header);
    // Open and Save sit at fixed spots, 3 and 74 (just past Open's 66 pixels); Clear's left edge
    // follows the width in FormResize.
    t.open->move(3, HeaderButtonTop);
    t.saveSource->move(74, HeaderButtonTop);
    column->addWidget(t.header);

    // The source editor above a navy splitter; below it the bar with the
    // progress, Convert and Stop, the strip with the result's Save, and the
    // result editor.
    t.splitter = new QSplitter(Qt::Vertical, t.sheet);
    t.splitter->setObjectName(QStringLiteral("Splitter%1").arg(index + 1));
    t.splitter->setHandleWidth(SplitterHeight);
    t.splitter->setChildrenCollapsible(false);
    t.splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: navy; }"));
    // One output style sheet from the host serves the source and any result that is not ITRANS.
    kv::richtext::StyleSheet *output = host_.outputStyle();
    t.source = new RichPane(t.splitter);
    t.source->setObjectName(QLatin1String(f.source));
    t.source->setTextStyles(output);
    // Typing into an empty source gives text of the tab's kind.
    t.source->applyStyleToSelection(fontTextStyle(f.sourceKind));
    auto *lower = new QWidget(t.splitter);
    auto *lowerColumn = new QVBoxLayout(lower);
    lowerColumn->setContentsMargins(0, 0, 0, 0);
    lowerColumn->setSpacing(0);
    auto *bar = new QWidget(lower);
    bar->setObjectName(QStringLiteral("ConvertBar%1").arg(index + 1));
    bar->setFixedHeight(BarHeight);
    t.bar = new QProgressBar(bar);
    t.bar->setObjectName(QLatin1String(f.progressBar));
    t.bar->setRange(0, 100);
    t.bar->setValue(0);
    t.bar->setTextVisible(false);
    t.convert = button(f.convertButton, QStringLiteral("Convert (F2)"), 100, bar);
    t.stop = button(f.stopButton, QStringLiteral("Stop"), 75, bar);
    lowerColumn->addWidget(bar);
    auto *strip = new QWidget(lower);
    strip->setFixedHeight(StripHeight);
    t.saveResult = button(f.resultSaveButton, QStringLiteral("Save"), 66, strip);
    t.saveResult->move(3, 1);
    lowerColumn->addWidget(strip);
    t.result = new RichPane(lower);
    t.result->setObjectName(QLatin1String(f.result));
    // An ITRANS result takes the host's ITRANS styles and holds plain text only, in line with its
    // save as .txt.
    if (f.resultKind == Pane::Itrans) {
        t.result->setTextStyles(host_.itransStyle());
        t.result->setPlainTextOnly(true);
    } else {
        t.result->setTextStyles(output);
    }
    lowerColumn->addWidget(t.result, 1);
    // Hidden during a run, it keeps its room: the bar and buttons above it
    // stay where they are.
    QSizePolicy keep = t.result->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    t.result->setSizePolicy(keep);
    for (RichPane *p : {t.source, t.result}) {
        // Only panes on the output sheet get style 1 as their transliteration style; the ITRANS
        // result does not.
        if (p->textStyles() == output)
            p->setTranslitStyle(1);
        p->setContextMenuPolicy(Qt::CustomContextMenu);
        QMenu *menu = editingMenu(p);
        // The menu is the context object, so the connection ends when the menu is destroyed.
        connect(p, &QWidget::customContextMenuRequested, menu,
                [menu, p](const QPoint &at) { menu->popup(p->mapToGlobal(at)); });
    }
    t.splitter->addWidget(t.source);
    t.splitter->addWidget(lower);
    t.splitter->setStretchFactor(1, 1);
    // Sizes of 184 and ten times that, with stretch only on the lower part, favour the result
    // side.
    t.splitter->setSizes({SourceHeight, 10 * SourceHeight});
    column->addWidget(t.splitter, 1);
    PageControl1->addTab(t.sheet, QLatin1String(f.caption));

    // Open carries its tab index; the other per-tab commands each have one handler per tab, picked
    // from the tables above.
    connect(t.open, &QPushButton::clicked, this, [this, index] { btnOpenClick(index); });
    connect(t.saveSource, &QPushButton::clicked, this, sourceSave[index]);
    connect(t.clear, &QPushButton::clicked, this, clear[index]);
    // Convert and Stop on every tab share one handler each: Convert acts on the current tab, and
    // Stop sets the one flag.
    connect(t.convert, &QPushButton::clicked, this, &TReverseForm::btnConvert1Click);
    connect(t.stop, &QPushButton::clicked, this, &TReverseForm::btnStop1Click);
    connect(t.saveResult, &QPushButton::clicked, this, resultSave[index]);
    // Any change of the source's scroll position, however it is caused, moves the result to the
    // matching item.
    connect(t.source->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled[index]);
}

// Undo, Redo, Cut, Copy, Paste and Select All of one editor.
QMenu *TReverseForm::editingMenu(RichPane *editor)
{
    // Parented to the editor, so it is deleted with it.
    auto *menu = new QMenu(editor);
    QAction *undo = menu->addAction(QStringLiteral("&Undo"), editor, &QTextEdit::undo);
    QAction *redo = menu->addAction(QStringLiteral("&Redo"), editor, &QTextEdit::redo);
    menu->addSeparator();
    QAction *cut = menu->addAction(QStringLiteral("Cu&t"), editor, &QTextEdit::cut);
    QAction *copy = menu->addAction(QStringLiteral("&Copy"), editor, &QTextEdit::copy);
    QAction *paste = menu->addAction(QStringLiteral("&Paste"), editor, &QTextEdit::paste);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Select &All"), editor, &QTextEdit::selectAll);
    // The states are refreshed each time the menu opens: Undo, Redo and Cut are off in a read-only
    // editor, Copy needs a selection and Paste needs something the editor can paste.
    connect(menu, &QMenu::aboutToShow, editor, [=] {
        const bool selected = editor->textCursor().hasSelection();
        undo->setEnabled(editor->document()->isUndoAvailable() && !editor->isReadOnly());
        redo->setEnabled(editor->document()->isRedoAvailable() && !editor->isReadOnly());
        cut->setEnabled(selected && !editor->isReadOnly());
        copy->setEnabled(selected);
        paste->setEnabled(editor->canPaste());
    });
    return menu;
}

void TReverseForm::FormCreate()
{
    // The host is taken over here; tookOver_ lets FormClose give it back once.
    host_.takeOver({.width = 750, .height = 670, .maximizable = true});
    tookOver_ = true;
    PageControl1->setCurrentIndex(0);
}

// ---------------------------------------------------------------- keys

bool TReverseForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Only the bare keys count; with any other modifier, FormKeyDown returns false.
    if (key == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        btnHelpClick();
        return true;
    }
    if (key == Qt::Key_F2 && modifiers == Qt::NoModifier) {
        btnConvert1Click();
        return true;
    }
    // Only Close leaves the window.
    return key == Qt::Key_F4 && modifiers == Qt::AltModifier;
}

void TReverseForm::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is dropped so that a key reported with it still passes the bare-key tests. A
    // true result consumes the key, Alt+F4 included, which therefore closes nothing.
    if (FormKeyDown(event->key(), event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- runs

bool TReverseForm::anyConverting() const
{
    // True while any tab has a run counted; closeEvent and runEnded rely on it.
    return std::any_of(tabs_.begin(), tabs_.end(), [](const Tab &t) { return t.runs > 0; });
}

void TReverseForm::btnConvert1Click()
{
    // currentIndex is -1 only when there are no tabs.
    const int k = PageControl1->currentIndex();
    // A second run of a tab would put its lines between the first one's;
    // after the close has been agreed to, nothing starts.
    if (k < 0 || isConverting(k) || closeAfterRuns_)
        return;
    // The run is counted before startRun, so Convert, Open and Clear are already off when it
    // begins.
    ++tabs_[std::size_t(k)].runs;
    updateTabCommands(k);
    kv::reverse::startRun(k, this);
}

// One flag for every run, not only the current tab's.
void TReverseForm::btnStop1Click() { kv::reverse::ReverseStopFlag = true; }

void TReverseForm::runEnded(int tab)
{
    Tab &t = tabs_[std::size_t(tab)];
    // Clamped at zero, so an extra end cannot drive the count negative.
    t.runs = std::max(0, t.runs - 1);
    updateTabCommands(tab);
    if (closeAfterRuns_ && !anyConverting()) {
        // Queued, so the close happens after runEnded has returned. It re-enters closeEvent, which
        // now finds no run, re-enables the window and asks the save questions.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (QWidget *frame = parentWidget())
                    frame->close();
                else
                    close();
            },
            Qt::QueuedConnection);
    }
}

void TReverseForm::updateTabCommands(int tab)
{
    // While a tab converts, a new run or a new source would mix with the
    // one being read.
    const Tab &t = tabs_[std::size_t(tab)];
    // Stop and the Save buttons stay enabled during a run.
    const bool idle = t.runs == 0;
    t.convert->setEnabled(idle);
    t.open->setEnabled(idle);
    t.clear->setEnabled(idle);
}

// ---------------------------------------------------------------- source and result

void TReverseForm::btnOpenClick(int tab)
{
    FilePicker *picker = host_.filePicker();
    // With no picker, or with a run on this tab, no dialog is shown at all.
    if (isConverting(tab) || !picker)
        return;
    FilePicker::Request request;
    request.title = QLatin1String(Tabs[std::size_t(tab)].openTitle);
    request.filter = kv::reverse::openFilter();
    // The folder of the last opened file takes precedence over the host's default.
    request.folder = openFolder_.isEmpty() ? host_.openFolder() : openFolder_;
    const QString path = picker->openFile(request);
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    openFolder_ = info.absolutePath();
    // Only regular files, opened without waiting: a FIFO or a device would
    // block the window.
    std::string bytes;
    if (!kv::richtext::readFileBytes(QFile::encodeName(path).toStdString(), bytes)) {
        host_.asker().message(QStringLiteral("Could not open ") + info.fileName() + QStringLiteral(" !"));
        return;
    }
    const QByteArrayView data(bytes.data(), qsizetype(bytes.size()));
    RichPane *source = tabs_[std::size_t(tab)].source;
    // RTF content replaces the source as read; anything else is read as Unicode text and mapped
    // back to font bytes.
    if (kv::reverse::looksLikeRtf(data)) {
        source->setContent(kv::richtext::readRtf(bytes));
        source->moveCursor(QTextCursor::Start);
        return;
    }
    const kv::reverse::FontText text =
        kv::reverse::fontTextOfUnicodeFile(data, Tabs[std::size_t(tab)].sourceKind == Pane::Transliteration);
    kv::richtext::StyledDocument doc =
        kv::richtext::documentFromPlainText(text.bytes, fontTextStyle(Tabs[std::size_t(tab)].sourceKind));
    // The editor's own styles, so that the text keeps the style it was given.
    if (source->textStyles())
        doc.styles = source->textStyles()->styles();
    source->setContent(doc);
    source->moveCursor(QTextCursor::Start);
    // The text is shown first; the message only reports how many characters became '?'.
    if (text.unmapped > 0) {
        host_.asker().message(kv::reverse::unmappedMessage(text.unmapped, info.fileName()));
    }
}

void TReverseForm::ClearTab(int tab)
{
    Tab &t = tabs_[std::size_t(tab)];
    // A tab that is running is left as it is, matching its disabled Clear button.
    if (t.runs > 0)
        return;
    t.source->clear();
    // The tab's style is re-applied after clearing, as in buildTab, so new typing gets text of the
    // tab's kind.
    t.source->applyStyleToSelection(fontTextStyle(Tabs[std::size_t(tab)].sourceKind));
    t.result->clear();
    // Nothing is left that a close question would keep.
    t.source->setModified(false);
    t.result->setModified(false);
}

void TReverseForm::btnClearSanskrit1Click() { ClearTab(0); }
void TReverseForm::btnClearRomanClick() { ClearTab(1); }
void TReverseForm::btnClearSanskrit2Click() { ClearTab(2); }

void TReverseForm::followSource(int tab)
{
    const Tab &t = tabs_[std::size_t(tab)];
    if (t.source->keepingPlace())
        return; // (the source shows the same text)
    // Item indices map one to one: a source whose top item is 12 scrolls the result to its item
    // 12, if it has one.
    if (const std::optional<int> item = kv::reverse::followedItem(t.source->topItem(), t.result->itemCount()))
        t.result->scrollToItem(*item);
}

void TReverseForm::SanskritMemo1VScrolled() { followSource(0); }
void TReverseForm::RomanMemo1VScrolled() { followSource(1); }
void TReverseForm::SanskritMemo2VScrolled() { followSource(2); }

// ---------------------------------------------------------------- saving

SaveOutcome TReverseForm::saveEditor(RichPane *editor, Pane kind)
{
    FilePicker *picker = host_.filePicker();
    // Without a picker nothing is asked, and the save counts as cancelled.
    if (!picker)
        return SaveOutcome::Cancelled;
    const kv::reverse::SaveRoutine routine = kv::reverse::saveRoutine(kind);
    FilePicker::Request request;
    request.title = QLatin1String(paneFacts(kind).saveDialogTitle);
    request.filter = QLatin1String(routine.filter);
    request.defaultSuffix = QLatin1String(routine.extension);
    const std::optional<FilePicker::Choice> choice = chooseSaveFile(
        *picker, host_.settings(), request, *host_.saveFolder(kind), QLatin1String(paneFacts(kind).folderValue));
    if (!choice)
        return SaveOutcome::Cancelled;
    bool written = false;
    // An exception from the save is reported like a failed write instead of escaping the click
    // handler.
    try {
        written = editor->saveToFile(choice->path,
                                     routine.plainText ? RichPane::FileFormat::Text : RichPane::FileFormat::Rtf);
    } catch (...) {
        written = false;
    }
    const SaveOutcome outcome = reportWrite(host_.asker(), written);
    // Only a real save clears the modified flag, so the close question stops asking about this
    // editor.
    if (outcome == SaveOutcome::Saved)
        editor->setModified(false);
    return outcome;
}

SaveOutcome TReverseForm::SaveDevanagariText(RichPane *editor) { return saveEditor(editor, Pane::Devanagari); }
SaveOutcome TReverseForm::SaveTransliterationText(RichPane *editor)
{
    return saveEditor(editor, Pane::Transliteration);
}
SaveOutcome TReverseForm::SaveItransText(RichPane *editor) { return saveEditor(editor, Pane::Itrans); }

void TReverseForm::btnSanskritSave1Click() { SaveDevanagariText(SanskritMemo1); }
void TReverseForm::btnSanskritSave2Click() { SaveDevanagariText(SanskritMemo2); }
void TReverseForm::btnRomanSaveClick() { SaveTransliterationText(RomanMemo1); }
void TReverseForm::btnRomanSave2Click() { SaveTransliterationText(RomanMemo2); }
void TReverseForm::btnItransSave1Click() { SaveItransText(ItransMemo1); }
void TReverseForm::btnItransSave2Click() { SaveItransText(ItransMemo2); }

// ---------------------------------------------------------------- window

void TReverseForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TReverseForm::FormResize()
{
    const int w = width();
    // At width 900, for example: help 757, close 825, clear 807, stop 787, convert 674, and a
    // progress bar 655 wide.
    const kv::reverse::Anchors a = kv::reverse::anchorsFor(w);
    btnHelp->move(a.helpLeft, 1);
    btnClose->move(a.closeLeft, 1);
    // Raised so they stay above the tab widget they share the top row with.
    btnHelp->raise();
    btnClose->raise();
    for (Tab &t : tabs_) {
        t.clear->move(a.clearLeft, HeaderButtonTop);
        t.stop->move(a.stopLeft, BarButtonTop);
        t.convert->move(a.convertLeft, BarButtonTop);
        // Below a width of 245 the bar's width would be negative, so it is held at 0.
        t.bar->setGeometry(11, 9, std::max(0, a.progressWidth), 14);
        // The header texts span the width less 24, for example 718 pixels at width 742.
        const int textWidth = std::max(0, w - 24);
        t.important->setGeometry(8, 6, textWidth, 18);
        t.description->setGeometry(8, 24, textWidth, 34);
        t.instruction->setGeometry(8, 58, textWidth, 20);
    }
}

void TReverseForm::btnHelpClick() { host_.showHelpContext(helpcontext::ReverseConversion); }

void TReverseForm::btnCloseClick()
{
    // Closing the frame rather than only the form removes the whole subwindow from the MDI area.
    if (QWidget *frame = parentWidget())
        frame->close();
    else
        close();
}

bool TReverseForm::FormCloseQuery()
{
    // Two questions per tab, source then result, in tab order: six in all.
    std::vector<SaveQuestion> questions;
    for (int k = 0; k < kv::reverse::TabCount; ++k) {
        const Tab &t = tabs_[std::size_t(k)];
        const kv::reverse::TabFacts &f = Tabs[std::size_t(k)];
        for (const auto &[editor, kind] : {std::pair{t.source, f.sourceKind}, std::pair{t.result, f.resultKind}}) {
            questions.push_back({[this, k, editor, kind]() -> std::optional<QString> {
                                     // Each tab shows while its editors are asked about.
                                     PageControl1->setCurrentIndex(k);
                                     // An unmodified editor gives no question text.
                                     if (!editor->isModified())
                                         return std::nullopt;
                                     return kv::reverse::closeQuestion(kind);
                                 },
                                 [this, editor, kind] { return saveEditor(editor, kind); }});
        }
    }
    // The result of askSaveQuestions decides whether the close goes ahead.
    return askSaveQuestions(host_.asker(), questions);
}

void TReverseForm::closeEvent(QCloseEvent *event)
{
    if (anyConverting()) {
        // The runs stop first (each after the item in hand); the save
        // questions come when the last of them has ended (runEnded), about
        // the results as they stand then. The window is off until then.
        kv::reverse::ReverseStopFlag = true;
        closeAfterRuns_ = true;
        setEnabled(false);
        event->ignore();
        return;
    }
    // Reset here, so that a close refused at the questions leaves the window enabled and Convert
    // usable again.
    closeAfterRuns_ = false;
    setEnabled(true);
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // FormClose runs only for an accepted close.
    FormClose();
}

void TReverseForm::FormClose()
{
    // Guarded so that the host is given back once, even if FormClose is reached again.
    if (!tookOver_)
        return;
    tookOver_ = false;
    host_.giveBack();
}
