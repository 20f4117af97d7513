#include "ConversionDriver.hpp"

#include "DocumentHost.hpp"
#include "MDI.hpp"
#include "kaveltor/platform/RunOnMain.hpp"

#include "kaveltor/conversion/paragraphs.hpp"
#include "kaveltor/richtext/RichPane.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include <set>
#include <stdexcept>

bool TableFocusFlag = false;
QPointer<QWidget> TableForm;

namespace {

// The conversion options as the threads read them at each library call;
// copied from the main window on the main thread at the start of a run and
// at every synchronised step, so a change applies from the next step on.
std::atomic<bool> optLd{false}, optKsh{false}, optHalantaYa{false};

void refreshOptions(const TChildForm &child)
{
    if (DocumentHost *host = child.host()) {
        const kv::conversion::ConversionOptions o = host->conversionOptions();
        optLd = o.UseLdCode;
        optKsh = o.UseKshCode;
        optHalantaYa = o.UseHalantaYa;
    }
}

kv::conversion::ConversionOptions readOptions()
{
    kv::conversion::ConversionOptions o;
    o.UseLdCode = optLd;
    o.UseKshCode = optKsh;
    o.UseHalantaYa = optHalantaYa;
    return o;
}

std::atomic<int> liveThreads{0};
std::set<TViewThread *> threadObjects; // main thread only

// The main window's bars, which a run without Auto-Convert disables.
void enableMainBars(const TChildForm &child, bool enabled)
{
    if (DocumentHost *host = child.host())
        host->conversionRunning(!enabled);
}

void restoreCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

int runningViewThreads() { return liveThreads.load(); }

void stopAllViewThreads()
{
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *child = qobject_cast<TChildForm *>(w)) {
            *child->chkStop = true;
            child->RestartRequested = false;
        }
    }
    while (liveThreads.load() > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    const std::set<TViewThread *> left = threadObjects;
    for (TViewThread *t : left)
        t->wait();
}

// ---------------------------------------------------------------- ConvertStart

void ConvertStart(TChildForm *Child)
{
    if (!Child)
        return;
    if (Child->ActiveViewThreads > 0) {
        // One run at a time: the running one stops after its current line,
        // and the new one starts when its last thread has ended.
        Child->RestartRequested = true;
        *Child->chkStop = true;
        return;
    }
    refreshOptions(*Child);
    const bool tiled = Child->isTiled();
    std::vector<ViewKind> kinds;
    if (tiled)
        kinds = {ViewKind::Devanagari, ViewKind::Transliteration, ViewKind::Combined};
    else
        kinds = {Child->activeTabKind()};
    for (ViewKind k : kinds)
        Child->outputPane(k)->clear();

    const int Last = Child->ItransMemo->itemCount() - 1;
    Child->ProgressBar1->setValue(0);
    Child->ItransMemo->setEnabled(false);
    // Every run starts without a stop request, also with Auto-Convert: a
    // stop left over (a close that was cancelled) would end each following
    // run after its first line.
    *Child->chkStop = false;
    if (!Child->chkAutoConvert->isChecked()) {
        enableMainBars(*Child, false);
        QApplication::setOverrideCursor(Qt::BusyCursor);
        Child->Page1->setEnabled(false);
        Child->btnConvert->setEnabled(false);
        Child->btnCancel->setEnabled(true);
    }
    Child->ActiveViewThreads = static_cast<int>(kinds.size());
    for (ViewKind k : kinds) {
        TViewThread *t = nullptr;
        switch (k) {
        case ViewKind::Devanagari: t = new TMyThread(0, Last, Child, false); break;
        case ViewKind::Transliteration: t = new TMyThread2(0, Last, Child, false); break;
        case ViewKind::Combined: t = new TMyThread3(0, Last, Child, false); break;
        }
        QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
        threadObjects.insert(t);
        ++liveThreads;
        t->start(QThread::IdlePriority);
    }
}

void convertstartauto(TChildForm *Child) { ConvertStart(Child); }

// ---------------------------------------------------------------- the thread

// The ITRANS lines as the paragraph reader sees them: fetched from the pane
// when first needed.
class TViewThread::Lines final : public kv::conversion::IndexedLines {
public:
    explicit Lines(TViewThread &thread) : thread_(thread) {}
    int LineCount() const override { return std::min(thread_.knownCount_, thread_.LastLine + 1); }
    std::string Line(int index) const override
    {
        const std::string *line = thread_.FetchLine(index);
        if (!line)
            throw std::out_of_range("ITRANS line");
        return *line;
    }

private:
    TViewThread &thread_;
};

