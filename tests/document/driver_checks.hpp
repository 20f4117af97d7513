// What the document and driver tests share: a harness that makes documents
// from a text, the outputs compared with what the converters give, a watch
// on a widget's events and a gate that holds a run's threads.
#pragma once

#include "document_harness.hpp"
#include "ConversionDriver.hpp"
#include "MDI.hpp"
#include "reference_view.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QEvent>
#include <QFile>
#include <QObject>
#include <QWidget>
#include <QString>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

// Blank lines, an English passage from line 3 to line 5 (index 2 to 4), an
// escaped punctuation mark, a comment and a run of three empty lines.
const char *const kFixture = "shrI gaNeshAya namaH \\|\r\n"
                             "rAmo rAjamaNiH sadA vijayate\r\n"
                             "## An English passage\r\n"
                             "that runs on\r\n"
                             "and ends here ## kR^iShNa % a comment\r\n"
                             "\r\n"
                             "\r\n"
                             "\r\n"
                             "dharmakShetre kurukShetre samavetA yuyutsavaH";

struct Harness : DocumentHarness {
    explicit Harness(bool tiled = false) : DocumentHarness(tiled) {}
    TChildForm *newDocument(const char *text = kFixture)
    {
        documents.NewClick();
        TChildForm *doc = ChildForm;
        doc->ItransMemo->loadPlainText(text);
        return doc;
    }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = temp.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
};

// The pane's items against the model's: the same texts, and the same style
// for every item with text.
inline QString compareItems(const RichPane *pane, const kvtest::ItemModel &model)
{
    const auto items = model.items();
    if (pane->itemCount() != static_cast<int>(items.size()))
        return QStringLiteral("item count %1, expected %2").arg(pane->itemCount()).arg(items.size());
    for (int i = 0; i < pane->itemCount(); ++i) {
        const auto &want = items[static_cast<std::size_t>(i)];
        if (pane->itemText(i) != want.text)
            return QStringLiteral("item %1 text differs").arg(i);
        if (!want.text.empty() && pane->itemStyle(i) != want.style)
            return QStringLiteral("item %1 style %2, expected %3").arg(i).arg(pane->itemStyle(i)).arg(want.style);
    }
    return {};
}

inline std::vector<std::string> paneLines(const RichPane *pane)
{
    std::vector<std::string> out;
    for (int i = 0; i < pane->itemCount(); ++i)
        out.push_back(pane->itemText(i));
    return out;
}

inline std::string longText(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += i % 7 == 3 ? "\r\n" : "yadA yadA hi dharmasya glAnirbhavati bhArata \\|\r\n";
    return text;
}

// Every output the layout shows (all three tiled, the active tab's
// otherwise) against the converters' for the lines; empty when they agree.
inline QString compareOutputs(TChildForm *doc, const std::vector<std::string> &lines)
{
    for (int k = 0; k < 3; ++k) {
        const auto kind = static_cast<ViewKind>(k);
        if (!doc->isTiled() && kind != doc->activeTabKind())
            continue;
        const QString diff = compareItems(doc->outputPane(kind), kvtest::referenceView(lines, k));
        if (!diff.isEmpty())
            return QStringLiteral("output %1: %2").arg(k).arg(diff);
    }
    return {};
}

// Runs a function at each event of a type that a widget receives.
class EventWatch : public QObject {
public:
    EventWatch(QWidget *widget, QEvent::Type type, std::function<void()> seen) : type_(type), seen_(std::move(seen))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == type_)
            seen_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> seen_;
};

// Holds the view threads of the given outputs that reach line `from` (the
// combined one: a paragraph that starts there or later) until opened, so
// that a test finds the run going; a run started once it is open passes.
// Threads keep the gate alive through the hook; the guard opens it when the
// test leaves, so that no thread waits for ever.
class LineGate {
public:
    LineGate(int from, std::vector<ViewKind> held) : from_(from), held_(std::move(held)) {}
    static std::shared_ptr<LineGate>
    make(int from, std::vector<ViewKind> held = {ViewKind::Devanagari, ViewKind::Transliteration, ViewKind::Combined})
    {
        return std::make_shared<LineGate>(from, std::move(held));
    }
    static std::function<void(ViewKind, int)> hook(const std::shared_ptr<LineGate> &gate)
    {
        return [gate](ViewKind kind, int line) { gate->pass(kind, line); };
    }
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // View threads of the held outputs that have started their first line.
    int starts() const { return starts_.load(); }
    // Threads waiting at the gate now.
    int waiting() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return waiting_;
    }

    struct Guard {
        std::shared_ptr<LineGate> gate;
        ~Guard() { gate->open(); }
    };

private:
    void pass(ViewKind kind, int line)
    {
        if (std::find(held_.begin(), held_.end(), kind) == held_.end())
            return;
        if (line == 0)
            ++starts_;
        if (line < from_)
            return;
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        changed_.wait(lock, [this] { return open_; });
        --waiting_;
    }
    const int from_;
    const std::vector<ViewKind> held_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int waiting_ = 0;
    std::atomic<int> starts_{0};
};

} // namespace
