/*
 * Shows a tool window of character charts on two tabs, Devanagari and transliteration, that puts
 * the ITRANS code under a click into the active document's ITRANS pane. The constructor builds the
 * tabs, the bottom panel and the status bar, then places the window beside the main window.
 * applyPlacement sizes every part from one Placement and shows the ligature parts only when that
 * placement is wide. Chart clicks and the three Other Char. buttons both go through
 * insertAndClose, which sets TableFocusFlag and closes the window unless Keep open is checked. An
 * application-wide event filter turns Shift into the half-form charts, F1 into help for the
 * focused control, and presses and moves on the three buttons into insertions and status text.
 */
#include "Table.hpp"

#include "HostRoles.hpp"
#include "HelpSeam.hpp"
#include "TableChart.hpp"
#include "TableSeam.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>

using namespace kv::table;

namespace {

// The window's client area: the tabs, the bottom panel and the status bar.
constexpr int ClientHeight = 574;
constexpr int BottomPanelHeight = 83;
constexpr int StatusBarHeight = 19;
// Whatever the other two parts leave: 574 - 83 - 19 = 472 pixels, so the bottom panel starts at y
// 472 and the status bar at y 555.
constexpr int TabsHeight = ClientHeight - BottomPanelHeight - StatusBarHeight;

// Where the ligature chart and its note begin on a tab.
constexpr int LigatureLeft = 320;

// The charts of one tab: sizes and places on the tab. The transliteration
// pictures are a little larger.
struct TabLayout {
    QSize basic, half, special, hindi, ligatures;
    QPoint basicAt, specialAt, hindiAt, ligaturesAt;
    int ligatureColumn;
};
// basic and half share basicAt because Shift swaps one for the other in place; the Devanagari
// ligature chart starts 34 pixels right of LigatureLeft, the transliteration one at LigatureLeft
// itself.
constexpr TabLayout DevanagariLayout{{241, 271}, {241, 271}, {300, 33}, {300, 33}, {241, 211},
                                     {34, 40}, {5, 336}, {5, 394}, {LigatureLeft + 34, 40}, CellSize};
constexpr TabLayout TranslitLayout{{250, 280}, {246, 281}, {307, 31}, {305, 31}, {349, 211},
                                   {30, 40}, {2, 344}, {3, 398}, {LigatureLeft, 40}, TranslitLigatureColumn};

// Sizes the label to its text before moving it, so a caller can read its geometry at once; the
// help link is placed right of the label before it that way.
QLabel *label(const QString &text, QWidget *parent, QPoint at, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    l->adjustSize();
    l->move(at);
    return l;
}

} // namespace

// Parented to the main window as a tool window that stays on top of it, with a title, system menu,
// minimize and close buttons but no maximize button.
TTableForm::TTableForm(const TableDeps &deps)
    : QWidget(deps.frame->mdiArea()->window(), Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      deps_(deps)
{
    setObjectName(QStringLiteral("TableForm"));
    // Closing destroys the window, which empties TableForm when it names this one and drops the
    // signal connections made below.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Insert Devanagari Character"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Each tab appends its own ligature parts to ligatureParts_, so the parts of both tabs are
    // shown or hidden together.
    TabDevanagari = buildTab(Script::Devanagari);
    TabTransliteration = buildTab(Script::Transliteration);
    PageControl1->addTab(TabDevanagari, QStringLiteral("Devanagari"));
    PageControl1->addTab(TabTransliteration, QStringLiteral("Transliteration"));
    PageControl1->setCurrentIndex(0);

    // Must come before the popup loop below, which reaches chkTop and btnClose, and before
    // FormCreate, whose placement sizes this panel and shows one of the ligature buttons.
    bottomPanel_ = buildBottomPanel();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel = new QLabel(StatusBar1);
    StatusBar1->addWidget(StatusPanel, 1);
    setStatus(codeStatus({}));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    HelpPop = PopupMenu1->addAction(QStringLiteral("What's This?"));
    HelpPop->setObjectName(QStringLiteral("HelpPop"));
    connect(HelpPop, &QAction::triggered, this, &TTableForm::HelpPopClick);
    // popupControl_ records which of the two controls opened the menu, so What's This? shows that
    // control's help topic.
    for (QWidget *control : {static_cast<QWidget *>(chkTop), static_cast<QWidget *>(btnClose)}) {
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this, [this, control](QPoint pos) {
            popupControl_ = control;
            PopupMenu1->popup(control->mapToGlobal(pos));
        });
    }

    // Key preview: Shift and F1 reach the window whichever control has the
    // focus; so do the presses and moves of the three buttons.
    qApp->installEventFilter(this);
    // The end of a run after an insertion brings the table created last
    // back to the front; the last document closing closes it.
    connect(&TableSignals::instance(), &TableSignals::focusWanted, this, [this] {
        // Only the table created last answers; an older table window still open stays as it is.
        if (TableForm == this && isVisible())
            activateWindow();
    });
    connect(&TableSignals::instance(), &TableSignals::lastDocumentClosed, this, [this] {
        if (TableForm == this && isVisible())
            close();
    });
    // Last, once every part that applyPlacement resizes or shows exists.
    FormCreate();
}

