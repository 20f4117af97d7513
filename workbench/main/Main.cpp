// The main window's construction: menus, classic tool bars, ribbon,
// application menu and status bar, each command under its own name.
#include "Main.hpp"

#include "kaveltor/platform/ApplicationMenu.hpp"
#include "DocumentSeam.hpp"
#include "HelpSeam.hpp"
#include "kaveltor/platform/Ribbon.hpp"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TKaveltorForm *KaveltorForm = nullptr;

namespace {

// Icons: the style's standard pictures where one fits, else a small label.
QIcon letterIcon(const QString &text)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(QRgb(0x6593CF)));
    p.setBrush(QColor(QRgb(0xF4F8FF)));
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    QFont f = p.font();
    f.setPixelSize(text.size() > 2 ? 8 : 11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(QRgb(0x15428B)));
    p.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

struct IconRule {
    const char *command;
    int standard; // QStyle::StandardPixmap, or -1
    const char *letters;
};

const IconRule IconRules[] = {
    {"New", QStyle::SP_FileIcon, nullptr},
    {"Open", QStyle::SP_DialogOpenButton, nullptr},
    {"Save", QStyle::SP_DialogSaveButton, nullptr},
    {"Close", QStyle::SP_DialogCloseButton, nullptr},
    {"Help", QStyle::SP_DialogHelpButton, nullptr},
    {"Print", -1, "Prn"},
    {"Preview", -1, "Prv"},
    {"PageSetup", -1, "Pg"},
    {"Convert", QStyle::SP_MediaPlay, nullptr},
    {"InsertChar", -1, "\u0915"},
    {"Batch", QStyle::SP_DirIcon, nullptr},
    {"Reverse", QStyle::SP_BrowserReload, nullptr},
    {"Cut", -1, "Cut"},
    {"Copy", -1, "Cpy"},
    {"Paste", -1, "Pst"},
    {"Find", -1, "Fnd"},
    {"Replace", -1, "Rpl"},
    {"Undo", QStyle::SP_ArrowBack, nullptr},
    {"Redo", QStyle::SP_ArrowForward, nullptr},
    {"SelectAll", -1, "All"},
    {"Bold", -1, "B"},
    {"Italic", -1, "I"},
    {"Underline", -1, "U"},
    {"AlignLeft", -1, "\u2261L"},
    {"AlignCenter", -1, "\u2261C"},
    {"AlignRight", -1, "\u2261R"},
    {"AlignJustify", -1, "\u2261J"},
    {"IndentInc", -1, "\u2192"},
    {"IndentDec", -1, "\u2190"},
    {"Spacing100", -1, "1"},
    {"Spacing150", -1, "1\u00BD"},
    {"Spacing200", -1, "2"},
    {"FontGrow", -1, "A+"},
    {"FontShrink", -1, "A-"},
    {"FontColor", -1, "A"},
    {"ShowSpecial", -1, "\u00B6"},
    {"Cascade", -1, "Cas"},
    {"Tile", -1, "Til"},
    {"Windows", QStyle::SP_TitleBarNormalButton, nullptr},
    {"HomePage", QStyle::SP_DirHomeIcon, nullptr},
    {"MakerPage", QStyle::SP_DriveNetIcon, nullptr},
    {"Email", -1, "@"},
    {"About", QStyle::SP_MessageBoxInformation, nullptr},
    {"Colors", -1, "Col"},
    {"Fonts", -1, "Fnt"},
    {"Styles", -1, "Sty"},
};

QIcon iconFor(const QString &command)
{
    for (const IconRule &rule : IconRules) {
        if (command == QLatin1String(rule.command)) {
            if (rule.standard >= 0)
                return qApp->style()->standardIcon(QStyle::StandardPixmap(rule.standard));
            return letterIcon(QString::fromUtf8(rule.letters));
        }
    }
    return {};
}

// The Help commands' handler: the contents of the help pages.
std::function<void()> helpContents(HelpSeam *help)
{
    if (!help)
        return {};
    return [help] { help->showHelpContents(); };
}

} // namespace

TKaveltorForm::TKaveltorForm(const MainWindowDeps &deps, QWidget *parent) : QMainWindow(parent), deps_(deps)
{
    KaveltorForm = this;
    setObjectName(QStringLiteral("KaveltorForm"));
    setWindowTitle(QStringLiteral("Kaveltor Nova"));
    if (!deps_.openUrl)
        deps_.openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };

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
    column->addWidget(mdi_, 1);
    setCentralWidget(central);

    createMenus();
    createToolbars();
    createRibbon();
    createFontCommands();
    createApplicationMenu();
    createStatusBar();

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

