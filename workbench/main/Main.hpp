// The main window: the MDI frame with its menus, classic tool bars, ribbon,
// application menu and status bar, and its own commands.
#pragma once

#include "CloseAll.hpp"
#include "HandOffQueue.hpp"
#include "DocumentHost.hpp"
#include "kaveltor/platform/ColourStyles.hpp"
#include "MainSettings.hpp"
#include "MenuState.hpp"
#include "OptionsSeam.hpp"
#include "RecentFiles.hpp"

#include <QHash>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QSet>
#include <QUrl>

#include <deque>
#include <functional>
#include <initializer_list>
#include <span>

class Asker;
class ApplicationMenu;
class ChildWindow;
class DocumentModule;
class FilePicker;
class HelpSeam;
class QButtonGroup;
class QComboBox;
class QCheckBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStyle;
class QToolBar;
class Ribbon;
class RibbonGroup;
class RibbonPage;
class SettingsStore;
class StylePicker;
struct CommandSpec;
enum class CommandHandler;
enum class Place;
namespace kv::richtext {
class StyleSheet;
}

struct MainWindowDeps {
    SettingsStore *store = nullptr;       // required
    Asker *asker = nullptr;               // required
    FilePicker *picker = nullptr;
    StylePicker *stylePicker = nullptr;   // none: the real font and colour dialogs
    DocumentModule *documents = nullptr;  // none yet: document commands disabled
    QString appDir;                       // the program's folder, trailing slash
    QString userFontFolder;
    QString documentsFolder;
    std::function<void(const QUrl &)> openUrl; // default: the desktop's handler
    OptionsDialog optionsDialog;          // none: the Options commands disabled
    HelpSeam *help = nullptr;             // none: the Help commands are disabled
    std::function<void()> about;          // the about box; none: About is disabled
    std::function<void()> splash;         // the splash window at start ("Show Splash")
    // Opens the reverse-conversion window over the main window; none: the
    // reverse-conversion commands stay disabled.
    std::function<void(ToolWindowHost &)> reverseWindow;
    // Opens the batch conversion window; none: the batch commands stay disabled.
    std::function<void(ToolWindowHost &)> batchWindow;
    // A new character table beside the main window (the Insert Character
    // commands), given the main window's frame and its help; none: they stay
    // disabled.
    std::function<void(HostFrame &, HelpSeam *)> characterTable;
    std::function<void()> beep;           // the system beep; default QApplication::beep
    // Asks the desktop for the user's attention to the window (the urgency
    // hint); default QApplication::alert until the window is activated.
    std::function<void(QWidget *)> alert;
};

class TKaveltorForm : public QMainWindow, public DocumentHost, public ToolWindowHost, private kv::main::CloseAllHost {
    Q_OBJECT
public:
    explicit TKaveltorForm(const MainWindowDeps &deps, QWidget *parent = nullptr);
    ~TKaveltorForm() override;

    // Settings, toolbar system, font check, window size, recent files.
    void FormCreate();
    // Writes the exit values; never refuses.
    void FormCloseQuery();
    // Shows the window as the settings left it (normal, minimized, maximized).
    void showAsStored();

    // The batch conversion window: asks to close the open children first.
    void BatchConversion1Click();
    // Documents.
    void NewClick();
    void OpenClick();
    void OpenFile(const QString &fileName);
    void OpenFileNew(const QString &firstArgument);
    // A file handed over by a later start: queued, and opened when the ones
    // before it are done; a run of paths that cannot be opened is reported
    // in one box.
    void handOver(const QString &path);

    // Recent files.
    void dohistory(const QString &path) override;
    // A slot of the Reopen menu (or the item of the same index in the
    // ribbon's Open drop-down) is clicked: its entry opens, or the list clears.
    void reopenSlotClick(int slot);
    void N11Click(int slot);
    void N11ClickCaption(const QString &caption);
    void ClearList1Click();
    const kv::main::RecentFiles &recentFiles() const { return recent_; }

    // Toolbar system.
    void rbtToolbarsClick(int index);
    void Office2007styleClick();
    void applyColourStyle(ColourStyle style);
    ColourStyle toolbarColourStyle() const { return toolbarStyle_; }

    // The options dialog; OK's choices are applied here (MainOptions.cpp).
    void Options1Click();
    // A further character table (its commands are enabled while a
    // document's ITRANS pane has the focus).
    void InsertDevCharacterClick();

    // Children.
    QMdiArea *mdiArea() const override { return mdi_; }
    QMdiSubWindow *activeChild() const override;
    kv::main::ChildKind activeKind() const;
    QList<QMdiSubWindow *> childWindows() const override; // index 0: activated last
    void closeActiveChild();
    void closeAllChildren() override;
    // A child has answered its close questions (code 9 ends a close-all run);
    // ignored outside a close-all run.
    void postChildClosed(int code = 0) override;
    void Exit();
    void TileHorizontally();
    // Reverse Conversion: the open documents are closed first (after a
    // question); the window opens only when none is left.
    void btReverseConvClick();