// Takes back the application-wide filter installed in the constructor.
TTableForm::~TTableForm() { qApp->removeEventFilter(this); }

// Each call makes a new window and makes it the one TableForm names; a table already open is not
// reused or closed.
TTableForm *TTableForm::InsertDevCharacterClick(const TableDeps &deps)
{
    auto *table = new TTableForm(deps);
    TableForm = table;
    table->show();
    table->raise();
    table->activateWindow();
    table->repaint();
    return table;
}

QWidget *TTableForm::buildTab(Script script)
{
    const bool dev = script == Script::Devanagari;
    const TabLayout &at = dev ? DevanagariLayout : TranslitLayout;
    // Has no parent until addTab hands it to PageControl1.
    auto *tab = new QWidget;
    tab->setObjectName(dev ? QStringLiteral("TabDevanagari") : QStringLiteral("TabTransliteration"));
    const QString suffix = dev ? QStringLiteral("Dev") : QStringLiteral("Trans");
    auto chart = [&](Chart kind, const char *name, QSize size, QPoint where, int columnWidth) {
        auto *c = new TChartImage(kind, script, size, columnWidth, tab);
        // The suffix keeps names apart between the tabs: imgBasic on the Devanagari tab becomes
        // imgBasicDev.
        c->setObjectName(QLatin1String(name) + suffix);
        c->move(where);
        connect(c, &TChartImage::mouseDown, this, &TTableForm::chartMouseDown);
        connect(c, &TChartImage::mouseMoved, this, &TTableForm::chartMouseMove);
        return c;
    };

    label(QStringLiteral("Vowels / Consonants:"), tab, {8, 4}, true);
    label(QStringLiteral("(Press Shift to see half forms / matras)"), tab, {8, 21});
    TChartImage *basic = chart(Chart::Basic, "imgBasic", at.basic, at.basicAt, CellSize);
    // The half-form chart lies exactly over the basic one and starts hidden; showHalfForms swaps
    // the two while Shift is held.
    TChartImage *half = chart(Chart::Half, "imgHalf", at.half, at.basicAt, CellSize);
    half->hide();
    // Each heading sits 18 pixels above its chart: on the Devanagari tab the special chart is at y
    // 336, so its heading is at y 318.
    label(QStringLiteral("Special Characters:"), tab, {8, at.specialAt.y() - 18}, true);
    TChartImage *special = chart(Chart::Special, "imgSpecial", at.special, at.specialAt, CellSize);
    label(QStringLiteral("Hindi / Marathi Characters:"), tab, {8, at.hindiAt.y() - 18}, true);
    TChartImage *hindi = chart(Chart::Hindi, "imgHindi", at.hindi, at.hindiAt, CellSize);

    // The ligature chart, right of the others, with its note.
    ligatureParts_.append(label(QStringLiteral("Basic Ligatures:"), tab, {LigatureLeft + 4, 4}, true));
    TChartImage *ligatures = chart(Chart::Ligatures, "imgLigatures", at.ligatures, at.ligaturesAt, at.ligatureColumn);
    ligatureParts_.append(ligatures);
    // 14 pixels below the ligature chart; both layouts give 40 + 211 + 14 = 265.
    const int noteTop = at.ligaturesAt.y() + at.ligatures.height() + 14;
    ligatureParts_.append(label(QStringLiteral("Note:"), tab, {LigatureLeft + 4, noteTop}, true));
    ligatureParts_.append(label(QStringLiteral("To see all available ligatures, see "), tab, {LigatureLeft + 4, noteTop + 18}));
    QLabel *the = label(QStringLiteral("the "), tab, {LigatureLeft + 4, noteTop + 36});
    ligatureParts_.append(the);
    // Placed one pixel right of "the " so the two labels read as one line; the link's target is
    // not read, since Label9Click shows the ligature-list topic for any link.
    QLabel *link = label(QStringLiteral("<a href=\"help\">help file.</a>"), tab, {the->geometry().right() + 1, noteTop + 36});
    link->setObjectName(dev ? QStringLiteral("Label9") : QStringLiteral("Label9Trans"));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(link, &QLabel::linkActivated, this, &TTableForm::Label9Click);
    ligatureParts_.append(link);

    if (dev) {
        imgBasicDev = basic;
        imgHalfDev = half;
        imgSpecialDev = special;
        imgHindiDev = hindi;
        imgLigaturesDev = ligatures;
    } else {
        imgBasicTrans = basic;
        imgHalfTrans = half;
        imgSpecialTrans = special;
        imgHindiTrans = hindi;
        imgLigaturesTrans = ligatures;
    }
    return tab;
}

