// Document windows in the main window (offscreen): conversion runs with
// real view threads and the event loop, stop and restart, closing during a
// run, line maps and scroll following.
#include "document_harness.hpp"
#include "driver_checks.hpp"
#include "editor_helpers.hpp"
#include "MDI.hpp"
#include "Main.hpp"
#include "ConversionDriver.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "reference_view.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Lines whose conversions depend on each of the conversion options (ksh,
// ld and halanta-ya).
std::string optionText(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += i % 5 == 4 ? "\r\n" : "ksha shrya lda kShetre rAjyam\r\n";
    return text;
}

void setOptions(TKaveltorForm &form, const kv::conversion::ConversionOptions &o)
{
    form.UseLdCode = o.UseLdCode;
    form.UseKshCode = o.UseKshCode;
    form.UseHalantaYa = o.UseHalantaYa;
}

// What the process writes to standard error while it lives (also echoed
// there once read).
class StderrCapture {
public:
    StderrCapture()
    {
        file_.open();
        std::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(file_.handle(), 2);
    }
    ~StderrCapture() { restore(); }
    QString text()
    {
        restore();
        file_.seek(0);
        const QByteArray bytes = file_.readAll();
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
        return QString::fromLocal8Bit(bytes);
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

// A fault for one output at one line, raised once.
std::function<void(ViewKind, int)> faultOnce(ViewKind where, int atLine, std::function<void()> raise,
                                             std::shared_ptr<std::atomic<int>> fired)
{
    return [=](ViewKind kind, int line) {
        if (kind == where && line == atLine && fired->exchange(1) == 0)
            raise();
    };
}

} // namespace

class TestDocumentWindow : public QObject {
    Q_OBJECT

private slots:
    void tabbedRunFillsOnlyTheActiveTab()
    {
        Harness h;
        TChildForm *doc = h.newDocument();
        QVERIFY(!doc->isTiled());
        doc->RomanMemo->insertAtCaret("keep", 1);
        doc->chkTransliterationOld = true;
        doc->FormKeyDown(Qt::Key_F7); // the Combined tab, no question
        QVERIFY(h.asker.asked.isEmpty());
        doc->btnConvertClick();
        QVERIFY(!doc->ItransMemo->isEnabled());
        QVERIFY(doc->btnCancel->isEnabled());
        QVERIFY(!doc->Page1->isEnabled());
        QVERIFY(waitIdle(doc));
        const auto lines = paneLines(doc->ItransMemo);
        QCOMPARE(compareItems(doc->ComboMemo, kvtest::referenceView(lines, 2)), QString());
        QCOMPARE(doc->SanskritMemo->itemCount(), 0);
        QCOMPARE(doc->RomanMemo->itemText(0), std::string("keep"));
        QVERIFY(doc->chkTransliterationOld);
        QVERIFY(!doc->chkCombinedOld);
        // The controls are given back.
        QVERIFY(doc->ItransMemo->isEnabled());
        QVERIFY(doc->btnConvert->isEnabled());
        QVERIFY(!doc->btnCancel->isEnabled());
        QVERIFY(doc->Page1->isEnabled());
        QVERIFY(doc->ComboMemo->isVisible());
        QCOMPARE(doc->ProgressBar1->value(), 0);
    }

    void tiledRunGivesWhatTheConvertersGive()
    {
        Harness h(true);
        TChildForm *doc = h.newDocument();
        QVERIFY(doc->isTiled());
        doc->FormKeyDown(Qt::Key_F2);
        QCOMPARE(doc->driver->ActiveViewThreads, 3);
        QVERIFY(waitIdle(doc));
        const auto lines = paneLines(doc->ItransMemo);
        QCOMPARE(lines.size(), std::size_t(9));
        for (int k = 0; k < 3; ++k) {
            const auto model = kvtest::referenceView(lines, k);
            QVERIFY(model.itemCount() > 3);
            QCOMPARE(compareItems(doc->outputPane(static_cast<ViewKind>(k)), model), QString());
        }
        QVERIFY(!doc->chkDevanagariOld && !doc->chkTransliterationOld && !doc->chkCombinedOld);
        QCOMPARE(doc->driver->ActiveViewThreads, 0);
    }

