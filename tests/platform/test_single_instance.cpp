#include "kaveltor/platform/SingleInstance.hpp"

#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A generous bound for anything the test waits on: a busy machine is slow,
// never wrong.
constexpr int Patience = 30000;

using Sockets = std::vector<std::unique_ptr<QLocalSocket>>;

// Opens n client connections that send nothing, each one connected before
// the next starts, so that the server takes them in this order. Empty when
// one does not connect.
Sockets openIdle(const QString &name, int n)
{
    Sockets sockets;
    for (int i = 0; i < n; ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        bool connected = false; // a quick server may have dropped it again
        const auto watch = QObject::connect(socket.get(), &QLocalSocket::connected, [&connected] { connected = true; });
        socket->connectToServer(name);
        const bool ok = QTest::qWaitFor([&] { return connected; }, Patience);
        QObject::disconnect(watch);
        if (!ok)
            return {};
        sockets.push_back(std::move(socket));
    }
    return sockets;
}

int stillConnected(const Sockets &sockets, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    int n = 0;
    for (std::size_t i = from; i < std::min(to, sockets.size()); ++i)
        n += sockets[i]->state() == QLocalSocket::ConnectedState;
    return n;
}

} // namespace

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

    // A path may hold any byte but 00: line breaks and percent signs travel
    // in the one line as well.
    void pathsWithLineBreaksArriveWhole()
    {
        SingleInstance first(QStringLiteral("KvLines"));
        QVERIFY(first.listen());
        QSignalSpy opened(&first, &SingleInstance::openRequested);
        const QString paths[] = {QStringLiteral("/tmp/two\nlines.itx"), QStringLiteral("/tmp/cr\r\nlf.itx"),
                                 QStringLiteral("/tmp/100% sure %0A.itx"), QStringLiteral("/tmp/\n")};
        for (const QString &path : paths) {
            const QByteArray line = SingleInstance::openLine(path);
            QVERIFY(SingleInstance::canSend(line));
            QVERIFY(!line.contains('\n') && !line.contains('\r'));
            QVERIFY(SingleInstance(QStringLiteral("KvLines")).handOver(line));
            QVERIFY(opened.wait(Patience));
            QCOMPARE(opened.last()[0].toString(), path);
        }
        QCOMPARE(opened.size(), int(std::size(paths)));
        // An ordinary path travels as it is.
        QCOMPARE(SingleInstance::openLine(QStringLiteral("/a b/c.itx")), QByteArray("OPEN /a b/c.itx"));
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

    void connectionsWithoutALineAreDroppedInTime()
    {
        SingleInstance first(QStringLiteral("KvIdle"));
        first.setLineTimeout(200);
        QVERIFY(first.listen());
        QSignalSpy opened(&first, &SingleInstance::openRequested);

        // Several rounds of a full set of silent connections and one that
        // sends half a line: each round is dropped, and its places are free
        // again for the next.
        for (int round = 0; round < 3; ++round) {
            Sockets idle = openIdle(first.serverName(), SingleInstance::MaxPending - 1);
            QCOMPARE(int(idle.size()), SingleInstance::MaxPending - 1);
            Sockets half = openIdle(first.serverName(), 1);
            QCOMPARE(int(half.size()), 1);
            half[0]->write("OPEN /never/finished");
            half[0]->flush();
            idle.push_back(std::move(half[0]));
            QTRY_COMPARE_WITH_TIMEOUT(stillConnected(idle), 0, Patience);
        }
        QCOMPARE(opened.size(), 0);

        // A proper hand-off after all that still arrives.
        QVERIFY(SingleInstance(QStringLiteral("KvIdle")).handOver(SingleInstance::openLine(QStringLiteral("/a/b.itx"))));
        QVERIFY(opened.wait(Patience));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toString(), QStringLiteral("/a/b.itx"));
    }

    void waitingConnectionsAreCapped()
    {
        SingleInstance first(QStringLiteral("KvCap"));
        first.setLineTimeout(10 * 60 * 1000); // only the cap closes anything here
        QVERIFY(first.listen());
        QSignalSpy opened(&first, &SingleInstance::openRequested);

        // Silent connections below the cap do not hold up a hand-off.
        Sockets idle = openIdle(first.serverName(), SingleInstance::MaxPending / 4);
        QVERIFY(!idle.empty());
        QVERIFY(SingleInstance(QStringLiteral("KvCap")).handOver(SingleInstance::openLine(QStringLiteral("/x y/z.itx"))));
        QVERIFY(opened.wait(Patience));
        QCOMPARE(opened[0][0].toString(), QStringLiteral("/x y/z.itx"));

        // Fill up to the cap and go past it: the ones past it are closed, the
        // ones before stay.
        const int over = 16;
        Sockets more = openIdle(first.serverName(), SingleInstance::MaxPending - int(idle.size()) + over);
        QVERIFY(!more.empty());
        for (auto &socket : more)
            idle.push_back(std::move(socket));
        QTRY_COMPARE_WITH_TIMEOUT(stillConnected(idle, SingleInstance::MaxPending), 0, Patience);
        QCoreApplication::processEvents();
        QCOMPARE(stillConnected(idle, 0, SingleInstance::MaxPending), SingleInstance::MaxPending);
        QCOMPARE(opened.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