// A command whose window or action comes with a later part of the program:
// it is shown with its caption, disabled, and connected to nothing.
QAction *TKaveltorForm::later(QAction *action)
{
    later_.insert(action);
    action->setEnabled(false);
    return action;
}

QAction *TKaveltorForm::runsOrLater(QAction *action, const std::function<void()> &handler)
{
    if (!handler)
        return later(action);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// A command that needs the document module: disabled while there is none.
QAction *TKaveltorForm::viaDocuments(QAction *action)
{
    return deps_.documents ? action : later(action);
}

// A command that runs a document action by name.
QAction *TKaveltorForm::runsDocumentAction(QAction *action, const QString &actionName)
{
    connect(viaDocuments(action), &QAction::triggered, this, [this, actionName] {
        if (deps_.documents)
            deps_.documents->runAction(actionName);
    });
    return action;
}

// An editing or formatting command of the tool bars and the ribbon: the ones
// the action module carries out run on the focused pane of the active
// document; the others come later.
QAction *TKaveltorForm::editCommand(QAction *action, const char *base)
{
    static const std::pair<const char *, const char *> kActions[] = {
        {"Cut", "rvActionCut1"},         {"Copy", "rvActionCopy1"},
        {"Paste", "rvActionPaste1"},     {"Find", "rvActionFind1"},
        {"Replace", "rvActionReplace1"}, {"Undo", "rvActionUndo1"},
        {"Redo", "rvActionRedo1"},       {"SelectAll", "rvActionSelectAll1"},
        {"Bold", "rvActionFontBold1"},   {"Italic", "rvActionFontItalic1"},
        {"Underline", "rvActionFontUnderline1"}, {"IndentInc", "rvActionIndentInc1"},
        {"IndentDec", "rvActionIndentDec1"},
        {"FontGrow", "rvActionFontGrowOnePoint1"}, {"FontShrink", "rvActionFontShrinkOnePoint1"},
        {"FontColor", "rvActionFontColor1"},
    };
    for (const auto &[name, actionName] : kActions) {
        if (qstrcmp(name, base) == 0)
            return runsDocumentAction(action, QLatin1String(actionName));
    }
    return later(action);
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

QAction *TKaveltorForm::command(const QString &objectName) const { return actions_.value(objectName); }

QMenu *TKaveltorForm::menu(const QString &objectName) const { return menus_.value(objectName); }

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
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto docAction = [this](const QString &name, const QString &caption, const QString &action) {
        return runsDocumentAction(act(name, caption), action);
    };

    QMenu *file = newMenu(QStringLiteral("File2"), QStringLiteral("&File"));
    bar->addMenu(file);
    connect(file, &QMenu::aboutToShow, this, &TKaveltorForm::File1Click);
    QAction *newItem = viaDocuments(act(QStringLiteral("New2"), QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N)));
    connect(newItem, &QAction::triggered, this, &TKaveltorForm::NewClick);
    file->addAction(newItem);
    QAction *openItem =
        viaDocuments(act(QStringLiteral("OpenItrans1"), QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O)));
    connect(openItem, &QAction::triggered, this, &TKaveltorForm::OpenClick);
    file->addAction(openItem);
    QMenu *reopen = newMenu(QStringLiteral("Reopen1"), QStringLiteral("&Reopen"), file);
    reopen->menuAction()->setObjectName(QStringLiteral("Reopen1"));
    actions_.insert(QStringLiteral("Reopen1"), reopen->menuAction());
    file->addMenu(reopen);
    for (int i = 0; i < RecentFiles::Slots; ++i) {
        QAction *slot = act(RecentFiles::slotName(i), QString());
        connect(slot, &QAction::triggered, this, [this, i] {
            if (recent_.slot(i).handler == RecentFiles::Handler::OpenEntry)
                N11Click(i);
            else if (recent_.slot(i).handler == RecentFiles::Handler::ClearList)
                ClearList1Click();
        });
        reopen->addAction(slot);
        reopenSlots_.append(slot);
    }
    file->addAction(docAction(QStringLiteral("PageSetup1"), QStringLiteral("Pa&ge Setup"),
                              QStringLiteral("rvActionPageSetup1")));
    QAction *close = act(QStringLiteral("Close1"), QStringLiteral("&Close"));
    connect(close, &QAction::triggered, this, &TKaveltorForm::closeActiveChild);
    file->addAction(close);
    QAction *closeAll = act(QStringLiteral("CloseAll1"), QStringLiteral("Close &All"));
    connect(closeAll, &QAction::triggered, this, &TKaveltorForm::closeAllChildren);
    file->addAction(closeAll);
    file->addSeparator();
    QAction *exit = act(QStringLiteral("Exit1"), QStringLiteral("E&xit"));
    connect(exit, &QAction::triggered, this, &TKaveltorForm::Exit);
    file->addAction(exit);

    QMenu *tools = newMenu(QStringLiteral("Tools"), QStringLiteral("Too&ls"));
    bar->addMenu(tools);
    connect(tools, &QMenu::aboutToShow, this, &TKaveltorForm::ToolsClick);
    tools->addAction(later(act(QStringLiteral("InsertDevCharacter"), QStringLiteral("&Insert Devanagari Character"))));
    tools->addAction(later(act(QStringLiteral("BatchConversion1"), QStringLiteral("&Batch Conversion"))));
    tools->addAction(later(act(QStringLiteral("ReverseConversion1"), QStringLiteral("&Reverse Conversion"))));

    QMenu *prefs = newMenu(QStringLiteral("Preferences"), QStringLiteral("&Preferences"));
    bar->addMenu(prefs);
    connect(prefs, &QMenu::aboutToShow, this, &TKaveltorForm::PreferencesClick);
    QMenu *background = newMenu(QStringLiteral("Background1"), QStringLiteral("&Background Color"), prefs);
    actions_.insert(QStringLiteral("Background1"), background->menuAction());
    for (const auto &[name, caption] : {std::pair{"BgItrans1", "&ITRANS"}, {"BgDevanagari1", "&Devanagari"},
                                        {"BgTransliteration1", "&Transliteration"}, {"BgCombined1", "&Combined"}})
        background->addAction(later(act(QLatin1String(name), QString::fromUtf8(caption))));
    prefs->addMenu(background);
    QMenu *fonts = newMenu(QStringLiteral("FontStyle1"), QStringLiteral("&Font Size / Style / Color"), prefs);
    actions_.insert(QStringLiteral("FontStyle1"), fonts->menuAction());
    for (const auto &[name, caption] : {std::pair{"FontsItrans", "&ITRANS Text"}, {"FontsDev", "&Devanagari Text"},
                                        {"FontsRoman", "&Transliteration Text"}, {"FontsEnglish", "&English Text"}})
        fonts->addAction(later(act(QLatin1String(name), QString::fromUtf8(caption))));
    prefs->addMenu(fonts);
    QMenu *bars = newMenu(QStringLiteral("Toolbars1"), QStringLiteral("Toolbars"), prefs);
    connect(bars, &QMenu::aboutToShow, this, &TKaveltorForm::Toolbars1Click);
    const char *barItems[3][2] = {{"Standard1", "Standard"}, {"Editing1", "Editing"}, {"Formatting1", "Formatting"}};
    for (int i = 0; i < 3; ++i) {
        QAction *a = act(QLatin1String(barItems[i][0]), QLatin1String(barItems[i][1]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] {
            barWanted_[i] = !bars_[i]->isVisible();
            bars_[i]->setVisible(barWanted_[i]);
        });
        bars->addAction(a);
    }
    prefs->addMenu(bars);
    QMenu *styles = newMenu(QStringLiteral("ToolbarStyles1"), QStringLiteral("Toolbar Styles"), prefs);
    connect(styles, &QMenu::aboutToShow, this, &TKaveltorForm::ToolbarStyles1Click);
    QMenu *stylesDrop = newMenu(QStringLiteral("StylesMenu"), QString());
    connect(stylesDrop, &QMenu::aboutToShow, this, &TKaveltorForm::ToolbarStyles1Click);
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
    prefs->addMenu(styles);
    QAction *itransBottom = act(QStringLiteral("ItransBottom1"), QStringLiteral("&ITRANS at Bottom"));
    itransBottom->setCheckable(true);
    connect(itransBottom, &QAction::triggered, this, &TKaveltorForm::ItransBottom1Click);
    prefs->addAction(itransBottom);
    QAction *tiled = act(QStringLiteral("Conversiontiled1"), QStringLiteral("&Conversion Tiled"));
    tiled->setCheckable(true);
    connect(tiled, &QAction::triggered, this, &TKaveltorForm::Conversiontiled1Click);
    prefs->addAction(tiled);
    QAction *office = act(QStringLiteral("Office2007style"), QStringLiteral("Office 2007 &Style Ribbonbar"));
    office->setCheckable(true);
    connect(office, &QAction::triggered, this, &TKaveltorForm::Office2007styleClick);
    prefs->addAction(office);
    prefs->addAction(later(act(QStringLiteral("Options1"), QStringLiteral("&Options"))));

    QMenu *window = newMenu(QStringLiteral("Window"), QStringLiteral("&Window"));
    bar->addMenu(window);
    connect(window, &QMenu::aboutToShow, this, &TKaveltorForm::WindowClick);
    QAction *tile = act(QStringLiteral("Tile1"), QStringLiteral("&Tile"));
    connect(tile, &QAction::triggered, this, &TKaveltorForm::TileHorizontally);
    window->addAction(tile);
    QAction *cascade = act(QStringLiteral("Cascade1"), QStringLiteral("&Cascade"));
    connect(cascade, &QAction::triggered, mdi_, &QMdiArea::cascadeSubWindows);
    window->addAction(cascade);

    QMenu *help = newMenu(QStringLiteral("Help"), QStringLiteral("&Help"));
    bar->addMenu(help);
    help->addAction(runsOrLater(act(QStringLiteral("HelpContents1"), QStringLiteral("Kaveltor &Help"), QKeySequence(Qt::Key_F1)),
                                helpContents(deps_.help)));
    QAction *maker = act(QStringLiteral("MakerHomePage1"), QStringLiteral("&Velmora Haven Home Page"));
    connect(maker, &QAction::triggered, this, [this] { openLink(makerPageLink_); });
    help->addAction(maker);
    QAction *home = act(QStringLiteral("HomePage1"), QStringLiteral("&Kaveltor Home Page"));
    connect(home, &QAction::triggered, this, [this] { openLink(homePageLink_); });
    help->addAction(home);
    QAction *email = act(QStringLiteral("EmailQuery1"), QStringLiteral("Send &Email Query"));
    connect(email, &QAction::triggered, this, [this] { openLink(emailQueryLink_); });
    help->addAction(email);
    help->addAction(runsOrLater(act(QStringLiteral("About1"), QStringLiteral("&About")), deps_.about));

    // The drop-down menus of the ribbon.
    newMenu(QStringLiteral("ReopenMenu"), QString());
    connect(menus_.value(QStringLiteral("ReopenMenu")), &QMenu::aboutToShow, this, &TKaveltorForm::rbtOpenDropDown);
    for (int i = 0; i < RecentFiles::Slots; ++i) {
        auto *a = new QAction(menus_.value(QStringLiteral("ReopenMenu")));
        connect(a, &QAction::triggered, this, [this, i] {
            if (recent_.slot(i).handler == RecentFiles::Handler::OpenEntry)
                N11Click(i);
        });
        menus_.value(QStringLiteral("ReopenMenu"))->addAction(a);
    }
    const struct {
        const char *menu, *prefix, *action;
    } perEditor[] = {{"SaveMenu", "Save", "Save"}, {"PrintMenu", "Print", "Print"}, {"PreviewMenu", "Preview", "PrintPreview"}};
    const char *const kinds[4][2] = {{"ITRANS", "Itrans"}, {"Devanagari", "Devanagari"},
                                     {"Transliteration", "Roman"}, {"Combined Conversion", "Combo"}};
    for (const auto &m : perEditor) {
        QMenu *drop = newMenu(QLatin1String(m.menu), QString());
        for (const auto &kind : kinds) {
            QString action = QStringLiteral("rvAction") + QLatin1String(kind[1]) + QLatin1String(m.action);
            drop->addAction(docAction(QLatin1String(m.menu) + QLatin1String(kind[1]),
                                      QLatin1String(m.prefix) + QLatin1Char(' ') + QLatin1String(kind[0]), action));
        }
    }
    QMenu *windowsDrop = newMenu(QStringLiteral("WindowsMenu"), QString());
    connect(windowsDrop, &QMenu::aboutToShow, this, &TKaveltorForm::rbtWindowsDropDown);
    QMenu *backgroundDrop = newMenu(QStringLiteral("BackgroundMenu"), QString());
    backgroundDrop->addActions(background->actions());
    QMenu *fontDrop = newMenu(QStringLiteral("FontMenu"), QString());
    fontDrop->addActions(fonts->actions());
}

