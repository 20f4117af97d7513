// The character table in a main window with the document module
// (offscreen): the Insert Character commands, clicks into a real
// document's ITRANS pane, Shift, "Keep open", "&Ligatures", the status
// texts and the help, with the real help pages and display fonts.
#include "document_harness.hpp"
#include "HelpViewer.hpp"
#include "MDI.hpp"
#include "Table.hpp"
#include "TableChart.hpp"
#include "TableSeam.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// Display fonts loaded from KV_FONT_DIR in initTestCase; each must register (a font id of 0 or
// more), or the test case fails before any slot runs.
const char *const kFontFiles[] = {"VedikaOne.ttf", "paitr.ttf"};

// A main window with the document module, the help viewer over the built
// help pages, and the character table as the program gives it.
struct Fixture {
    // Declared before `h`, so it is constructed first and the lambda below can store its address;
    // members are destroyed in reverse order, so the harness goes before the viewer.
    HelpViewer help{QStringLiteral(KV_HELP_DIR)};
    // The third argument adjusts the main window's dependencies: it hands in the help viewer and,
    // as the character table command, a lambda that opens a table on the window's frame and help
    // seam.
    DocumentHarness h{false, {}, [this](MainWindowDeps &deps) {
                          deps.help = &help;
                          // Called each time the main window's Insert Character command runs; the
                          // commands test shows each call opening a further table rather than
                          // reusing the open one.
                          deps.characterTable = [](HostFrame &host, HelpSeam *seam) {
                              TTableForm::InsertDevCharacterClick({&host, seam});
                          };
                      }};

    Fixture()
    {
        // TableFocusFlag is a global shared by every test in the program; clearing it here keeps
        // an insertion from an earlier test from satisfying this test's checks of the flag.
        TableFocusFlag = false;
        // A fixed place for the main window; the placement checks compute the table's position
        // from the window's x and frame width.
        h.form->move(100, 60);
        h.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
    }
    ~Fixture()
    {
        help.closeAll();
        TableFocusFlag = false;
    }

    // The new document's ITRANS pane is filled with `text`; with the default empty text the pane
    // starts with nothing in it.
    TChildForm *newDocument(const char *text = "")
    {
        TChildForm *doc = h.documents.NewClick();
        doc->ItransMemo->loadPlainText(text);
        return doc;
    }
    // The main window active with the caret in the document's ITRANS pane.
    void focusItrans(TChildForm *doc)
    {
        // Activation and the wait come before setFocus, and the posted focus events are handled
        // before returning, so commands that are enabled by the focused pane (see ToolsClick)
        // already see the ITRANS pane.
        h.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
        doc->ItransMemo->setFocus();
        QCoreApplication::processEvents();
    }
    TTableForm *openTable(bool keepOpen = true)
    {
        // Goes through the main window directly, not through its commands, so a table opens even
        // with no document. TableForm holds the newest table, and the cast gives null if none
        // opened. Keep open defaults to on, so clicks do not close the table.
        h.form->InsertDevCharacterClick();
        auto *table = qobject_cast<TTableForm *>(TableForm.data());
        if (table)
            table->chkTop->setChecked(keepOpen);
        return table;
    }
    QString helpPage() const
    {
        // Empty when no help window is shown, so closeAll followed by a request tells whether that
        // request opened a page.
        if (!help.window() || !help.window()->isVisible())
            return {};
        const QUrl source = help.window()->findChild<QTextBrowser *>(QStringLiteral("TopicView"))->source();
        // The page's file name plus "#" and the fragment if any, e.g. "controls.html#c21".
        return source.fileName() + (source.hasFragment() ? QLatin1Char('#') + source.fragment() : QString());
    }
};

QString itransText(TChildForm *doc)
{
    // The pane's items joined with "|": text loaded as "rAma\r\nsItA" reads "rAma|sItA", and the
    // New Line and New Para buttons each start a new item.
    QStringList items;
    for (int i = 0; i < doc->ItransMemo->itemCount(); ++i)
        items.append(QString::fromStdString(doc->ItransMemo->itemText(i)));
    return items.join(QLatin1Char('|'));
}

void setCaret(TChildForm *doc, int position)
{
    // The position is a character offset into the pane: 1 in "ab" puts the caret between a and b,
    // so inserting "kha" gives "akhab".
    QTextCursor c = doc->ItransMemo->textCursor();
    c.setPosition(position);
    doc->ItransMemo->setTextCursor(c);
}

