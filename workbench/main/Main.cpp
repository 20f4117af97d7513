// The main window's construction: menus, classic tool bars, ribbon,
// application menu and status bar, each command under its own name.
#include "Main.hpp"

#include "kaveltor/platform/ApplicationMenu.hpp"
#include "CommandTable.hpp"
#include "DocumentSeam.hpp"
#include "Icons.hpp"
#include "NamedLookup.hpp"
#include "HelpSeam.hpp"
#include "kaveltor/platform/Ribbon.hpp"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using kv::main::EditorCommand;
using kv::main::RecentFiles;

TKaveltorForm *KaveltorForm = nullptr;

namespace {

// The font-name and font-size boxes of the tool bar and the ribbon.
constexpr int FontBoxWidth = 150;
constexpr int FontSizeBoxWidth = 55;

// The style of the child windows: a maximized child keeps its own title bar
// with its buttons instead of putting them into the menu bar, whose room
// the menus need.
class ChildWindowStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Workspace_FillSpaceOnMaximize)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

TKaveltorForm::TKaveltorForm(const MainWindowDeps &deps, QWidget *parent) : QMainWindow(parent), deps_(deps)
{
    KaveltorForm = this;
    setObjectName(QStringLiteral("KaveltorForm"));
    setWindowTitle(QStringLiteral("Kaveltor Nova"));
    if (!deps_.openUrl)
        deps_.openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    if (!deps_.beep)
        deps_.beep = [] { QApplication::beep(); };
    if (!deps_.alert)
        deps_.alert = [](QWidget *window) { QApplication::alert(window); };

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ribbon_ = new Ribbon(central);
    ribbon_->setObjectName(QStringLiteral("ribbonbars"));
    ribbon_->setCaption(QStringLiteral("Kaveltor Nova"));
    column->addWidget(ribbon_);
    mdi_ = new QMdiArea(central);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    // Documents that do not fit (each has a minimum size) can be scrolled to.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Made after the area's viewport, so that it outlives the child windows.
    childWindowStyle_ = new ChildWindowStyle;
    childWindowStyle_->setParent(mdi_);
    column->addWidget(mdi_, 1);
    setCentralWidget(central);

    createMenus();
    createToolbars();
    createRibbon();
    createFontCommands();
    createApplicationMenu();
    createStatusBar();
    wireWindowCommands();

    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] {
        mergeChildMenus();
        updateChildControls();
    });
    qApp->installEventFilter(this);
    resize(830, 550);
}

TKaveltorForm::~TKaveltorForm()
{
    qApp->removeEventFilter(this);
    disconnect(mdi_, nullptr, this, nullptr);
    if (deps_.documents)
        deps_.documents->hostClosing();
    if (KaveltorForm == this)
        KaveltorForm = nullptr;
}

QAction *TKaveltorForm::act(const QString &objectName, const QString &caption, const QKeySequence &keys)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(objectName);
    if (!keys.isEmpty())
        action->setShortcut(keys);
    Q_ASSERT(!actions_.contains(objectName));
    actions_.insert(objectName, action);
    return action;
}

namespace {

// The editing and formatting actions that work on the focused pane of the
// active document: their commands follow whether there is one. (The
// paragraph commands, Undo, Redo, Cut and Copy follow the focused pane
// itself: showActionState.)
bool isFocusedPaneAction(const char *action)
{
    static constexpr const char *kActions[] = {
        docaction::rvActionPaste1,     docaction::rvActionFind1,         docaction::rvActionReplace1,
        docaction::rvActionSelectAll1, docaction::rvActionFontBold1,
        docaction::rvActionFontItalic1, docaction::rvActionFontUnderline1, docaction::rvActionFontGrowOnePoint1,
        docaction::rvActionFontShrinkOnePoint1, docaction::rvActionFontColor1,
    };
    return std::any_of(std::begin(kActions), std::end(kActions), [action](const char *a) { return qstrcmp(a, action) == 0; });
}

bool followsFocusedPane(const char *action)
{
    const auto named = [action](const char *a) { return qstrcmp(a, action) == 0; };
    return std::any_of(std::begin(docaction::FollowFocusedPane), std::end(docaction::FollowFocusedPane), named) ||
           std::any_of(std::begin(docaction::FollowPaneEditing), std::end(docaction::FollowPaneEditing), named);
}

} // namespace

