// The batch window offscreen with its real thread, real files and the real
// event loop: the batch list, the runs in every conversion type and format,
// the naming choices, stop, quitting under a run, errors, the take-over of
// the main window, the settings and the font dialog.
#include "batch_harness.hpp"

#include "BatchLogic.hpp"
#include "BatchOptions.hpp"
#include "CommandNames.hpp"
#include "MDI.hpp"

#include "kaveltor/platform/Ribbon.hpp"
#include "kaveltor/richtext/RichPane.hpp"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>

namespace {

using kv::conversion::SaveOption;

// ITRANS with English passages, empty lines (one and several), a paragraph
// longer than the combined converter's 20 lines, bytes the formats escape
// and bytes of the upper half.
QByteArray verseText(int verses)
{
    QByteArray text = "## The first chapter: {notes} \\ <b> & more   spaced ##\r\n";
    for (int v = 1; v <= verses; ++v) {
        text += "dharmakShetre kurukShetre samavetA yuyutsavaH .\r\n";
        text += "mAmakAH pANDavAshchaiva kimakurvata sa~njaya .." + QByteArray::number(v) + "..\r\n";
        if (v % 7 == 0)
            text += "## an aside ## kRRiShNa uvAcha \xE9\xFF\r\n";
        text += v % 5 == 0 ? "\r\n\r\n\r\n" : "\r\n";
    }
    for (int l = 0; l < 25; ++l)
        text += "shrIgaNeshAya namaH oM namaH shivAya " + QByteArray::number(l) + "\n";
    text += "rAma rAma"; // no line end
    return text;
}

struct Fixture {
    const char *name;
    QByteArray bytes;
};

QList<Fixture> fixtures()
{
    return {{"gita.itx", verseText(120)}, {"short.txt", "ka kha ga\r\n"}, {"empty.itx", ""},
            {"notes.txt.bak", "##English only##\n\nsha Sha sa\n"}};
}

// A source folder with the fixtures (and one file the list's mask leaves
// out) and an empty destination folder.
struct Folders {
    QString source, destination;
};
Folders makeFolders(const BatchHarness &h)
{
    QDir(h.temp.path()).mkpath(QStringLiteral("src"));
    QDir(h.temp.path()).mkpath(QStringLiteral("dst"));
    Folders f{h.path(QStringLiteral("src")), h.path(QStringLiteral("dst"))};
    for (const Fixture &x : fixtures())
        writeAll(f.source + QLatin1Char('/') + QLatin1String(x.name), x.bytes);
    writeAll(f.source + QStringLiteral("/readme"), "not ITRANS");
    return f;
}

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

