#include "reverseThreads.hpp"

#include "ReverseLogic.hpp"
#include "reverse.hpp"

#include "kaveltor/platform/SynchronisedCall.hpp"
#include "kaveltor/platform/WorkerPriority.hpp"
#include "kaveltor/platform/Workers.hpp"
#include "kaveltor/richtext/RichPane.hpp"

#include <QProgressBar>
#include <QScrollBar>

#include <set>
#include <stdexcept>
#include <vector>

namespace kv::reverse {

std::atomic<bool> ReverseStopFlag{false};

namespace {

std::atomic<int> liveWorkers{0};
std::set<TReverseThread *> workerObjects; // main thread only

} // namespace

TReverseThread::TReverseThread(int tab, TReverseForm *form) : Tab(tab), form_(form) { workerObjects.insert(this); }

TReverseThread::~TReverseThread() { workerObjects.erase(this); }

void TReverseThread::sync(const std::function<void(TReverseForm &)> &fn)
{
    runStepOnMain(this, [this, &fn] {
        if (!form_)
            throw std::runtime_error("reverse window gone");
        fn(*form_);
    });
}

void TReverseThread::run()
{
    try {
        sync([this](TReverseForm &form) { Prepare(form); });
        for (SourceIndex = 0; SourceIndex < SourceCount; ++SourceIndex) {
            sync([this](TReverseForm &form) { ConvertItem(form); });
            if (ReverseStopFlag.load()) {
                requestInterruption();
                break;
            }
        }
    } catch (...) {
        // A step failed (the source became shorter than it was, or the
        // window has gone): the run ends here, with the results so far.
    }
    try {
        // Also after a failure: the result is shown again and the bar is 0.
        sync([this](TReverseForm &form) { Finish(form); });
    } catch (...) {
    }
    --liveWorkers;
}

void TReverseThread::Prepare(TReverseForm &form)
{
    const TabFacts &facts = Tabs[std::size_t(Tab)];
    const TReverseForm::Tab &t = form.tabs_[std::size_t(Tab)];
    SourceCount = t.source->itemCount();
    // Hidden while it fills: no drawing for each item. And filled as one
    // edit: the result is laid out once, when the run has ended, not after
    // every item.
    t.result->clear();
    t.result->hide();
    t.result->beginAppendBatch();
    // On the empty editor: the style the inserted text takes.
    if (facts.resultStyle)
        t.result->applyStyleToSelection(*facts.resultStyle);
    t.bar->setValue(0);
}

void TReverseThread::ConvertItem(TReverseForm &form)
{
    const TabFacts &facts = Tabs[std::size_t(Tab)];
    const TReverseForm::Tab &t = form.tabs_[std::size_t(Tab)];
    if (SourceIndex >= t.source->itemCount())
        throw std::out_of_range("source item");
    SourceText = t.source->itemText(SourceIndex);
    ResultText = facts.convert(SourceText);
    // The caret stays at the end, so the results follow one another.
    t.result->insertAtCaret(ResultText + "\r\n", std::max(0, t.result->currentStyle()));
    t.bar->setValue(progressAfterItem(SourceCount, SourceIndex));
}

void TReverseThread::Finish(TReverseForm &form)
{
    const TReverseForm::Tab &t = form.tabs_[std::size_t(Tab)];
    t.result->endAppendBatch();
    t.result->moveCursor(QTextCursor::Start);
    t.result->show();
    t.bar->setValue(0);
    t.result->verticalScrollBar()->setValue(0);
}

void startRun(int tab, TReverseForm *form)
{
    TReverseThread *worker = nullptr;
    switch (tab) {
    case 0: worker = new TMyThread(form); break;
    case 1: worker = new TMyThread2(form); break;
    default: worker = new TMyThread3(form); break;
    }
    // Cleared here rather than by the worker once it runs, so that a Stop
    // pressed right after Convert is not lost.
    ReverseStopFlag = false;
    QObject::connect(worker, &QThread::finished, form, [form, tab] { form->runEnded(tab); });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    ++liveWorkers;
    startWorker(*worker);
}

int runningWorkers() { return liveWorkers.load(); }

void stopAllWorkers()
{
    // The workers delete themselves once ended: a deleted one has ended.
    const std::vector<QPointer<QThread>> workers(workerObjects.begin(), workerObjects.end());
    stopWorkersAndWait(ReverseStopFlag, workers);
}

} // namespace kv::reverse