    void emptyLinesAndTheEnglishPassage()
    {
        Harness h(true);
        TChildForm *doc = h.newDocument((std::string("\r\n\r\n") + kFixture).c_str());
        doc->btnConvertClick();
        QVERIFY(waitIdle(doc));
        const RichPane *dev = doc->SanskritMemo;
        // Leading empty lines leave no trace.
        QVERIFY(!dev->itemText(0).empty());
        // The passage of lines 3 to 5 comes out in the English style, each
        // line's part in one piece, "kR^iShNa" after it converted.
        std::vector<std::string> english;
        int emptyItems = 0;
        for (int i = 0; i < dev->itemCount(); ++i) {
            if (dev->itemStyle(i) == 2)
                english.push_back(dev->itemText(i));
            if (dev->itemText(i).empty())
                ++emptyItems;
        }
        // The escaped danda of line 1, then the passage line by line.
        QCOMPARE(english.size(), std::size_t(4));
        QCOMPARE(english[0], std::string("|"));
        QVERIFY(english[1].find("An English passage") != std::string::npos);
        QVERIFY(english[2].find("that runs on") != std::string::npos);
        QVERIFY(english[3].find("and ends here") != std::string::npos);
        QVERIFY(english[3].find("kR") == std::string::npos);
        // Three empty lines between two text lines: one empty paragraph.
        QCOMPARE(emptyItems, 1);
        const int last = dev->itemCount() - 1;
        QVERIFY(dev->itemText(last - 1).empty());
        QVERIFY(!dev->itemText(last - 2).empty());
        // A new run starts with the passage closed: a second run gives the same.
        const auto first = paneLines(dev);
        doc->btnConvertClick();
        QVERIFY(waitIdle(doc));
        QCOMPARE(paneLines(dev), first);
    }

    void stopDuringATiledRun()
    {
        Harness h(true);
        TChildForm *doc = h.newDocument(longText(3000).c_str());
        doc->chkDevanagariOld = doc->chkTransliterationOld = doc->chkCombinedOld = true;
        doc->btnConvertClick();
        QVERIFY(doc->btnCancel->isEnabled());
        QTest::keyClick(doc->ItransMemo, Qt::Key_Escape); // no effect on a disabled pane's keys
        doc->btnCancel->click();
        QVERIFY(doc->driver->chkStop);
        QVERIFY(waitIdle(doc));
        // Each output stopped after the line (paragraph) it was converting.
        QVERIFY(doc->SanskritMemo->itemCount() > 0);
        QVERIFY(doc->SanskritMemo->itemCount() < 100);
        QVERIFY(doc->ComboMemo->itemCount() > 0);
        QVERIFY(doc->ComboMemo->itemCount() < 200);
        QVERIFY(!doc->chkDevanagariOld && !doc->chkTransliterationOld && !doc->chkCombinedOld);
        // Lines after the stop keep no entry in the line map.
        int entries = 0;
        for (int v : doc->sanskritgrid)
            entries += v >= 0;
        QVERIFY(entries >= 1);
        QVERIFY(entries < 100);
        QCOMPARE(doc->sanskritgrid[0], 0);
        QVERIFY(doc->btnConvert->isEnabled());
    }

    void convertAgainDuringARunRestartsOnce()
    {
        Harness h(true);
        TChildForm *doc = h.newDocument(longText(2000).c_str());
        // Each start of a run disables the ITRANS pane.
        int starts = 0;
        EventWatch runs(doc->ItransMemo, QEvent::EnabledChange, [&] { starts += !doc->ItransMemo->isEnabled(); });
        ConvertStart(doc);
        ConvertStart(doc); // during the run: a restart is due
        ConvertStart(doc);
        QVERIFY(doc->driver->RestartRequested);
        QVERIFY(doc->driver->chkStop);
        QVERIFY(waitIdle(doc));
        QTRY_COMPARE_WITH_TIMEOUT(doc->driver->ActiveViewThreads, 0, 60000);
        QCOMPARE(starts, 2);
        QVERIFY(!doc->driver->RestartRequested);
        QVERIFY(!doc->driver->chkStop);
        // The second run converted the whole text.
        const auto lines = paneLines(doc->ItransMemo);
        QCOMPARE(compareItems(doc->SanskritMemo, kvtest::referenceView(lines, 0)), QString());
        QCOMPARE(compareItems(doc->ComboMemo, kvtest::referenceView(lines, 2)), QString());
    }

