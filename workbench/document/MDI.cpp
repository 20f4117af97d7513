#include "MDI.hpp"

#include "kaveltor/platform/Asker.hpp"
#include "DocumentHost.hpp"
#include "HelpSeam.hpp"
#include "CommandNames.hpp"
#include "ConversionDriver.hpp"
#include "LayoutLogic.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "StyleFacts.hpp"
#include "resource.hpp"

#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QKeyEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

QPointer<TChildForm> ChildForm;

namespace {

QWidget *panel(const char *name, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// A panel's layouts: a column of parts without gaps, a row of controls.
QVBoxLayout *column(QWidget *w)
{
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

QHBoxLayout *row(QWidget *w)
{
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(5, 0, 5, 0);
    return l;
}

RichPane *pane(const char *name, kv::richtext::StyleSheet *sheet, QWidget *parent)
{
    auto *p = new RichPane(parent);
    p->setObjectName(QLatin1String(name));
    p->setTextStyles(sheet);
    return p;
}

} // namespace

TChildForm::TChildForm(DocumentHost *host, kv::richtext::StyleSheet *itransStyle,
                       kv::richtext::StyleSheet *outputStyle, QWidget *parent)
    : QWidget(parent), driver(std::make_unique<ConversionDriver>(*this)), host_(host)
{
    setObjectName(QStringLiteral("ChildForm"));
    setWindowTitle(QStringLiteral("NewFile"));
    setFont(QFont(QStringLiteral("Arial"), 10));
    setMinimumSize(420, 300);
    resize(754, 498);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(kv::document::SplitterHeight);
    Splitter1->setChildrenCollapsible(false);
    root->addWidget(Splitter1);

    // Upper area: the strip and the ITRANS pane.
    Panel2 = panel("Panel2", Splitter1);
    QVBoxLayout *upper = column(Panel2);
    Panel1 = panel("Panel1", Panel2);
    Panel1->setFixedHeight(25);
    QHBoxLayout *strip = row(Panel1);
    Label1 = new QLabel(QStringLiteral("ITRANS - F4:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    chkAutoConvert = new QCheckBox(QStringLiteral("Auto-Convert"), Panel1);
    chkAutoConvert->setObjectName(QStringLiteral("chkAutoConvert"));
    strip->addWidget(Label1);
    strip->addStretch();
    // Auto-Convert keeps its place from the right edge (FormResize).
    chkAutoConvert->adjustSize();
    upper->addWidget(Panel1);
    ItransMemo = pane("ItransMemo", itransStyle, Panel2);
    ItransMemo->setPlainTextOnly(true);
    ItransMemo->setDragEnabled(false);
    upper->addWidget(ItransMemo);

    // Lower area: tabs, or the tiled header and container; the progress bar.
    Panel6 = panel("Panel6", Splitter1);
    QVBoxLayout *lower = column(Panel6);
    Panel4 = panel("Panel4", Panel6);
    Panel4->setFixedHeight(26);
    // The header labels stand over their panes (placeHeaderLabels).
    static const char *const headerLabels[3][2] = {
        {"lblDevanagari", "Devanagari"}, {"lblTransliteration", "Transliteration"}, {"lblCombined", "Combined"}};
    for (int k = 0; k < 3; ++k) {
        headerLabels_[k] = new QLabel(QLatin1String(headerLabels[k][1]), Panel4);
        headerLabels_[k]->setObjectName(QLatin1String(headerLabels[k][0]));
    }
    Panel4->installEventFilter(this);
    Panel4->hide();
    lower->addWidget(Panel4);

    Panel3 = panel("Panel3", Panel6);
    auto *tabbed = new QVBoxLayout(Panel3);
    tabbed->setContentsMargins(0, 0, 0, 0);
    Page1 = new QTabWidget(Panel3);
    Page1->setObjectName(QStringLiteral("Page1"));
    tabbed->addWidget(Page1);
    lower->addWidget(Panel3, 1);

    Panel5 = panel("Panel5", Panel6);
    QVBoxLayout *tiled = column(Panel5);
    VertSplitter = new QSplitter(Qt::Horizontal, Panel5);
    VertSplitter->setObjectName(QStringLiteral("VertSplitter"));
    VertSplitter->setHandleWidth(2);
    VertSplitter->installEventFilter(this);
    connect(VertSplitter, &QSplitter::splitterMoved, this, &TChildForm::placeHeaderLabels);
    tiled->addWidget(VertSplitter);
    Panel5->hide();
    lower->addWidget(Panel5, 1);

    ProgressBar1 = new QProgressBar(Panel6);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedHeight(10);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lower->addWidget(ProgressBar1);

    SanskritMemo = pane("SanskritMemo", outputStyle, nullptr);
    RomanMemo = pane("RomanMemo", outputStyle, nullptr);
    ComboMemo = pane("ComboMemo", outputStyle, nullptr);
    RomanMemo->setTranslitStyle(1);
    ComboMemo->setTranslitStyle(1);
    const char *tabNames[3][2] = {{"TabDevanagari", "Devanagari - F5"},
                                  {"TabRomanized", "Transliteration - F6"},
                                  {"TabCombined", "Combined - F7"}};
    QWidget **tabs[3] = {&TabDevanagari, &TabRomanized, &TabCombined};
    for (int k = 0; k < 3; ++k) {
        QWidget *tab = panel(tabNames[k][0], Page1);
        auto *l = new QVBoxLayout(tab);
        l->setContentsMargins(0, 0, 0, 0);
        Page1->addTab(tab, QLatin1String(tabNames[k][1]));
        *tabs[k] = tab;
    }

    btnConvert = new QPushButton(QStringLiteral("Convert"));
    btnConvert->setObjectName(QStringLiteral("btnConvert"));
    btnConvert->setToolTip(QStringLiteral("Convert ITRANS to Devanagari or Transliteration"));
    btnConvert->setFocusPolicy(Qt::NoFocus);
    btnConvert->setFixedSize(80, 24);
    btnCancel = new QPushButton(QStringLiteral("Stop"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Stop Conversion"));
    btnCancel->setFixedSize(66, 24);
    btnCancel->setEnabled(false);
    buttons_ = new QWidget(Panel3);
    buttons_->setObjectName(QStringLiteral("ConvertButtons"));
    // Convert and Stop keep their places from the right edge of the window:
    // the container spans from Convert's left to the edge.
    btnConvert->setParent(buttons_);
    btnCancel->setParent(buttons_);
    buttons_->setFixedSize(kv::document::ConvertFromRight, 25);
    btnConvert->move(0, 1);
    btnCancel->move(kv::document::ConvertFromRight - kv::document::CancelFromRight, 1);
    btnCancel->raise();
    Panel3->installEventFilter(this);

    for (RichPane *p : {ItransMemo, SanskritMemo, RomanMemo, ComboMemo}) {
        connect(p, &RichPane::currentStyleChanged, this, [this, p](int style) { CurTextStyleChanged(p, style); });
        // The paragraph commands show the focused pane's caret paragraph.
        const auto follow = [] {
            if (DataModule1)
                DataModule1->schedulePaneActions();
        };
        connect(p, &QTextEdit::cursorPositionChanged, this, follow);
        connect(p->document(), &QTextDocument::contentsChanged, this, follow);
        // Undo, Redo, Cut and Copy follow at once: a command right after
        // an undo or a new selection finds them as the pane has them.
        for (auto signal : {&QTextEdit::undoAvailable, &QTextEdit::redoAvailable, &QTextEdit::copyAvailable}) {
            connect(p, signal, this, [] {
                if (DataModule1)
                    DataModule1->updatePaneActions();
            });
        }
    }
    const RichPane *const outputs[3] = {SanskritMemo, RomanMemo, ComboMemo};
    for (int k = 0; k < 3; ++k) {
        connect(outputs[k], &QTextEdit::cursorPositionChanged, this,
                [this, k] { OutputCaretMoved(static_cast<ViewKind>(k)); });
    }
    LayoutTabbed();
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { Splitter1Moved(); });

    connect(btnConvert, &QPushButton::clicked, this, &TChildForm::btnConvertClick);
    connect(btnCancel, &QPushButton::clicked, this, &TChildForm::btnCancelClick);
    connect(chkAutoConvert, &QCheckBox::clicked, this, &TChildForm::chkAutoConvertClick);
    connect(ItransMemo->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed > 0 || added > 0)
            ItransMemoChanging();
    });
    connect(ItransMemo, &QTextEdit::cursorPositionChanged, this, &TChildForm::ItransMemoCaretMove);
    connect(ItransMemo->verticalScrollBar(), &QScrollBar::valueChanged, this, &TChildForm::ItransMemo1VScroll);
    connect(Page1, &QTabWidget::currentChanged, this, &TChildForm::Page1Change);
    for (RichPane *p : {ItransMemo, SanskritMemo, RomanMemo, ComboMemo})
        p->installEventFilter(this);

    // (F2, F4 to F7 and Esc are the main window's too: they act on the
    // active document from wherever the focus is, see MdiDocuments.)
    buildMenus();
    buildPopupMenu();
    setFocusProxy(ItransMemo);
}

TChildForm::~TChildForm()
{
    // Released only after its view threads have ended (see closeEvent); any
    // other way of destruction stops the run and waits for its threads
    // while the window is still whole.
    driver->stopAndWait();
    qDeleteAll(menus_);
}

RichPane *TChildForm::outputPane(ViewKind kind) const
{
    switch (kind) {
    case ViewKind::Devanagari: return SanskritMemo;
    case ViewKind::Transliteration: return RomanMemo;
    case ViewKind::Combined: return ComboMemo;
    }
    return SanskritMemo;
}

std::vector<int> &TChildForm::lineMap(ViewKind kind)
{
    switch (kind) {
    case ViewKind::Devanagari: return sanskritgrid;
    case ViewKind::Transliteration: return romangrid;
    case ViewKind::Combined: return combinedgrid;
    }
    return sanskritgrid;
}

bool &TChildForm::outOfDate(ViewKind kind)
{
    switch (kind) {
    case ViewKind::Devanagari: return chkDevanagariOld;
    case ViewKind::Transliteration: return chkTransliterationOld;
    case ViewKind::Combined: return chkCombinedOld;
    }
    return chkDevanagariOld;
}

// The main window, unless it is being destroyed.

bool TChildForm::PaneHasText(const RichPane *p) { return p && p->hasText(); }

bool TChildForm::isTiled() const { return Panel3->isHidden(); }

ViewKind TChildForm::activeTabKind() const { return static_cast<ViewKind>(std::max(0, Page1->currentIndex())); }

// ---------------------------------------------------------------- handlers

void TChildForm::FormCreate()
{
    Page1->setCurrentWidget(TabDevanagari);
}

void TChildForm::setStatus(int index, const QString &text)
{
    if (host())
        host()->setStatus(index, text);
}

void TChildForm::showStatusCreated()
{
    setStatus(0, QStringLiteral("File: ") + windowTitle().trimmed());
    setStatus(1, QStringLiteral("ITRANS Line No. ") + QString::number(std::max(0, ItransMemo->topItem())) +
                     QStringLiteral(" / ") + QString::number(ItransMemo->itemCount()));
    setStatus(2, QString());
}

void TChildForm::FormActivate()
{
    if (host()) {
        host()->setConvertEnabled(true);
        // Insert Character follows the pane this document had the focus in.
        if (QWidget *active = focusWidget())
            host()->setInsertCharEnabled(active == ItransMemo);
        host()->setDocumentCaption(windowTitle());
    }
    showStatusCreated();
    setStatus(2, QStringLiteral("Converted Text Line No. ") + QString::number(SanskritMemo->currentItem() + 1) +
                     QStringLiteral(" / ") + QString::number(SanskritMemo->itemCount()));
}

bool TChildForm::FormKeyDown(int key)
{
    auto showTab = [this](QWidget *tab, RichPane *p) {
        changingTabByKey_ = true;
        Page1->setCurrentWidget(tab);
        changingTabByKey_ = false;
        p->setFocus();
    };
    switch (key) {
    case Qt::Key_F2: ConvertStart(this); return true;
    case Qt::Key_F4: ItransMemo->setFocus(); return true;
    case Qt::Key_F5: showTab(TabDevanagari, SanskritMemo); return true;
    case Qt::Key_F6: showTab(TabRomanized, RomanMemo); return true;
    case Qt::Key_F7: showTab(TabCombined, ComboMemo); return true;
    case Qt::Key_Escape:
        if (btnCancel->isEnabled())
            btnCancel->click();
        return true;
    default: return false;
    }
}

// The window's keys also when no shortcut took them (the shortcuts act only
// while the window system counts this window as active): the panes leave
// F2, F4 to F7 and Esc to the window.
void TChildForm::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier && FormKeyDown(event->key())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TChildForm::btnConvertClick() { ConvertStart(this); }

void TChildForm::btnCancelClick() { driver->chkStop = true; }

void TChildForm::chkAutoConvertClick()
{
    const bool on = chkAutoConvert->isChecked();
    if (on && !autoConnected_)
        connect(ItransMemo, &QTextEdit::textChanged, this, &TChildForm::ItransMemoChange);
    else if (!on && autoConnected_)
        disconnect(ItransMemo, &QTextEdit::textChanged, this, &TChildForm::ItransMemoChange);
    autoConnected_ = on;
    btnConvert->setEnabled(!on);
    if (host())
        host()->setConvertEnabled(!on);
    ItransMemo->setFocus();
}

void TChildForm::ItransMemoChange() { convertstartauto(this); }

void TChildForm::ItransMemoChanging()
{
    chkDevanagariOld = chkTransliterationOld = chkCombinedOld = true;
    driver->itransChanged();
}

void TChildForm::ItransMemoCaretMove()
{
    setStatus(1, QStringLiteral("ITRANS Line No. ") + QString::number(ItransMemo->currentItem() + 1) +
                     QStringLiteral(" / ") + QString::number(ItransMemo->itemCount()));
}

void TChildForm::OutputCaretMoved(ViewKind kind)
{
    RichPane *p = outputPane(kind);
    setStatus(2, QStringLiteral("Converted Text Line No. ") + QString::number(p->currentItem() + 1) +
                     QStringLiteral(" / ") + QString::number(p->itemCount()));
}

void TChildForm::ItransMemoEnter()
{
    if (!host())
        return;
    host()->setInsertCharEnabled(true);
    // One text style: no character or paragraph formatting here.
    host()->setPaneFormatting(false);
    CurTextStyleChanged(ItransMemo, ItransMemo->currentStyle());
}

void TChildForm::OutputMemoEnter(RichPane *pane)
{
    if (!host())
        return;
    host()->setPaneFormatting(true);
    CurTextStyleChanged(pane, pane->currentStyle());
}

void TChildForm::ItransMemoExit()
{
    if (host())
        host()->setInsertCharEnabled(false);
}

bool TChildForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel3 && event->type() == QEvent::Resize)
        placeButtons();
    // Once the panes have their new places.
    if ((watched == Panel4 || watched == VertSplitter) && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &TChildForm::placeHeaderLabels, Qt::QueuedConnection);
    if (watched == ItransMemo) {
        if (event->type() == QEvent::FocusIn) {
            ItransMemoEnter();
        } else if (event->type() == QEvent::FocusOut) {
            // Only another control of this document takes the ITRANS pane's
            // place: a click on the bars, a menu or another window leaves it
            // the pane the commands (Insert Character) act on.
            QWidget *next = QApplication::focusWidget();
            if (next && next != ItransMemo && isAncestorOf(next))
                ItransMemoExit();
        }
    } else if (event->type() == QEvent::FocusIn) {
        for (RichPane *p : {SanskritMemo, RomanMemo, ComboMemo}) {
            if (watched == p)
                OutputMemoEnter(p);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TChildForm::Page1Change(int index)
{
    if (index < 0)
        return;
    const auto kind = static_cast<ViewKind>(index);
    if (!changingTabByKey_ && host() && PaneHasText(ItransMemo) && outOfDate(kind)) {
        static const char *const what[3] = {"Do you wish to update the Devanagari text?",
                                            "Do you wish to update the Transliteration text?",
                                            "Do you wish to update the Combined Text?"};
        const QString text = QStringLiteral("The ITRANS Text has changed !\r") + QLatin1String(what[index]);
        if (host()->asker().ask(Asker::Kind::Question, text, Asker::Yes | Asker::No) == Asker::Yes) {
            ConvertStart(this);
            outOfDate(kind) = false;
        }
    }
    OutputCaretMoved(kind);
}

// ---------------------------------------------------------------- line maps

namespace {

void record(std::vector<int> &map, int line, const RichPane *p)
{
    if (line < 0)
        return;
    if (static_cast<std::size_t>(line) >= map.size())
        map.resize(static_cast<std::size_t>(line) + 1, -1);
    map[static_cast<std::size_t>(line)] = std::max(0, p->currentItem());
}

// The item where line f's output begins, 0 when the map has no entry.
int mapped(const std::vector<int> &map, int f)
{
    if (f < 0 || static_cast<std::size_t>(f) >= map.size())
        return 0;
    return std::max(0, map[static_cast<std::size_t>(f)]);
}

} // namespace

void TChildForm::RecordDevanagariLine(int line) { record(sanskritgrid, line, SanskritMemo); }
void TChildForm::RecordTransliterationLine(int line) { record(romangrid, line, RomanMemo); }
void TChildForm::RecordCombinedLine(int line) { record(combinedgrid, line, ComboMemo); }

int TChildForm::outputItemOfLine(ViewKind kind, int line)
{
    const std::vector<int> &map = lineMap(kind);
    for (int l = std::min(line, static_cast<int>(map.size()) - 1); l >= 0; --l) {
        if (map[static_cast<std::size_t>(l)] >= 0)
            return map[static_cast<std::size_t>(l)];
    }
    return -1;
}

void TChildForm::ItransMemo1VScroll()
{
    const int f = ItransMemo->topItem();
    if (f <= 0) {
        for (RichPane *p : {SanskritMemo, RomanMemo, ComboMemo}) {
            // (in place of any scroll that waits for the layout)
            p->scrollToItemWhenLaidOut(0);
            p->verticalScrollBar()->setValue(0);
        }
        return;
    }
    const struct {
        const std::vector<int> &map;
        RichPane *pane;
        int offset;
    } follow[2] = {{sanskritgrid, SanskritMemo, 135}, {romangrid, RomanMemo, 70}};
    // (when the output is laid out that far: not all of it at once)
    for (const auto &fl : follow)
        fl.pane->scrollToItemWhenLaidOut(mapped(fl.map, f), fl.offset);
    const QScrollBar *src = ItransMemo->verticalScrollBar();
    if (src->maximum() != 0) {
        QScrollBar *dst = ComboMemo->verticalScrollBar();
        dst->setValue(static_cast<int>(
            std::nearbyint(static_cast<double>(dst->maximum()) * src->value() / static_cast<double>(src->maximum()))));
    }
}

// ---------------------------------------------------------------- redraw

void TChildForm::suspendRedraw(QWidget *widget)
{
    if (suspended_[widget]++ == 0)
        widget->setUpdatesEnabled(false);
}

void TChildForm::resumeRedraw(QWidget *widget)
{
    auto it = suspended_.find(widget);
    if (it == suspended_.end())
        return;
    if (--it->second == 0) {
        suspended_.erase(it);
        widget->setUpdatesEnabled(true);
    }
}

// ---------------------------------------------------------------- menus

void TChildForm::buildMenus()
{
    TDataModule1 *dm = DataModule1;
    if (!dm)
        return;
    const struct {
        const char *name, *title, *save, *saveAs, *print, *preview;
    } panes[4] = {
        {"Itrans1", "&ITRANS", docaction::rvActionItransSave, docaction::rvActionItransSaveAs,
         docaction::rvActionItransPrint, docaction::rvActionItransPrintPreview},
        {"Sanskrit1", "&Devanagari", docaction::rvActionDevanagariSave, docaction::rvActionDevanagariSaveAs,
         docaction::rvActionDevanagariPrint, docaction::rvActionDevanagariPrintPreview},
        {"Transliteration1", "&Transliteration", docaction::rvActionRomanSave, docaction::rvActionRomanSaveAs,
         docaction::rvActionRomanPrint, docaction::rvActionRomanPrintPreview},
        {"Combo1", "&Combined Conversion", docaction::rvActionComboSave, docaction::rvActionComboSaveAs,
         docaction::rvActionComboPrint, docaction::rvActionComboPrintPreview},
    };
    RichPane *const paneOf[4] = {ItransMemo, SanskritMemo, RomanMemo, ComboMemo};
    for (int k = 0; k < 4; ++k) {
        auto *m = new QMenu(QLatin1String(panes[k].title));
        m->setObjectName(QLatin1String(panes[k].name));
        QAction *save = m->addAction(dm->action(QLatin1String(panes[k].save))->text());
        QAction *saveAs = m->addAction(dm->action(QLatin1String(panes[k].saveAs))->text());
        m->addSeparator();
        QAction *print = m->addAction(QStringLiteral("Print"));
        QAction *preview = m->addAction(QStringLiteral("Preview"));
        const QString names[4] = {QLatin1String(panes[k].save), QLatin1String(panes[k].saveAs),
                                  QLatin1String(panes[k].print), QLatin1String(panes[k].preview)};
        QAction *items[4] = {save, saveAs, print, preview};
        for (int j = 0; j < 4; ++j)
            connect(items[j], &QAction::triggered, this, [this, name = names[j]] { DataModule1->run(name, this); });
        // Menu-open handler: Save needs unsaved text, the others any text.
        RichPane *p = paneOf[k];
        connect(m, &QMenu::aboutToShow, this, [p, save, saveAs, print, preview] {
            const bool text = PaneHasText(p);
            save->setEnabled(text && p->isModified());
            saveAs->setEnabled(text);
            print->setEnabled(text);
            preview->setEnabled(text);
        });
        menus_.append(m);
    }
    auto *edit = new QMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    for (const char *name : {docaction::rvActionUndo1, docaction::rvActionRedo1, docaction::rvActionCut1,
                             docaction::rvActionCopy1, docaction::rvActionPaste1, docaction::rvActionSelectAll1,
                             docaction::rvActionFind1, docaction::rvActionReplace1})
        edit->addAction(dm->action(QLatin1String(name)));
    menus_.append(edit);
    auto *format = new QMenu(QStringLiteral("F&ormat"));
    format->setObjectName(QStringLiteral("Format1"));
    QAction *font = format->addAction(QStringLiteral("Font..."));
    QAction *para = format->addAction(QStringLiteral("Paragraph..."));
    font->setObjectName(QStringLiteral("FontFormat"));
    para->setObjectName(QStringLiteral("ParagraphFormat"));
    connect(font, &QAction::triggered, this, [] { DataModule1->action(docaction::rvActionFonts1)->trigger(); });
    connect(para, &QAction::triggered, this,
            [] { DataModule1->action(docaction::rvActionParagraph1)->trigger(); });
    connect(format, &QMenu::aboutToShow, this, [this, font, para] {
        font->setEnabled(focusWidget() != ItransMemo);
        // Paragraph follows its action on the focused pane (off on the ITRANS pane).
        DataModule1->updatePaneActions();
        para->setEnabled(DataModule1->action(docaction::rvActionParagraph1)->isEnabled());
    });
    menus_.append(format);
}

QList<QMenu *> TChildForm::mergedMenus() { return menus_; }

std::optional<quint32> TChildForm::editorBackground(Pane pane) const
{
    return rgbToBgr(paneOf(pane)->palette().color(QPalette::Base).rgb() & 0xFFFFFF);
}

void TChildForm::setEditorBackground(Pane pane, quint32 bgr)
{
    RichPane *p = paneOf(pane);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Base, QColor::fromRgb(bgrToRgb(bgr)));
    p->setPalette(pal);
}

void TChildForm::buildPopupMenu()
{
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    const char *const edits[5][2] = {{docaction::rvActionUndo1, "&Undo"},
                                     {docaction::rvActionCut1, "Cu&t"},
                                     {docaction::rvActionCopy1, "&Copy"},
                                     {docaction::rvActionPaste1, "&Paste"},
                                     {docaction::rvActionSelectAll1, "Select &All"}};
    for (const auto &e : edits) {
        QAction *a = PopupMenu2->addAction(QLatin1String(e[1]));
        a->setData(QString::fromLatin1(e[0]));
        connect(a, &QAction::triggered, this, [this, name = QString::fromLatin1(e[0])] {
            if (DataModule1)
                DataModule1->run(name, this);
        });
    }
    PopupMenu2->addSeparator();
    QAction *background = PopupMenu2->addAction(QStringLiteral("&Background Color"));
    background->setObjectName(QStringLiteral("Background1"));
    connect(background, &QAction::triggered, this, &TChildForm::Background1Click);
    QMenu *fonts = PopupMenu2->addMenu(QStringLiteral("Font Size/Style/Color"));
    const char *const subs[4][2] = {
        {"ITRANS2", "&ITRANS Text"}, {"Devanagari2", "&Devanagari"}, {"Romanized2", "&Transliteration"}, {"English2", "&English"}};
    QMenu **menus[4] = {&ITRANS2, &Devanagari2, &Romanized2, &English2};
    for (int k = 0; k < 4; ++k) {
        *menus[k] = fonts->addMenu(QLatin1String(subs[k][1]));
        (*menus[k])->setObjectName(QLatin1String(subs[k][0]));
        connect(*menus[k], &QMenu::aboutToShow, this, [this, k] { FontSubmenuPopup(k); });
    }
    PopupMenu2->addSeparator();
    QAction *whatsThis = PopupMenu2->addAction(QStringLiteral("What's This?"));
    whatsThis->setObjectName(QStringLiteral("HelpPop"));
    connect(whatsThis, &QAction::triggered, this, &TChildForm::HelpPopClick);
    connect(PopupMenu2, &QMenu::aboutToShow, this, &TChildForm::PopupMenu2Popup);
    for (QWidget *w : std::initializer_list<QWidget *>{ItransMemo, SanskritMemo, RomanMemo, ComboMemo, Page1}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint &at) {
            PopupControl = w;
            PopupMenu2->popup(w->mapToGlobal(at));
        });
    }
}

int TChildForm::helpContextOf(const QWidget *control) const
{
    if (control == ComboMemo)
        return helpcontext::CombinedPane;
    if (control == Page1)
        return helpcontext::OutputTabs;
    return helpcontext::DocumentPanes;
}

void TChildForm::HelpPopClick()
{
    if (host() && PopupControl)
        host()->showHelpContext(helpContextOf(PopupControl));
}

void TChildForm::PopupMenu2Popup()
{
    QWidget *active = focusWidget();
    if (!active)
        return;
    // Undo, Cut, Copy, Paste and Select All as the action module has them
    // for the focused pane.
    if (DataModule1) {
        DataModule1->updatePaneActions();
        for (QAction *a : PopupMenu2->actions()) {
            if (!a->data().toString().isEmpty())
                a->setEnabled(DataModule1->action(a->data().toString())->isEnabled());
        }
    }
    // ITRANS, Devanagari, transliteration, English submenus per pane.
    static const struct {
        const char *pane;
        bool shown[4];
    } table[] = {{"ItransMemo", {true, false, false, false}},
                 {"SanskritMemo", {false, true, false, true}},
                 {"RomanMemo", {false, false, true, true}},
                 {"ComboMemo", {false, true, true, true}}};
    QMenu *const subs[4] = {ITRANS2, Devanagari2, Romanized2, English2};
    for (const auto &row : table) {
        if (active->objectName() != QLatin1String(row.pane))
            continue;
        for (int k = 0; k < 4; ++k)
            subs[k]->menuAction()->setVisible(row.shown[k]);
    }
}

void TChildForm::FontSubmenuPopup(int group)
{
    QMenu *const subs[4] = {ITRANS2, Devanagari2, Romanized2, English2};
    if (host())
        host()->fillFontSubmenu(subs[group], group);
}

void TChildForm::Background1Click()
{
    QWidget *focused = focusWidget();
    const std::optional<Pane> pane = focused ? paneOfEditor(focused->objectName()) : std::nullopt;
    if (pane && host())
        host()->backgroundClick(*pane);
}

void TChildForm::CurTextStyleChanged(RichPane *pane, int style)
{
    // A run without Auto-Convert does not move the font boxes with the
    // output panes' carets.
    const bool runHidesOutputs = driver->ActiveViewThreads > 0 && !chkAutoConvert->isChecked();
    if (!host() || !pane->textStyles() || (pane != ItransMemo && runHidesOutputs))
        return;
    const kv::richtext::StyleSheet *sheet = pane->textStyles();
    const int n = std::clamp(style, 0, std::max(0, sheet->count() - 1));
    if (sheet->count() == 0)
        return;
    const kv::richtext::TextStyle &s = sheet->style(n);
    host()->showCaretFont(QString::fromStdString(s.fontName), s.size);
}