QWidget *TTableForm::buildBottomPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlBottom"));
    label(QStringLiteral("Other Char.:"), panel, {6, 12});
    // Three buttons from OtherCharacters side by side: 76 + 76 = 152, 154 + 82 = 236 and 238 + 78
    // = 316, leaving 2 pixels between them.
    QPushButton *buttons[3];
    const int lefts[3] = {76, 154, 238};
    const int widths[3] = {76, 82, 78};
    for (int i = 0; i < 3; ++i) {
        const OtherCharacter &other = OtherCharacters[i];
        auto *b = new QPushButton(QLatin1String(other.caption), panel);
        b->setObjectName(QLatin1String(other.objectName));
        b->setFlat(true);
        // A press does not take the focus, so the control that F1 help is chosen by stays where it
        // was.
        b->setFocusPolicy(Qt::NoFocus);
        // No clicked connection is made: presses and moves reach otherCharMouseDown and
        // otherCharMouseMove through eventFilter, and mouse tracking lets a move without a held
        // button arrive as a MouseMove, which sets the status text.
        b->setMouseTracking(true);
        b->setGeometry(lefts[i], 6, widths[i], 26);
        buttons[i] = b;
    }
    btnSpace = buttons[0];
    btnNewLine = buttons[1];
    btnNewPara = buttons[2];

    chkTop = new QCheckBox(QStringLiteral("Keep open"), panel);
    chkTop->setObjectName(QStringLiteral("chkTop"));
    chkTop->setToolTip(QStringLiteral("Check to keep window open"));
    chkTop->setChecked(false);
    chkTop->setGeometry(6, 44, 84, 28);

    btnHelp = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("&Help"), panel);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setGeometry(92, 44, 70, 28);
    // Without a help viewer the Help button stays disabled; the other help routes check deps_.help
    // themselves and do nothing.
    btnHelp->setEnabled(deps_.help != nullptr);
    connect(btnHelp, &QPushButton::clicked, this, &TTableForm::btnHelpClick);

    btnClose = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Close"), panel);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setToolTip(QStringLiteral("Close Window"));
    btnClose->setGeometry(166, 44, 70, 28);
    connect(btnClose, &QPushButton::clicked, this, &TTableForm::BitBtn1Click);

    btnLigatures1 = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QStringLiteral("&Ligatures"), panel);
    btnLigatures1->setObjectName(QStringLiteral("btnLigatures1"));
    btnLigatures2 = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QStringLiteral("&Ligatures"), panel);
    btnLigatures2->setObjectName(QStringLiteral("btnLigatures2"));
    btnLigatures2->setToolTip(QStringLiteral("Click to hide ligatures"));
    // Both share one place and one slot; applyPlacement shows exactly one of them, the right arrow
    // while narrow, the left while wide.
    for (QPushButton *b : {btnLigatures1, btnLigatures2}) {
        b->setGeometry(240, 44, 76, 28);
        connect(b, &QPushButton::clicked, this, &TTableForm::btnLigatures1Click);
    }
    return panel;
}