    void closingDuringARunReleasesTheWindowAfterItsThreads()
    {
        Harness h(true);
        TChildForm *doc = h.newDocument(longText(3000).c_str());
        QPointer<TChildForm> guard(doc);
        QPointer<QMdiSubWindow> sub(qobject_cast<QMdiSubWindow *>(doc->parentWidget()));
        // The driver's live threads at each close the window receives: the
        // user's, then the one that releases it.
        QList<int> threadsAtClose;
        EventWatch watch(doc, QEvent::Close, [&] { threadsAtClose.append(doc->driver->liveThreads()); });
        doc->btnConvertClick();
        sub->close();
        // Out of sight at once, released once its threads have ended.
        QVERIFY(sub->isHidden());
        QVERIFY(h.form->childWindows().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 60000);
        QCOMPARE(threadsAtClose.size(), 2);
        QCOMPARE(threadsAtClose.first(), 3);
        QCOMPARE(threadsAtClose.last(), 0);
        QCOMPARE(runningViewThreads(), 0);
    }

    void eachRunConvertsWithTheOptionsItStartedWith()
    {
        using kv::conversion::ConversionOptions;
        Harness h(true);
        const std::string text = optionText(600);
        TChildForm *a = h.newDocument(text.c_str());
        TChildForm *b = h.newDocument(text.c_str());
        const auto lines = paneLines(a->ItransMemo);
        const ConversionOptions allOn{true, true, true}, allOff{}, ldOnly{true, false, false};
        // Each set of options gives other outputs, so a run that converted
        // with another set (or with two) would show.
        for (int k = 0; k < 3; ++k) {
            const auto on = kvtest::referenceView(lines, k, allOn).items();
            const auto off = kvtest::referenceView(lines, k, allOff).items();
            const auto ld = kvtest::referenceView(lines, k, ldOnly).items();
            QVERIFY(on != off && on != ld && ld != off);
        }

        setOptions(*h.form, allOn);
        ConvertStart(a);
        // a's threads have not converted a line yet: they need the main
        // thread for their first step.
        setOptions(*h.form, allOff);
        ConvertStart(b);
        setOptions(*h.form, ldOnly);
        QCOMPARE(a->driver->ActiveViewThreads + b->driver->ActiveViewThreads, 6);
        QVERIFY(waitIdle(a));
        QVERIFY(waitIdle(b));
        const struct {
            TChildForm *doc;
            ConversionOptions options;
        } runs[] = {{a, allOn}, {b, allOff}};
        for (const auto &run : runs) {
            QCOMPARE(run.doc->driver->runOptions().UseKshCode, run.options.UseKshCode);
            for (int k = 0; k < 3; ++k)
                QCOMPARE(compareItems(run.doc->outputPane(static_cast<ViewKind>(k)),
                                      kvtest::referenceView(lines, k, run.options)),
                         QString());
        }
        // The next run takes the options of its own start.
        ConvertStart(a);
        setOptions(*h.form, allOn);
        QVERIFY(waitIdle(a));
        for (int k = 0; k < 3; ++k)
            QCOMPARE(compareItems(a->outputPane(static_cast<ViewKind>(k)), kvtest::referenceView(lines, k, ldOnly)),
                     QString());
    }

