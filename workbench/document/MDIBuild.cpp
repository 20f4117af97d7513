// Building the document window: its panels and panes, the output tabs,
// Convert and Stop, and the connections of its controls.
#include "MDI.hpp"

#include "ConversionDriver.hpp"
#include "LayoutLogic.hpp"
#include "resource.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A bare container widget under parent. Its object name is how it can be found among the window's
// children; no layout is set here.
QWidget *panel(const char *name, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// A panel's layouts: a column of parts without gaps, a row of controls.
QVBoxLayout *column(QWidget *w)
{
    // No margins and no spacing, so the strip, the pane, the header and the progress bar of an
    // area touch each other.
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

QHBoxLayout *row(QWidget *w)
{
    // Five pixels left and right and none above or below. The spacing between controls is left as
    // the style gives it.
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(5, 0, 5, 0);
    return l;
}

// The pane's object name matters: PopupMenu2Popup picks the font submenus by comparing the focused
// widget's name with "ItransMemo", "SanskritMemo", "RomanMemo" and "ComboMemo".
RichPane *pane(const char *name, kv::richtext::StyleSheet *sheet, QWidget *parent)
{
    auto *p = new RichPane(parent);
    p->setObjectName(QLatin1String(name));
    p->setTextStyles(sheet);
    return p;
}

} // namespace

// Members are set up in declaration order. The driver is built first, from this window's RunView
// side, and the three grid references then bind to the driver's own line maps, so they live only
// as long as the driver.
TChildForm::TChildForm(DocumentHost *host, TDataModule1 *actions, kv::richtext::StyleSheet *itransStyle,
                       kv::richtext::StyleSheet *outputStyle, QWidget *parent)
    : QWidget(parent), driver(std::make_unique<ConversionDriver>(static_cast<RunView &>(*this))),
      sanskritgrid(driver->lineMap(ViewKind::Devanagari)), romangrid(driver->lineMap(ViewKind::Transliteration)),
      combinedgrid(driver->lineMap(ViewKind::Combined)), host_(host), actions_(actions)
{
    setObjectName(QStringLiteral("ChildForm"));
    setWindowTitle(QStringLiteral("NewFile"));
    setFont(QFont(QStringLiteral("Arial"), 10));
    setMinimumSize(420, 300);
    resize(754, 498);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    // Splitter1 gets two children in this order: Panel2, the upper area, from buildUpperArea, and
    // Panel6, the lower area, from buildLowerArea. Neither can be dragged down to nothing.
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(kv::document::SplitterHeight);
    Splitter1->setChildrenCollapsible(false);
    root->addWidget(Splitter1);

    // The order is required. The tabs need Page1 from the lower area, and the buttons need Panel3.
    // LayoutTabbed needs all the panes, the tabs and buttons_ before it moves them into place and
    // calls placeButtons. Controls are connected only after this, so adding the first tab to Page1
    // does not reach Page1Change.
    buildUpperArea(itransStyle);
    buildLowerArea();
    buildOutputTabs(outputStyle);
    buildButtons();
    connectPanes();
    LayoutTabbed();
    connectControls();
    // (F2, F4 to F7 and Esc are the main window's too: they act on the
    // active document from wherever the focus is, see MdiDocuments.)
    buildMenus();
    buildPopupMenu();
    // Focus given to the window as a whole goes on to the ITRANS pane.
    setFocusProxy(ItransMemo);
}

void TChildForm::buildUpperArea(kv::richtext::StyleSheet *itransStyle)
{
    // The strip and the ITRANS pane.
    Panel2 = panel("Panel2", Splitter1);
    // Panel1, a strip 25 pixels high, sits at the top of Panel2 with the ITRANS pane below it,
    // until applyArrangement moves the two.
    QVBoxLayout *upper = column(Panel2);
    Panel1 = panel("Panel1", Panel2);
    Panel1->setFixedHeight(25);
    QHBoxLayout *strip = row(Panel1);
    Label1 = new QLabel(QStringLiteral("ITRANS - F4:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The checkbox is a child of Panel1 but is never added to the strip's layout. Since no layout
    // sizes or places it, adjustSize gives it its size and placeButtons moves it.
    chkAutoConvert = new QCheckBox(QStringLiteral("Auto-Convert"), Panel1);
    chkAutoConvert->setObjectName(QStringLiteral("chkAutoConvert"));
    strip->addWidget(Label1);
    strip->addStretch();
    // Auto-Convert keeps its place from the right edge (FormResize).
    chkAutoConvert->adjustSize();
    upper->addWidget(Panel1);
    ItransMemo = pane("ItransMemo", itransStyle, Panel2);
    // The ITRANS pane takes plain text only and does not start drags.
    ItransMemo->setPlainTextOnly(true);
    ItransMemo->setDragEnabled(false);
    upper->addWidget(ItransMemo);
}

void TChildForm::buildLowerArea()
{
    // Tabs, or the tiled header and container; the progress bar.
    Panel6 = panel("Panel6", Splitter1);
    // Panel6 stacks the tiled header (Panel4), the tabbed area (Panel3), the tiled area (Panel5)
    // and the progress bar. Panel3 and Panel5 take the spare height.
    QVBoxLayout *lower = column(Panel6);
    Panel4 = panel("Panel4", Panel6);
    Panel4->setFixedHeight(26);
    // The header labels stand over their panes (placeHeaderLabels).
    static const char *const headerLabels[3][2] = {
        {"lblDevanagari", "Devanagari"}, {"lblTransliteration", "Transliteration"}, {"lblCombined", "Combined"}};
    // Index k follows ViewKind order (Devanagari, Transliteration, Combined); placeHeaderLabels
    // relies on this when it matches each label with outputPane(k). The labels have no layout.
    for (int k = 0; k < 3; ++k) {
        headerLabels_[k] = new QLabel(QLatin1String(headerLabels[k][1]), Panel4);
        headerLabels_[k]->setObjectName(QLatin1String(headerLabels[k][0]));
    }
    Panel4->installEventFilter(this);
    Panel4->hide();
    lower->addWidget(Panel4);

    // The tabbed area is visible at first, while the header and the tiled area stay hidden until a
    // tiled arrangement shows them.
    Panel3 = panel("Panel3", Panel6);
    auto *tabbed = new QVBoxLayout(Panel3);
    tabbed->setContentsMargins(0, 0, 0, 0);
    Page1 = new QTabWidget(Panel3);
    Page1->setObjectName(QStringLiteral("Page1"));
    tabbed->addWidget(Page1);
    lower->addWidget(Panel3, 1);

    Panel5 = panel("Panel5", Panel6);
    QVBoxLayout *tiled = column(Panel5);
    // The tiled container holds the three output panes side by side. When the user drags a
    // divider, the header labels are placed again so each one stays over its pane.
    VertSplitter = new QSplitter(Qt::Horizontal, Panel5);
    VertSplitter->setObjectName(QStringLiteral("VertSplitter"));
    VertSplitter->setHandleWidth(2);
    VertSplitter->installEventFilter(this);
    connect(VertSplitter, &QSplitter::splitterMoved, this, &TChildForm::placeHeaderLabels);
    tiled->addWidget(VertSplitter);
    Panel5->hide();
    lower->addWidget(Panel5, 1);

    // The progress bar shows percent (0 to 100) without text. It starts in the lower area; a tiled
    // layout run by command may move it into Panel5.
    ProgressBar1 = new QProgressBar(Panel6);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedHeight(10);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lower->addWidget(ProgressBar1);
}

void TChildForm::buildOutputTabs(kv::richtext::StyleSheet *outputStyle)
{
    // The output panes have no parent yet: applyArrangement puts them on their tabs or in
    // VertSplitter. The transliteration and combined panes get translit style 1.
    SanskritMemo = pane("SanskritMemo", outputStyle, nullptr);
    RomanMemo = pane("RomanMemo", outputStyle, nullptr);
    ComboMemo = pane("ComboMemo", outputStyle, nullptr);
    RomanMemo->setTranslitStyle(1);
    ComboMemo->setTranslitStyle(1);
    const char *tabNames[3][2] = {{"TabDevanagari", "Devanagari - F5"},
                                  {"TabRomanized", "Transliteration - F6"},
                                  {"TabCombined", "Combined - F7"}};
    // Each tab gets an empty column without margins. applyArrangement adds the matching output
    // pane to this column, so the tab order must follow ViewKind order.
    QWidget **tabs[3] = {&TabDevanagari, &TabRomanized, &TabCombined};
    for (int k = 0; k < 3; ++k) {
        QWidget *tab = panel(tabNames[k][0], Page1);
        auto *l = new QVBoxLayout(tab);
        l->setContentsMargins(0, 0, 0, 0);
        Page1->addTab(tab, QLatin1String(tabNames[k][1]));
        *tabs[k] = tab;
    }
}

void TChildForm::buildButtons()
{
    // Neither button has a parent until it is moved into buttons_. Convert takes no focus, so
    // clicking it leaves the focus in the pane. Stop starts disabled.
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
    // placeButtons moves this container to btnConvertLeft, and the buttons stay at fixed offsets
    // inside it: Convert at 0, Stop at ConvertFromRight minus CancelFromRight. That keeps both at
    // fixed distances from the window's right edge.
    buttons_->setFixedSize(kv::document::ConvertFromRight, 25);
    btnConvert->move(0, 1);
    btnCancel->move(kv::document::ConvertFromRight - kv::document::CancelFromRight, 1);
    // Stop is drawn above Convert wherever the two overlap.
    btnCancel->raise();
    Panel3->installEventFilter(this);
}

void TChildForm::connectPanes()
{
    // Both the caret and the text of any pane can change what the paragraph commands show. That
    // update is only scheduled, while the undo, redo and copy states update at once. actions_ is a
    // QPointer and is checked, since the action module can go first.
    for (RichPane *p : {ItransMemo, SanskritMemo, RomanMemo, ComboMemo}) {
        connect(p, &RichPane::currentStyleChanged, this, [this, p](int style) { CurTextStyleChanged(p, style); });
        // The paragraph commands show the focused pane's caret paragraph.
        const auto follow = [this] {
            if (actions_)
                actions_->schedulePaneActions();
        };
        connect(p, &QTextEdit::cursorPositionChanged, this, follow);
        connect(p->document(), &QTextDocument::contentsChanged, this, follow);
        // Undo, Redo, Cut and Copy follow at once: a command right after
        // an undo or a new selection finds them as the pane has them.
        for (auto signal : {&QTextEdit::undoAvailable, &QTextEdit::redoAvailable, &QTextEdit::copyAvailable}) {
            connect(p, signal, this, [this] {
                if (actions_)
                    actions_->updatePaneActions();
            });
        }
    }
    // k is cast to ViewKind, so the array order must match: Devanagari 0, Transliteration 1,
    // Combined 2.
    const RichPane *const outputs[3] = {SanskritMemo, RomanMemo, ComboMemo};
    for (int k = 0; k < 3; ++k) {
        connect(outputs[k], &QTextEdit::cursorPositionChanged, this,
                [this, k] { OutputCaretMoved(static_cast<ViewKind>(k)); });
    }
}

void TChildForm::connectControls()
{
    // Dragging the divider between the ITRANS area and the outputs stores a new ratio in
    // lblwinratio and sizes the window again.
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { Splitter1Moved(); });

    connect(btnConvert, &QPushButton::clicked, this, &TChildForm::btnConvertClick);
    connect(btnCancel, &QPushButton::clicked, this, &TChildForm::btnCancelClick);
    connect(chkAutoConvert, &QCheckBox::clicked, this, &TChildForm::chkAutoConvertClick);
    // contentsChange also fires when no characters were removed or added. Those calls are skipped,
    // so only real text edits reach ItransMemoChanging.
    connect(ItransMemo->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed > 0 || added > 0)
            ItransMemoChanging();
    });
    connect(ItransMemo, &QTextEdit::cursorPositionChanged, this, &TChildForm::ItransMemoCaretMove);
    connect(ItransMemo->verticalScrollBar(), &QScrollBar::valueChanged, this, &TChildForm::ItransMemo1VScroll);
    connect(Page1, &QTabWidget::currentChanged, this, &TChildForm::Page1Change);
    // The window's eventFilter sees the events of all four panes.
    for (RichPane *p : {ItransMemo, SanskritMemo, RomanMemo, ComboMemo})
        p->installEventFilter(this);
}
