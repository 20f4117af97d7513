// Two real processes: a second start hands its file to the first, or only
// asks it to come forward, and ends without a window of its own.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>

class TestInstanceProcesses : public QObject {
    Q_OBJECT
    QTemporaryDir temp;
    QProcess first;
    QStringList firstLines;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), temp.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), temp.filePath(QStringLiteral("data")));
        return env;
    }

    // Starts a second instance and returns what it printed; it must end by itself.
    QByteArray runSecond(const QStringList &arguments)
    {
        QProcess second;
        second.setProcessEnvironment(environment());
        second.setWorkingDirectory(temp.path());
        second.start(QStringLiteral(KV_PROBE_PATH), arguments);
        if (!second.waitForFinished(60000)) {
            second.kill();
            return "did not end";
        }
        return second.exitCode() == 0 ? second.readAllStandardOutput() : QByteArray("failed");
    }

    // Reads the process's lines until `line` has come; false only when it
    // never comes (the deadline guards against a hang, it bounds nothing).
    static bool printed(QProcess &process, QStringList &lines, const QString &line)
    {
        const QDeadlineTimer hang(std::chrono::minutes(1));
        while (!hang.hasExpired()) {
            while (process.canReadLine())
                lines.append(QString::fromUtf8(process.readLine()).trimmed());
            if (lines.contains(line))
                return true;
            process.waitForReadyRead(100);
        }
        return false;
    }
    bool firstPrinted(const QString &line) { return printed(first, firstLines, line); }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(temp.filePath(QStringLiteral("run"))));
        QFile::setPermissions(temp.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        first.setProcessEnvironment(environment());
        first.setProcessChannelMode(QProcess::SeparateChannels);
        first.start(QStringLiteral(KV_PROBE_PATH), {});
        QVERIFY(first.waitForStarted());
        QVERIFY2(firstPrinted(QStringLiteral("window")), qPrintable(firstLines.join(u'|')));
        QVERIFY(firstPrinted(QStringLiteral("OpenFileNew"))); // no argument: the empty start-up document
    }

    void secondStartHandsTheWholePathOver()
    {
        // Longer than a file name may be: the first start refuses it, by its
        // whole name.
        const QString name = QString(260, QLatin1Char('n')) + QStringLiteral(" ā.itx");
        const QString path = temp.filePath(name);
        QCOMPARE(runSecond({path}), QByteArray()); // no window, no document
        QVERIFY(firstPrinted(QStringLiteral("message Could not open ") + name + QStringLiteral(" !")));
        QVERIFY(firstLines.contains(QStringLiteral("activate")));
    }

    void aRelativePathIsMadeWholeByTheSecondStart()
    {
        QFile file(temp.filePath(QStringLiteral("rel name.itx")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(runSecond({QStringLiteral("rel name.itx")}), QByteArray());
        QVERIFY(firstPrinted(QStringLiteral("OpenFile ") + temp.filePath(QStringLiteral("rel name.itx"))));
    }

    // A path with a line break is handed over like any other: the second
    // start never runs as a program of its own.
    void aPathWithALineBreakIsHandedOver()
    {
        firstLines.clear();
        const QString path = temp.filePath(QStringLiteral("two\nlines.itx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(runSecond({path}), QByteArray()); // no window, no document
        // (the probe prints the path as it came, its line break included)
        QVERIFY(firstPrinted(QStringLiteral("OpenFile ") + path.section(QLatin1Char('\n'), 0, 0)));
        QVERIFY(firstPrinted(QStringLiteral("lines.itx")));
    }

    // An argument longer than any path cannot be handed over: the running
    // instance only comes forward, and the second start ends with a word.
    void anArgumentTooLongForTheLineIsRefused()
    {
        firstLines.clear();
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(QStringLiteral(KV_PROBE_PATH), {QStringLiteral("/") + QString(70000, QLatin1Char('a'))});
        QVERIFY(second.waitForFinished(60000)); // only a hang fails
        QCOMPARE(second.exitCode(), 1);
        QCOMPARE(second.readAllStandardOutput(), QByteArray()); // no window
        QVERIFY(second.readAllStandardError().contains("too long"));
        QVERIFY(firstPrinted(QStringLiteral("activate")));
    }

    // The running instance serves its hand-overs in order: whatever the
    // start without an argument made it do stands before the lines of a
    // file handed over after it (no time is waited for nothing to come).
    void secondStartWithoutArgumentOnlyActivates()
    {
        firstLines.clear();
        QFile marker(temp.filePath(QStringLiteral("after.itx")));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        QCOMPARE(runSecond({}), QByteArray());
        QCOMPARE(runSecond({marker.fileName()}), QByteArray());
        const QString opened = QStringLiteral("OpenFile ") + marker.fileName();
        QVERIFY(firstPrinted(opened));
        QCOMPARE(firstLines, (QStringList{QStringLiteral("activate"), QStringLiteral("activate"), opened}));
    }

    void cleanupTestCase()
    {
        first.terminate();
        if (!first.waitForFinished(5000))
            first.kill();
        // Ended by a signal, the first instance leaves its socket file behind;
        // the next start finds nobody answering there and runs as the first.
        QProcess next;
        next.setProcessEnvironment(environment());
        next.start(QStringLiteral(KV_PROBE_PATH), {});
        QStringList lines;
        QVERIFY(printed(next, lines, QStringLiteral("window")));
        next.terminate();
        if (!next.waitForFinished(5000))
            next.kill();
    }
};

QTEST_GUILESS_MAIN(TestInstanceProcesses)
#include "test_instance_processes.moc"
