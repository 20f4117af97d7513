// The batch window offscreen with its real thread, real files and the real
// event loop: the runs in every conversion type and format, the naming
// choices, stop, quitting under a run and errors.
#include "batch_folders.hpp"

#include "BatchLogic.hpp"
#include "CommandNames.hpp"
#include "MDI.hpp"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>

namespace {

using kv::conversion::SaveOption;

const char *const Extensions[] = {".rtf", ".html", ".txt"};

} // namespace

class TestBatchWindow : public QObject {
    Q_OBJECT

private slots:
    void everyTypeAndFormatGivesTheWritersBytes()
    {
        BatchHarness h;
        const Folders f = makeFolders(h);
        TBatchForm *w = h.open();
        QVERIFY(w);
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        for (int type = 0; type < 3; ++type) {
            for (int format = 0; format < 3; ++format) {
                const QString tag = QStringLiteral("type %1 format %2").arg(type).arg(format);
                // The mask "*.itx;*.txt" lists three of the five files.
                part<QComboBox>(w, "cmbFilter1")->setCurrentIndex(1);
                addAllFiles(w, f.source);
                QCOMPARE(part<QListWidget>(w, "filebox2")->count(), 5);
                setChoice(w, "RadioGroup1", type);
                setChoice(w, "RadioGroup2", format);
                setChoice(w, "RadioGroup3", 2); // overwrite the previous round's files
                QList<int> overall;
                connect(part<QProgressBar>(w, "OverallBar"), &QProgressBar::valueChanged, w,
                        [&overall](int v) { overall.append(v); });
                const RunOutcome run = runBatch(w, 2);
                QVERIFY2(run.answered == 2, qPrintable(tag));
                QCOMPARE(run.heading, QStringLiteral("Batch Conversion complete!"));
                QList<ReportEntry> expectedReport;
                for (const QString name : {"empty", "gita", "notes.txt", "readme", "short"})
                    expectedReport.append({QStringLiteral("Saved: ") + name + QLatin1String(Extensions[format]),
                                           kv::conversion::ReportSaved});
                QCOMPARE(run.report, expectedReport);
                // Five steps, and back to 0 for another batch.
                QCOMPARE(overall, (QList<int>{1, 2, 3, 4, 5, 0}));
                QByteArrayList inputs = {"empty.itx", "gita.itx", "notes.txt.bak", "readme", "short.txt"};
                for (const QByteArray &input : inputs) {
                    const QString out = f.destination + QLatin1Char('/') +
                                        QString::fromStdString(kv::conversion::BaseNameOf(input.toStdString())) +
                                        QLatin1String(Extensions[format]);
                    const QByteArray in = readAll(f.source + QLatin1Char('/') + QString::fromLatin1(input));
                    const std::string expected = expectedOutput(in.toStdString(), type, SaveOption(format));
                    QVERIFY2(readAll(out) == QByteArray::fromStdString(expected), qPrintable(tag + QLatin1Char(' ') + out));
                }
                // Nothing but the outputs in the destination: no temporary files.
                QCOMPARE(QDir(f.destination).entryList(QDir::Files | QDir::Hidden).size(), 5 * (format + 1) +
                                                                                              (type > 0 ? 5 * (2 - format) : 0));
                disconnect(part<QProgressBar>(w, "OverallBar"), nullptr, w, nullptr);
                // "Convert another batch" leaves the window idle and empty.
                QCOMPARE(part<QListWidget>(w, "filebox2")->count(), 0);
                QVERIFY(part<QPushButton>(w, "btnStart")->isVisible());
                QVERIFY(!part<QPushButton>(w, "btnStart")->isEnabled());
                QVERIFY(part<QPushButton>(w, "btnAdd")->isEnabled());
                QVERIFY(reportEntries(w).isEmpty());
                QVERIFY(part<QLabel>(w, "lblFiles")->text().isEmpty());
            }
        }
    }