    // The active document's layout (never the settings): the menu items
    // invert their check mark and apply it, the ribbon group moves what
    // differs from its checks.
    void ItransBottom1Click(bool checkedNow);
    void Conversiontiled1Click(bool checkedNow);
    void rbtWindowLayoutClick();
    // The ribbon group shows the active document's arrangement (on each
    // activation and once a new document has its layout).
    void syncWindowLayoutGroup() override;

    // Save / Save As / Print / Print Preview on the focused editor.
    void dispatchEditor(kv::main::EditorCommand command);
    bool FormShortCut(int key, Qt::KeyboardModifiers modifiers);

    // Menu-open handlers.
    void File1Click();
    void ToolsClick();
    void PreferencesClick();
    void WindowClick();
    void Toolbars1Click();
    void ToolbarStyles1Click();
    void AdvShapeButton2Click();
    void rbtOpenDropDown();
    void rbtWindowsDropDown();

    // Links and the restore request of a second start.
    void openLink(const QString &target);
    void restoreOrRaise();
    // Moves (and shrinks down to their minimum) the document windows into
    // the workspace; run after every change of its size.
    void fitChildrenIntoWorkspace();
    void FormResize();

    // A command by object name (menu item, tool button or ribbon button;
    // names in CommandNames.hpp) and a menu by its name. Never null: a name
    // the window does not have stops the program with that name.
    QAction *command(const QString &objectName) const;
    QMenu *menu(const QString &objectName) const;
    QToolBar *toolbar(const QString &objectName) const;
    Ribbon *ribbon() const { return ribbon_; }
    ApplicationMenu *applicationMenu() const { return appMenu_; }
    QLabel *statusPanel(int index) const;
    RibbonPage *homePage() const { return homePage_; }
    int toolbarChoice() const;
    bool regularbarsShown() const;
    bool ribbonShown() const;

    // The settings store, message boxes and file dialogs the other windows
    // share with the main window.
    SettingsStore &SettingsRegistry() const { return *deps_.store; }
    Asker &asker() const override { return *deps_.asker; }
    FilePicker *filePicker() const override { return deps_.picker; }

    // DocumentHost (MainDocuments.cpp).
    SettingsStore &settings() const override { return *deps_.store; }
    QString *saveFolder(Pane pane) override;
    QString openFolder() const override { return OpenDirectory; }
    void setOpenFolder(const QString &folder) override { OpenDirectory = folder; }
    int nextNewFileNumber() const override { return NextNewFileNumber; }
    void setNextNewFileNumber(int number) override { NextNewFileNumber = number; }
    kv::conversion::ConversionOptions conversionOptions() const override;
    void setStatus(int panel, const QString &text) override;
    void setDocumentCaption(const QString &caption) override;
    void setConvertEnabled(bool enabled) override;
    void setInsertCharEnabled(bool enabled) override;
    void conversionRunning(bool running) override;
    void setPaneFormatting(bool enabled) override;
    void noDocumentLeft() override;
    void showActionState(const QString &actionName, bool enabled, bool checked) override;
    kv::richtext::StyleSheet *itransStyle() const override { return ItransMemoStyle; }
    kv::richtext::StyleSheet *outputStyle() const override { return ComboMemoStyle; }
    quint32 backgroundColour(Pane pane) const override;
    void fillFontSubmenu(QMenu *target, int group) override;
    void showHelpContext(int context) override;
    // (MainTakeOver.cpp)
    void takeOver(const TakeOver &how) override;
    void giveBack() override;
    bool isTakenOver() const override { return takenOver_; }

    // Shared state of the main window's module.
    bool RibbonMode = true;
    bool UseLdCode = false, UseKshCode = false, UseHalantaYa = false;
    int NextNewFileNumber = 1;
    QString AppDir, DefaultDirectory, OpenDirectory;
    QString ItransDirectory, DevanagariDirectory, TransliterationDirectory, CombinedDirectory;
    QString DdeFileName, HelpFile;
    QList<kv::main::FontGroupState> FontGroups;