void TKaveltorForm::createToolbars()
{
    auto bar = [this](const QString &name, const QString &title) {
        auto *tb = new QToolBar(title, this);
        tb->setObjectName(name);
        tb->setIconSize(QSize(20, 20));
        bars_.append(tb);
        return tb;
    };
    auto add = [this](QToolBar *tb, const QString &name, const QString &icon, const QString &caption) {
        QAction *a = act(name, caption);
        a->setIcon(iconFor(icon));
        tb->addAction(a);
        return a;
    };

    QToolBar *main = bar(QStringLiteral("mainbar"), QStringLiteral("Standard"));
    connect(viaDocuments(add(main, QStringLiteral("btNew"), QStringLiteral("New"), QStringLiteral("New"))),
            &QAction::triggered, this, &TKaveltorForm::NewClick);
    connect(viaDocuments(add(main, QStringLiteral("btOpen"), QStringLiteral("Open"), QStringLiteral("Open"))),
            &QAction::triggered, this, &TKaveltorForm::OpenClick);
    QAction *close = add(main, QStringLiteral("btClose"), QStringLiteral("Close"), QStringLiteral("Close"));
    connect(close, &QAction::triggered, this, &TKaveltorForm::closeActiveChild);
    const char *const saves[4][3] = {{"btItransSave", "Save ITRANS", "rvActionItransSave"},
                                     {"btDevanagariSave", "Save Devanagari", "rvActionDevanagariSave"},
                                     {"btTransliterationSave", "Save Transliteration", "rvActionRomanSave"},
                                     {"btCombinedSave", "Save Combined Conversion", "rvActionComboSave"}};
    for (const auto &s : saves)
        runsDocumentAction(add(main, QLatin1String(s[0]), QStringLiteral("Save"), QLatin1String(s[1])), QLatin1String(s[2]));
    runsDocumentAction(add(main, QStringLiteral("btConvert"), QStringLiteral("Convert"), QStringLiteral("Convert (F2)")),
                       QStringLiteral("btConvertClick"));
    later(add(main, QStringLiteral("btInsertChar"), QStringLiteral("InsertChar"), QStringLiteral("Insert Character")));
    later(add(main, QStringLiteral("btBatch"), QStringLiteral("Batch"), QStringLiteral("Batch Conversion")));
    runsOrLater(add(main, QStringLiteral("btHelp"), QStringLiteral("Help"), QStringLiteral("Help (F1)")), helpContents(deps_.help));
    QAction *print = add(main, QStringLiteral("btPrint"), QStringLiteral("Print"), QStringLiteral("&Print..."));
    connect(viaDocuments(print), &QAction::triggered, this, [this] { dispatchEditor(EditorCommand::Print); });
    QAction *preview =
        add(main, QStringLiteral("btPrintPreview"), QStringLiteral("Preview"), QStringLiteral("P&rint Preview..."));
    connect(viaDocuments(preview), &QAction::triggered, this, [this] { dispatchEditor(EditorCommand::PrintPreview); });
    later(add(main, QStringLiteral("btReverse"), QStringLiteral("Reverse"), QStringLiteral("Reverse Conversion")));

    QToolBar *edit = bar(QStringLiteral("editbar"), QStringLiteral("Editing"));
    const char *const edits[8][2] = {{"Cut", "Cut"},         {"Copy", "Copy"},   {"Paste", "Paste"},
                                     {"Find", "Find"},       {"Replace", "Replace"}, {"Undo", "Undo"},
                                     {"Redo", "Redo"},       {"SelectAll", "Select All"}};
    for (const auto &e : edits)
        editCommand(add(edit, QStringLiteral("bt") + QLatin1String(e[0]), QLatin1String(e[0]), QLatin1String(e[1])),
                    e[0]);

    QToolBar *format = bar(QStringLiteral("formatbar"), QStringLiteral("Formatting"));
    const char *const formats[16][2] = {
        {"Bold", "Bold"},          {"Italic", "Italic"},         {"Underline", "Underline"},
        {"AlignLeft", "Align Left"}, {"AlignCenter", "Center"},    {"AlignRight", "Align Right"},
        {"AlignJustify", "Justify"}, {"IndentInc", "Increase Indent"}, {"IndentDec", "Decrease Indent"},
        {"Spacing100", "Line Spacing 100%"}, {"Spacing150", "Line Spacing 150%"}, {"Spacing200", "Line Spacing 200%"},
        {"FontGrow", "Grow Font"}, {"FontShrink", "Shrink Font"}, {"FontColor", "Font Color"}, {nullptr, nullptr}};
    for (const auto &f : formats) {
        if (f[0])
            editCommand(add(format, QStringLiteral("bt") + QLatin1String(f[0]), QLatin1String(f[0]), QLatin1String(f[1])),
                        f[0]);
    }
    auto *fontBox = new QFontComboBox(format);
    fontBox->setObjectName(QStringLiteral("cmbFont"));
    fontBox->setEnabled(false);
    format->addWidget(fontBox);
    auto *sizeBox = new QComboBox(format);
    sizeBox->setObjectName(QStringLiteral("cmbFontSize"));
    sizeBox->setEditable(true);
    sizeBox->setEnabled(false);
    format->addWidget(sizeBox);

    addToolBar(Qt::TopToolBarArea, main);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, edit);
    addToolBar(Qt::TopToolBarArea, format);
}

