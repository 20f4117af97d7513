// The document window: one ITRANS text and its three conversions.
//
// The ITRANS pane sits above the outputs; the outputs sit on three tabs or,
// tiled, side by side. The window's state that the user does not see (file
// names, out-of-date marks, the stop request, the line maps, the running
// view threads) lives in plain members named after what they hold. The
// conversion driver runs the conversions; the window shows them (RunView).
#pragma once

#include "DocumentSeam.hpp"
#include "LayoutLogic.hpp"
#include "RunView.hpp"
#include "SaveLogic.hpp"
#include "TableSeam.hpp"

#include "kaveltor/conversion/chains.hpp"

#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;
class ConversionDriver;
class QTimer;
class DocumentHost;
class TDataModule1;

namespace kv::richtext {
class RichPane;
class StyleSheet;
} // namespace kv::richtext
using kv::richtext::RichPane;

class TChildForm : public QWidget, public ChildWindow, public kv::document::DocumentPanes, public ItransTarget, private RunView {
    Q_OBJECT
public:
    // host: the main window the document lives in; actions: the action
    // module whose actions the menus and the popup run.
    TChildForm(DocumentHost *host, TDataModule1 *actions, kv::richtext::StyleSheet *itransStyle,
               kv::richtext::StyleSheet *outputStyle, QWidget *parent = nullptr);
    ~TChildForm() override;

    // --- controls (none before it is built: events come while it is)
    QWidget *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr, *Panel5 = nullptr,
            *Panel6 = nullptr;
    QLabel *Label1 = nullptr;
    QCheckBox *chkAutoConvert = nullptr;
    RichPane *ItransMemo = nullptr, *SanskritMemo = nullptr, *RomanMemo = nullptr, *ComboMemo = nullptr;
    QSplitter *Splitter1 = nullptr, *VertSplitter = nullptr;
    QTabWidget *Page1 = nullptr;
    QWidget *TabDevanagari = nullptr, *TabRomanized = nullptr, *TabCombined = nullptr;
    QPushButton *btnConvert = nullptr, *btnCancel = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    // The popup menu of the panes and the tab strip, with the four font
    // submenus.
    QMenu *PopupMenu2 = nullptr;
    QMenu *ITRANS2 = nullptr, *Devanagari2 = nullptr, *Romanized2 = nullptr, *English2 = nullptr;

    // --- state
    QString lblItransFileName, lblDevFileName, lblRomanFileName, lblCombFileName;
    QString lblwinratio = QStringLiteral("30");
    bool chkDevanagariOld = false, chkTransliterationOld = false, chkCombinedOld = false;
    int devsaveoption = 0, transsaveoption = 0, combsaveoption = 0;
    // The conversion driver: the runs of this window, its view threads, its
    // stop request and the line maps.
    const std::unique_ptr<ConversionDriver> driver;
    // The driver's line maps: row r holds the output item where ITRANS line
    // r's output begins; -1 is an empty cell.
    std::vector<int> &sanskritgrid, &romangrid, &combinedgrid;
    // The window has agreed to close while view threads were running: it is
    // released when the last of them has ended.
    bool ReleasePending = false;

    // --- outputs by kind
    RichPane *outputPane(ViewKind kind) const;
    std::vector<int> &lineMap(ViewKind kind);
    bool &outOfDate(ViewKind kind);
    static bool PaneHasText(const RichPane *pane);
    bool isTiled() const;
    ViewKind activeTabKind() const;

    // --- layout (MDILayout.cpp): the ITRANS pane above or below the
    // outputs, the outputs on tabs or tiled. The steps move parts only; the
    // resize step sets the heights and widths.
    LayoutArrangement arrangement() const;
    void LayoutItransTop();
    void LayoutItransBottom();
    void LayoutTabbed();
    // byCommand: run from a menu or the ribbon (the progress bar moves into
    // the tiled container).
    void LayoutTiled(bool byCommand = false);
    void FormResize();
    void Splitter1Moved();
    // The layout steps asked for during the last run, once its threads have
    // ended.
    void applyPendingLayout();

    // --- handlers
    void FormCreate();
    void FormActivate();
    // True when the key was one of the window's own (F2, F4-F7, Esc).
    bool FormKeyDown(int key);
    void btnConvertClick();
    void btnCancelClick();
    void chkAutoConvertClick();
    void ItransMemoChange();
    void ItransMemoChanging();
    void ItransMemoCaretMove();
    void ItransMemoEnter();
    void ItransMemoExit();
    // SanskritMemoEnter, RomanMemoEnter, ComboMemoEnter: an output pane got
    // the focus.
    void OutputMemoEnter(RichPane *pane);
    void ItransMemo1VScroll();
    void OutputCaretMoved(ViewKind kind);
    void Page1Change(int index);
    // The output item of an ITRANS line by the output's line map: where the
    // output of that line (or of the last line before it the map has)
    // begins; -1 when the map has none.
    int outputItemOfLine(ViewKind kind, int line);
    void showStatusCreated();
    // A panel of the main window's status bar (0 file, 1 ITRANS line,
    // 2 output line).
    void setStatus(int panel, const QString &text);
    // Shows the font submenus that fit the active pane.
    void PopupMenu2Popup();
    // "What's This?": the help topic of the control the popup was opened on
    // (a pane, the Combined pane or the tab strip).
    void HelpPopClick();
    int helpContextOf(const QWidget *control) const;
    QPointer<QWidget> PopupControl;
    // A font submenu of the popup opens (group: 0 ITRANS, 1 Devanagari,
    // 2 transliteration, 3 English): the main menu's seven items, checked
    // by the font in force.
    void FontSubmenuPopup(int group);
    // The focused editor's background colour command.
    void Background1Click();
    // The text style at an editor's caret changed: the font boxes follow.
    void CurTextStyleChanged(RichPane *pane, int style);

