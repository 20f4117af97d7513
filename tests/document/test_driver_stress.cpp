// Documents handed over, converted and broken off at random moments: each
// round opens a text through the hand-over, presses F2 and, after a random
// wait, switches the output layout, closes the window or closes all
// windows. Every window must end released with no view thread left (a hang
// shows as a window that is never released). The longest main-thread stall
// from F2 to the release, and while opening, is printed: a figure to read,
// not a bound (the machine's load delays the event loop too).
//
// By default a generated text and a few rounds; KV_DRIVER_STRESS_ROUNDS=N
// runs N rounds on the corpus' bhagpur.itx (a generated text of its size
// when the corpus is absent) with waits of up to 1.5 s.
#include "driver_checks.hpp"
#include "stall_meter.hpp"
#include "Main.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QtTest>

#include <algorithm>
#include <random>

namespace {

struct StressPlan {
    int rounds;
    QString corpusFile; // empty: a generated text of `lines` lines
    int lines;
    int longestWaitMs;
};

StressPlan stressPlan()
{
#ifdef KV_SANITIZE
    // Sanitized builds run many times slower: fewer rounds.
    StressPlan plan{10, {}, 6000, 1500};
#else
    StressPlan plan{30, {}, 10000, 600};
#endif
    const int asked = qEnvironmentVariableIntValue("KV_DRIVER_STRESS_ROUNDS");
    if (asked > 0) {
        plan.rounds = asked;
        plan.corpusFile = QStringLiteral(KV_CORPUS_DIR "/bhagpur.itx");
        plan.lines = 31668;
        plan.longestWaitMs = 1500;
    }
    return plan;
}

} // namespace

class TestDriverStress : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The display fonts, as the program has them.
        const QDir fonts(QStringLiteral(KV_FONT_DIR));
        for (const QString &file : fonts.entryList({QStringLiteral("*.ttf")}))
            QVERIFY(QFontDatabase::addApplicationFont(fonts.filePath(file)) >= 0);
    }

    void runsBrokenOffAtRandomMoments()
    {
        const StressPlan plan = stressPlan();
        Harness h(true);
        QString path = plan.corpusFile;
        if (path.isEmpty() || !QFileInfo::exists(path))
            path = h.writeFile(QStringLiteral("bhagpur.itx"), QByteArray::fromStdString(longText(plan.lines)));
        int expectedLines = 0;
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            expectedLines = int(bytes.count('\n')) + (bytes.endsWith('\n') ? 1 : 0);
        }
        // Closing asks about the converted outputs: none is saved. Any other
        // box is unexpected.
        QStringList unexpected;
        h.asker.whileShown = [&](const ScriptedAsker::Asked &a) {
            if (a.kind == Asker::Kind::Question)
                h.asker.answers.prepend(Asker::NoToAll);
            else
                unexpected.append(a.text);
        };
        QAction *tiledCommand = h.form->command(QStringLiteral("Conversiontiled1"));
        std::mt19937 random(20240611);
        StallMeter meter;
        qint64 worstStall = 0, worstOpenStall = 0;
        int released = 0, brokenOffMidRun = 0;
        for (int round = 0; round < plan.rounds; ++round) {
            const QByteArray where = "round " + QByteArray::number(round);
            h.store.writeBool(QStringLiteral("Conversion Tiled"), random() % 2 == 0);
            QVERIFY2(ChildForm.isNull(), where);
            meter.reset();
            h.form->handOver(path);
            QCoreApplication::processEvents();
            worstOpenStall = std::max(worstOpenStall, meter.worst());
            meter.reset();
            // A new document with the text (untitled when the file is
            // read-only).
            QPointer<TChildForm> doc = ChildForm.data();
            QVERIFY2(doc, where);
            QCOMPARE(doc->ItransMemo->itemCount(), expectedLines);
            QTest::keyClick(doc->ItransMemo, Qt::Key_F2);
            QVERIFY2(doc->driver->ActiveViewThreads > 0, where);
            QTest::qWait(int(random() % unsigned(plan.longestWaitMs + 1)));
            brokenOffMidRun += doc->driver->ActiveViewThreads > 0;
            switch (random() % 3) {
            case 0:
                h.form->PreferencesClick();
                tiledCommand->trigger();
                QTest::qWait(int(random() % 300));
                h.form->closeAllChildren();
                break;
            case 1: doc->parentWidget()->close(); break;
            case 2: h.form->closeAllChildren(); break;
            }
            QTRY_VERIFY2_WITH_TIMEOUT(doc.isNull(), where, 120000);
            ++released;
            QCOMPARE(runningViewThreads(), 0);
            QVERIFY2(h.form->childWindows().isEmpty(), where);
            worstStall = std::max(worstStall, meter.worst());
        }
        qInfo("%d rounds on %d lines, %d broken off during the run; longest main-thread stall from F2 to the "
              "release %lld ms, while opening %lld ms",
              plan.rounds, expectedLines, brokenOffMidRun, static_cast<long long>(worstStall),
              static_cast<long long>(worstOpenStall));
        QCOMPARE(released, plan.rounds);
        QCOMPARE(unexpected, QStringList());
    }
};

int main(int argc, char **argv)
{
    // Many rounds on the corpus text take longer than the five minutes the
    // test library gives a test function by default.
    if (qEnvironmentVariableIntValue("KV_DRIVER_STRESS_ROUNDS") > 0 && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "7200000");
    QApplication app(argc, argv);
    TestDriverStress test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_driver_stress.moc"