    void aFailureOnAViewThreadIsReportedAndTheRunStillEnds()
    {
        const struct {
            std::function<void()> raise;
            QString reported;
        } cases[] = {
            {[] { throw std::runtime_error("range check failed"); }, QStringLiteral("range check failed")},
            {[] { throw 42; }, QStringLiteral("unknown exception")},
        };
        for (const auto &c : cases) {
            Harness h(true);
            TChildForm *doc = h.newDocument(longText(300).c_str());
            const auto lines = paneLines(doc->ItransMemo);
            auto fired = std::make_shared<std::atomic<int>>(0);
            doc->driver->faultForTests = faultOnce(ViewKind::Transliteration, 40, c.raise, fired);
            doc->ItransMemoChanging();
            StderrCapture err;
            ConvertStart(doc);
            QVERIFY(waitIdle(doc));
            const QString logged = err.text();
            QCOMPARE(fired->load(), 1);
            const QString message = QStringLiteral("Transliteration conversion failed: ") + c.reported;
            QVERIFY2(logged.contains(message), qPrintable(logged));
            QCOMPARE(h.form->statusPanel(0)->text(), message);
            QCOMPARE(doc->driver->liveThreads(), 0);
            QCOMPARE(runningViewThreads(), 0);
            // The failed output stopped early and is still out of date; the
            // other two were finished.
            QVERIFY(doc->RomanMemo->itemCount() < kvtest::referenceView(lines, 1).itemCount());
            QVERIFY(doc->chkTransliterationOld);
            QVERIFY(!doc->chkDevanagariOld && !doc->chkCombinedOld);
            QCOMPARE(compareItems(doc->SanskritMemo, kvtest::referenceView(lines, 0)), QString());
            QCOMPARE(compareItems(doc->ComboMemo, kvtest::referenceView(lines, 2)), QString());
            // The document converts again.
            ConvertStart(doc);
            QVERIFY(waitIdle(doc));
            QCOMPARE(compareItems(doc->RomanMemo, kvtest::referenceView(lines, 1)), QString());
            QVERIFY(!doc->chkTransliterationOld);
        }
    }

    void aFailedRunStillRestartsAndReleases()
    {
        auto raise = [] { throw std::runtime_error("overflow"); };
        {
            // Convert again during the run: the restart follows the failure.
            Harness h(true);
            TChildForm *doc = h.newDocument(longText(500).c_str());
            auto fired = std::make_shared<std::atomic<int>>(0);
            doc->driver->faultForTests = faultOnce(ViewKind::Devanagari, 0, raise, fired);
            // Each start of a run disables the ITRANS pane.
            int starts = 0;
            EventWatch runs(doc->ItransMemo, QEvent::EnabledChange, [&] { starts += !doc->ItransMemo->isEnabled(); });
            StderrCapture err;
            ConvertStart(doc);
            ConvertStart(doc);
            QVERIFY(waitIdle(doc));
            QVERIFY(err.text().contains(QStringLiteral("Devanagari conversion failed: overflow")));
            QCOMPARE(fired->load(), 1);
            QCOMPARE(starts, 2);
            QVERIFY(!doc->driver->RestartRequested);
            QCOMPARE(compareItems(doc->SanskritMemo, kvtest::referenceView(paneLines(doc->ItransMemo), 0)), QString());
        }
        {
            // Closed during a run in which a thread failed: still released.
            Harness h(true);
            TChildForm *doc = h.newDocument(longText(3000).c_str());
            QPointer<TChildForm> guard(doc);
            auto fired = std::make_shared<std::atomic<int>>(0);
            doc->driver->faultForTests = faultOnce(ViewKind::Combined, 0, raise, fired);
            StderrCapture err;
            doc->btnConvertClick();
            doc->parentWidget()->close();
            QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 30000);
            QVERIFY(err.text().contains(QStringLiteral("Combined conversion failed: overflow")));
            QCOMPARE(runningViewThreads(), 0);
        }
    }

    void twoDocumentsConvertAtOnce()
    {
        Harness h(true);
        TChildForm *a = h.newDocument(longText(500).c_str());
        TChildForm *b = h.newDocument(kFixture);
        ConvertStart(a);
        ConvertStart(b);
        QCOMPARE(a->driver->ActiveViewThreads + b->driver->ActiveViewThreads, 6);
        QVERIFY(waitIdle(a));
        QVERIFY(waitIdle(b));
        for (TChildForm *doc : {a, b}) {
            const auto lines = paneLines(doc->ItransMemo);
            for (int k = 0; k < 3; ++k)
                QCOMPARE(compareItems(doc->outputPane(static_cast<ViewKind>(k)), kvtest::referenceView(lines, k)),
                         QString());
        }
    }