    // --- saving and closing (MDISave.cpp)
    // Save or Save As of the pane an action names ("rvActionItransSave",
    // "rvActionComboSaveAs", ...); nothing for another name.
    SaveOutcome runSaveAction(const QString &actionName);
    // Every close request: the stop request, then the save questions; true
    // lets the window close.
    bool FormCloseQuery();
    // The window closes: the last document leaves the main window without
    // document controls.
    void FormClose();
    void CloseItransClick();
    void CloseAllItransClick();

    // DocumentPanes
    QString caption() const override;
    void setCaption(const QString &caption) override;
    bool isModified(Pane pane) const override;
    void setModified(Pane pane, bool modified) override;
    bool hasText(Pane pane) const override;
    QString fileName(Pane pane) const override;
    SaveFormat fileFormat(Pane pane) const override;
    void setFile(Pane pane, const QString &path, SaveFormat format) override;
    bool writePane(Pane pane, const QString &path, SaveFormat format) override;
    RichPane *paneOf(Pane pane) const;

    // ChildWindow
    bool CloseQuery() override;
    QList<QMenu *> mergedMenus() override;
    std::optional<quint32> editorBackground(Pane pane) const override;
    void setEditorBackground(Pane pane, quint32 bgr) override;
    std::optional<LayoutArrangement> layoutArrangement() const override { return arrangement(); }
    void applyLayoutStep(LayoutStep step) override;
    std::optional<Pane> focusedPane() const override;

    // ItransTarget (MDISeams.cpp)
    bool insertIntoItransPane(std::string_view code) override;
    // An output of a conversion run has been given back: the focus goes to
    // the ITRANS pane, or, after an insertion from the character table, the
    // table is told to take it.
    void outputGivenBack();

    // The main window, until it goes (detachHost).
    DocumentHost *host() const { return host_; }
    void detachHost() { host_ = nullptr; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Building the window (MDIBuild.cpp): the panels and panes, the output
    // tabs, Convert and Stop, the connections of the controls.
    void buildUpperArea(kv::richtext::StyleSheet *itransStyle);
    void buildLowerArea();
    void buildOutputTabs(kv::richtext::StyleSheet *outputStyle);
    void buildButtons();
    void connectPanes();
    void connectControls();
    // The pane, Edit and Format menus (MDIMenus.cpp).
    void buildMenus();
    void buildPaneMenus(TDataModule1 &dm);
    void buildEditAndFormatMenus(TDataModule1 &dm);
    void buildPopupMenu();
    void placeButtons();
    void placeHeaderLabels();
    void applyArrangement(const LayoutArrangement &a);
    bool itransBottomSetting() const;
    kv::document::LayoutInput layoutInput() const;
    kv::document::SaveEnvironment saveEnvironment();
    QString &fileLabel(Pane pane);
    int *formatHolder(Pane pane);

    DocumentHost *host_;
    QPointer<TDataModule1> actions_;
    std::map<QWidget *, int> suspended_;
    // The bar draws itself at once for each new value: the values of the
    // runs are shown at most every kProgressMs, the last one at the end of
    // that time (ProgressBar1's value at once only for 0).
    static constexpr int kProgressMs = 100;
    QTimer *progressTimer_ = nullptr;
    int progressDue_ = 0;
    bool autoConnected_ = false;
    bool changingTabByKey_ = false;
    QList<QMenu *> menus_;
    QWidget *buttons_ = nullptr; // Convert and Stop
    std::array<QLabel *, 3> headerLabels_{}; // lblDevanagari, lblTransliteration, lblCombined
    // Layout steps asked for during a run (the latest for the ITRANS
    // position and for the outputs).
    std::optional<LayoutStep> pendingPosition_, pendingOutputs_;

    // RunView (MDIRun.cpp): how the runs of the driver are shown.
    kv::conversion::ConversionOptions conversionOptions() const override;
    bool autoConvertOn() const override;
    std::vector<std::string> itransLines() const override;
    std::vector<ViewKind> outputsToRefresh() const override;
    void beginRun(bool autoConvert) override;
    void holdOutput(ViewKind kind) override;
    void clearOutput(ViewKind kind) override;
    void writeOutput(ViewKind kind, const std::function<void(RunOutput &)> &write) override;
    void showProgress(int percent) override;
    void finishOutput(ViewKind kind, bool upToDate) override;
    void releaseOutput(ViewKind kind) override;
    void showRunFailure(const std::string &message) override;
    bool endRun(bool restart) override;
    // What a run without Auto-Convert held back: given back by the first
    // thread that finishes, or at the run's end when none did.
    void giveBackControls();
    // Shows an output the run hid again as the run found it.
    void givePaneBack(ViewKind kind);
    // Redrawing suspended per widget and counted: the widget redraws again
    // when the last suspension is lifted.
    void suspendRedraw(QWidget *widget);
    void resumeRedraw(QWidget *widget);
    // The bar back at 0, dropping a value still due.
    void resetProgress();

    // The current run: started with Auto-Convert (its outputs stay in sight
    // and nothing else is held back), whether its controls are still held,
    // and per output whether it is out of sight, its page size before, and
    // whether its redrawing is suspended.
    struct HeldOutput {
        bool hidden = false;
        bool suspended = false;
        QSizeF pageSize;
    };
    bool liveRun_ = false;
    bool controlsHeld_ = false;
    std::array<HeldOutput, 3> held_{};
};

// Starts a conversion run of the document (nothing for none).
void ConvertStart(TChildForm *Child);
// ConvertStart for a change of the ITRANS text with Auto-Convert on, once
// the change has been drawn.
void convertstartauto(TChildForm *Child);