// An output pane as the batch sees it.
class TViewThread::PaneTarget final : public kv::view::ViewTarget {
public:
    PaneTarget(TChildForm &child, ViewKind kind) : child_(child), kind_(kind), pane_(*child.outputPane(kind)) {}
    int itemCount() const override { return pane_.itemCount(); }
    bool lastItemEmpty() const override
    {
        const int n = pane_.itemCount();
        return n == 0 || pane_.itemText(n - 1).empty();
    }
    void insert(std::string_view bytes, int style) override { pane_.insertAtCaret(bytes, style); }
    void lineBreak() override { pane_.insertAtCaret("\r\n", std::max(0, pane_.currentStyle())); }
    void lineStarts(int index) override
    {
        switch (kind_) {
        case ViewKind::Devanagari: child_.RecordDevanagariLine(index); break;
        case ViewKind::Transliteration: child_.RecordTransliterationLine(index); break;
        case ViewKind::Combined: break; // the combined view follows in proportion
        }
        if (!child_.chkAutoConvert->isChecked())
            child_.ProgressBar1->setValue(kv::conversion::ProgressPercent(child_.ItransMemo->itemCount(), index));
    }

private:
    TChildForm &child_;
    ViewKind kind_;
    RichPane &pane_;
};

TViewThread::TViewThread(ViewKind kind, int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode)
    : FirstLine(FirstLine), LastLine(LastLine), EnglishMode(EnglishMode), kind_(kind), child_(Child),
      stop_(Child->chkStop)
{
}

TViewThread::~TViewThread() { threadObjects.erase(this); }

TMyThread::TMyThread(int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode)
    : TViewThread(ViewKind::Devanagari, FirstLine, LastLine, Child, EnglishMode)
{
}
TMyThread2::TMyThread2(int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode)
    : TViewThread(ViewKind::Transliteration, FirstLine, LastLine, Child, EnglishMode)
{
}
TMyThread3::TMyThread3(int FirstLine, int LastLine, TChildForm *Child, bool EnglishMode)
    : TViewThread(ViewKind::Combined, FirstLine, LastLine, Child, EnglishMode)
{
}

void TViewThread::sync(const std::function<void(TChildForm &)> &fn)
{
    const bool ran = runOnMain(this, [this, &fn] {
        if (!child_)
            throw std::runtime_error("document window gone");
        fn(*child_);
    });
    if (!ran)
        throw std::runtime_error("synchronised step not run");
}

void TViewThread::run()
{
    kv::conversion::ViewConverter converter(*this, readOptions);
    converter.FirstOutput = true;
    lastStep_ = std::chrono::steady_clock::now();
    try {
        PrepareOutput();
        if (kind_ == ViewKind::Combined)
            combinedLoop(converter);
        else
            lineLoop(converter);
        FinishOutput();
    } catch (...) {
        // The run of this output ends here; its output stays as far as it
        // got and its out-of-date mark stays set. The end accounting below
        // still runs.
    }
    try {
        EndAccounting();
    } catch (...) {
    }
    --liveThreads;
}

void TViewThread::lineLoop(kv::conversion::ViewConverter &converter)
{
    for (int i = FirstLine; i <= LastLine; ++i) {
        const std::string *text = FetchLine(i);
        if (!text)
            break;
        batch_.lineStart(i);
        EnglishMode = kind_ == ViewKind::Devanagari ? converter.ConvertDevanagariLine(*text, EnglishMode)
                                                    : converter.ConvertTransliterationLine(*text, EnglishMode);
        if (ReadStopRequest())
            break;
        maybeFlush();
    }
}

void TViewThread::combinedLoop(kv::conversion::ViewConverter &converter)
{
    Lines lines(*this);
    kv::conversion::ParagraphFetch fetch;
    int i = FirstLine;
    while (i <= LastLine) {
        if (!FetchLine(i))
            break;
        fetch.LineIndex = i;
        LineIndex = i;
        kv::conversion::DoFetchParagraph(lines, fetch);
        i = fetch.LastConsumedLine + 1;
        LineIndex = fetch.LineIndex;
        batch_.lineStart(fetch.LineIndex);
        EnglishMode = converter.ConvertCombinedParagraph(fetch.ParagraphText, EnglishMode);
        if (ReadStopRequest())
            break;
        maybeFlush();
    }
}

bool TViewThread::ReadStopRequest()
{
    StopRequested = stop_->load();
    return StopRequested;
}

void TViewThread::maybeFlush()
{
    if (batch_.operations() >= kMaxOperations || batch_.bytes() >= kMaxBytes ||
        std::chrono::steady_clock::now() - lastStep_ >= kMaxStepWork)
        Flush();
}

void TViewThread::PrepareOutput()
{
    sync([this](TChildForm &child) { DoPrepareOutput(child); });
}

