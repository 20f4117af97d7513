// What both modes of kv_document_bench share: the wait for a document's
// runs, the time from a key to a widget's next drawing, and the comparison
// of the outputs with what the converters give.
#pragma once

#include "MDI.hpp"
#include "ConversionDriver.hpp"
#include "reference_view.hpp"
#include "stall_meter.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

inline void waitRunsOver(TChildForm *doc)
{
    while (doc->driver->ActiveViewThreads > 0 || doc->driver->RestartRequested)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The time from a key to the next drawing of a widget.
class KeyToPaint : public QObject {
public:
    KeyToPaint(QWidget *widget, const StallMeter &meter) : meter_(meter) { widget->installEventFilter(this); }
    void keySent() { sentAt_ = meter_.elapsed(); }
    qint64 worst = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && sentAt_ >= 0) {
            worst = std::max(worst, meter_.elapsed() - sentAt_);
            sentAt_ = -1;
        }
        return false;
    }

private:
    const StallMeter &meter_;
    qint64 sentAt_ = -1;
};

// Prints, per output, its items and whether they equal the converters'.
inline bool outputsIdentical(TChildForm *doc)
{
    std::vector<std::string> lines;
    for (int i = 0; i < doc->ItransMemo->itemCount(); ++i)
        lines.push_back(doc->ItransMemo->itemText(i));
    bool same = true;
    for (int k = 0; k < 3; ++k) {
        const RichPane *pane = doc->outputPane(static_cast<ViewKind>(k));
        const auto items = kvtest::referenceView(lines, k).items();
        bool equal = pane->itemCount() == static_cast<int>(items.size());
        for (int i = 0; equal && i < pane->itemCount(); ++i)
            equal = pane->itemText(i) == items[static_cast<std::size_t>(i)].text &&
                    (items[static_cast<std::size_t>(i)].text.empty() ||
                     pane->itemStyle(i) == items[static_cast<std::size_t>(i)].style);
        std::printf("output %d: %d items, %s\n", k, pane->itemCount(), equal ? "identical to the converters" : "DIFFERENT");
        same = same && equal;
    }
    return same;
}

// On a real display: the document maximized in a 1400x900 main window.
int runOnScreen(const QString &path);