// A command of the table with its icon, check mark, first enabled state and
// what it runs.
QAction *TKaveltorForm::createCommand(const CommandSpec &spec)
{
    QAction *action = act(QLatin1String(spec.name), QString::fromUtf8(spec.caption),
                          spec.keys.toCombined() ? QKeySequence(spec.keys) : QKeySequence());
    if (spec.icon != Icon::None) {
        // The commands of one pane carry its colour.
        const QIcon icon = commandIcon(spec.icon);
        const std::optional<Pane> pane = spec.action ? paneOfAction(QString::fromLatin1(spec.action)) : std::nullopt;
        action->setIcon(pane ? paneMarkedIcon(icon, *pane) : icon);
    }
    action->setCheckable(spec.checkable);
    // A command's keys work in both toolbar systems: the window carries the
    // command as well as its menu, which the ribbon hides.
    if (spec.keys.toCombined())
        addAction(action);
    if (spec.enabling == Enabling::Later || (spec.enabling == Enabling::NeedsDocuments && !deps_.documents) ||
        (spec.enabling == Enabling::NeedsReverseWindow && !deps_.reverseWindow) ||
        (spec.enabling == Enabling::NeedsBatchWindow && !deps_.batchWindow)) {
        later_.insert(action);
        action->setEnabled(false);
    }
    if (spec.action) {
        if (isFocusedPaneAction(spec.action))
            paneCommands_.append(action);
        actionCommands_.insert(QLatin1String(spec.action), action);
        // Off until the document module tells the state on a focused pane.
        if (followsFocusedPane(spec.action)) {
            paneStateCommands_.append(action);
            action->setEnabled(false);
        }
        connect(action, &QAction::triggered, this, [this, name = QString::fromLatin1(spec.action)] {
            if (deps_.documents)
                deps_.documents->runAction(name);
        });
    } else if (spec.handler != CommandHandler::None) {
        connect(action, &QAction::triggered, this, [this, handler = spec.handler] { runCommand(handler); });
    }
    return action;
}

void TKaveltorForm::runCommand(CommandHandler handler)
{
    using H = CommandHandler;
    switch (handler) {
    case H::None: break;
    case H::NewDocument: NewClick(); break;
    case H::OpenDocument: OpenClick(); break;
    case H::Save: dispatchEditor(EditorCommand::Save); break;
    case H::SaveAs: dispatchEditor(EditorCommand::SaveAs); break;
    case H::Print: dispatchEditor(EditorCommand::Print); break;
    case H::Preview: dispatchEditor(EditorCommand::PrintPreview); break;
    case H::CloseChild: closeActiveChild(); break;
    case H::CloseAllChildren: closeAllChildren(); break;
    case H::Exit: Exit(); break;
    case H::Tile: TileHorizontally(); break;
    case H::Cascade: mdi_->cascadeSubWindows(); break;
    case H::HomePage: openLink(homePageLink_); break;
    case H::MakerPage: openLink(makerPageLink_); break;
    case H::EmailQuery: openLink(emailQueryLink_); break;
    case H::ReverseConversion: btReverseConvClick(); break;
    case H::BatchConversion: BatchConversion1Click(); break;
    case H::FlipStandardBar: flipToolbar(0); break;
    case H::FlipEditingBar: flipToolbar(1); break;
    case H::FlipFormattingBar: flipToolbar(2); break;
    // The click has toggled the check mark already.
    case H::ItransAtBottom: ItransBottom1Click(command(cmd::ItransBottom1)->isChecked()); break;
    case H::ConversionTiled: Conversiontiled1Click(command(cmd::Conversiontiled1)->isChecked()); break;
    case H::RibbonStyle: Office2007styleClick(); break;
    case H::ShowStylesMenu: menu(menuName::StylesMenu)->popup(QCursor::pos()); break;
    case H::FileMenuOpens: File1Click(); break;
    case H::ToolsMenuOpens: ToolsClick(); break;
    case H::PreferencesMenuOpens: PreferencesClick(); break;
    case H::WindowMenuOpens: WindowClick(); break;
    case H::ToolbarsMenuOpens: Toolbars1Click(); break;
    case H::ToolbarStylesMenuOpens: ToolbarStyles1Click(); break;
    case H::ReopenDropDownOpens: rbtOpenDropDown(); break;
    case H::WindowsDropDownOpens: rbtWindowsDropDown(); break;
    }
}

