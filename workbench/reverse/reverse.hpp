// The reverse-conversion window: Devanagari or transliteration font text
// back into ITRANS, or Devanagari into transliteration, on three tabs.
//
// While it is open it takes the main window over (no bars, no menu, no
// Close, a fixed size); closing it gives all of that back. Each tab has a
// source editor, filled from a file or by pasting, a result editor, and
// Open, Convert (F2), Stop, Save and Clear; a run converts the source item
// by item on a worker thread of the tab (reverseThreads.hpp).
#pragma once

#include "DocumentSeam.hpp"
#include "SaveQuestions.hpp"

#include "ToolWindows.hpp"

#include <QPointer>
#include <QWidget>

#include <array>

class ToolWindowHost;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;
namespace kv::richtext {
class RichPane;
}
using kv::richtext::RichPane;

class TReverseForm;
namespace kv::reverse {
class TReverseThread;
void startRun(int tab, TReverseForm *form);
} // namespace kv::reverse

class TReverseForm : public QWidget, public ChildWindow {
    Q_OBJECT
public:
    // The entry's last step: a new window in the main window's MDI area,
    // maximized at its top left, shown at once (ReverseForm holds it).
    static TReverseForm *open(ToolWindowHost &host);

    explicit TReverseForm(ToolWindowHost &host, QWidget *parent = nullptr);
    ~TReverseForm() override;

    // --- controls
    QTabWidget *PageControl1;
    QPushButton *btnHelp, *btnClose;
    RichPane *SanskritMemo1, *ItransMemo1, *RomanMemo1, *ItransMemo2, *SanskritMemo2, *RomanMemo2;
    QProgressBar *ProgressBar1, *ProgressBar2, *ProgressBar3;

    // One tab's parts, in tab order.
    struct Tab {
        QWidget *sheet = nullptr;
        QWidget *header = nullptr;
        QLabel *important = nullptr, *description = nullptr, *instruction = nullptr;
        QSplitter *splitter = nullptr;
        RichPane *source = nullptr;
        RichPane *result = nullptr;
        QProgressBar *bar = nullptr;
        QPushButton *open = nullptr, *saveSource = nullptr, *clear = nullptr;
        QPushButton *convert = nullptr, *stop = nullptr, *saveResult = nullptr;
        int runs = 0; // workers of the tab that have not ended
    };
    const Tab &tab(int index) const { return tabs_[std::size_t(index)]; }

    // --- handlers
    // Takes the main window over; the first tab is active.
    void FormCreate();
    // Converts the active tab's source (Convert, F2); nothing while the tab
    // is converting already.
    void btnConvert1Click();
    void btnStop1Click();
    // F1 shows the window's help, F2 converts; Alt+F4 is swallowed. True
    // when the key was taken.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void btnSanskritSave1Click();
    void btnSanskritSave2Click();
    void btnRomanSaveClick();
    void btnRomanSave2Click();
    void btnItransSave1Click();
    void btnItransSave2Click();
    void btnClearSanskrit1Click();
    void btnClearRomanClick();
    void btnClearSanskrit2Click();
    // The tab's source editor replaced by a file chosen in the open dialog.
    void btnOpenClick(int tab);
    // Scrolling a source editor: its result editor follows.
    void SanskritMemo1VScrolled();
    void RomanMemo1VScrolled();
    void SanskritMemo2VScrolled();
    void FormResize();
    void btnHelpClick();
    void btnCloseClick();
    // The save questions; true lets the window close.
    bool FormCloseQuery();
    // The main window is given back.
    void FormClose();

    // The three save routines, each given the editor to save.
    SaveOutcome SaveDevanagariText(RichPane *editor);
    SaveOutcome SaveTransliterationText(RichPane *editor);
    SaveOutcome SaveItransText(RichPane *editor);

    bool isConverting(int index) const { return tab(index).runs > 0; }
    bool anyConverting() const;

    // ChildWindow
    bool CloseQuery() override { return FormCloseQuery(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class kv::reverse::TReverseThread;
    friend void kv::reverse::startRun(int tab, TReverseForm *form);
    // The tab's worker has ended (main thread).
    void runEnded(int tab);
    // Convert, Open and Clear of a tab are off while it converts.
    void updateTabCommands(int tab);
    void ClearTab(int tab);
    void followSource(int tab);
    SaveOutcome saveEditor(RichPane *editor, Pane kind);
    void buildTab(int index);
    QMenu *editingMenu(RichPane *editor);

    ToolWindowHost &host_;
    std::array<Tab, 3> tabs_;
    QString openFolder_;
    // A close waits for the runs to stop; it asks its questions then.
    bool closeAfterRuns_ = false;
    bool tookOver_ = false;
};
