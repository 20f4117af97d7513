// The character table "Insert Devanagari Character": a small stay-on-top
// window whose charts insert the ITRANS code of the clicked character into
// the ITRANS pane of the active document. Several may be open; TableForm
// (TableSeam.hpp) holds the one created last.
#pragma once

#include "TableLogic.hpp"

#include <QPointer>
#include <QWidget>

#include <string_view>

class HostFrame;
class HelpSeam;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class TChartImage;

struct TableDeps {
    HostFrame *frame = nullptr; // required: the main window, its active document and its place
    HelpSeam *help = nullptr;     // none: the help requests do nothing (Help is disabled)
};

class TTableForm : public QWidget {
    Q_OBJECT
public:
    // A table window of the main window (the host's): it stays on top, goes
    // with the main window and frees itself when closed.
    explicit TTableForm(const TableDeps &deps);
    ~TTableForm() override;

    // The Insert Character commands: a further table window beside the main
    // window, shown and painted at once; TableForm holds it.
    static TTableForm *InsertDevCharacterClick(const TableDeps &deps);

    // --- controls
    QTabWidget *PageControl1;
    QWidget *TabDevanagari, *TabTransliteration;
    TChartImage *imgBasicDev, *imgHalfDev, *imgSpecialDev, *imgHindiDev, *imgLigaturesDev;
    TChartImage *imgBasicTrans, *imgHalfTrans, *imgSpecialTrans, *imgHindiTrans, *imgLigaturesTrans;
    QPushButton *btnSpace, *btnNewLine, *btnNewPara;
    QCheckBox *chkTop;
    QPushButton *btnHelp, *btnClose, *btnLigatures1, *btnLigatures2;
    QStatusBar *StatusBar1;
    QLabel *StatusPanel;
    // The popup of btnClose and chkTop: "What's This?".
    QMenu *PopupMenu1;
    QAction *HelpPop;

    // --- handlers
    // A mouse button pressed on a chart, or on one of the three buttons
    // (text: what the button inserts): the left button inserts, every
    // button closes the window unless "Keep open" is checked.
    void chartMouseDown(TChartImage *chart, Qt::MouseButton button, QPoint pos);
    void chartMouseMove(TChartImage *chart, QPoint pos);
    void otherCharMouseDown(int index, Qt::MouseButton button);
    void otherCharMouseMove(int index);
    // Shift shows the active tab's half forms while it is held.
    void FormKeyDown(int key);
    void FormKeyUp(int key);
    void btnLigatures1Click();
    void btnHelpClick();
    void Label9Click();
    void HelpPopClick();
    void BitBtn1Click();

    bool ligaturesShown() const { return kv::table::ligaturesShown(placement()); }
    QString statusText() const;
    // The help context of a control (that of the window for the others).
    int helpContextOf(const QWidget *control) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    QWidget *buildTab(kv::table::Script script);
    QWidget *buildBottomPanel();
    void setStatus(const QString &text);
    // The code goes into the active document's ITRANS pane at the caret.
    void insertIntoActiveDocument(std::string_view code);
    void insertAndClose(Qt::MouseButton button, std::string_view code);
    void showHalfForms(bool shown);
    void applyPlacement(const kv::table::Placement &p);
    kv::table::Placement placement() const;
    QWidget *mainWindow() const;

    TableDeps deps_;
    QWidget *bottomPanel_ = nullptr;
    QList<QWidget *> ligatureParts_; // the ligature charts and their labels, both tabs
    QPointer<QWidget> popupControl_;
};