// A menu of the table: in the menu bar, a submenu (its item a command under
// the submenu's name) or a drop-down of its own; its handler runs as it opens.
QMenu *TKaveltorForm::createMenu(const CommandSpec &spec)
{
    QMenu *parent = spec.place == Place::Submenu ? menu(QLatin1String(spec.in)) : nullptr;
    QMenu *m = newMenu(QLatin1String(spec.name), QString::fromUtf8(spec.caption), parent);
    if (spec.handler != CommandHandler::None)
        connect(m, &QMenu::aboutToShow, this, [this, handler = spec.handler] { runCommand(handler); });
    if (spec.place == Place::MenuBar)
        menuBar()->addMenu(m);
    if (parent) {
        parent->addMenu(m);
        m->menuAction()->setObjectName(m->objectName());
        actions_.insert(m->objectName(), m->menuAction());
    }
    return m;
}

// The table's rows of the given places, in the table's order; their menus,
// tool bars and ribbon groups exist by then.
void TKaveltorForm::buildFromTable(std::initializer_list<Place> places)
{
    for (const CommandSpec &spec : commandTable()) {
        if (std::find(places.begin(), places.end(), spec.place) == places.end())
            continue;
        if (spec.isMenu()) {
            createMenu(spec);
            continue;
        }
        QAction *action = createCommand(spec);
        QMenu *dropDown = spec.menu ? menu(QLatin1String(spec.menu)) : nullptr;
        switch (spec.place) {
        case Place::MenuItem: {
            QMenu *in = menu(QLatin1String(spec.in));
            if (spec.separatorBefore)
                in->addSeparator();
            in->addAction(action);
            break;
        }
        case Place::ToolBar:
            requireNamed(toolbar(QLatin1String(spec.in)), QLatin1String(spec.in), "tool bar")->addAction(action);
            break;
        case Place::RibbonLarge:
        case Place::RibbonSmall:
            ribbonGroup(QLatin1String(spec.page), QLatin1String(spec.in))
                ->addButton(action, dropDown, spec.place == Place::RibbonLarge);
            break;
        case Place::AppEntry:
            appMenu_->addEntry(action, dropDown);
            break;
        case Place::AppButton:
            appMenu_->addButton(action);
            break;
        default:
            break;
        }
    }
}

RibbonGroup *TKaveltorForm::ribbonGroup(const QString &page, const QString &caption) const
{
    RibbonGroup *found = nullptr;
    for (const RibbonPage *p : ribbon_->findChildren<RibbonPage *>(page)) {
        for (RibbonGroup *group : p->groups()) {
            if (group->caption() == caption)
                found = group;
        }
    }
    return requireNamed(found, page + QLatin1Char('/') + caption, "ribbon group");
}

// A Later command whose window the program has: each of its places wired to
// the handler and enabled like any other command.
QList<QAction *> TKaveltorForm::wireCommand(const char *commandId, const std::function<void()> &handler)
{
    QList<QAction *> wired;
    for (const CommandSpec &spec : commandTable()) {
        if (spec.isMenu() || !spec.command || qstrcmp(spec.command, commandId) != 0)
            continue;
        QAction *action = command(QLatin1String(spec.name));
        later_.remove(action);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
        wired.append(action);
    }
    return wired;
}

// The commands of the windows given to the main window: options, help,
// about box, character table.
void TKaveltorForm::wireWindowCommands()
{
    if (deps_.optionsDialog)
        wireCommand(commandId::Options, [this] { Options1Click(); });
    if (HelpSeam *help = deps_.help)
        wireCommand(commandId::Help, [help] { help->showHelpContents(); });
    if (deps_.about)
        wireCommand(commandId::About, deps_.about);
    if (deps_.characterTable) {
        // Off until a document's ITRANS pane has the focus.
        for (QAction *action : wireCommand(commandId::InsertCharacter, [this] { InsertDevCharacterClick(); }))
            action->setEnabled(false);
    }
}

void TKaveltorForm::InsertDevCharacterClick()
{
    if (deps_.characterTable)
        deps_.characterTable(*this, deps_.help);
}

void TKaveltorForm::setEnabledIfWired(QAction *action, bool enabled)
{
    if (action)
        action->setEnabled(enabled && !later_.contains(action));
}

QMenu *TKaveltorForm::newMenu(const QString &objectName, const QString &title, QWidget *parent)
{
    auto *m = new QMenu(title, parent ? parent : this);
    m->setObjectName(objectName);
    menus_.insert(objectName, m);
    return m;
}

QAction *TKaveltorForm::command(const QString &objectName) const
{
    return requireNamed(actions_.value(objectName), objectName, "command");
}

QMenu *TKaveltorForm::menu(const QString &objectName) const
{
    return requireNamed(menus_.value(objectName), objectName, "menu");
}

QToolBar *TKaveltorForm::toolbar(const QString &objectName) const
{
    for (QToolBar *bar : bars_) {
        if (bar->objectName() == objectName)
            return bar;
    }
    return nullptr;
}

