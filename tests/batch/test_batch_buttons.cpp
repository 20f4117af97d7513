// The batch window's buttons by their names, clicked as a user clicks them,
// each asserting what the user gets: the lists, the destination, the files
// written (against fixture bytes kept in tests/batch/expected), both
// progress bars' ranges and their values at the end of a run, Options and
// Close. (Stop has its own test with the window's run tests.)
#include "batch_harness.hpp"

#include "BatchOptions.hpp"

#include <QDialog>
#include <QFileInfo>
#include <QProgressBar>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

namespace {

// A short ITRANS file: an English passage with bytes the formats escape,
// verse lines, an aside with bytes of the upper half, empty lines (one and
// several), a paragraph longer than the combined converter's 20 lines and a
// last line without a line end.
QByteArray sample()
{
    QByteArray text = "## The first chapter: {notes} \\ <b> & more   spaced ##\r\n"
                      "dharmakShetre kurukShetre samavetA yuyutsavaH .\r\n"
                      "mAmakAH pANDavAshchaiva kimakurvata sa~njaya ..1..\r\n"
                      "## an aside ## kRRiShNa uvAcha \xE9\xFF\r\n"
                      "\r\n\r\n\r\n";
    for (int l = 0; l < 22; ++l)
        text += "shrIgaNeshAya namaH " + QByteArray::number(l) + "\n";
    text += "\r\nrAma rAma";
    return text;
}

const char *const kTypes[] = {"devanagari", "transliteration", "both"};
const char *const kExtensions[] = {"rtf", "html", "txt"};

QString expectedFolder() { return QStringLiteral(KV_BATCH_EXPECTED); }

struct Folders {
    QString source, destination;
};

Folders makeFolders(const BatchHarness &h, int files)
{
    QDir(h.temp.path()).mkpath(QStringLiteral("src"));
    QDir(h.temp.path()).mkpath(QStringLiteral("dst"));
    Folders f{h.path(QStringLiteral("src")), h.path(QStringLiteral("dst"))};
    for (int k = 0; k < files; ++k)
        writeAll(f.source + QStringLiteral("/file%1.itx").arg(k), sample());
    return f;
}

// The dialog that opens next, answered by closing it.
void closeNextDialog(bool *seen, QString *title)
{
    QTimer::singleShot(0, [seen, title] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return closeNextDialog(seen, title);
        *seen = true;
        *title = dialog->windowTitle();
        dialog->reject();
    });
}

} // namespace