    void lineMapAndScrollFollowing()
    {
        Harness h(true);
        TChildForm *doc = h.newDocument(longText(400).c_str());
        h.form->resize(900, 700);
        doc->btnConvertClick();
        QVERIFY(waitIdle(doc));
        const auto lines = paneLines(doc->ItransMemo);
        const auto model = kvtest::referenceView(lines, 0);
        QCOMPARE(doc->sanskritgrid.size(), lines.size() + 2);
        for (std::size_t i = 0; i < lines.size(); ++i)
            QCOMPARE(doc->sanskritgrid[i], model.lineMap[i]);
        QCOMPARE(doc->sanskritgrid[lines.size()], -1);
        QCoreApplication::processEvents();
        // Scroll the ITRANS pane to line f: the Devanagari pane shows the item
        // of line f's output 135 pixels further down.
        doc->ItransMemo->scrollToItem(200);
        QCoreApplication::processEvents();
        const int f = doc->ItransMemo->topItem();
        QVERIFY(f > 0);
        QScrollBar *bar = doc->SanskritMemo->verticalScrollBar();
        const int want = std::min(bar->maximum(), doc->SanskritMemo->itemTop(doc->sanskritgrid[f]) + 135);
        QCOMPARE(bar->value(), want);
        // Back at the top: every output at its top.
        doc->ItransMemo->verticalScrollBar()->setValue(0);
        QCOMPARE(doc->SanskritMemo->verticalScrollBar()->value(), 0);
        QCOMPARE(doc->RomanMemo->verticalScrollBar()->value(), 0);
        QCOMPARE(doc->ComboMemo->verticalScrollBar()->value(), 0);
    }

    void progressOfOneEmptyItem()
    {
        Harness h;
        TChildForm *doc = h.newDocument("x");
        // Typing and deleting leaves one empty item.
        QTextCursor c = doc->ItransMemo->textCursor();
        c.select(QTextCursor::Document);
        c.removeSelectedText();
        QCOMPARE(doc->ItransMemo->itemCount(), 1);
        QList<int> values;
        connect(doc->ProgressBar1, &QProgressBar::valueChanged, doc, [&values](int v) { values.append(v); });
        doc->btnConvertClick();
        QVERIFY(waitIdle(doc));
        QVERIFY(values.contains(50));
        QCOMPARE(doc->ProgressBar1->value(), 0);
        QCOMPARE(doc->SanskritMemo->hasText(), false);
    }

    void autoConvertRunsOnEachChangeAndStartsWithoutAStop()
    {
        Harness h;
        TChildForm *doc = h.newDocument(longText(50).c_str());
        // A cancelled close leaves a stop request behind.
        doc->driver->chkStop = true;
        doc->chkAutoConvert->setChecked(true);
        doc->chkAutoConvertClick();
        QVERIFY(!doc->btnConvert->isEnabled());
        doc->ItransMemo->moveCursor(QTextCursor::End);
        doc->ItransMemo->insertPlainText(QStringLiteral("rAma"));
        // The run starts once the change has been drawn.
        QCoreApplication::sendPostedEvents(doc->driver.get());
        QVERIFY(doc->driver->ActiveViewThreads > 0);
        QVERIFY(!doc->driver->chkStop);
        QVERIFY(!doc->btnCancel->isEnabled()); // no Stop button with Auto-Convert
        QVERIFY(doc->SanskritMemo->isVisible()); // the output stays in sight
        QVERIFY(waitIdle(doc));
        QCOMPARE(compareItems(doc->SanskritMemo, kvtest::referenceView(paneLines(doc->ItransMemo), 0)), QString());
        doc->chkAutoConvert->setChecked(false);
        doc->chkAutoConvertClick();
        doc->ItransMemo->insertPlainText(QStringLiteral("x"));
        QCoreApplication::sendPostedEvents(doc->driver.get());
        QCOMPARE(doc->driver->ActiveViewThreads, 0);
        QVERIFY(doc->btnConvert->isEnabled());
    }

