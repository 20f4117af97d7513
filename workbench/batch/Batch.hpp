// The batch conversion window: a list of ITRANS files picked from folders is
// converted file by file (Devanagari, transliteration or both) into RTF,
// HTML or plain-text files in a destination folder, by the batch thread. The
// window takes the main window over while it is open.
#pragma once

#include "ConvertThread.hpp"
#include "ToolWindows.hpp"

#include "kaveltor/conversion/batchformat.hpp"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>

class ToolWindowHost;
class QButtonGroup;
class QComboBox;
class QFileSystemWatcher;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QToolButton;
class StylePicker;

// What the batch window needs besides the main window.
struct BatchDeps {
    StylePicker *stylePicker = nullptr; // none: the real font dialog
    QString documentsFolder;            // the user's documents folder
    // Opens a folder in the desktop's file manager; default QDesktopServices.
    std::function<void(const QUrl &)> openUrl;
    // The folder browse dialog ("Select Folder"); default Qt's. Empty: cancelled.
    std::function<QString(QWidget *parent, const QString &title, const QString &start)> pickFolder;
};

// Creates the batch window in the host's MDI area and shows it (the main
// window has closed its other children first).
class TBatchForm;
TBatchForm *openBatchWindow(ToolWindowHost &host, const BatchDeps &deps);

class TBatchForm : public QWidget, private kv::batch::BatchWindow {
    Q_OBJECT
public:
    TBatchForm(ToolWindowHost &host, const BatchDeps &deps, QWidget *parent = nullptr);
    ~TBatchForm() override;

    // The take-over of the main window, then the settings.
    void FormCreate();

    // Handlers.
    void btnAddClick();
    void filebox1DblClick(QListWidgetItem *item);
    void btnRemoveClick();
    void cmbFilter1Change();
    void stvSource1Change();
    void btnSameAsSourceClick();
    void btnStartClick();
    void btnStopClick();
    void btnOptionsClick();
    void btnCloseClick();
    // The run's end notification: the completion box and its choice.
    void questionfurther();
    // Back to idle for another batch.
    void updateform3();

    // From the start of a run until its completion box has been answered.
    bool isRunning() const { return running_; }
    // At the end of the program: a run still going is told to stop and its
    // steps are served until its thread has ended; its completion box is
    // not shown.
    void stopAndWait();

    // The text styles the output files name (the font dialog sets them).
    kv::conversion::StyleSheet ComboMemoStyle = kv::conversion::DefaultBatchStyles();
    // The stop request of the running batch, shared with its thread.
    std::shared_ptr<std::atomic<bool>> chkStop = std::make_shared<std::atomic<bool>>(false);

    ToolWindowHost &host() const { return host_; }
    const BatchDeps &deps() const { return deps_; }

signals:
    // A run has ended and its completion box has been answered (tests and
    // tools watch it).
    void runAnswered(int result);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // kv::batch::BatchWindow: the steps of the batch thread.
    Start BeginBatch() override;
    void OpenSourceFile(int index, int count, const std::string &name) override;
    void SetFileProgress(int percent) override;
    kv::conversion::OutputNaming Naming() override;
    kv::conversion::StyleSheet Styles() override { return ComboMemoStyle; }
    kv::conversion::SystemColorResolver ColorResolver() override;
    kv::conversion::ConversionOptions Options() override;
    void ShowMessage(const std::string &text) override;
    void AddReport(const std::string &caption, int image) override;
    void StepOverall() override;
    void OutputWritten(const std::string &path) override;
    void ReportUserStop(int index) override;
    void FinishEnd() override;
    void StopEnd() override;

    void createControls();
    void FormClose();
    void endStep();
    void setInputsEnabled(bool enabled);
    void updateListButtons();
    void appendSelectedFiles();
    void browseFolder(QLineEdit *edit);
    QList<QByteArray> batchEntries() const;

    ToolWindowHost &host_;
    BatchDeps deps_;
    class SavePicker;
    std::unique_ptr<SavePicker> savePicker_;

    QLineEdit *stvSource1 = nullptr, *stvDestination1 = nullptr;
    QToolButton *browseSource_ = nullptr, *browseDestination_ = nullptr;
    QComboBox *cmbFilter1 = nullptr;
    QListWidget *filebox1 = nullptr, *filebox2 = nullptr, *reportbox = nullptr;
    QPushButton *btnAdd = nullptr, *btnRemove = nullptr, *btnOptions = nullptr, *btHelp = nullptr, *btnClose = nullptr;
    QPushButton *btnSameAsSource = nullptr, *btnStart = nullptr, *btnStop = nullptr;
    QGroupBox *RadioGroup1 = nullptr, *RadioGroup2 = nullptr, *RadioGroup3 = nullptr;
    QButtonGroup *convertTo_ = nullptr, *saveAs_ = nullptr, *ifExists_ = nullptr;
    QProgressBar *OverallBar = nullptr, *FileBar = nullptr;
    QLabel *lblFiles = nullptr;
    QFileSystemWatcher *watcher_ = nullptr;

    QString shownFolder_; // the folder filebox1 shows
    QString BatchPersonalDir;
    std::vector<std::string> runFiles_;
    // The outputs runs of this window wrote (real folder + "/" + name): not
    // offered as inputs when the source folder is the destination.
    std::set<std::string> writtenOutputs_;
    QPointer<kv::batch::TConvertThread> thread_;
    bool running_ = false;
    bool relistPending_ = false; // the source folder changed during the run
    bool closing_ = false;
};