    void renamePromptAndOverwrite()
    {
        BatchHarness h;
        const Folders f = makeFolders(h);
        TBatchForm *w = h.open();
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        writeAll(f.destination + QStringLiteral("/short.html"), "old");
        writeAll(f.destination + QStringLiteral("/short_1.html"), "old1");

        // Rename: the first free number.
        part<QLineEdit>(w, "stvSource1")->setText(f.source);
        auto *list = part<QListWidget>(w, "filebox1");
        list->findItems(QStringLiteral("short.txt"), Qt::MatchExactly).first()->setSelected(true);
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        setChoice(w, "RadioGroup2", 1);
        setChoice(w, "RadioGroup3", 0);
        RunOutcome run = runBatch(w, 2);
        QCOMPARE(run.answered, 2);
        QCOMPARE(run.report, (QList<ReportEntry>{{QStringLiteral("Saved: short_2.html"), 1}}));
        QCOMPARE(readAll(f.destination + QStringLiteral("/short.html")), QByteArray("old"));
        QCOMPARE(readAll(f.destination + QStringLiteral("/short_2.html")),
                 QByteArray::fromStdString(expectedOutput("ka kha ga\r\n", 0, SaveOption::Html)));

        // Prompt: the save dialog for a taken name; its path is taken as typed.
        const QString chosen = f.destination + QStringLiteral("/chosen.any");
        h.picker.answers = {chosen};
        list->findItems(QStringLiteral("short.txt"), Qt::MatchExactly).first()->setSelected(true);
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        setChoice(w, "RadioGroup3", 1);
        run = runBatch(w, 2);
        QCOMPARE(run.report, (QList<ReportEntry>{{QStringLiteral("Saved: chosen.any"), 1}}));
        QCOMPARE(h.picker.requests.size(), 1);
        const FilePicker::Request &r = h.picker.requests[0];
        QCOMPARE(r.title, QStringLiteral("File already exists! Save As ..."));
        QCOMPARE(r.filter, QStringLiteral("Rich Text Format (*.rtf);;Web Page (*.html);;Plain Text (*.txt)"));
        QCOMPARE(r.selectedFilter, 1);
        QCOMPARE(r.fileName, QStringLiteral("short.html"));
        QCOMPARE(r.folder, f.destination);
        QCOMPARE(readAll(chosen), QByteArray::fromStdString(expectedOutput("ka kha ga\r\n", 0, SaveOption::Html)));

        // Prompt cancelled: the message, the error entry, the error heading;
        // the window stays in its running state until the box is answered.
        h.picker.answers.clear();
        list->findItems(QStringLiteral("short.txt"), Qt::MatchExactly).first()->setSelected(true);
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        bool stillRunning = false;
        run = runBatch(w, 2, [&] {
            stillRunning = !part<QPushButton>(w, "btnAdd")->isEnabled() &&
                           part<QPushButton>(w, "btnStop")->isVisible() &&
                           !part<QPushButton>(w, "btnClose")->isEnabled();
        });
        QVERIFY(stillRunning);
        QCOMPARE(run.heading, TBatchCompleteForm::ErrorHeading);
        QCOMPARE(h.asker.texts(), QStringList{QStringLiteral("Could not create file!")});
        QCOMPARE(run.report, (QList<ReportEntry>{{QStringLiteral("Error converting short.html"), 0}}));
        QVERIFY(part<QPushButton>(w, "btnAdd")->isEnabled()); // "another batch" reset it

        // Overwrite: replaced in place of the old file.
        list->findItems(QStringLiteral("short.txt"), Qt::MatchExactly).first()->setSelected(true);
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        setChoice(w, "RadioGroup3", 2);
        setChoice(w, "RadioGroup2", 2);
        writeAll(f.destination + QStringLiteral("/short.txt"), "old text");
        run = runBatch(w, 2);
        QCOMPARE(run.report, (QList<ReportEntry>{{QStringLiteral("Saved: short.txt"), 1}}));
        QCOMPARE(readAll(f.destination + QStringLiteral("/short.txt")),
                 QByteArray::fromStdString(expectedOutput("ka kha ga\r\n", 0, SaveOption::Text)));
        QCOMPARE(h.picker.requests.size(), 2);
    }

