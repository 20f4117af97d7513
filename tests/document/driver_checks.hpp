// What the document and driver tests share: a harness that makes documents
// from a text, the outputs compared with what the converters give, a watch
// on a widget's events, and the gate that holds a run's threads.
#pragma once

#include "document_harness.hpp"
#include "line_gate.hpp"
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
        TChildForm *doc = documents.NewClick();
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

} // namespace