void TKaveltorForm::createRibbon()
{
    auto button = [this](RibbonGroup *group, const QString &name, const QString &icon, const QString &caption,
                         QMenu *drop = nullptr, bool large = true) {
        QAction *a = act(name, caption);
        a->setIcon(iconFor(icon));
        group->addButton(a, drop, large);
        return a;
    };

    homePage_ = ribbon_->addPage(QStringLiteral("HomePage"), QStringLiteral("Home "));
    RibbonGroup *files = homePage_->addGroup(QStringLiteral("Files"));
    connect(viaDocuments(button(files, QStringLiteral("rbtOpen"), QStringLiteral("Open"), QStringLiteral("Open"),
                                menu(QStringLiteral("ReopenMenu")))),
            &QAction::triggered, this, &TKaveltorForm::OpenClick);
    connect(viaDocuments(button(files, QStringLiteral("rbtSave"), QStringLiteral("Save"), QStringLiteral("Save"),
                                menu(QStringLiteral("SaveMenu")))),
            &QAction::triggered, this, [this] { dispatchEditor(EditorCommand::Save); });
    connect(viaDocuments(button(files, QStringLiteral("rbtPrint"), QStringLiteral("Print"), QStringLiteral("&Print"),
                                menu(QStringLiteral("PrintMenu")), false)),
            &QAction::triggered, this, [this] { dispatchEditor(EditorCommand::Print); });
    connect(viaDocuments(button(files, QStringLiteral("rbtPreview"), QStringLiteral("Preview"),
                                QStringLiteral("P&review"), menu(QStringLiteral("PreviewMenu")), false)),
            &QAction::triggered, this, [this] { dispatchEditor(EditorCommand::PrintPreview); });
    runsDocumentAction(
        button(files, QStringLiteral("rbtPageSetup"), QStringLiteral("PageSetup"), QStringLiteral("Pa&ge Setup"), nullptr, false),
        QStringLiteral("rvActionPageSetup1"));
    connect(viaDocuments(button(files, QStringLiteral("rbtNew"), QStringLiteral("New"), QStringLiteral("New"), nullptr, false)),
            &QAction::triggered, this, &TKaveltorForm::NewClick);
    connect(button(files, QStringLiteral("rbtClose"), QStringLiteral("Close"), QStringLiteral("&Close"), nullptr, false),
            &QAction::triggered, this, &TKaveltorForm::closeActiveChild);
    connect(button(files, QStringLiteral("rbtCloseAll"), QStringLiteral("Close"), QStringLiteral("C&lose All"), nullptr, false),
            &QAction::triggered, this, &TKaveltorForm::closeAllChildren);

    RibbonGroup *help = homePage_->addGroup(QStringLiteral("Help"));
    runsOrLater(button(help, QStringLiteral("rbtHelp"), QStringLiteral("Help"), QStringLiteral("Help"), nullptr, false),
                helpContents(deps_.help));
    connect(button(help, QStringLiteral("rbtHomePage"), QStringLiteral("HomePage"), QStringLiteral("Kaveltor Home Page"), nullptr, false),
            &QAction::triggered, this, [this] { openLink(homePageLink_); });
    connect(button(help, QStringLiteral("rbtMakerPage"), QStringLiteral("MakerPage"), QStringLiteral("Velmora Haven "), nullptr, false),
            &QAction::triggered, this, [this] { openLink(makerPageLink_); });
    runsOrLater(button(help, QStringLiteral("rbtAbout"), QStringLiteral("About"), QStringLiteral("About"), nullptr, false),
                deps_.about);
    connect(button(help, QStringLiteral("rbtEmail"), QStringLiteral("Email"), QStringLiteral("Send Email Query"), nullptr, false),
            &QAction::triggered, this, [this] { openLink(emailQueryLink_); });

    RibbonGroup *windows = homePage_->addGroup(QStringLiteral("Windows"));
    connect(button(windows, QStringLiteral("rbtCascade"), QStringLiteral("Cascade"), QStringLiteral("&Cascade"), nullptr, false),
            &QAction::triggered, mdi_, &QMdiArea::cascadeSubWindows);
    connect(button(windows, QStringLiteral("rbtTile"), QStringLiteral("Tile"), QStringLiteral("&Tile"), nullptr, false),
            &QAction::triggered, this, &TKaveltorForm::TileHorizontally);
    button(windows, QStringLiteral("rbtWindows"), QStringLiteral("Windows"), QStringLiteral("Windows"),
           menu(QStringLiteral("WindowsMenu")), false);

    RibbonGroup *tools = homePage_->addGroup(QStringLiteral("Tools"));
    later(button(tools, QStringLiteral("rbtInsertChar"), QStringLiteral("InsertChar"), QStringLiteral("Insert Character"), nullptr, false));
    later(button(tools, QStringLiteral("rbtReverse"), QStringLiteral("Reverse"), QStringLiteral("Reverse Conversion"), nullptr, false));
    later(button(tools, QStringLiteral("rbtBatch"), QStringLiteral("Batch"), QStringLiteral("Batch Conversion"), nullptr, false));

    // Editing and formatting act on the focused editor of a document.
    RibbonPage *editPage = ribbon_->addPage(QStringLiteral("EditPage"), QStringLiteral("Editing "));
    RibbonGroup *clipboard = editPage->addGroup(QStringLiteral("Clipboard"));
    for (const char *name : {"Cut", "Copy", "Paste"})
        editCommand(button(clipboard, QStringLiteral("rbt") + QLatin1String(name), QLatin1String(name),
                           QLatin1String(name)),
                    name);
    RibbonGroup *paragraph = editPage->addGroup(QStringLiteral("Paragraph"), true);
    paragraph->optionButton()->setEnabled(false);
    for (const auto &[name, caption] :
         {std::pair{"AlignLeft", "Left"}, {"AlignCenter", "Center"}, {"AlignRight", "Right"}, {"AlignJustify", "Justify"},
          {"IndentInc", "Indent"}, {"IndentDec", "Outdent"}, {"Spacing100", "100%"}, {"Spacing150", "150%"},
          {"Spacing200", "200%"}})
        editCommand(button(paragraph, QStringLiteral("rbt") + QLatin1String(name), QLatin1String(name),
                           QLatin1String(caption), nullptr, false),
                    name);
    RibbonGroup *editing = editPage->addGroup(QStringLiteral("Editing"));
    for (const auto &[name, caption] : {std::pair{"Undo", "Undo"}, {"Redo", "Redo"}, {"Find", "Find"},
                                        {"Replace", "Replace"}, {"SelectAll", "Select All"},
                                        {"ShowSpecial", "Special Characters"}})
        editCommand(button(editing, QStringLiteral("rbt") + QLatin1String(name), QLatin1String(name),
                           QLatin1String(caption), nullptr, false),
                    name);
    RibbonGroup *font = editPage->addGroup(QStringLiteral("Font"), true);
    // The group's option button opens the font dialog for the focused pane.
    font->optionButton()->setEnabled(deps_.documents != nullptr);
    connect(font->optionButton(), &QAbstractButton::clicked, this, [this] {
        if (deps_.documents)
            deps_.documents->runAction(QStringLiteral("rvActionFonts1"));
    });
    auto *fontBox = new QFontComboBox;
    fontBox->setObjectName(QStringLiteral("rcmbFont"));
    fontBox->setMaximumWidth(150);
    fontBox->setEnabled(false);
    font->addWidget(fontBox);
    auto *sizeBox = new QComboBox;
    sizeBox->setObjectName(QStringLiteral("rcmbFontSize"));
    sizeBox->setMaximumWidth(55);
    sizeBox->setEditable(true);
    sizeBox->setEnabled(false);
    font->addWidget(sizeBox);
    for (const auto &[name, caption] : {std::pair{"Bold", "Bold"}, {"Italic", "Italic"}, {"Underline", "Underline"},
                                        {"FontGrow", "Grow"}, {"FontShrink", "Shrink"}, {"FontColor", "Color"}})
        editCommand(button(font, QStringLiteral("rbt") + QLatin1String(name), QLatin1String(name),
                           QLatin1String(caption), nullptr, false),
                    name);

    RibbonPage *prefPage = ribbon_->addPage(QStringLiteral("PreferencePage"), QStringLiteral("Preferences"));
    RibbonGroup *options = prefPage->addGroup(QStringLiteral("Options"), true);
    options->optionButton()->setEnabled(false);
    auto *toolbarStyle = new QGroupBox(QStringLiteral(" Toolbar Style "));
    toolbarStyle->setObjectName(QStringLiteral("rbtToolbars"));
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
    layout->setObjectName(QStringLiteral("rbtWindowLayout"));
    auto *layoutColumn = new QVBoxLayout(layout);
    for (const char *caption : {"ITRANS at Bottom", "Conversion Tiled"}) {
        auto *item = new QCheckBox(QLatin1String(caption), layout);
        connect(item, &QCheckBox::clicked, this, &TKaveltorForm::rbtWindowLayoutClick);
        layoutColumn->addWidget(item);
        windowLayoutItems_.append(item);
    }
    layout->setEnabled(false);
    options->addWidget(layout);
    RibbonGroup *preferences = prefPage->addGroup(QStringLiteral("Preferences"));
    later(button(preferences, QStringLiteral("rbtColors"), QStringLiteral("Colors"), QStringLiteral("Colors"),
                 menu(QStringLiteral("BackgroundMenu"))));
    later(button(preferences, QStringLiteral("rbtFonts"), QStringLiteral("Fonts"), QStringLiteral("Fonts"),
                 menu(QStringLiteral("FontMenu"))));
    QAction *styles = button(preferences, QStringLiteral("rbtStyles"), QStringLiteral("Styles"), QStringLiteral("Styles"),
                             menu(QStringLiteral("StylesMenu")));
    connect(styles, &QAction::triggered, this, [this] {
        menu(QStringLiteral("StylesMenu"))->popup(QCursor::pos());
    });

    ribbon_->setActivePage(homePage_);
}

