// The synchronised call: runs on the main thread, reports whether it ran
// (a step that has to run throws instead), carries an exception back,
// refuses the main thread itself.
#include "kaveltor/platform/SynchronisedCall.hpp"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <stdexcept>

// The dispatcher of a thread that never runs its event loop: it only notes
// that an event was queued for the thread (a post wakes the dispatcher up).
class QueueWatcher : public QAbstractEventDispatcher {
public:
    std::atomic<bool> queued{false};

    void wakeUp() override { queued = true; }
    bool processEvents(QEventLoop::ProcessEventsFlags) override { return false; }
    void registerSocketNotifier(QSocketNotifier *) override {}
    void unregisterSocketNotifier(QSocketNotifier *) override {}
    void registerTimer(int, qint64, Qt::TimerType, QObject *) override {}
    bool unregisterTimer(int) override { return false; }
    bool unregisterTimers(QObject *) override { return false; }
    QList<TimerInfo> registeredTimers(QObject *) const override { return {}; }
    int remainingTime(int) override { return -1; }
    void interrupt() override {}
};

class TestRunOnMain : public QObject {
    Q_OBJECT

private slots:
    void runsOnTheContextsThreadAndCarriesExceptionsBack()
    {
        QObject context;
        Qt::HANDLE mainId = QThread::currentThreadId();
        std::atomic<int> state{0};
        Qt::HANDLE ranOn = nullptr;
        bool ran = false;
        bool caught = false;
        QThread *worker = QThread::create([&] {
            ran = runOnMain(&context, [&] { ranOn = QThread::currentThreadId(); });
            try {
                runOnMain(&context, [] { throw std::runtime_error("step failed"); });
            } catch (const std::runtime_error &e) {
                caught = std::string(e.what()) == "step failed";
            }
            state = 1;
        });
        worker->start();
        QTRY_COMPARE_WITH_TIMEOUT(state.load(), 1, 60000);
        worker->wait();
        delete worker;
        QVERIFY(ran);
        QCOMPARE(ranOn, mainId);
        QVERIFY(caught);
    }

    void aContextGoneBeforeTheCallRunsReportsNotRun_data()
    {
        QTest::addColumn<bool>("step");
        QTest::newRow("a call: reported") << false;
        QTest::newRow("a step that has to run: thrown") << true;
    }

    void aContextGoneBeforeTheCallRunsReportsNotRun()
    {
        QFETCH(bool, step);
        // The context lives on a thread that never runs, whose dispatcher
        // tells when the call has been queued there; then the context goes.
        QThread idle;
        auto *dispatcher = new QueueWatcher;
        idle.setEventDispatcher(dispatcher);
        auto *context = new QObject;
        context->moveToThread(&idle);
        dispatcher->queued = false;
        std::atomic<bool> ran{true};
        bool stepRan = false;
        bool threw = false;
        QThread *worker = QThread::create([&] {
            if (!step) {
                ran = runOnMain(context, [&] { stepRan = true; });
                return;
            }
            try {
                runStepOnMain(context, [&] { stepRan = true; });
            } catch (const std::runtime_error &) {
                threw = true;
                ran = false;
            }
        });
        worker->start();
        QDeadlineTimer deadline(60000);
        while (!dispatcher->queued && !deadline.hasExpired())
            QThread::msleep(1);
        QVERIFY(dispatcher->queued);
        delete context; // drops the queued call
        QVERIFY(worker->wait(QDeadlineTimer(60000)));
        delete worker;
        QVERIFY(!ran);
        QVERIFY(!stepRan);
        QCOMPARE(threw, step);
    }

    void refusesTheContextsOwnThread()
    {
        QObject context;
        bool ran = false;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, runOnMain(&context, [&] { ran = true; }));
        QVERIFY(!ran);
    }
};

QTEST_GUILESS_MAIN(TestRunOnMain)
#include "test_run_on_main.moc"
