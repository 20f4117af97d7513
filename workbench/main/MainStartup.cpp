// FormCreate and FormCloseQuery of the main window.

#include "kaveltor/platform/ApplicationMenu.hpp"
#include "kaveltor/platform/Asker.hpp"
#include "CommandNames.hpp"
#include "DocumentSeam.hpp"
#include "kaveltor/platform/FilePicker.hpp"
#include "kaveltor/platform/FontInstaller.hpp"
#include "Main.hpp"
#include "kaveltor/platform/Ribbon.hpp"
#include "kaveltor/platform/SettingsStore.hpp"


#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>

#include <cstdio>

using kv::main::ExitSettings;
using kv::main::fitWindowSize;
using kv::main::readStartupSettings;
using kv::main::StartupSettings;
using kv::main::writeExitSettings;

void TKaveltorForm::FormCreate()
{
    // Files dropped on the window are opened.
    setAcceptDrops(true);

    // Directories and the toolbar system, written when missing, read.
    SettingsStore &store = *deps_.store;
    const StartupSettings s = readStartupSettings(store, deps_.documentsFolder);
    AppDir = deps_.appDir;
    DefaultDirectory = s.defaultDirectory;
    OpenDirectory = s.openDirectory;
    ItransDirectory = s.itransDirectory;
    DevanagariDirectory = s.devanagariDirectory;
    TransliterationDirectory = s.transliterationDirectory;
    CombinedDirectory = s.combinedDirectory;
    homePageLink_ = s.homePageLink;
    makerPageLink_ = s.makerPageLink;
    emailQueryLink_ = s.emailQueryLink;
    if (!s.toolbarLayout.isEmpty())
        restoreState(s.toolbarLayout);
    for (int i = 0; i < bars_.size(); ++i)
        barWanted_[i] = !bars_[i]->isHidden();

    // Toolbar system.
    if (s.ribbonbarValue == 0) {
        RibbonMode = true;
        showRegularbars(false);
        showRibbonbars(true);
        rbtToolbars_->button(0)->setChecked(true);
        ribbon_->setActivePage(homePage_);
        menuBar()->hide();
    } else {
        RibbonMode = false;
        showRegularbars(true);
        showRibbonbars(false);
        setToolbarChoice(1);
        menuBar()->show();
    }
    command(cmd::Office2007style)->setChecked(RibbonMode);
    applyColourStyle(ColourStyle::System);
    ribbon_->setStyleSheet(ribbonStyleSheet(ColourStyle::Office2007Luna));
    applicationMenu()->setStyleSheet(applicationMenuStyleSheet(ColourStyle::Office2007Luna));

    // The splash window.
    if (s.showSplash && deps_.splash)
        deps_.splash();

    // Font check.
    FontInstaller fonts(AppDir, deps_.userFontFolder, *deps_.asker);
    fonts.runAll();

    // Conversion options.
    UseLdCode = s.useLdCode;
    UseKshCode = s.useKshCode;
    UseHalantaYa = s.useHalantaYa;

    // Window: width, height, then the state; the size within the screen.
    QSize size(s.width, s.height);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        size = fitWindowSize(size, minimumSizeHint(), screen->availableGeometry().size());
    resize(size.width(), height());
    resize(width(), size.height());
    storedWindowState_ = s.windowState;

    updateChildControls();

    // Recent files.
    recent_.load(s.recent);
    syncRecentMenus();

    // Colour defaults are written; the font groups are kept for the
    // font menus.
    FontGroups = s.fonts;
    for (int g = 0; g < FontGroups.size(); ++g)
        applyFontGroup(g, FontGroups[g]);

    // The first new document is "NewFile1"; the help file lies in the
    // program folder.
    NextNewFileNumber = 1;
    HelpFile = AppDir + QStringLiteral("KaveltorNova.chm");
}

void TKaveltorForm::FormCloseQuery()
{
    if (settingsWritten_)
        return;
    settingsWritten_ = true;
    ExitSettings exit;
    exit.fonts = FontGroups;
    exit.recent = recent_.savedValues();
    exit.width = width();
    exit.height = height();
    exit.windowState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    exit.ribbonMode = RibbonMode;
    // The classic bars' places are kept while they are shown.
    if (!RibbonMode)
        exit.toolbarLayout = saveState();
    if (!writeExitSettings(*deps_.store, exit))
        std::fprintf(stderr, "Kaveltor: the settings could not be written\n");
}

void TKaveltorForm::showAsStored()
{
    // Centred on the desktop.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    switch (storedWindowState_) {
    case 1: showMinimized(); break;
    case 2: showMaximized(); break;
    default: show(); break;
    }
}
