// The synchronised call: runs on the main thread, reports whether it ran,
// carries an exception back, refuses the main thread itself.
#include "kaveltor/platform/RunOnMain.hpp"

#include <QCoreApplication>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <stdexcept>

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
        QTRY_COMPARE(state.load(), 1);
        worker->wait();
        delete worker;
        QVERIFY(ran);
        QCOMPARE(ranOn, mainId);
        QVERIFY(caught);
    }

    void aContextGoneBeforeTheCallRunsReportsNotRun()
    {
        auto *context = new QObject;
        std::atomic<int> state{0};
        bool ran = true;
        bool stepRan = false;
        QThread *worker = QThread::create([&] {
            state = 1;
            ran = runOnMain(context, [&] { stepRan = true; });
            state = 2;
        });
        worker->start();
        while (state.load() != 1) // no events processed meanwhile
            QThread::yieldCurrentThread();
        QThread::msleep(50); // the call is queued by now (or queued to a gone context)
        delete context;      // drops the queued call
        QTRY_COMPARE(state.load(), 2);
        worker->wait();
        delete worker;
        QVERIFY(!ran);
        QVERIFY(!stepRan);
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
