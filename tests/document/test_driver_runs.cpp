// Conversion runs while the user goes on working (offscreen, real view
// threads): typing with Auto-Convert on, a key drawn before the run it
// starts, Auto-Convert switched during a run, the outputs in sight during an
// Auto-Convert run, and the layout changed during a run.
#include "driver_checks.hpp"
#include "run_checks.hpp"
#include "Main.hpp"

#include "kaveltor/platform/Ribbon.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>


namespace {

// Switches Auto-Convert as a click on the box does.
void setAutoConvert(TChildForm *doc, bool on)
{
    doc->chkAutoConvert->setChecked(on);
    doc->chkAutoConvertClick();
}

// Puts the ITRANS pane's caret at the end of a line.
void caretAtEndOfLine(TChildForm *doc, int line)
{
    QTextCursor c(doc->ItransMemo->document()->findBlockByNumber(line));
    c.movePosition(QTextCursor::EndOfBlock);
    doc->ItransMemo->setTextCursor(c);
}

// Counts the drawings of a widget.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget *widget, int *count) : count_(count) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        *count_ += event->type() == QEvent::Paint;
        return false;
    }

private:
    int *count_;
};

int visibleTabBars(TChildForm *doc)
{
    int n = 0;
    for (const QTabBar *bar : doc->findChildren<QTabBar *>())
        n += bar->isVisible();
    return n;
}

} // namespace

class TestDriverRuns : public QObject {
    Q_OBJECT

private slots:
    void typingWhileAutoConvertRunsLosesNoKey()
    {
        Harness h(true);
        TChildForm *doc = h.newDocument(longText(5000).c_str());
        std::vector<std::string> expected = paneLines(doc->ItransMemo);
        // Changes that came while a run was going (seen before the change
        // itself asks for a run).
        int changesDuringRuns = 0;
        connect(doc->ItransMemo, &QTextEdit::textChanged, doc,
                [&] { changesDuringRuns += doc->driver->ActiveViewThreads > 0; });
        setAutoConvert(doc, true);
        caretAtEndOfLine(doc, 2500);
        // Typed at 15 ms a key: a word, a new line, a word, one key taken
        // back.
        QTest::keyClicks(doc->ItransMemo, QStringLiteral(" rAma"), Qt::NoModifier, 15);
        QTest::keyClick(doc->ItransMemo, Qt::Key_Return, Qt::NoModifier, 15);
        QTest::keyClicks(doc->ItransMemo, QStringLiteral("kR^iShNa"), Qt::NoModifier, 15);
        QTest::keyClick(doc->ItransMemo, Qt::Key_Backspace, Qt::NoModifier, 15);
        expected[2500] += " rAma";
        expected.insert(expected.begin() + 2501, "kR^iShN");
        QVERIFY(waitIdle(doc));
        QCOMPARE(paneLines(doc->ItransMemo), expected);
        QVERIFY(changesDuringRuns > 5);
        QCOMPARE(compareOutputs(doc, expected), QString());
        QVERIFY(!doc->chkDevanagariOld && !doc->chkTransliterationOld && !doc->chkCombinedOld);
    }

    // After an Auto-Convert run each output shows the output of the line
    // being typed in, found by its line map (the combined view by its
    // paragraph), not the start of the text that the run filled again.
    void anAutoConvertRunShowsTheTypedLineInEachOutput()
    {
        Harness h(true);
        TChildForm *doc = h.newDocument(longText(3000).c_str());
        h.form->resize(900, 700);
        setAutoConvert(doc, true);
        caretAtEndOfLine(doc, 2500);
        QTest::keyClick(doc->ItransMemo, Qt::Key_A);
        QTRY_VERIFY_WITH_TIMEOUT(doc->driver->ActiveViewThreads > 0, 60000);
        QVERIFY(waitIdle(doc));
        for (int k = 0; k < 3; ++k) {
            const auto kind = static_cast<ViewKind>(k);
            RichPane *p = doc->outputPane(kind);
            const int item = doc->outputItemOfLine(kind, 2500);
            QVERIFY2(item > 2000, qPrintable(QString::number(k)));
            QTRY_VERIFY_WITH_TIMEOUT(p->pendingScrollItem() < 0, 60000);
            // (the item on the top line of the view)
            QCOMPARE(p->verticalScrollBar()->value(), p->itemTop(item));
        }
    }