QLabel *TKaveltorForm::statusPanel(int index) const { return panels_.value(index); }

void TKaveltorForm::createMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    // Narrower items than the desktop's, their text a point smaller like the
    // ribbon's, so that the main menus and those of a document fit the
    // window the switch to the tool bars leaves.
    QFont small = menuBar()->font();
    small.setPointSizeF(small.pointSizeF() - 1);
    menuBar()->setFont(small);
    menuBar()->setStyleSheet(QStringLiteral("QMenuBar::item { padding: 3px 4px; }"));
    buildFromTable({Place::MenuBar, Place::Submenu, Place::DropDown, Place::MenuItem});

    // The Reopen slots, and their copies in the ribbon's Open drop-down.
    QMenu *reopen = menu(menuName::Reopen1);
    QMenu *reopenDrop = menu(menuName::ReopenMenu);
    for (int i = 0; i < RecentFiles::Slots; ++i) {
        QAction *slot = act(RecentFiles::slotName(i), QString());
        connect(slot, &QAction::triggered, this, [this, i] { reopenSlotClick(i); });
        reopen->addAction(slot);
        reopenSlots_.append(slot);
    }
    // Each item of the ribbon's Open drop-down runs what the Reopen item of
    // its index runs.
    for (int i = 0; i < RecentFiles::Slots; ++i) {
        auto *a = new QAction(reopenDrop);
        connect(a, &QAction::triggered, this, [this, i] { reopenSlotClick(i); });
        reopenDrop->addAction(a);
    }

    // The colour styles, in Preferences and in the ribbon's Styles drop-down.
    QMenu *styles = menu(menuName::ToolbarStyles1);
    QMenu *stylesDrop = menu(menuName::StylesMenu);
    for (const ColourStyleInfo &info : colourStyles()) {
        for (QMenu *target : {styles, stylesDrop}) {
            auto *a = new QAction(info.caption, target);
            a->setCheckable(true);
            const ColourStyle style = info.style;
            connect(a, &QAction::triggered, this, [this, style] { applyColourStyle(style); });
            target->addAction(a);
            (target == styles ? styleItems_ : styleMenuItems_).append(a);
        }
    }
    menu(menuName::BackgroundMenu)->addActions(menu(menuName::Background1)->actions());
}

void TKaveltorForm::createToolbars()
{
    const char *const bars[3][2] = {
        {partName::mainbar, "Standard"}, {partName::editbar, "Editing"}, {partName::formatbar, "Formatting"}};
    for (const auto &[name, title] : bars) {
        auto *tb = new QToolBar(QLatin1String(title), this);
        tb->setObjectName(QLatin1String(name));
        tb->setIconSize(QSize(16, 16));
        bars_.append(tb);
    }
    buildFromTable({Place::ToolBar});

    QToolBar *format = bars_[2];
    // The boxes as wide as the ribbon's, so that the bar fits the window
    // the switch to the tool bars leaves.
    auto *fontBox = new QFontComboBox(format);
    fontBox->setObjectName(partName::cmbFont);
    fontBox->setMaximumWidth(FontBoxWidth);
    fontBox->setEnabled(false);
    format->addWidget(fontBox);
    auto *sizeBox = new QComboBox(format);
    sizeBox->setObjectName(partName::cmbFontSize);
    sizeBox->setMaximumWidth(FontSizeBoxWidth);
    sizeBox->setEditable(true);
    sizeBox->setEnabled(false);
    format->addWidget(sizeBox);

    // Standard and Editing share the first row, Formatting with its boxes
    // has the second to itself.
    addToolBar(Qt::TopToolBarArea, bars_[0]);
    addToolBar(Qt::TopToolBarArea, bars_[1]);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, format);
}