    void theListOfFilesToConvert()
    {
        BatchHarness h;
        const Folders f = makeFolders(h);
        QDir(h.temp.path()).mkpath(QStringLiteral("other"));
        writeAll(h.path(QStringLiteral("other/b.ITX")), "ba");
        TBatchForm *w = h.open();
        auto *files = part<QListWidget>(w, "filebox1");
        auto *batchList = part<QListWidget>(w, "filebox2");
        auto *label = part<QLabel>(w, "lblFiles");
        auto *remove = part<QPushButton>(w, "btnRemove");
        auto *start = part<QPushButton>(w, "btnStart");
        QVERIFY(!remove->isEnabled() && !start->isEnabled());

        // The mask, case-insensitively; "All files" also lists names without an extension.
        part<QLineEdit>(w, "stvSource1")->setText(f.source);
        auto names = [files] {
            QStringList out;
            for (int i = 0; i < files->count(); ++i)
                out.append(files->item(i)->text());
            return out;
        };
        QCOMPARE(names(), (QStringList{"empty.itx", "gita.itx", "short.txt"}));
        part<QComboBox>(w, "cmbFilter1")->setCurrentIndex(1);
        QCOMPARE(names(), (QStringList{"empty.itx", "gita.itx", "notes.txt.bak", "readme", "short.txt"}));
        part<QComboBox>(w, "cmbFilter1")->setCurrentIndex(0);

        // Add with nothing selected.
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        QCOMPARE(label->text(), QStringLiteral("File 1 of 0:"));
        QVERIFY(!start->isEnabled());

        // Files of two folders, each with its own folder; a file added twice is listed twice.
        files->item(0)->setSelected(true);
        files->item(2)->setSelected(true);
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        part<QLineEdit>(w, "stvSource1")->setText(h.path(QStringLiteral("other")));
        QCOMPARE(names(), QStringList{QStringLiteral("b.ITX")});
        files->selectAll();
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        QStringList entries;
        for (int i = 0; i < batchList->count(); ++i)
            entries.append(batchList->item(i)->text());
        QCOMPARE(entries, (QStringList{f.source + "/empty.itx", f.source + "/short.txt",
                                       h.path("other/b.ITX"), h.path("other/b.ITX")}));
        QCOMPARE(label->text(), QStringLiteral("File 1 of 4:"));
        QVERIFY(remove->isEnabled() && start->isEnabled());

        // A double click adds the selection only when the clicked file is not listed yet.
        emit files->itemDoubleClicked(files->item(0));
        QCOMPARE(batchList->count(), 4);
        writeAll(h.path(QStringLiteral("other/c.itx")), "ca");
        // The list follows the folder.
        QTRY_COMPARE_WITH_TIMEOUT(names(), (QStringList{"b.ITX", "c.itx"}), 60000);
        files->clearSelection();
        files->item(1)->setSelected(true);
        emit files->itemDoubleClicked(files->item(1));
        QCOMPARE(batchList->count(), 5);
        QCOMPARE(label->text(), QStringLiteral("File 1 of 4:")); // not changed by a double click

        // Two adjacent entries removed at once.
        batchList->item(1)->setSelected(true);
        batchList->item(2)->setSelected(true);
        QTest::mouseClick(remove, Qt::LeftButton);
        entries.clear();
        for (int i = 0; i < batchList->count(); ++i)
            entries.append(batchList->item(i)->text());
        QCOMPARE(entries, (QStringList{f.source + "/empty.itx", h.path("other/b.ITX"), h.path("other/c.itx")}));
        QCOMPARE(label->text(), QStringLiteral("File 1 of 3:"));
        // Files of two folders are each converted from their own folder.
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        const RunOutcome run = runBatch(w, 2);
        QCOMPARE(run.report, (QList<ReportEntry>{{QStringLiteral("Saved: empty.rtf"), 1},
                                                 {QStringLiteral("Saved: b.rtf"), 1},
                                                 {QStringLiteral("Saved: c.rtf"), 1}}));
        QCOMPARE(readAll(f.destination + QStringLiteral("/b.rtf")),
                 QByteArray::fromStdString(expectedOutput("ba", 0, SaveOption::Rtf)));
        QCOMPARE(readAll(f.destination + QStringLiteral("/c.rtf")),
                 QByteArray::fromStdString(expectedOutput("ca", 0, SaveOption::Rtf)));

        // Ctrl+A selects every file of the source list; Remove empties the batch list.
        files->clearSelection();
        QTest::keyClick(files, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(files->selectedItems().size(), 2);
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        batchList->selectAll();
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(batchList->count(), 0);
        QCOMPARE(label->text(), QString());
        QVERIFY(!remove->isEnabled() && !start->isEnabled());

        QTest::mouseClick(part<QPushButton>(w, "btnSameAsSource"), Qt::LeftButton);
        QCOMPARE(part<QLineEdit>(w, "stvDestination1")->text(), h.path(QStringLiteral("other")));

        // A run into the listed folder: the list is read again when the run
        // is over, with what came during it, but without what the run wrote.
        part<QComboBox>(w, "cmbFilter1")->setCurrentIndex(1);
        files->selectAll();
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        runBatch(w, 2, [&] { writeAll(h.path(QStringLiteral("other/d.itx")), "da"); });
        QTRY_COMPARE_WITH_TIMEOUT(names(), (QStringList{"b.ITX", "c.itx", "d.itx"}), 60000);
        QVERIFY(QFileInfo::exists(h.path(QStringLiteral("other/b.rtf"))));
    }

    void takeOverAndSettingsInBothToolbarSystems()
    {
        for (const bool ribbon : {true, false}) {
            BatchHarness h(ribbon);
            TKaveltorForm &main = *h.form;
            const QSize before = main.size();
            const bool statusBefore = main.statusBar()->isVisible();
            const Folders f = makeFolders(h);
            // A stored source folder that is gone shows the documents folder,
            // and that folder is stored as the window closes.
            h.store.writeString(batch::BatchSource, h.path(QStringLiteral("gone")));
            h.store.writeString(batch::BatchDestination, f.destination);
            h.store.writeInteger(batch::ConversionType, 2);
            h.store.writeInteger(batch::SaveOption, 1);
            TBatchForm *w = h.open();
            QVERIFY(main.isTakenOver());
            QCOMPARE(main.size(), QSize(750, 570));
            QVERIFY(!main.ribbon()->isVisible());
            QVERIFY(!main.menuBar()->isVisible());
            QVERIFY(!main.toolbar(QStringLiteral("mainbar"))->isVisible());
            QVERIFY(!(main.windowFlags() & Qt::WindowMaximizeButtonHint));
            QVERIFY(!(main.windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(main.activeKind(), ChildKind::Batch);
            QCOMPARE(w->size(), QSize(711, 469));
            QCOMPARE(w->parentWidget()->pos(), QPoint(0, 0));
            QCOMPARE(part<QLineEdit>(w, "stvSource1")->text(), h.documentsFolder());
            QCOMPARE(part<QLineEdit>(w, "stvDestination1")->text(), f.destination);
            QVERIFY(part<QRadioButton>(w, "RadioGroup12")->isChecked());
            QVERIFY(part<QRadioButton>(w, "RadioGroup21")->isChecked());
            QVERIFY(part<QRadioButton>(w, "RadioGroup30")->isChecked());
            QCOMPARE(h.store.readInteger(batch::DestinationOption, -1), 0); // written when missing
            QTest::mouseClick(part<QPushButton>(w, "btnClose"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!BatchForm, 60000);
            QCOMPARE(h.store.readString(batch::BatchSource, {}), h.documentsFolder());
            QVERIFY(!main.isTakenOver());
            QCOMPARE(main.size(), before);

            // A run, then "Return to Kaveltor".
            w = h.open();
            QVERIFY(main.isTakenOver());
            addAllFiles(w, f.source);
            setChoice(w, "RadioGroup3", 2);
            const RunOutcome run = runBatch(w, 3);
            QCOMPARE(run.answered, 3);
            QTRY_VERIFY_WITH_TIMEOUT(!BatchForm, 60000);
            QVERIFY(!main.isTakenOver());
            QCOMPARE(main.size(), before);
            QCOMPARE(main.ribbon()->isVisible(), ribbon);
            QCOMPARE(main.statusBar()->isVisible(), statusBefore);
            QCOMPARE(main.menuBar()->isVisible(), !ribbon);
            QCOMPARE(main.toolbar(QStringLiteral("mainbar"))->isVisible(), !ribbon);
            QVERIFY(main.minimumSize() != main.maximumSize());
            QCOMPARE(h.store.readString(batch::BatchSource, {}), f.source);
            QCOMPARE(h.store.readString(batch::BatchDestination, {}), f.destination);
            QCOMPARE(h.store.readInteger(batch::ConversionType, -1), 2);
            QCOMPARE(h.store.readInteger(batch::SaveOption, -1), 1);
            QCOMPARE(h.store.readInteger(batch::DestinationOption, -1), 2);
            QVERIFY(h.opened.isEmpty());
        }
    }

    void theCompletionBoxChoices()
    {
        BatchHarness h;
        const Folders f = makeFolders(h);
        TBatchForm *w = h.open();
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        addAllFiles(w, f.source);
        setChoice(w, "RadioGroup3", 2);
        // Open the destination folder, then the window closes.
        QCOMPARE(runBatch(w, 1).answered, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!BatchForm, 60000);
        QCOMPARE(h.opened, QList<QUrl>{QUrl::fromLocalFile(f.destination)});
        // A destination that is no folder is not handed to the desktop.
        w = h.open();
        addAllFiles(w, f.source);
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        setChoice(w, "RadioGroup3", 2);
        bool removed = false;
        QCOMPARE(runBatch(w, 1, [&] { removed = QDir(f.destination).removeRecursively(); }).answered, 1);
        QVERIFY(removed);
        QTRY_VERIFY_WITH_TIMEOUT(!BatchForm, 60000);
        QCOMPARE(h.opened.size(), 1);
    }

    void theEntryClosesTheDocumentsFirst()
    {
        BatchHarness h;
        TKaveltorForm &main = *h.form;
        h.documents.NewClick();
        QCOMPARE(main.childWindows().size(), 1);
        const QString question =
            QStringLiteral("For Batch-Conversion all\r\nopen files will be closed!\r\nDo you want to continue?");

        // No: nothing happens.
        h.asker.answers = {Asker::No};
        QVERIFY(!h.open());
        QCOMPARE(h.asker.texts(), QStringList{question});
        QCOMPARE(h.asker.asked[0].buttons, int(Asker::Yes | Asker::No));
        QCOMPARE(main.childWindows().size(), 1);
        QVERIFY(!main.isTakenOver());

        // Yes, but the save question of a changed document is cancelled: it
        // stays open, and the batch window opens beside it all the same.
        auto *doc = qobject_cast<TChildForm *>(main.childWindows()[0]->widget());
        doc->ItransMemo->setModified(true);
        h.asker.asked.clear();
        h.asker.answers = {Asker::Yes, Asker::Cancel};
        TBatchForm *beside = h.open();
        QVERIFY(beside);
        QCOMPARE(h.asker.asked.size(), 2);
        QCOMPARE(main.childWindows().size(), 2);
        QVERIFY(main.isTakenOver());
        QTest::mouseClick(part<QPushButton>(beside, "btnClose"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!BatchForm, 60000);
        QCOMPARE(main.childWindows().size(), 1);
        QVERIFY(!main.isTakenOver());

        // Yes, and No to saving: the document closes and the batch window opens.
        h.asker.answers = {Asker::Yes, Asker::No};
        TBatchForm *w = h.open();
        QVERIFY(w);
        QTRY_COMPARE(main.childWindows().size(), 1);
        QCOMPARE(main.childWindows()[0]->widget(), w);
        QVERIFY(main.isTakenOver());
        QTest::mouseClick(part<QPushButton>(w, "btnClose"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!BatchForm, 60000);
        QVERIFY(main.childWindows().isEmpty());
        QVERIFY(!main.isTakenOver());
    }

    void theFontDialog()
    {
        BatchHarness h;
        const Folders f = makeFolders(h);
        TBatchForm *w = h.open();
        {
            TBatchOptionsForm dialog(*w);
            QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtDevanagari"))->text(),
                     QStringLiteral("Vedika One - 16 pts."));
            QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtRoman"))->text(),
                     QStringLiteral("URW Palladio IT - 14 pts."));
            QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtEnglish"))->text(),
                     QStringLiteral("Times New Roman - 12 pts."));
            QCOMPARE(h.store.readInteger(QStringLiteral("BatchEnglish Font Size"), -1), 12);
            // The Devanagari font made bold, 20 points, red.
            QFont bold(QStringLiteral("Vedika One"));
            bold.setPointSize(20);
            bold.setBold(true);
            h.styles.fontAnswers = {StylePicker::Font{bold, QColor(255, 0, 0)}};
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("btnDev")), Qt::LeftButton);
            QCOMPARE(h.styles.fontRequests.size(), 1);
            QCOMPARE(h.styles.fontRequests[0].font.family(), QStringLiteral("Vedika One"));
            QCOMPARE(h.styles.fontRequests[0].font.pointSize(), 16);
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("btnOK")), Qt::LeftButton);
        }
        QCOMPARE(h.store.readBool(QStringLiteral("BatchDevanagari Font Style Bold"), false), true);
        QCOMPARE(h.store.readInteger(QStringLiteral("BatchDevanagari Font Size"), 0), 20);
        QCOMPARE(h.store.readInteger(QStringLiteral("BatchDevanagari Font Color"), 0), 0x0000FF);
        QCOMPARE(h.store.readBool(QStringLiteral("BatchTransliteration Font Style Bold"), true), false);
        {
            TBatchOptionsForm dialog(*w);
            QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("edtDevanagari"))->font().bold());
            QVERIFY(!dialog.findChild<QLineEdit *>(QStringLiteral("edtRoman"))->font().bold());
            QVERIFY(!dialog.findChild<QLineEdit *>(QStringLiteral("edtEnglish"))->font().bold());
            QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtDevanagari"))->text(),
                     QStringLiteral("Vedika One - 20 pts."));
            // Cancel neither stores nor applies.
            h.styles.fontAnswers = {StylePicker::Font{QFont(QStringLiteral("Other")), QColor(0, 0, 0)}};
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("btnRom")), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        }
        QCOMPARE(h.store.readString(QStringLiteral("BatchTransliteration Font Name"), {}),
                 QStringLiteral("URW Palladio IT"));

        // The next files name the chosen font.
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        part<QLineEdit>(w, "stvSource1")->setText(f.source);
        part<QListWidget>(w, "filebox1")->findItems(QStringLiteral("short.txt"), Qt::MatchExactly).first()->setSelected(true);
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        QCOMPARE(runBatch(w, 2).answered, 2);
        const QByteArray rtf = readAll(f.destination + QStringLiteral("/short.rtf"));
        QVERIFY(rtf.contains("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;}"));
        QVERIFY(rtf.contains("\\f1\\fs40\\cf1 "));

        // Reset: the defaults stored and applied at once.
        {
            TBatchOptionsForm dialog(*w);
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("btnDefault")), Qt::LeftButton);
            QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtDevanagari"))->text(),
                     QStringLiteral("Vedika One - 16 pts."));
            QVERIFY(!dialog.findChild<QLineEdit *>(QStringLiteral("edtDevanagari"))->font().bold());
        }
        QCOMPARE(h.store.readBool(QStringLiteral("BatchDevanagari Font Style Bold"), true), false);
        QCOMPARE(w->ComboMemoStyle[0].FontSize, 16);
        QCOMPARE(w->ComboMemoStyle[0].FontColor, 0u);
    }
};

QTEST_MAIN(TestBatchWindow)
#include "test_batch_window.moc"
