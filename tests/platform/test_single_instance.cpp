#include "SingleInstance.hpp"

#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class TestSingleInstance : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;

private slots:
    void initTestCase()
    {
        // A private runtime folder: the socket lives there.
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }

    void socketIsNamedAfterTheProgramInTheRuntimeFolder()
    {
        SingleInstance first(QStringLiteral("Kaveltor"));
        QCOMPARE(first.serverName(), runtime.filePath(QStringLiteral("Kaveltor")));
    }

    void handsTheWholePathOver()
    {
        SingleInstance first(QStringLiteral("KvA"));
        QVERIFY(first.listen());
        QSignalSpy opened(&first, &SingleInstance::openRequested);
        QSignalSpy activated(&first, &SingleInstance::activateRequested);

        // Longer than any fixed 254-character buffer, with blanks and non-ASCII.
        const QString path = QStringLiteral("/tmp/") + QString(300, QLatin1Char('x')) +
                             QStringLiteral("/Gītā and more/file name.itx");
        SingleInstance second(QStringLiteral("KvA"));
        QVERIFY(second.handOver(SingleInstance::openLine(path)));
        QVERIFY(opened.wait(60000));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toString(), path);
        QCOMPARE(activated.size(), 1); // the running instance comes forward as well

        QVERIFY(second.handOver(SingleInstance::activateLine()));
        QTRY_COMPARE_WITH_TIMEOUT(activated.size(), 2, 60000);
        QCOMPARE(opened.size(), 1);
    }

    void nothingAnswersWithoutARunningInstance()
    {
        SingleInstance second(QStringLiteral("KvNobody"));
        QVERIFY(!second.handOver(SingleInstance::activateLine(), 300));
    }

    void aSecondServerDoesNotTakeOverALiveOne()
    {
        SingleInstance first(QStringLiteral("KvB"));
        QVERIFY(first.listen());
        SingleInstance other(QStringLiteral("KvB"));
        QVERIFY(!other.listen());
        // The first one still answers.
        QSignalSpy activated(&first, &SingleInstance::activateRequested);
        QVERIFY(SingleInstance(QStringLiteral("KvB")).handOver(SingleInstance::activateLine()));
        QVERIFY(activated.wait(60000));
    }

    void aStaleSocketIsRemovedAfterAFailedConnect()
    {
        SingleInstance first(QStringLiteral("KvStale"));
        // A socket file with nobody listening, as a crash leaves it.
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray name = first.serverName().toLocal8Bit();
        qstrncpy(addr.sun_path, name.constData(), sizeof addr.sun_path);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
        ::close(fd);
        QVERIFY(QFileInfo::exists(first.serverName()));

        QVERIFY(first.listen());
        QSignalSpy activated(&first, &SingleInstance::activateRequested);
        QVERIFY(SingleInstance(QStringLiteral("KvStale")).handOver(SingleInstance::activateLine()));
        QVERIFY(activated.wait(60000));
    }

    void malformedAndOversizedLinesAreIgnored()
    {
        SingleInstance first(QStringLiteral("KvC"));
        QSignalSpy opened(&first, &SingleInstance::openRequested);
        QSignalSpy activated(&first, &SingleInstance::activateRequested);
        first.dispatch("HELLO");
        first.dispatch("OPEN ");
        first.dispatch("activate");
        QCOMPARE(opened.size(), 0);
        QCOMPARE(activated.size(), 1); // "OPEN " with no path only activates

        SingleInstance second(QStringLiteral("KvC"));
        QVERIFY(!second.handOver(QByteArray(SingleInstance::MaxLine, 'a')));
        QVERIFY(!second.handOver("OPEN a\nb"));
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