void TViewThread::DoPrepareOutput(TChildForm &child)
{
    RichPane *pane = child.outputPane(kind_);
    const bool autoConvert = child.chkAutoConvert->isChecked();
    if (!autoConvert) {
        pane->hide();
        // The hidden pane is not laid out while the run fills it; it is
        // laid out again (step by step, in the background) when shown.
        pageSize_ = pane->document()->pageSize();
        pane->document()->setPageSize(QSizeF(0, 0));
    }
    suspended_ = autoConvert ? static_cast<QWidget *>(&child) : pane;
    child.suspendRedraw(suspended_);
    std::vector<int> &map = child.lineMap(kind_);
    map.assign(static_cast<std::size_t>(child.ItransMemo->itemCount() + 2), -1);
    knownCount_ = child.ItransMemo->itemCount();
}

const std::string *TViewThread::FetchLine(int i)
{
    LineIndex = i;
    const std::size_t j = static_cast<std::size_t>(i - FirstLine);
    if (j < lines_.size())
        return &lines_[j];
    const int from = FirstLine + static_cast<int>(lines_.size());
    sync([this, from](TChildForm &child) {
        DoAddBatch(child);
        DoFetchLine(child, from);
    });
    return j < lines_.size() ? &lines_[j] : nullptr;
}

void TViewThread::DoFetchLine(TChildForm &child, int from)
{
    // Items are read as they stand now: once the first thread of a tiled
    // run has given the ITRANS pane back, the text may have become shorter.
    const RichPane &pane = *child.ItransMemo;
    knownCount_ = pane.itemCount();
    const int to = std::min({from + kFetchLines, knownCount_, LastLine + 1});
    for (int k = from; k < to; ++k)
        lines_.push_back(pane.itemText(k));
}

void TViewThread::Flush()
{
    if (batch_.empty()) {
        lastStep_ = std::chrono::steady_clock::now();
        return;
    }
    sync([this](TChildForm &child) { DoAddBatch(child); });
}

void TViewThread::DoAddBatch(TChildForm &child)
{
    refreshOptions(child);
    if (!batch_.empty()) {
        RichPane *pane = child.outputPane(kind_);
        PaneTarget target(child, kind_);
        pane->beginAppendBatch();
        try {
            batch_.applyTo(target, kind_ == ViewKind::Combined);
        } catch (...) {
            pane->endAppendBatch();
            batch_.clear();
            throw;
        }
        pane->endAppendBatch();
        batch_.clear();
    }
    lastStep_ = std::chrono::steady_clock::now();
}

void TViewThread::FinishOutput()
{
    sync([this](TChildForm &child) {
        DoAddBatch(child);
        DoFinishOutput(child);
    });
}

void TViewThread::DoFinishOutput(TChildForm &child)
{
    RichPane *pane = child.outputPane(kind_);
    child.ItransMemo->setEnabled(true);
    if (!child.chkAutoConvert->isChecked()) {
        child.btnConvert->setEnabled(true);
        // The caret goes to the start before the layout is switched back
        // on (moving it away from the end would lay out the whole text).
        pane->moveCursor(QTextCursor::Start);
        pane->document()->setPageSize(pageSize_);
        pane->show();
        pane->scrollToItem(0);
        child.Page1->setEnabled(true);
        enableMainBars(child, true);
    }
    child.outOfDate(kind_) = false;
    child.btnCancel->setEnabled(false);
    child.ProgressBar1->setValue(0);
    restoreCursor();
    if (TableFocusFlag) {
        if (TableForm && TableForm->isVisible())
            TableForm->activateWindow();
        TableFocusFlag = false;
    } else {
        child.ItransMemo->setFocus();
    }
}

void TViewThread::EndAccounting()
{
    runOnMain(this, [this] {
        TChildForm *child = child_;
        if (!child)
            return;
        if (suspended_)
            child->resumeRedraw(suspended_);
        if (--child->ActiveViewThreads > 0)
            return;
        if (child->RestartRequested) {
            child->RestartRequested = false;
            if (!child->ReleasePending) {
                *child->chkStop = false;
                ConvertStart(child);
                return;
            }
        }
        if (child->ReleasePending) {
            QPointer<TChildForm> doc(child);
            QMetaObject::invokeMethod(
                child,
                [doc] {
                    if (doc && doc->parentWidget())
                        doc->parentWidget()->close();
                    else if (doc)
                        doc->close();
                },
                Qt::QueuedConnection);
        }
    });
}

// ---------------------------------------------------------------- the sink

void TViewThread::AddLineBreak(bool FirstOutput, bool FirstSegmentOfLine, bool EmptyLine)
{
    batch_.breakRequest(FirstOutput, FirstSegmentOfLine, EmptyLine);
}

void TViewThread::AddDevanagari(std::string_view text) { batch_.piece(0, text); }
void TViewThread::AddTransliteration(std::string_view text) { batch_.piece(1, text); }
void TViewThread::AddEnglish(std::string_view text) { batch_.piece(2, text); }