// Placement on creation: narrow, at the main window's right edge.
void TTableForm::FormCreate()
{
    // placeBesideMain works from the main window's left, top and outer width.
    const QWidget *main = mainWindow();
    applyPlacement(placeBesideMain(main->x(), main->y(), main->frameGeometry().width()));
}

QWidget *TTableForm::mainWindow() const { return deps_.frame->mdiArea()->window(); }

Placement TTableForm::placement() const { return {x(), y(), width()}; }

void TTableForm::applyPlacement(const Placement &p)
{
    const bool wide = kv::table::ligaturesShown(p);
    // The height is fixed at 574 whatever the width; the tab control is inset 2 pixels, so a width
    // w gives it w - 4 by 470.
    setFixedSize(p.width, ClientHeight);
    move(p.left, p.top);
    PageControl1->setGeometry(2, 2, p.width - 4, TabsHeight - 2);
    bottomPanel_->setGeometry(0, TabsHeight, p.width, BottomPanelHeight);
    StatusBar1->setGeometry(0, TabsHeight + BottomPanelHeight, p.width, StatusBarHeight);
    // Holds the ligature headings, charts, notes and links of both tabs.
    for (QWidget *part : ligatureParts_)
        part->setVisible(wide);
    btnLigatures1->setVisible(!wide);
    btnLigatures2->setVisible(wide);
}

void TTableForm::btnLigatures1Click()
{
    const QWidget *main = mainWindow();
    // toggleLigatures gets the current placement and the main window's right edge (its left plus
    // its outer width) and returns the new placement, from which applyPlacement sizes everything.
    applyPlacement(toggleLigatures(placement(), main->x() + main->frameGeometry().width()));
}

// ---------------------------------------------------------------- insertion

void TTableForm::insertIntoActiveDocument(std::string_view code)
{
    // With no active child nothing is inserted; a child whose widget is no ItransTarget is skipped
    // too, and the result of the insertion is not looked at.
    QMdiSubWindow *child = deps_.frame->activeChild();
    // Only a document window has an ITRANS pane to insert into.
    if (auto *doc = child ? dynamic_cast<ItransTarget *>(child->widget()) : nullptr)
        doc->insertIntoItransPane(code);
}

void TTableForm::insertAndClose(Qt::MouseButton button, std::string_view code)
{
    // Only the left button inserts and sets TableFocusFlag, so the end of the next conversion run
    // focuses this table; the flag is set whether or not a document took the code. Any button
    // closes the window unless Keep open is checked.
    if (button == Qt::LeftButton) {
        insertIntoActiveDocument(code);
        TableFocusFlag = true;
    }
    if (!chkTop->isChecked())
        close();
}

void TTableForm::chartMouseDown(TChartImage *chart, Qt::MouseButton button, QPoint pos)
{
    insertAndClose(button, chart->codeAt(pos));
}

// The status text follows the code under the mouse as it moves over a chart.
void TTableForm::chartMouseMove(TChartImage *chart, QPoint pos) { setStatus(codeStatus(chart->codeAt(pos))); }