// A mouse button pressed (and released, if the widget is still there).
void press(QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    // A press may close the table and delete the widget; the guarded pointer turns null then, and
    // the release is sent only to a widget still alive.
    QPointer<QWidget> w(widget);
    QTest::mousePress(widget, button, {}, pos);
    if (w)
        QTest::mouseRelease(widget, button, {}, pos);
}

void moveOver(QWidget *widget, QPoint pos)
{
    // A move with no button pressed, sent synchronously, so the status text can be read right
    // after the call without running the event loop.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// True once a closed window has freed itself.
bool freed(const QPointer<TTableForm> &table)
{
    // A table deleted later only goes once its DeferredDelete event is handled; flushing those
    // events here lets the check be made at once, and `!freed(first)` also confirms a table
    // survived the flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return table.isNull();
}

// Row 3, column 2 of the basic and half-form charts: "kha" and "kh".
const QPoint kKha(45, 75);

} // namespace

// Each slot builds its own Fixture, so main window, documents and tables start afresh per test;
// only the fonts are registered once for the run.
class TestTableWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char *file : kFontFiles)
            QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(KV_FONT_DIR "/") + QLatin1String(file)) >= 0);
    }

    // The three names are the menu command and two buttons for the same action; ToolsClick is
    // called after each focus change so their enabled state is updated.
    void commandsFollowTheItransPaneAndOpenFurtherTables()
    {
        Fixture f;
        TKaveltorForm &form = *f.h.form;
        for (const char *name : {"InsertDevCharacter", "btInsertChar", "rbtInsertChar"})
            QVERIFY2(!form.command(QLatin1String(name))->isEnabled(), name);
        TChildForm *doc = f.newDocument("rAma");
        f.focusItrans(doc);
        form.ToolsClick();
        for (const char *name : {"InsertDevCharacter", "btInsertChar", "rbtInsertChar"})
            QVERIFY2(form.command(QLatin1String(name))->isEnabled(), name);
        doc->SanskritMemo->setFocus();
        QCoreApplication::processEvents();
        form.ToolsClick();
        for (const char *name : {"InsertDevCharacter", "btInsertChar", "rbtInsertChar"})
            QVERIFY2(!form.command(QLatin1String(name))->isEnabled(), name);

        f.focusItrans(doc);
        // Opened through a command, not openTable, so "Keep open" keeps its default of off.
        form.command(QStringLiteral("btInsertChar"))->trigger();
        QPointer<TTableForm> first = qobject_cast<TTableForm *>(TableForm.data());
        QVERIFY(first && first->isVisible());
        QCOMPARE(first->windowTitle(), QStringLiteral("Insert Devanagari Character"));
        QVERIFY(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(first->windowType(), Qt::Tool);
        // Narrow, at the main window's right edge, 110 pixels below its top.
        QCOMPARE(first->x(), form.x() + form.frameGeometry().width() - 322);
        QCOMPARE(first->y(), form.y() + 110);
        QCOMPARE(first->size(), QSize(322, 574));
        QCOMPARE(first->PageControl1->currentWidget(), first->TabDevanagari);
        QVERIFY(!first->chkTop->isChecked());
        QCOMPARE(first->statusText(), QStringLiteral("ITRANS Code: "));

        // The table took the focus; the document's pane is still its ITRANS
        // pane, so the commands stay on.
        QCoreApplication::processEvents();
        // The focus is in the new table, yet the command stays enabled because the document's
        // current pane is still its ITRANS pane.
        QVERIFY(form.command(QStringLiteral("rbtInsertChar"))->isEnabled());
        form.command(QStringLiteral("rbtInsertChar"))->trigger();
        QPointer<TTableForm> second = qobject_cast<TTableForm *>(TableForm.data());
        QVERIFY(second && second != first);
        QVERIFY(first->isVisible());

        // The newest goes: TableForm is none while the older one stays.
        QTest::mouseClick(second->btnClose, Qt::LeftButton);
        QVERIFY(freed(second));
        QVERIFY(TableForm.isNull());
        QVERIFY(!freed(first) && first->isVisible());
        f.focusItrans(doc);
        form.ToolsClick();
        form.command(QStringLiteral("InsertDevCharacter"))->trigger();
        QPointer<TTableForm> third = qobject_cast<TTableForm *>(TableForm.data());
        QVERIFY(third && third != first);
        QTest::mouseClick(first->btnClose, Qt::LeftButton);
        QVERIFY(freed(first));
        // Closing an older table leaves TableForm pointing at the newest one.
        QCOMPARE(TableForm.data(), third.data());

        // The last document closing closes the table.
        doc->parentWidget()->close();
        QTRY_VERIFY(freed(third));
        QVERIFY(TableForm.isNull());
    }

    void clickInsertsTheCodeAtTheCaretWithoutMovingTheFocus()
    {
        Fixture f;
        TChildForm *doc = f.newDocument("ab");
        f.focusItrans(doc);
        setCaret(doc, 1);
        TTableForm *table = f.openTable();
        QVERIFY(table);
        // Recorded before the click so the test can show that inserting leaves the focus where it
        // was.
        QWidget *focused = QApplication::focusWidget();
        press(table->imgBasicDev, kKha);
        QCOMPARE(itransText(doc), QStringLiteral("akhab"));
        QVERIFY(TableFocusFlag);
        QCOMPARE(QApplication::focusWidget(), focused);
        // The caret follows the insertion.
        press(table->imgBasicDev, QPoint(15, 75));
        QCOMPARE(itransText(doc), QStringLiteral("akhakab"));
        QVERIFY(doc->ItransMemo->isModified());

        // The transliteration charts insert the same codes; its ligature
        // chart has 43-pixel columns.
        table->PageControl1->setCurrentWidget(table->TabTransliteration);
        // With 43-pixel ligature columns, x 86 is the last pixel of column 2 ("kna") and 87 the
        // first of column 3 ("kra"); x 75 of the special row is column 3, "{\m+}".
        press(table->imgBasicTrans, kKha);
        table->btnLigatures1->click();
        QVERIFY(table->imgLigaturesTrans->isVisible());
        press(table->imgLigaturesTrans, QPoint(86, 10));
        press(table->imgLigaturesTrans, QPoint(87, 10));
        press(table->imgSpecialTrans, QPoint(75, 15));
        QCOMPARE(itransText(doc), QStringLiteral("akhakakhaknakra{\\m+}b"));

        // The three buttons: a blank, a line feed and a carriage return,
        // each starting a new line of the pane.
        TChildForm *other = f.newDocument();
        f.focusItrans(other);
        table->PageControl1->setCurrentWidget(table->TabDevanagari);
        press(table->btnSpace, QPoint(5, 5));
        press(table->imgBasicDev, QPoint(15, 75));
        press(table->btnNewLine, QPoint(5, 5));
        press(table->imgBasicDev, kKha);
        press(table->btnNewPara, QPoint(5, 5));
        press(table->imgLigaturesDev, QPoint(15, 15));
        QCOMPARE(itransText(other), QStringLiteral(" ka|kha|kta"));
        QCOMPARE(itransText(doc), QStringLiteral("akhakakhaknakra{\\m+}b"));
    }

    void shiftShowsTheHalfFormsOfTheActiveTab()
    {
        Fixture f;
        TChildForm *doc = f.newDocument();
        f.focusItrans(doc);
        TTableForm *table = f.openTable();
        // Shift swaps the basic chart for the half forms on the shown tab only; the other tab's
        // charts and the special row stay as they were.
        QTest::keyPress(table, Qt::Key_Shift);
        QVERIFY(table->imgHalfDev->isVisible());
        QVERIFY(table->imgBasicDev->isHidden());
        QVERIFY(table->imgHalfTrans->isHidden());
        QVERIFY(table->imgSpecialDev->isVisible());
        // "kh" from the half chart, then "kha" from the basic one; the transliteration half chart
        // adds "i" at row 1, column 3 (a vowel's sign has the vowel's code), giving "khkhai".
        press(table->imgHalfDev, kKha);
        QTest::keyRelease(table, Qt::Key_Shift);
        QVERIFY(table->imgBasicDev->isVisible());
        QVERIFY(table->imgHalfDev->isHidden());
        press(table->imgBasicDev, kKha);

        // Whichever control has the focus, on the tab that is shown.
        table->PageControl1->setCurrentWidget(table->TabTransliteration);
        // Sent to the checkbox, not the window, to show Shift works whichever control has the
        // focus.
        QTest::keyPress(table->chkTop, Qt::Key_Shift);
        QVERIFY(table->imgHalfTrans->isVisible());
        QVERIFY(table->imgBasicTrans->isHidden());
        QVERIFY(table->imgHalfDev->isHidden());
        press(table->imgHalfTrans, QPoint(75, 15));
        QTest::keyRelease(table->chkTop, Qt::Key_Shift);
        QVERIFY(table->imgBasicTrans->isVisible());
        QVERIFY(table->imgHalfTrans->isHidden());
        QCOMPARE(itransText(doc), QStringLiteral("khkhai"));
    }

    // Columns: the chart widget's object name, the press position, the button, "Keep open",
    // whether a document with a focused ITRANS pane exists, the text expected in it, and the focus
    // flag expected afterwards.
    void clickClosesTheWindowUnlessKeepOpen_data()
    {
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("keepOpen");
        QTest::addColumn<bool>("document");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<bool>("flag");
        QTest::newRow("left") << "imgBasicDev" << kKha << int(Qt::LeftButton) << false << true << "kha" << true;
        QTest::newRow("right") << "imgBasicDev" << kKha << int(Qt::RightButton) << false << true << "" << false;
        // Right and middle presses insert nothing and leave the flag clear; a left press on an
        // empty cell, or with no document, inserts nothing yet still sets it.
        QTest::newRow("middle") << "imgSpecialDev" << QPoint(15, 15) << int(Qt::MiddleButton) << false << true << ""
                                << false;
        QTest::newRow("empty cell") << "imgHindiDev" << QPoint(265, 15) << int(Qt::LeftButton) << false << true << ""
                                    << true;
        QTest::newRow("button") << "btnNewLine" << QPoint(5, 5) << int(Qt::LeftButton) << false << true << "|"
                                << true;
        QTest::newRow("no document") << "imgBasicDev" << kKha << int(Qt::LeftButton) << false << false << ""
                                     << true;
        QTest::newRow("keep open, left") << "imgHindiDev" << QPoint(15, 15) << int(Qt::LeftButton) << true << true
                                         << "qa" << true;
        QTest::newRow("keep open, right") << "imgBasicDev" << kKha << int(Qt::RightButton) << true << true << ""
                                          << false;
    }

    void clickClosesTheWindowUnlessKeepOpen()
    {
        QFETCH(QString, chart);
        QFETCH(QPoint, pos);
        QFETCH(int, button);
        QFETCH(bool, keepOpen);
        QFETCH(bool, document);
        QFETCH(QString, inserted);
        QFETCH(bool, flag);
        Fixture f;
        TChildForm *doc = document ? f.newDocument() : nullptr;
        if (doc)
            f.focusItrans(doc);
        QPointer<TTableForm> table = f.openTable(keepOpen);
        QVERIFY(table);
        // The widget is looked up by object name, so each data row must name a child of the table.
        press(table->findChild<QWidget *>(chart), pos, Qt::MouseButton(button));
        if (doc)
            QCOMPARE(itransText(doc), inserted);
        QCOMPARE(TableFocusFlag, flag);
        // Without "Keep open" every row's press closes the table, whatever the button and whether
        // anything was inserted.
        QCOMPARE(freed(table), !keepOpen);
        if (keepOpen)
            QVERIFY(table->isVisible());
    }

    // A click while a run converts the text inserts nothing: the view
    // threads read the ITRANS lines by their index meanwhile. The end of
    // the run gives the focus to the table and clears the flag.
    void noInsertionWhileAConversionRuns()
    {
        Fixture f;
        TChildForm *doc = f.newDocument("rAma\r\nsItA");
        f.focusItrans(doc);
        setCaret(doc, 2);
        QPointer<TTableForm> table = f.openTable();
        std::atomic<bool> reached{false}, release{false};
        doc->driver->faultForTests = [&](ViewKind, int line) {
            if (line != 0)
                return;
            reached = true;
            while (!release)
                std::this_thread::yield();
        };
        f.h.form->activateWindow();
        ConvertStart(doc);
        QTRY_VERIFY(reached);
        QVERIFY(!doc->ItransMemo->isEnabled());
        press(table->imgBasicDev, kKha);
        QCOMPARE(itransText(doc), QStringLiteral("rAma|sItA"));
        QVERIFY(TableFocusFlag);
        // Releasing the thread lets the run end; the flag is cleared and the table activated only
        // once no view thread remains.
        release = true;
        QTRY_COMPARE(doc->driver->ActiveViewThreads, 0);
        QVERIFY(!TableFocusFlag);
        QTRY_COMPARE(QApplication::activeWindow(), table.data());
        // Once the run has ended the pane takes insertions again.
        press(table->imgBasicDev, kKha);
        // The caret set to 2 before the run still stands: "rA" + "kha" + "ma".
        QCOMPARE(itransText(doc), QStringLiteral("rAkhama|sItA"));
    }

    // After an insertion, the end of a run in any document (not only the
    // one inserted into) brings the table created last to the front; an
    // older table stays open behind.
    void aRunAfterAnInsertionFocusesTheNewestTable()
    {
        Fixture f;
        TChildForm *first = f.newDocument("rAma");
        f.focusItrans(first);
        QPointer<TTableForm> older = f.openTable();
        f.focusItrans(first);
        QPointer<TTableForm> newest = f.openTable();
        QVERIFY(older && newest && older != newest);
        press(older->imgBasicDev, kKha);
        QCOMPARE(itransText(first), QStringLiteral("kharAma"));
        QVERIFY(TableFocusFlag);

        TChildForm *second = f.newDocument("sItA");
        f.focusItrans(second);
        QCOMPARE(QApplication::activeWindow(), f.h.form.get());
        // The run is in a document other than the one inserted into, while the main window is
        // active, yet its end activates the newest table.
        ConvertStart(second);
        QVERIFY(waitIdle(second));
        QVERIFY(!TableFocusFlag);
        QTRY_COMPARE(QApplication::activeWindow(), newest.data());
        QVERIFY(older && older->isVisible());

        // Without an insertion since, the next run leaves the focus in the
        // ITRANS pane.
        f.focusItrans(second);
        ConvertStart(second);
        QVERIFY(waitIdle(second));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), f.h.form.get());
        QCOMPARE(QApplication::focusWidget(), second->ItransMemo);
    }

    void ligaturesWidenAndNarrowTheWindow()
    {
        Fixture f;
        TKaveltorForm &form = *f.h.form;
        f.focusItrans(f.newDocument());
        TTableForm *table = f.openTable();
        // The main window's right edge, from its frame, to which the table's placement is aligned.
        const int right = form.x() + form.frameGeometry().width();
        const QPoint first = table->pos();
        QVERIFY(table->btnLigatures1->isVisible() && table->btnLigatures2->isHidden());
        QVERIFY(table->imgLigaturesDev->isHidden());

        QTest::mouseClick(table->btnLigatures1, Qt::LeftButton);
        QCOMPARE(table->width(), 690);
        QCOMPARE(table->pos(), QPoint(right - 690, first.y()));
        QVERIFY(table->btnLigatures2->isVisible() && table->btnLigatures1->isHidden());
        QCOMPARE(table->btnLigatures2->toolTip(), QStringLiteral("Click to hide ligatures"));
        QVERIFY(table->imgLigaturesDev->isVisible());
        QCOMPARE(table->imgLigaturesDev->size(), QSize(241, 211));
        QCOMPARE(table->imgLigaturesTrans->size(), QSize(349, 211));
        QTest::mouseClick(table->btnLigatures2, Qt::LeftButton);
        QCOMPARE(table->width(), 322);
        QCOMPARE(table->pos(), first);
        QVERIFY(table->imgLigaturesDev->isHidden());

        // Moved away from the main window's right edge, it stays put.
        table->move(right - 600, 300);
        QTest::mouseClick(table->btnLigatures1, Qt::LeftButton);
        QCOMPARE(table->pos(), QPoint(right - 690, 300));
        table->move(right - 720, 300);
        QTest::mouseClick(table->btnLigatures2, Qt::LeftButton);
        QCOMPARE(table->pos(), QPoint(right - 720, 300));
        QCOMPARE(table->width(), 322);
    }

    void statusShowsTheCodeUnderTheMouse()
    {
        Fixture f;
        f.focusItrans(f.newDocument());
        TTableForm *table = f.openTable();
        table->btnLigatures1->click();
        // Buttons show their own texts; an empty cell and a point below the chart show the prefix
        // alone.
        const struct {
            QWidget *over;
            QPoint at;
            const char *status;
        } moves[] = {
            {table->imgBasicDev, kKha, "ITRANS Code: kha"},
            {table->imgHindiDev, QPoint(265, 15), "ITRANS Code: "},
            {table->imgSpecialDev, QPoint(195, 2), "ITRANS Code: \\''"},
            {table->btnSpace, QPoint(5, 5), "<Space>"},
            {table->btnNewLine, QPoint(5, 5), "<New Line>"},
            {table->btnNewPara, QPoint(5, 5), "<New Para>"},
            {table->imgLigaturesTrans, QPoint(87, 200), "ITRANS Code: hra"},
            {table->imgBasicTrans, QPoint(15, 285), "ITRANS Code: "},
        };
        for (const auto &m : moves) {
            moveOver(m.over, m.at);
            QCOMPARE(table->statusText(), QLatin1String(m.status));
        }
    }

    void helpOpensTheTopicOfTheWindowOrControl()
    {
        Fixture f;
        f.focusItrans(f.newDocument());
        TTableForm *table = f.openTable();
        QTest::mouseClick(table->btnHelp, Qt::LeftButton);
        QCOMPARE(f.helpPage(), QStringLiteral("character-table.html"));
        f.help.closeAll();
        table->btnLigatures1->click();
        // Emitted directly on the ligature label, as a link click would be.
        emit table->findChild<QLabel *>(QStringLiteral("Label9Trans"))->linkActivated(QStringLiteral("help"));
        QCOMPARE(f.helpPage(), QStringLiteral("ligatures.html"));
        for (const auto &[control, page] : {std::pair<QWidget *, const char *>{table->chkTop, "controls.html#c21"},
                                            std::pair<QWidget *, const char *>{table->btnClose, "controls.html#c23"}}) {
            f.help.closeAll();
            // Each control's context menu holds the single "What's This?" action; the menu is
            // hidden by hand before the next control is tried.
            emit control->customContextMenuRequested(QPoint(3, 3));
            QVERIFY(table->PopupMenu1->isVisible());
            QCOMPARE(table->PopupMenu1->actions(), QList<QAction *>{table->HelpPop});
            QCOMPARE(table->HelpPop->text(), QStringLiteral("What's This?"));
            table->HelpPop->trigger();
            table->PopupMenu1->hide();
            QCOMPARE(f.helpPage(), QLatin1String(page));
        }
        // F1: the focused control's topic, else the window's.
        f.help.closeAll();
        // F1 gives the focused control's topic; the tab widget has none of its own, so the
        // window's page opens.
        table->chkTop->setFocus();
        QTest::keyClick(table->chkTop, Qt::Key_F1);
        QCOMPARE(f.helpPage(), QStringLiteral("controls.html#c21"));
        table->PageControl1->setFocus();
        QTest::keyClick(table->PageControl1, Qt::Key_F1);
        QCOMPARE(f.helpPage(), QStringLiteral("character-table.html"));
    }

    void withoutHelpTheHelpButtonIsOff()
    {
        // No help viewer in the dependencies: the help button is disabled, and context menu,
        // action and F1 must leave the table open and do nothing else.
        DocumentHarness bare(false, {}, [](MainWindowDeps &deps) {
            deps.characterTable = [](HostFrame &host, HelpSeam *seam) {
                TTableForm::InsertDevCharacterClick({&host, seam});
            };
        });
        bare.form->InsertDevCharacterClick();
        auto *table = qobject_cast<TTableForm *>(TableForm.data());
        QVERIFY(table);
        QVERIFY(!table->btnHelp->isEnabled());
        // The other requests do nothing.
        emit table->btnClose->customContextMenuRequested(QPoint(3, 3));
        table->HelpPop->trigger();
        table->PopupMenu1->hide();
        QTest::keyClick(table->PageControl1, Qt::Key_F1);
        QVERIFY(table->isVisible());
    }

    // With KV_SCREENSHOT_DIR set, pictures of both tabs, narrow, wide and
    // with Shift held.
    void pictures()
    {
        // Run only when the variable names a directory; otherwise the test is skipped.
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("KV_SCREENSHOT_DIR not set");
        Fixture f;
        f.focusItrans(f.newDocument());
        TTableForm *table = f.openTable();
        // Events are handled before each grab so that Shift and the ligature button's changes are
        // painted.
        auto shot = [&](const char *name) {
            QCoreApplication::processEvents();
            QVERIFY(table->grab().save(QDir(dir).filePath(QLatin1String(name))));
        };
        shot("table-devanagari.png");
        QTest::keyPress(table, Qt::Key_Shift);
        shot("table-devanagari-shift.png");
        QTest::keyRelease(table, Qt::Key_Shift);
        table->btnLigatures1->click();
        shot("table-devanagari-wide.png");
        table->PageControl1->setCurrentWidget(table->TabTransliteration);
        shot("table-transliteration-wide.png");
        QTest::keyPress(table, Qt::Key_Shift);
        shot("table-transliteration-shift.png");
        QTest::keyRelease(table, Qt::Key_Shift);
    }
};

// Creates the application object the widgets need and runs each private slot; the moc include
// supplies the meta-object code for this file's Q_OBJECT class.
QTEST_MAIN(TestTableWindow)
#include "test_table_window.moc"