    // Fonts and colours (MainFonts.cpp). The two style sheets are shared by
    // the editors of every document window.
    kv::richtext::StyleSheet *ItransMemoStyle = nullptr;
    kv::richtext::StyleSheet *ComboMemoStyle = nullptr;
    bool UpdatingFontControls = false;
    void fontPresetClick(int group, int preset);
    void otherFontClick(int group);
    // Check refresh when a font submenu opens (main menu or drop-down).
    void fontSubmenuOpened(int group, bool dropDown);
    void backgroundClick(Pane pane) override;
    // The group's text style and main-menu check, as at start or after a command.
    void applyFontGroup(int group, const kv::main::FontGroupState &state);
    // The font-name and font-size boxes of the tool bar (ribbon false) and of
    // the ribbon: apply the box's font name or size to the focused editor.
    void cmbFontClick(bool ribbon);
    void cmbFontSizeClick(bool ribbon);
    // The boxes show the font at the caret (UpdatingFontControls is set
    // meanwhile, so their handlers do nothing).
    void showCaretFont(const QString &family, int size) override;

signals:
    void restoreRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Construction (Main.cpp), from the command table (CommandTable.cpp).
    QAction *act(const QString &objectName, const QString &caption, const QKeySequence &keys = {});
    QAction *createCommand(const CommandSpec &spec);
    QMenu *createMenu(const CommandSpec &spec);
    // What each handler id of the table runs here.
    void runCommand(CommandHandler handler);
    void buildFromTable(std::initializer_list<Place> places);
    RibbonGroup *ribbonGroup(const QString &page, const QString &caption) const;
    void createMenus();
    void createToolbars();
    void createRibbon();
    void createApplicationMenu();
    void createStatusBar();
    QMenu *newMenu(const QString &objectName, const QString &title, QWidget *parent = nullptr);
    void setEnabledIfWired(QAction *action, bool enabled);
    QList<QAction *> wireCommand(const char *commandId, const std::function<void()> &handler);
    void wireWindowCommands();
    void createFontCommands();
    void connectFontBoxes();

    // The tool-bar system (MainBars.cpp).
    void flipToolbar(int index);
    void showRegularbars(bool show);
    void showRibbonbars(bool show);
    void setToolbarChoice(int index);
    // The child windows (MainChildren.cpp).
    void mergeChildMenus();
    void updateChildControls(bool lastDocumentClosed = false);
    // The Window Layout group and the font boxes for a document, or off.
    void showDocumentControls(const ChildWindow *doc);
    // Asks the question and closes every document, for a window that takes
    // the main window over; true when no document is left open.
    bool closeAllBeforeTakeOver(const QString &question);
    void runCloseAllRun();
    // Recent files and opening (MainCommands.cpp).
    void syncRecentMenus();
    void openIntoDocuments(const QString &fileName, bool reportMissingModule);

    // CloseAllHost.
    QList<ChildId> childOrder() const override;
    void processPendingEvents() override;
    void closeChild(ChildId child) override;
    bool childCloseQuery(ChildId child) override;
    std::optional<int> takeChildClosedNotice() override;
    void closeMainWindow() override;

    MainWindowDeps deps_;
    QMdiArea *mdi_ = nullptr;
    QStyle *childWindowStyle_ = nullptr; // given to every child window
    Ribbon *ribbon_ = nullptr;
    RibbonPage *homePage_ = nullptr;
    ApplicationMenu *appMenu_ = nullptr;
    QButtonGroup *rbtToolbars_ = nullptr;
    QList<QToolBar *> bars_; // mainbar, editbar, formatbar
    bool barWanted_[3] = {true, true, true};
    QList<QLabel *> panels_;
    QHash<QString, QAction *> actions_;
    QHash<QString, QMenu *> menus_;
    QSet<QAction *> later_;
    QList<QAction *> reopenSlots_;
    QList<QCheckBox *> windowLayoutItems_; // the ribbon's "Window Layout" group
    QList<QAction *> mergedActions_;
    QList<QAction *> paneCommands_; // the editing and formatting commands of the action module
    QMultiHash<QString, QAction *> actionCommands_; // document action -> the commands that run it
    QList<QAction *> paneStateCommands_; // those of the actions that follow the focused pane
    QList<QAction *> styleItems_, styleMenuItems_;
    kv::main::RecentFiles recent_;
    ColourStyle toolbarStyle_ = ColourStyle::System;
    kv::main::FileMenuState fileState_;
    kv::main::ApplicationMenuState appState_;
    QString homePageLink_, makerPageLink_, emailQueryLink_;
    int storedWindowState_ = 0;
    bool ordinaryClose_ = false;
    bool closeAllRunning_ = false;
    bool settingsWritten_ = false;
    std::deque<int> childClosedNotices_;
    kv::main::HandOffQueue handOffs_;
    bool takenOver_ = false;
    struct BeforeTakeOver {
        QRect geometry;
        Qt::WindowFlags flags;
        bool menuBar = true, statusBar = true, ribbon = true, ribbonEnabled = true;
        QList<std::pair<bool, bool>> bars; // shown, enabled
    } beforeTakeOver_;
    bool handlingHandOffs_ = false;
    QSize fittedWorkspace_; // the workspace's size at the last fitting
    bool running_ = false;        // a conversion run without Auto-Convert
    bool paneFormatting_ = true;  // the focused pane takes formats
    // The text each font box applied in the event being handled (one
    // application per user action).
    QHash<QComboBox *, QString> fontBoxesApplied_;
};

// The main window, once created.
extern TKaveltorForm *KaveltorForm;