    void aRunConvertsTheTextAsItStoodAtItsStart()
    {
        Harness h(true);
        TChildForm *doc = h.newDocument(longText(3000).c_str());
        const auto atStart = paneLines(doc->ItransMemo);
        auto gate = LineGate::make(1000, {ViewKind::Transliteration, ViewKind::Combined});
        LineGate::Guard open{gate};
        doc->driver->faultForTests = LineGate::hook(gate);
        doc->btnConvertClick();
        // The Devanagari output finishes and gives the ITRANS pane back while
        // the other two still convert; the user cuts the text down and types.
        QTRY_VERIFY_WITH_TIMEOUT(doc->ItransMemo->isEnabled(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(gate->waiting(), 2, 60000);
        QTextCursor c = doc->ItransMemo->textCursor();
        c.setPosition(0);
        c.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, 10);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        doc->ItransMemo->moveCursor(QTextCursor::Start);
        QTest::keyClicks(doc->ItransMemo, QStringLiteral("rAma "));
        gate->open();
        QVERIFY(waitIdle(doc));
        QCOMPARE(doc->ItransMemo->itemCount(), 11);
        QCOMPARE(doc->ItransMemo->itemText(0), "rAma " + atStart[0]);
        // Every output of the run is that of the text the run started with,
        // and each still counts as out of date.
        QCOMPARE(compareOutputs(doc, atStart), QString());
        QVERIFY(doc->chkDevanagariOld && doc->chkTransliterationOld && doc->chkCombinedOld);
        // The next run converts the text as it is now.
        doc->btnConvertClick();
        QVERIFY(waitIdle(doc));
        QCOMPARE(compareOutputs(doc, paneLines(doc->ItransMemo)), QString());
        QVERIFY(!doc->chkDevanagariOld && !doc->chkTransliterationOld && !doc->chkCombinedOld);
    }

    void quittingStopsEveryRun()
    {
        auto h = std::make_unique<Harness>(true);
        TChildForm *a = h->newDocument(longText(3000).c_str());
        TChildForm *b = h->newDocument(longText(3000).c_str());
        ConvertStart(a);
        ConvertStart(b);
        QCOMPARE(runningViewThreads(), 6);
        // What the end of the program runs: every run stops after its
        // current line and every thread ends.
        stopAllViewThreads();
        QCOMPARE(runningViewThreads(), 0);
        QCOMPARE(a->driver->ActiveViewThreads, 0);
        QCOMPARE(b->driver->ActiveViewThreads, 0);
        QVERIFY(a->SanskritMemo->itemCount() < 3000);
        h.reset(); // the windows go with the main window
    }

    // Esc stops a run whatever pane F2 was pressed in: the run disables the
    // ITRANS pane and hides the outputs, so the focus has left them by then.
    void escStopsTheRunWhereverTheFocusWent_data()
    {
        QTest::addColumn<int>("pane");
        QTest::addRow("F2 in the ITRANS pane") << int(Pane::Itrans);
        QTest::addRow("F2 in the Devanagari pane") << int(Pane::Devanagari);
        QTest::addRow("F2 in the Combined pane") << int(Pane::Combined);
    }

    void escStopsTheRunWhereverTheFocusWent()
    {
        QFETCH(int, pane);
        Harness h(true);
        TChildForm *doc = h.newDocument(longText(3000).c_str());
        QApplication::setActiveWindow(h.form.get());
        RichPane *where = doc->paneOf(Pane(pane));
        QVERIFY(focusAndSettle(where));
        // The view threads wait at line 20 until Esc has been pressed.
        auto gate = LineGate::make(20);
        LineGate::Guard open{gate};
        doc->driver->faultForTests = LineGate::hook(gate);
        QTest::keyClick(where, Qt::Key_F2);
        QVERIFY(doc->btnCancel->isEnabled());
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : h.form.get(), Qt::Key_Escape);
        QVERIFY2(doc->driver->chkStop, qPrintable(QStringLiteral("Esc went to ") +
                                                 (focus ? focus->objectName() : QStringLiteral("the main window"))));
        gate->open();
        QVERIFY(waitIdle(doc));
        for (RichPane *output : {doc->SanskritMemo, doc->ComboMemo})
            QVERIFY(output->itemCount() < 100);
        QVERIFY(!doc->btnCancel->isEnabled());
    }
};

QTEST_MAIN(TestDocumentWindow)
#include "test_document_window.moc"