    void aKeyIsDrawnBeforeTheRunItStarts()
    {
        Harness h(true);
        TChildForm *doc = h.newDocument(longText(2000).c_str());
        setAutoConvert(doc, true);
        // The ITRANS pane laid out to its end (a pane still being laid out
        // in the background draws a change with its next layout step).
        doc->ItransMemo->document()->size();
        QTest::qWait(50);
        // Whether a run was going at each drawing of the ITRANS pane after
        // the key.
        QList<bool> runningAtDrawing;
        EventWatch drawn(doc->ItransMemo->viewport(), QEvent::Paint,
                         [&] { runningAtDrawing.append(doc->driver->ActiveViewThreads > 0); });
        QTest::keyClick(doc->ItransMemo, Qt::Key_K);
        QTRY_VERIFY_WITH_TIMEOUT(doc->driver->ActiveViewThreads > 0, 60000);
        QVERIFY(!runningAtDrawing.isEmpty());
        QCOMPARE(runningAtDrawing.first(), false);
        QVERIFY(waitIdle(doc));
        QCOMPARE(compareOutputs(doc, paneLines(doc->ItransMemo)), QString());
    }

    void aRunKeepsTheAutoConvertModeItStartedIn()
    {
        for (const bool autoAtStart : {false, true}) {
            Harness h(true);
            TChildForm *doc = h.newDocument(longText(3000).c_str());
            h.form->resize(900, 700);
            QCoreApplication::processEvents();
            auto gate = LineGate::make(1500);
            LineGate::Guard open{gate};
            doc->driver->faultForTests = LineGate::hook(gate);
            if (autoAtStart) {
                setAutoConvert(doc, true);
                QTest::keyClick(doc->ItransMemo, Qt::Key_Space);
            } else {
                doc->btnConvertClick();
            }
            QTRY_COMPARE_WITH_TIMEOUT(gate->waiting(), 3, 60000);
            // The box is switched while the run goes on.
            setAutoConvert(doc, !autoAtStart);
            gate->open();
            QVERIFY(waitIdle(doc));
            QCoreApplication::processEvents();
            QCOMPARE(controlsGivenBack(h, doc), QString());
            // Convert follows the box as it is now.
            QCOMPARE(doc->btnConvert->isEnabled(), autoAtStart);
            QCOMPARE(compareOutputs(doc, paneLines(doc->ItransMemo)), QString());
        }
    }

