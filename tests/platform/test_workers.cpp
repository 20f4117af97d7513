// Stopping workers whose steps run on the main thread: the main thread serves
// their steps until they have ended, and sleeps while nothing comes.
#include "kaveltor/platform/SynchronisedCall.hpp"
#include "kaveltor/platform/Workers.hpp"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Steps a worker takes at most without seeing the stop request; it stops
// short of this only through the request.
constexpr int MaxSteps = 1000;

// What one worker saw.
struct WorkerLog {
    std::atomic<int> steps{0};
    std::atomic<bool> sawStop{false};
    std::atomic<bool> lastStepRan{false};
    std::atomic<bool> lastStepOnMain{false};
};

// A worker of the kind the program has: each step runs on the main thread
// (through the synchronised call) while it waits; after the stop request it
// takes one last step (its finish), and only then ends.
QThread *makeWorker(QObject *context, const std::atomic<bool> &stop, WorkerLog &log)
{
    QThread *main = context->thread();
    return QThread::create([context, main, &stop, &log] {
        while (log.steps < MaxSteps) {
            if (stop) {
                log.sawStop = true;
                break;
            }
            runStepOnMain(context, [&log] { ++log.steps; });
        }
        runStepOnMain(context, [main, &log] {
            log.lastStepOnMain = QThread::currentThread() == main;
            log.lastStepRan = true;
        });
    });
}

} // namespace

class TestWorkers : public QObject {
    Q_OBJECT

private slots:
    void everyWorkerSeesTheStopAndEndsAfterItsLastStep_data()
    {
        QTest::addColumn<int>("workers");
        QTest::addColumn<bool>("deleteThemselves");
        QTest::addColumn<bool>("oneEndedBefore");
        QTest::addColumn<bool>("oneNeverStarted");
        QTest::newRow("one worker") << 1 << false << false << false;
        QTest::newRow("three workers") << 3 << false << false << false;
        QTest::newRow("workers that delete themselves once ended") << 3 << true << false << false;
        QTest::newRow("beside one that has ended already") << 2 << false << true << false;
        QTest::newRow("beside one that was never started") << 2 << false << false << true;
    }

    void everyWorkerSeesTheStopAndEndsAfterItsLastStep()
    {
        QFETCH(int, workers);
        QFETCH(bool, deleteThemselves);
        QFETCH(bool, oneEndedBefore);
        QFETCH(bool, oneNeverStarted);
        QObject context;
        std::atomic<bool> stop{false};
        std::vector<std::unique_ptr<WorkerLog>> logs;
        std::vector<QPointer<QThread>> threads;
        std::vector<std::unique_ptr<QThread>> owned;
        for (int i = 0; i < workers; ++i) {
            logs.push_back(std::make_unique<WorkerLog>());
            QThread *t = makeWorker(&context, stop, *logs.back());
            if (deleteThemselves)
                connect(t, &QThread::finished, t, &QObject::deleteLater);
            else
                owned.emplace_back(t);
            threads.emplace_back(t);
            // Each waits in its first step: the main thread serves nothing
            // until it is asked to stop them.
            t->start();
        }
        std::atomic<bool> otherRan{false};
        if (oneEndedBefore) {
            owned.emplace_back(QThread::create([&otherRan] { otherRan = true; }));
            owned.back()->start();
            QVERIFY(owned.back()->wait());
            threads.emplace_back(owned.back().get());
        }
        if (oneNeverStarted) {
            owned.emplace_back(QThread::create([&otherRan] { otherRan = true; }));
            threads.emplace_back(owned.back().get());
        }

        stopWorkersAndWait(stop, threads);

        QVERIFY(stop);
        for (const QPointer<QThread> &t : threads)
            QVERIFY(!t || t->isFinished() || !t->isRunning());
        for (const auto &log : logs) {
            QVERIFY(log->sawStop);
            // At most the one it was waiting in when the stop came.
            QVERIFY(log->steps.load() <= 1);
            QVERIFY(log->lastStepRan);
            QVERIFY(log->lastStepOnMain);
        }
        QCOMPARE(otherRan.load(), oneEndedBefore);
    }

    void theMainThreadSleepsWhileTheWorkersHaveNothingForIt()
    {
        // The worker ends once the main thread, serving it, has gone to
        // sleep for want of events; it gives up (and the test fails) when
        // the main thread keeps passing through its loop without sleeping.
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        QVERIFY(dispatcher);
        std::mutex mutex;
        std::condition_variable changed;
        bool slept = false;
        int passes = 0;
        const QMetaObject::Connection blocking = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
            std::lock_guard<std::mutex> lock(mutex);
            slept = true;
            changed.notify_all();
        });
        const QMetaObject::Connection passing = connect(dispatcher, &QAbstractEventDispatcher::awake, [&] {
            std::lock_guard<std::mutex> lock(mutex);
            ++passes;
            changed.notify_all();
        });
        std::atomic<bool> stop{false};
        std::atomic<bool> sawSleep{false};
        std::unique_ptr<QThread> worker(QThread::create([&] {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return slept || passes >= 1000; });
            sawSleep = slept;
        }));
        worker->start();
        stopWorkersAndWait(stop, {worker.get()});
        disconnect(blocking);
        disconnect(passing);
        QVERIFY(worker->isFinished());
        QVERIFY(sawSleep);
    }
};

QTEST_GUILESS_MAIN(TestWorkers)
#include "test_workers.moc"