void TKaveltorForm::createRibbon()
{
    // The pages and groups; the commands of each group come from the table.
    homePage_ = ribbon_->addPage(partName::HomePage, QStringLiteral("Home "));
    for (const char *group : {"Files", "Help", "Windows", "Tools"})
        homePage_->addGroup(QLatin1String(group));

    RibbonPage *editPage = ribbon_->addPage(partName::EditPage, QStringLiteral("Editing "));
    editPage->addGroup(QStringLiteral("Clipboard"));
    RibbonGroup *paragraph = editPage->addGroup(QStringLiteral("Paragraph"), true);
    paragraph->setObjectName(partName::rtbParagraph);
    // The group's option button opens the paragraph dialog for the focused
    // pane; it follows that action's state.
    paragraph->optionButton()->setObjectName(QStringLiteral("rtbParagraphOptions"));
    paragraph->optionButton()->setEnabled(false);
    connect(paragraph->optionButton(), &QAbstractButton::clicked, this, [this] {
        if (deps_.documents)
            deps_.documents->runAction(QLatin1String(docaction::rvActionParagraph1));
    });
    editPage->addGroup(QStringLiteral("Editing"));
    RibbonGroup *font = editPage->addGroup(QStringLiteral("Font"), true);
    font->setObjectName(partName::rtbFont);
    // The group's option button opens the font dialog for the focused pane.
    font->optionButton()->setEnabled(deps_.documents != nullptr);
    connect(font->optionButton(), &QAbstractButton::clicked, this, [this] {
        if (deps_.documents)
            deps_.documents->runAction(QLatin1String(docaction::rvActionFonts1));
    });
    auto *fontBox = new QFontComboBox;
    fontBox->setObjectName(partName::rcmbFont);
    fontBox->setMaximumWidth(FontBoxWidth);
    fontBox->setEnabled(false);
    font->addWidget(fontBox);
    auto *sizeBox = new QComboBox;
    sizeBox->setObjectName(partName::rcmbFontSize);
    sizeBox->setMaximumWidth(FontSizeBoxWidth);
    sizeBox->setEditable(true);
    sizeBox->setEnabled(false);
    font->addWidget(sizeBox);

    RibbonPage *prefPage = ribbon_->addPage(partName::PreferencePage, QStringLiteral("Preferences"));
    RibbonGroup *options = prefPage->addGroup(QStringLiteral("Options"), true);
    options->optionButton()->setEnabled(bool(deps_.optionsDialog));
    connect(options->optionButton(), &QAbstractButton::clicked, this, &TKaveltorForm::Options1Click);
    auto *toolbarStyle = new QGroupBox(QStringLiteral(" Toolbar Style "));
    toolbarStyle->setObjectName(partName::rbtToolbars);
    auto *styleColumn = new QVBoxLayout(toolbarStyle);
    rbtToolbars_ = new QButtonGroup(toolbarStyle);
    const char *const choices[2] = {"Office 2007 Style Ribbon Bar", "Office 2003 Style Toolbar"};
    for (int i = 0; i < 2; ++i) {
        auto *radio = new QRadioButton(QLatin1String(choices[i]), toolbarStyle);
        rbtToolbars_->addButton(radio, i);
        styleColumn->addWidget(radio);
    }
    rbtToolbars_->button(0)->setChecked(true);
    connect(rbtToolbars_, &QButtonGroup::idClicked, this, &TKaveltorForm::rbtToolbarsClick);
    options->addWidget(toolbarStyle);
    auto *layout = new QGroupBox(QStringLiteral(" Window Layout "));
    layout->setObjectName(partName::rbtWindowLayout);
    auto *layoutColumn = new QVBoxLayout(layout);
    for (const char *caption : {"ITRANS at Bottom", "Conversion Tiled"}) {
        auto *item = new QCheckBox(QLatin1String(caption), layout);
        connect(item, &QCheckBox::clicked, this, &TKaveltorForm::rbtWindowLayoutClick);
        layoutColumn->addWidget(item);
        windowLayoutItems_.append(item);
    }
    layout->setEnabled(false);
    options->addWidget(layout);
    prefPage->addGroup(QStringLiteral("Preferences"));

    buildFromTable({Place::RibbonLarge, Place::RibbonSmall});
    ribbon_->setActivePage(homePage_);
}

void TKaveltorForm::createApplicationMenu()
{
    appMenu_ = new ApplicationMenu(this);
    ribbon_->setApplicationMenu(appMenu_);
    connect(ribbon_, &Ribbon::applicationButtonClicked, this, &TKaveltorForm::AdvShapeButton2Click);
    buildFromTable({Place::AppEntry, Place::AppButton});
    for (int i = 0; i < ApplicationMenu::RecentCount; ++i) {
        connect(appMenu_->recentEntry(i), &QAction::triggered, this, [this, i] {
            if (i < RecentFiles::Slots && recent_.slot(i).handler == RecentFiles::Handler::OpenEntry)
                N11ClickCaption(appMenu_->recentEntry(i)->data().toString());
        });
    }
}

void TKaveltorForm::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    const char *const texts[3] = {"File: ", "ITRANS Line No.", "Converted Text Line No. "};
    const int widths[3] = {150, 170, 200};
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(QLatin1String(texts[i]), bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFixedWidth(widths[i]);
        bar->addWidget(panel);
        panels_.append(panel);
    }
}