    void theOutputsStayInSightDuringAnAutoConvertRun()
    {
        Harness h(true);
        TChildForm *doc = h.newDocument(longText(3000).c_str());
        QCoreApplication::processEvents();
        // The highest item count of each output pane drawn during a run.
        int itemsDrawnDuringARun[3] = {0, 0, 0};
        std::vector<std::unique_ptr<EventWatch>> watches;
        for (int k = 0; k < 3; ++k) {
            const RichPane *p = doc->outputPane(static_cast<ViewKind>(k));
            watches.push_back(std::make_unique<EventWatch>(p->viewport(), QEvent::Paint, [&, p, k] {
                if (doc->driver->ActiveViewThreads > 0)
                    itemsDrawnDuringARun[k] = std::max(itemsDrawnDuringARun[k], p->itemCount());
            }));
        }
        auto gate = LineGate::make(1500);
        LineGate::Guard open{gate};
        doc->driver->faultForTests = LineGate::hook(gate);
        setAutoConvert(doc, true);
        doc->ItransMemo->moveCursor(QTextCursor::End);
        QTest::keyClick(doc->ItransMemo, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(gate->waiting(), 3, 60000);
        // Halfway through the run: each output is shown, drawn with what the
        // run has given it so far, and the window draws the typing. (The
        // gate holds the run while the drawing comes.)
        QVERIFY(doc->updatesEnabled());
        for (int k = 0; k < 3; ++k) {
            RichPane *p = doc->outputPane(static_cast<ViewKind>(k));
            QVERIFY(p->isVisible());
            QVERIFY(p->updatesEnabled());
            QVERIFY(p->document()->pageSize().width() > 0);
            QVERIFY(p->itemCount() > 0);
            QTRY_VERIFY2_WITH_TIMEOUT(itemsDrawnDuringARun[k] > 0, qPrintable(QString::number(k)), 60000);
        }
        // Typed while the run goes on (the caret at the end of the text).
        QTest::keyClicks(doc->ItransMemo, QStringLiteral("ka"));
        QCOMPARE(doc->ItransMemo->itemText(doc->ItransMemo->itemCount() - 1), std::string(" ka"));
        gate->open();
        QVERIFY(waitIdle(doc));
        QCOMPARE(compareOutputs(doc, paneLines(doc->ItransMemo)), QString());
    }

    // A run over full outputs clears them one per pass of the event loop:
    // each clear of a long text holds the main thread a while, and the user's
    // input comes through between them. With and without Auto-Convert.
    void eachOutputIsClearedInAPassOfItsOwn()
    {
        for (const bool autoConvert : {false, true}) {
            Harness h(true);
            TChildForm *doc = h.newDocument(longText(2000).c_str());
            ConvertStart(doc);
            QVERIFY(waitIdle(doc));
            setAutoConvert(doc, autoConvert);
            QVERIFY(waitIdle(doc));
            int passes = 0;
            const QMetaObject::Connection counting =
                connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&passes] { ++passes; });
            int clearedIn[3] = {-1, -1, -1};
            for (int k = 0; k < 3; ++k) {
                RichPane *p = doc->outputPane(static_cast<ViewKind>(k));
                QVERIFY(p->itemCount() > 1000);
                connect(p->document(), &QTextDocument::contentsChange, p, [&clearedIn, &passes, p, k] {
                    if (clearedIn[k] < 0 && p->document()->isEmpty())
                        clearedIn[k] = passes;
                });
            }
            ConvertStart(doc);
            QVERIFY(waitIdle(doc));
            disconnect(counting);
            for (int k = 0; k < 3; ++k)
                QVERIFY2(clearedIn[k] >= 0, qPrintable(QString::number(k)));
            QVERIFY2(clearedIn[0] != clearedIn[1] && clearedIn[1] != clearedIn[2] && clearedIn[0] != clearedIn[2],
                     qPrintable(QStringLiteral("%1 %2 %3").arg(clearedIn[0]).arg(clearedIn[1]).arg(clearedIn[2])));
            QCOMPARE(compareOutputs(doc, paneLines(doc->ItransMemo)), QString());
        }
    }

    // An Auto-Convert run in one document leaves the busy cursor of another
    // document's Convert run alone.
    void anAutoConvertRunLeavesAnotherRunsBusyCursor()
    {
        Harness h(true);
        TChildForm *held = h.newDocument(longText(400).c_str());
        auto gate = LineGate::make(200);
        LineGate::Guard open{gate};
        held->driver->faultForTests = LineGate::hook(gate);
        ConvertStart(held);
        QTRY_COMPARE_WITH_TIMEOUT(gate->waiting(), 3, 60000);
        QVERIFY(QApplication::overrideCursor());
        TChildForm *typed = h.newDocument(longText(50).c_str());
        setAutoConvert(typed, true);
        QTest::keyClick(typed->ItransMemo, Qt::Key_K);
        QTRY_VERIFY_WITH_TIMEOUT(typed->driver->ActiveViewThreads > 0, 60000);
        QVERIFY(waitIdle(typed));
        QVERIFY(QApplication::overrideCursor());
        gate->open();
        QVERIFY(waitIdle(held));
        QVERIFY(!QApplication::overrideCursor());
    }

    // The ITRANS pane laid out again (a larger font) keeps the text it
    // shows; the outputs that follow it stay where they are and are not
    // drawn again while the text above the ITRANS pane's view is laid out.
    void theOutputsStayWhileTheItransPaneKeepsItsPlace()
    {
        Harness h(true);
        TChildForm *doc = h.newDocument(longText(4000).c_str());
        h.form->resize(900, 700);
        QVERIFY(doc->FormKeyDown(Qt::Key_F7));
        ConvertStart(doc);
        QVERIFY(waitIdle(doc));
        RichPane *itrans = doc->ItransMemo, *combined = doc->ComboMemo;
        QTRY_VERIFY_WITH_TIMEOUT(!itrans->layoutPending() && !combined->layoutPending(), 60000);
        itrans->scrollToItem(3000);
        QTRY_VERIFY(combined->pendingScrollItem() < 0);
        QCoreApplication::processEvents();
        const int itransTop = itrans->topItem(), combinedTop = combined->topItem();
        const int combinedAt = combined->verticalScrollBar()->value();
        QCOMPARE(itransTop, 3000);
        int drawn = 0;
        PaintCounter paints(combined->viewport(), &drawn);

        kv::richtext::StyleSheet *sheet = itrans->textStyles();
        kv::richtext::TextStyle larger = sheet->style(0);
        larger.size *= 2;
        sheet->setStyle(0, larger);
        QVERIFY(itrans->layoutPending());
        QTRY_VERIFY_WITH_TIMEOUT(!itrans->layoutPending(), 60000);
        QCoreApplication::processEvents();
        QCOMPARE(itrans->topItem(), itransTop);
        QCOMPARE(combined->topItem(), combinedTop);
        QCOMPARE(combined->verticalScrollBar()->value(), combinedAt);
        QCOMPARE(drawn, 0);
    }

    void aLayoutChangeDuringARunWaitsForItsThreads()
    {
        const struct {
            const char *what;
            bool tiled, autoConvert;
            const char *command;
            LayoutArrangement after;
        } cases[] = {
            {"tiled to tabs", true, false, "Conversiontiled1", {false, false, false}},
            {"tabs to tiled", false, false, "Conversiontiled1", {false, true, true}},
            {"ITRANS to the bottom", true, false, "ItransBottom1", {true, true, false}},
            {"tiled to tabs, Auto-Convert", true, true, "Conversiontiled1", {false, false, false}},
        };
        for (const auto &c : cases) {
            Harness h(c.tiled);
            TChildForm *doc = h.newDocument(longText(3000).c_str());
            h.form->resize(900, 700);
            QCoreApplication::processEvents();
            const LayoutArrangement before = doc->arrangement();
            const int threads = c.tiled ? 3 : 1;
            auto gate = LineGate::make(1500);
            LineGate::Guard open{gate};
            doc->driver->faultForTests = LineGate::hook(gate);
            if (c.autoConvert) {
                setAutoConvert(doc, true);
                QTest::keyClick(doc->ItransMemo, Qt::Key_Space);
            } else {
                doc->btnConvertClick();
            }
            QTRY_COMPARE_WITH_TIMEOUT(gate->waiting(), threads, 60000);
            h.form->PreferencesClick();
            h.form->command(QLatin1String(c.command))->trigger();
            // Nothing moves while the run goes on: it is asked to stop and to
            // start again.
            QVERIFY2(doc->arrangement() == before, c.what);
            QVERIFY(doc->driver->chkStop && doc->driver->RestartRequested);
            gate->open();
            QVERIFY(waitIdle(doc));
            QCoreApplication::processEvents();
            QVERIFY2(doc->arrangement() == c.after, c.what);
            QCOMPARE(visibleTabBars(doc), c.after.tiled ? 0 : 1);
            QVERIFY2(controlsGivenBack(h, doc).isEmpty(), qPrintable(c.what + (": " + controlsGivenBack(h, doc))));
            h.form->PreferencesClick();
            QCOMPARE(h.form->command(QStringLiteral("Conversiontiled1"))->isChecked(), c.after.tiled);
            QCOMPARE(h.form->command(QStringLiteral("ItransBottom1"))->isChecked(), c.after.itransAtBottom);
            // The run started again once, in the new layout, and converted
            // what that layout shows; an output it left as the stopped run
            // left it still counts as out of date.
            QCOMPARE(gate->starts(), threads + (c.after.tiled ? 3 : 1));
            QCOMPARE(compareOutputs(doc, paneLines(doc->ItransMemo)), QString());
            QCOMPARE(doc->chkDevanagariOld, false);
            QCOMPARE(doc->chkTransliterationOld, !c.after.tiled);
            QCOMPARE(doc->chkCombinedOld, !c.after.tiled);
        }
    }
};

QTEST_MAIN(TestDriverRuns)
#include "test_driver_runs.moc"