class TestBatchButtons : public QObject {
    Q_OBJECT

private slots:
    // Each type and format through the window, its files against the
    // fixtures; the bars: Overall counts files up to their number, the
    // file bar ends full; "Convert another batch" sets both back to 0.
    void eachTypeAndFormatWritesTheFixturesBytes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("format");
        for (int type = 0; type < 3; ++type)
            for (int format = 0; format < 3; ++format)
                QTest::addRow("%s %s", kTypes[type], kExtensions[format]) << type << format;
    }

    void eachTypeAndFormatWritesTheFixturesBytes()
    {
        QFETCH(int, type);
        QFETCH(int, format);
        BatchHarness h;
        const Folders f = makeFolders(h, 3);
        TBatchForm *w = h.open();
        QVERIFY(w);
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        addAllFiles(w, f.source);
        QCOMPARE(part<QListWidget>(w, "filebox2")->count(), 3);
        setChoice(w, "RadioGroup1", type);
        setChoice(w, "RadioGroup2", format);
        auto *overall = part<QProgressBar>(w, "OverallBar");
        auto *fileBar = part<QProgressBar>(w, "FileBar");
        QList<int> overallSeen;
        connect(overall, &QProgressBar::valueChanged, w, [&overallSeen](int v) { overallSeen.append(v); });
        int overallMax = -1, overallAtEnd = -1, fileMin = -1, fileMax = -1, fileAtEnd = -1;
        const RunOutcome run = runBatch(w, 2, [&] {
            overallMax = overall->maximum();
            overallAtEnd = overall->value();
            fileMin = fileBar->minimum();
            fileMax = fileBar->maximum();
            fileAtEnd = fileBar->value();
        });
        QCOMPARE(run.answered, 2);
        QCOMPARE(run.heading, QStringLiteral("Batch Conversion complete!"));
        QCOMPARE(overallMax, 3);
        QCOMPARE(overallAtEnd, 3);
        QCOMPARE(overallSeen, (QList<int>{1, 2, 3, 0}));
        QCOMPARE(fileMin, 0);
        QCOMPARE(fileMax, 100);
        QCOMPARE(fileAtEnd, 100);
        QCOMPARE(overall->value(), 0);
        QCOMPARE(fileBar->value(), 0);

        // Every file written is the fixture of its type and format; "both"
        // writes a Devanagari and a transliteration file for each input.
        const QStringList written = QDir(f.destination).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        const QString prefix = QStringLiteral("%1.%2.").arg(QLatin1String(kTypes[type]), QLatin1String(kExtensions[format]));
        const QStringList expected = QDir(expectedFolder()).entryList({prefix + QLatin1Char('*')}, QDir::Files, QDir::Name);
        // "file1.rtf" is compared with "<type>.<format>.out.rtf".
        const auto fixtureOf = [&prefix](QString name) {
            return prefix + name.replace(QRegularExpression(QStringLiteral("^file[0-9]")), QStringLiteral("out"));
        };
        if (qEnvironmentVariableIsSet("KV_WRITE_BATCH_FIXTURES")) {
            // Writes the fixtures afresh (to be read and checked by hand);
            // never a pass.
            for (const QString &name : written)
                if (name.startsWith(QStringLiteral("file0")))
                    writeAll(expectedFolder() + QLatin1Char('/') + fixtureOf(name), readAll(f.destination + QLatin1Char('/') + name));
            QFAIL("fixtures written");
        }
        QVERIFY2(!expected.isEmpty(), qPrintable(prefix));
        QCOMPARE(written.size(), 3 * expected.size());
        for (const QString &name : written) {
            const QString fixture = fixtureOf(name);
            QVERIFY2(expected.contains(fixture), qPrintable(name));
            QVERIFY2(readAll(f.destination + QLatin1Char('/') + name) == readAll(expectedFolder() + QLatin1Char('/') + fixture),
                     qPrintable(name + QStringLiteral(" differs from ") + fixture));
        }
    }

    void addRemoveAndSameAsSourceChangeTheLists()
    {
        BatchHarness h;
        const Folders f = makeFolders(h, 3);
        TBatchForm *w = h.open();
        auto *source = part<QLineEdit>(w, "stvSource1");
        auto *destination = part<QLineEdit>(w, "stvDestination1");
        auto *files = part<QListWidget>(w, "filebox1");
        auto *batch = part<QListWidget>(w, "filebox2");
        source->setText(f.source);
        QTRY_COMPARE(files->count(), 3);
        QCOMPARE(batch->count(), 0);
        QVERIFY(!part<QPushButton>(w, "btnStart")->isEnabled());

        // Add: the two selected files join the batch list; Start is on.
        files->item(0)->setSelected(true);
        files->item(2)->setSelected(true);
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        QCOMPARE(batch->count(), 2);
        QVERIFY(batch->item(0)->text().contains(QStringLiteral("file0.itx")));
        QVERIFY(batch->item(1)->text().contains(QStringLiteral("file2.itx")));
        QVERIFY(!part<QLabel>(w, "lblFiles")->text().isEmpty());
        QVERIFY(part<QPushButton>(w, "btnStart")->isEnabled());

        // Remove: the selected entry goes, the other stays.
        batch->clearSelection();
        batch->item(0)->setSelected(true);
        QTest::mouseClick(part<QPushButton>(w, "btnRemove"), Qt::LeftButton);
        QCOMPARE(batch->count(), 1);
        QVERIFY(batch->item(0)->text().contains(QStringLiteral("file2.itx")));

        // Same as Source: the destination becomes the source folder.
        destination->setText(h.path(QStringLiteral("elsewhere")));
        QTest::mouseClick(part<QPushButton>(w, "btnSameAsSource"), Qt::LeftButton);
        QCOMPARE(destination->text(), f.source);
    }

    // Each "..." button asks for a folder starting at its own edit's folder
    // and puts the answer into that edit only; a cancelled dialog changes
    // nothing.
    void eachBrowseButtonFillsItsOwnFolder_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("other");
        QTest::addRow("source") << "stvSource1Browse" << "stvSource1" << "stvDestination1";
        QTest::addRow("destination") << "stvDestination1Browse" << "stvDestination1" << "stvSource1";
    }

    void eachBrowseButtonFillsItsOwnFolder()
    {
        QFETCH(QString, button);
        QFETCH(QString, edit);
        QFETCH(QString, other);
        BatchHarness h;
        const Folders f = makeFolders(h, 1);
        QStringList titles, starts;
        QStringList answers = {f.destination, QString()};
        BatchDeps deps;
        deps.stylePicker = &h.styles;
        deps.documentsFolder = h.documentsFolder();
        deps.openUrl = [](const QUrl &) {};
        deps.pickFolder = [&](QWidget *, const QString &title, const QString &start) {
            titles.append(title);
            starts.append(start);
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        TBatchForm *w = openBatchWindow(*h.form, deps);
        QVERIFY(w);
        auto *target = part<QLineEdit>(w, edit.toLatin1().constData());
        auto *untouched = part<QLineEdit>(w, other.toLatin1().constData());
        target->setText(f.source);
        untouched->setText(h.path(QStringLiteral("elsewhere")));

        QTest::mouseClick(part<QToolButton>(w, button.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(titles, QStringList{QStringLiteral("Select Folder")});
        QCOMPARE(starts, QStringList{f.source});
        QCOMPARE(target->text(), f.destination);
        QCOMPARE(untouched->text(), h.path(QStringLiteral("elsewhere")));

        QTest::mouseClick(part<QToolButton>(w, button.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(starts.size(), 2);
        QCOMPARE(starts[1], f.destination);
        QCOMPARE(target->text(), f.destination);
    }

    void optionsOpensTheFontDialogAndCloseEndsTheWindow()
    {
        BatchHarness h;
        TBatchForm *w = h.open();
        QVERIFY(h.form->isTakenOver());
        bool seen = false;
        QString title;
        closeNextDialog(&seen, &title);
        QTest::mouseClick(part<QPushButton>(w, "btnOptions"), Qt::LeftButton);
        QVERIFY(seen);
        QVERIFY(!title.isEmpty());
        QPointer<TBatchForm> alive(w);
        QTest::mouseClick(part<QPushButton>(w, "btnClose"), Qt::LeftButton);
        QTRY_VERIFY(alive.isNull());
        QVERIFY(!h.form->isTakenOver());
    }
};

QTEST_MAIN(TestBatchButtons)
#include "test_batch_buttons.moc"