void TTableForm::otherCharMouseDown(int index, Qt::MouseButton button)
{
    insertAndClose(button, OtherCharacters[index].text);
}

// A button's status text is fixed in OtherCharacters rather than taken from a chart.
void TTableForm::otherCharMouseMove(int index) { setStatus(QLatin1String(OtherCharacters[index].status)); }

void TTableForm::setStatus(const QString &text) { StatusPanel->setText(text); }

QString TTableForm::statusText() const { return StatusPanel->text(); }

// ---------------------------------------------------------------- keys

void TTableForm::showHalfForms(bool shown)
{
    // Only the active tab's charts change while Shift is held; without
    // Shift every tab shows its basic chart.
    const bool dev = PageControl1->currentWidget() == TabDevanagari;
    // Example: Shift on the Devanagari tab hides imgBasicDev and shows imgHalfDev while the
    // transliteration charts stay basic; on release both tabs go back to basic, even if the tab
    // changed while Shift was held.
    if (shown) {
        (dev ? imgBasicDev : imgBasicTrans)->hide();
        (dev ? imgHalfDev : imgHalfTrans)->show();
        return;
    }
    for (TChartImage *basic : {imgBasicDev, imgBasicTrans})
        basic->show();
    for (TChartImage *half : {imgHalfDev, imgHalfTrans})
        half->hide();
}

void TTableForm::FormKeyDown(int key)
{
    if (key == Qt::Key_Shift)
        showHalfForms(true);
}

void TTableForm::FormKeyUp(int key)
{
    if (key == Qt::Key_Shift)
        showHalfForms(false);
}

// Installed on the application, so it sees the events of every object; each branch first checks
// that the event belongs to this window or to one of its three buttons.
bool TTableForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // F1 is the table's own, before any window's shortcut for it.
    if (type == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->window() == this) {
            event->accept();
            return true;
        }
    }
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Key events in other windows pass on untouched.
        if (!w || w->window() != this)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (type == QEvent::KeyPress) {
            FormKeyDown(key);
            // FormKeyDown has already run for Shift; F1 is consumed even without a help viewer,
            // and its topic follows the focused control as helpContextOf picks it.
            if (key == Qt::Key_F1) {
                if (deps_.help)
                    deps_.help->showHelpContext(helpContextOf(focusWidget()));
                return true;
            }
        } else {
            FormKeyUp(key);
        }
        // Every other key, including Shift, still goes on to its control.
        return false;
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove) {
        // Only events sent to the three buttons themselves count, with indexes matching
        // OtherCharacters; the event is still passed on afterwards.
        const QObject *const others[3] = {btnSpace, btnNewLine, btnNewPara};
        for (int i = 0; i < 3; ++i) {
            if (watched != others[i])
                continue;
            if (type == QEvent::MouseMove)
                otherCharMouseMove(i);
            else
                otherCharMouseDown(i, static_cast<QMouseEvent *>(event)->button());
        }
    }
    return false;
}

// ---------------------------------------------------------------- help and closing

int TTableForm::helpContextOf(const QWidget *control) const
{
    // Only chkTop and btnClose have topics of their own; any other control, or none, gets the
    // character table's topic.
    if (control && control == chkTop)
        return helpcontext::LdCodeOrKeepOpen;
    if (control && control == btnClose)
        return helpcontext::HalantaYaOrClose;
    return helpcontext::CharacterTable;
}

void TTableForm::btnHelpClick()
{
    if (deps_.help)
        deps_.help->showHelpContext(helpcontext::CharacterTable);
}

void TTableForm::Label9Click()
{
    // Shown for the link on either tab.
    if (deps_.help)
        deps_.help->showHelpContext(helpcontext::LigatureList);
}

void TTableForm::HelpPopClick()
{
    // popupControl_ was set when the menu opened, so it is chkTop or btnClose.
    if (deps_.help)
        deps_.help->showHelpContext(helpContextOf(popupControl_));
}

// Because of WA_DeleteOnClose, closing also destroys the window.
void TTableForm::BitBtn1Click() { close(); }