    void stopDuringTheSecondOfFiveFiles()
    {
        BatchHarness h;
        const Folders f = makeFolders(h);
        TBatchForm *w = h.open();
        QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        part<QComboBox>(w, "cmbFilter1")->setCurrentIndex(1);
        addAllFiles(w, f.source); // empty, gita, notes.txt.bak, readme, short
        auto *overallBar = part<QProgressBar>(w, "OverallBar");
        // The stop is asked for as the first file is reported saved (a step
        // of the run, while the worker waits): the worker finishes the first
        // line of the second file and stops.
        QList<int> overall;
        bool closable = true;
        connect(overallBar, &QProgressBar::valueChanged, w, [&](int v) {
            overall.append(v);
            if (overall != QList<int>{1})
                return;
            // The window cannot be closed during a run, in any way.
            QVERIFY(!part<QPushButton>(w, "btnClose")->isEnabled());
            closable = frame->close() || h.form->close();
            QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
            closable = closable || !frame || frame->isHidden();
            h.form->ToolsClick();
            closable = closable || h.form->command(cmd::BatchConversion1)->isEnabled();
            QTest::mouseClick(part<QPushButton>(w, "btnStop"), Qt::LeftButton);
        });
        const RunOutcome run = runBatch(w, 2);
        QVERIFY(!closable);
        QCOMPARE(run.answered, 2);
        QCOMPARE(run.heading, QStringLiteral("Batch Conversion complete!"));
        QCOMPARE(run.report, (QList<ReportEntry>{{QStringLiteral("Saved: empty.rtf"), 1},
                                                 {QStringLiteral("Userstop: gita.itx !"), 2},
                                                 {QStringLiteral("Userstop: notes.txt.bak !"), 2},
                                                 {QStringLiteral("Userstop: readme !"), 2},
                                                 {QStringLiteral("Userstop: short.txt !"), 2}}));
        // The bar reaches 5 before the stop end step sets it to 0.
        QCOMPARE(overall, (QList<int>{1, 2, 3, 4, 5, 0}));
        // The second file was stopped after its first line, finished with its tail.
        const QByteArray partial = readAll(f.destination + QStringLiteral("/gita.rtf"));
        QCOMPARE(partial, QByteArray::fromStdString(expectedOutput(
                              "## The first chapter: {notes} \\ <b> & more   spaced ##\r\n", 0, SaveOption::Rtf)));
        QCOMPARE(QDir(f.destination).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("empty.rtf"), QStringLiteral("gita.rtf")}));
    }

    void quittingUnderARunStopsItAndServesItToItsEnd()
    {
        BatchHarness h;
        const Folders f = makeFolders(h);
        TBatchForm *w = h.open();
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        part<QComboBox>(w, "cmbFilter1")->setCurrentIndex(1);
        addAllFiles(w, f.source);
        bool boxShown = false, answered = false, firstSaved = false;
        connect(w, &TBatchForm::runAnswered, w, [&] { answered = true; });
        connect(part<QProgressBar>(w, "OverallBar"), &QProgressBar::valueChanged, w,
                [&](int v) { firstSaved = firstSaved || v == 1; });
        QTimer poll;
        connect(&poll, &QTimer::timeout, w, [&] { boxShown = boxShown || QApplication::activeModalWidget(); });
        poll.start(2);
        QTest::mouseClick(part<QPushButton>(w, "btnStart"), Qt::LeftButton);
        // The program quits once the first file has been reported saved.
        // The run waits for the main thread at every file, so it cannot end
        // on its own meanwhile.
        while (!firstSaved)
            QTest::qWait(2);
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        // Back from the quit: the stop was asked for, and the run's end step
        // (which comes only after the stop has reached the thread) has been
        // served.
        QVERIFY(*w->chkStop);
        QVERIFY(part<QPushButton>(w, "btnStop")->isHidden());
        QCOMPARE(part<QListWidget>(w, "filebox2")->count(), 0);
        const QList<ReportEntry> report = reportEntries(w);
        QCOMPARE(report.size(), 5);
        QCOMPARE(report.first(), (ReportEntry{QStringLiteral("Saved: empty.rtf"), 1}));
        QCOMPARE(report.last().image, 2); // stopped by the user
        // The run's end comes through; no completion box is shown for it.
        QCoreApplication::processEvents();
        QVERIFY(!boxShown);
        QVERIFY(!answered);
    }

    void aFileThatCannotBeOpenedEndsTheRun()
    {
        BatchHarness h;
        const Folders f = makeFolders(h);
        TBatchForm *w = h.open();
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        addAllFiles(w, f.source); // empty.itx, gita.itx, short.txt
        QFile::remove(f.source + QStringLiteral("/short.txt"));
        bool disabled = false;
        const RunOutcome run = runBatch(w, 3, [&] {
            disabled = !part<QPushButton>(w, "btnAdd")->isEnabled() && !part<QWidget>(w, "RadioGroup1")->isEnabled();
        });
        QVERIFY(disabled);
        QCOMPARE(run.answered, 3);
        QCOMPARE(run.heading, TBatchCompleteForm::ErrorHeading);
        QCOMPARE(run.report, (QList<ReportEntry>{{QStringLiteral("Saved: empty.rtf"), 1},
                                                 {QStringLiteral("Saved: gita.rtf"), 1},
                                                 {QStringLiteral("Error opening short.txt"), 0}}));
        QTRY_VERIFY_WITH_TIMEOUT(!BatchForm, 60000);
    }

    void aWriteErrorIsReportedAndLeavesTheOldFile()
    {
        BatchHarness h;
        const Folders f = makeFolders(h);
        TBatchForm *w = h.open();
        writeAll(f.source + QStringLiteral("/big.itx"), verseText(2000));
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        part<QLineEdit>(w, "stvSource1")->setText(f.source);
        part<QListWidget>(w, "filebox1")->findItems(QStringLiteral("big.itx"), Qt::MatchExactly).first()->setSelected(true);
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        setChoice(w, "RadioGroup1", 2);
        setChoice(w, "RadioGroup3", 2);
        writeAll(f.destination + QStringLiteral("/big.rtf"), "old");
        // No file of this process may grow past 64 KiB meanwhile; the output
        // of big.itx is larger.
        QVERIFY(expectedOutput(readAll(f.source + QStringLiteral("/big.itx")).toStdString(), 2, SaveOption::Rtf).size() >
                (1u << 17));
        rlimit before{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1 << 16, before.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        const RunOutcome run = runBatch(w, 2);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(run.answered, 2);
        QCOMPARE(run.heading, TBatchCompleteForm::ErrorHeading);
        QCOMPARE(run.report, (QList<ReportEntry>{{QStringLiteral("Error converting big.itx"), 0}}));
        QCOMPARE(readAll(f.destination + QStringLiteral("/big.rtf")), QByteArray("old"));
        QCOMPARE(QDir(f.destination).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big.rtf")});
    }
};

QTEST_MAIN(TestBatchWindow)
#include "test_batch_window.moc"