void TKaveltorForm::createApplicationMenu()
{
    appMenu_ = new ApplicationMenu(this);
    ribbon_->setApplicationMenu(appMenu_);
    connect(ribbon_, &Ribbon::applicationButtonClicked, this, &TKaveltorForm::AdvShapeButton2Click);
    auto entry = [this](const QString &name, const QString &icon, const QString &caption, QMenu *sub = nullptr) {
        QAction *a = act(name, caption);
        a->setIcon(iconFor(icon));
        appMenu_->addEntry(a, sub);
        return a;
    };
    connect(viaDocuments(entry(QStringLiteral("apNew"), QStringLiteral("New"), QStringLiteral("New"))),
            &QAction::triggered, this, &TKaveltorForm::NewClick);
    connect(viaDocuments(entry(QStringLiteral("apOpen"), QStringLiteral("Open"), QStringLiteral("Open"))),
            &QAction::triggered, this, &TKaveltorForm::OpenClick);
    connect(viaDocuments(entry(QStringLiteral("apSave"), QStringLiteral("Save"), QStringLiteral("Save"))),
            &QAction::triggered, this, [this] { dispatchEditor(EditorCommand::Save); });
    connect(viaDocuments(entry(QStringLiteral("apSaveAs"), QStringLiteral("Save"), QStringLiteral("Save As"))),
            &QAction::triggered, this, [this] { dispatchEditor(EditorCommand::SaveAs); });
    viaDocuments(entry(QStringLiteral("apPrint"), QStringLiteral("Print"), QStringLiteral("Print"),
                       menu(QStringLiteral("PrintMenu"))));
    viaDocuments(entry(QStringLiteral("apPreview"), QStringLiteral("Preview"), QStringLiteral("Print Preview"),
                       menu(QStringLiteral("PreviewMenu"))));
    runsDocumentAction(entry(QStringLiteral("apPageSetup"), QStringLiteral("PageSetup"), QStringLiteral("Page Setup")),
                       QStringLiteral("rvActionPageSetup1"));
    connect(entry(QStringLiteral("apClose"), QStringLiteral("Close"), QStringLiteral("Close")), &QAction::triggered,
            this, &TKaveltorForm::closeActiveChild);
    connect(entry(QStringLiteral("apCloseAll"), QStringLiteral("Close"), QStringLiteral("Close All")),
            &QAction::triggered, this, &TKaveltorForm::closeAllChildren);
    appMenu_->addButton(later(act(QStringLiteral("apOptions"), QStringLiteral("Options"))));
    QAction *exit = act(QStringLiteral("apExit"), QStringLiteral("Exit"));
    connect(exit, &QAction::triggered, this, &TKaveltorForm::Exit);
    appMenu_->addButton(exit);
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
