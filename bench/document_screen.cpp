// kv_document_bench --screen [file.itx]: what a user sees on a real display
// (the platform's own plugin; under Xvfb with a window manager where no
// desktop runs). The text is opened maximized in a 1400x900 main window,
// tiled, and each action is timed from the command to the last drawing of
// the panes' text areas it causes, waiting for the layouts it started and
// the scrolls that wait for them (the scroll bars follow the background
// layout and are not counted):
//   - F2: until every output has been drawn with its full text; the run's
//     end, the longest main-thread stall during the run and in the 3 s after
//     it, and whether the outputs equal the converters'; then F2 again over
//     the full outputs;
//   - the Devanagari font presets 24, 16 and 18 pt with the text scrolled to
//     its middle: the seconds, the longest stall in the 3 s after each, and
//     whether each output pane still shows the item it showed before;
//   - Tile and Cascade: the seconds and the longest stall in the 3 s after;
//   - Auto-Convert, six keys typed at the end of the text one every 150 ms:
//     the keys kept, the longest time from a key to its drawing, the longest
//     stall while typing, the seconds from the last key until the outputs
//     are drawn in full, whether they equal the converters' and whether
//     each output pane shows the output of the line typed in.
#include "document_bench.hpp"
#include "document_harness.hpp"
#include "CommandNames.hpp"
#include "Main.hpp"
#include "MainSettings.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <array>
#include <cstdio>
#include <functional>
#include <map>

using kv::main::FontDevanagari;

namespace {

// The drawings of some widgets, with their times.
class PaintLog : public QObject {
public:
    PaintLog(const std::vector<QWidget *> &widgets, const StallMeter &meter) : meter_(meter), times_(widgets.size())
    {
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            index_[widgets[i]] = i;
            widgets[i]->installEventFilter(this);
        }
    }
    // The first drawing of widget i at or after `from`; -1 for none.
    qint64 firstAfter(std::size_t i, qint64 from) const
    {
        for (qint64 t : times_[i])
            if (t >= from)
                return t;
        return -1;
    }
    // Work still due that may draw (a layout under way, a scroll that
    // waits for it).
    std::function<bool()> busy;
    qint64 last() const { return last_; }
    int count() const { return count_; }
    // Runs the event loop until none of the widgets has been drawn for
    // `quiet` ms and busy() no longer holds (at most `limit` ms); the time
    // of the last drawing.
    qint64 settle(qint64 quiet = 1000, qint64 limit = 60000)
    {
        const qint64 start = meter_.elapsed();
        qint64 since = std::max(start, last_);
        while ((meter_.elapsed() - since < quiet || (busy && busy())) && meter_.elapsed() - start < limit) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            since = std::max(start, last_);
        }
        if (meter_.elapsed() - since < quiet || (busy && busy()))
            std::printf("(still drawing or laying out after %lld ms)\n", static_cast<long long>(limit));
        return last_;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            const auto it = index_.find(watched);
            if (it != index_.end()) {
                last_ = meter_.elapsed();
                ++count_;
                times_[it->second].push_back(last_);
            }
        }
        return false;
    }

private:
    const StallMeter &meter_;
    std::map<QObject *, std::size_t> index_;
    std::vector<std::vector<qint64>> times_;
    qint64 last_ = -1;
    int count_ = 0;
};

double seconds(qint64 ms) { return static_cast<double>(ms) / 1000.0; }

// The items shown at the top of each output pane.
std::array<int, 3> topItems(TChildForm *doc)
{
    std::array<int, 3> tops{};
    for (int k = 0; k < 3; ++k)
        tops[static_cast<std::size_t>(k)] = doc->outputPane(static_cast<ViewKind>(k))->topItem();
    return tops;
}

// The last item a pane shows (at the bottom of its view).
int bottomItem(RichPane *pane)
{
    const int top = pane->topItem();
    const int end = pane->verticalScrollBar()->value() + pane->viewport()->height();
    int item = top;
    for (int i = top; i >= 0 && i < pane->itemCount(); ++i) {
        const int y = pane->itemTop(i);
        if (y < 0 || y >= end)
            break;
        item = i;
    }
    return item;
}

} // namespace

int runOnScreen(const QString &path)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName() == QLatin1String("minimal")) {
        std::printf("--screen needs the display's own platform plugin, not %s\n",
                    qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    // A blinking caret would draw its pane twice a second.
    QApplication::setCursorFlashTime(0);
    DocumentHarness h(true, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    TKaveltorForm *form = h.form.get();
    form->showNormal();
    form->resize(1400, 900);
    if (!QTest::qWaitForWindowExposed(form)) {
        std::printf("the main window was not shown\n");
        return 1;
    }
    h.documents.OpenFile(path);
    TChildForm *doc = ChildForm;
    if (!doc) {
        std::printf("could not open %s\n", qPrintable(path));
        return 1;
    }
    auto *sub = qobject_cast<QMdiSubWindow *>(doc->parentWidget());
    if (sub)
        sub->showMaximized();
    StallMeter meter;
    std::vector<QWidget *> viewports;
    for (RichPane *p : {doc->SanskritMemo, doc->RomanMemo, doc->ComboMemo, doc->ItransMemo})
        viewports.push_back(p->viewport());
    PaintLog paints(viewports, meter);
    paints.busy = [doc] {
        for (RichPane *p : {doc->SanskritMemo, doc->RomanMemo, doc->ComboMemo, doc->ItransMemo})
            if ((p->isVisible() && p->layoutPending()) || p->pendingScrollItem() >= 0)
                return true;
        return false;
    };
    // The opened text laid out and drawn.
    if (!QTest::qWaitFor([doc] { return !doc->ItransMemo->layoutPending(); }, 60000))
        std::printf("the text was not laid out in a minute\n");
    paints.settle();
    std::printf("lines: %d\n", doc->ItransMemo->itemCount());
    std::printf("main window %dx%d, document %dx%d%s\n", form->width(), form->height(), doc->width(), doc->height(),
                sub && sub->isMaximized() ? " (maximized)" : "");

    // Each output's last change of its text.
    std::array<qint64, 3> changed{};
    for (int k = 0; k < 3; ++k)
        QObject::connect(doc->outputPane(static_cast<ViewKind>(k))->document(), &QTextDocument::contentsChange,
                         [&changed, &meter, k] { changed[static_cast<std::size_t>(k)] = meter.elapsed(); });
    // From `start`: the time until every output has been drawn after its
    // last change, -1 when one never was.
    const auto outputsShown = [&](qint64 start) {
        qint64 last = start;
        for (std::size_t k = 0; k < 3; ++k) {
            // (a pane not drawn after its last change had it out of view)
            const qint64 t = paints.firstAfter(k, changed[k]);
            if (t < 0 && !viewports[k]->isVisible())
                return qint64(-1);
            last = std::max(last, t < 0 ? changed[k] : t);
        }
        return last - start;
    };

    bool ok = true;
    const auto convert = [&](const char *what) {
        paints.settle(500);
        meter.takeWorst();
        const int drawn = paints.count();
        const qint64 start = meter.elapsed();
        doc->FormKeyDown(Qt::Key_F2);
        waitRunsOver(doc);
        const qint64 runOver = meter.elapsed();
        const qint64 worstDuringRun = meter.takeWorst();
        meter.runFor(3000);
        const qint64 worstAfterRun = meter.takeWorst();
        paints.settle();
        const qint64 shown = outputsShown(start);
        std::printf("%s: %.2f s (runs over after %.2f s, text areas drawn %d times)\n", what, seconds(shown),
                    seconds(runOver - start), paints.count() - drawn);
        std::printf("longest main-thread stall during the run: %lld ms\n", static_cast<long long>(worstDuringRun));
        std::printf("longest main-thread stall in the 3 s after it: %lld ms\n", static_cast<long long>(worstAfterRun));
        ok = shown >= 0 && outputsIdentical(doc) && ok;
    };
    convert("all three outputs done");
    convert("converted again over the outputs");

    // The font presets with the text scrolled to its middle: the outputs
    // follow the ITRANS pane.
    doc->ItransMemo->scrollToItem(doc->ItransMemo->itemCount() / 2);
    paints.settle();
    for (const auto &[place, size] : {std::pair{5, 24}, std::pair{2, 16}, std::pair{3, 18}}) {
        const std::array<int, 3> before = topItems(doc);
        meter.takeWorst();
        const int drawn = paints.count();
        const qint64 start = meter.elapsed();
        form->fontPresetClick(FontDevanagari, place);
        meter.runFor(3000);
        const qint64 worst = meter.takeWorst();
        const qint64 last = paints.settle();
        const std::array<int, 3> after = topItems(doc);
        std::printf("Devanagari font preset: %.2f s (%d pt, text areas drawn %d times), longest main-thread stall in "
                    "the 3 s after it: %lld ms\n",
                    seconds(std::max<qint64>(last - start, 0)), size, paints.count() - drawn,
                    static_cast<long long>(worst));
        std::printf("  items at the top of the outputs: %d %d %d before, %d %d %d after\n", before[0], before[1],
                    before[2], after[0], after[1], after[2]);
    }

    // Tile and Cascade, from the maximized document.
    for (const char *command : {cmd::Tile1, cmd::Cascade1}) {
        paints.settle(500);
        meter.takeWorst();
        const int drawn = paints.count();
        const qint64 start = meter.elapsed();
        form->command(QLatin1String(command))->trigger();
        meter.runFor(3000);
        const qint64 worst = meter.takeWorst();
        const qint64 last = paints.settle();
        std::printf("%s: %.2f s (text areas drawn %d times), longest main-thread stall in the 3 s after it: %lld ms "
                    "(document %dx%d)\n",
                    command == cmd::Tile1 ? "Tile" : "Cascade", seconds(std::max<qint64>(last - start, 0)),
                    paints.count() - drawn, static_cast<long long>(worst), doc->width(), doc->height());
    }
    if (sub)
        sub->showMaximized();
    paints.settle();

    // Auto-Convert on, six keys typed at the end of the text.
    doc->chkAutoConvert->setChecked(true);
    doc->chkAutoConvertClick();
    doc->ItransMemo->moveCursor(QTextCursor::End);
    paints.settle();
    const int typedLine = doc->ItransMemo->currentItem();
    const std::string lineBefore = doc->ItransMemo->itemText(typedLine);
    const QString keys = QStringLiteral("abcdef");
    meter.takeWorst();
    KeyToPaint keyShown(doc->ItransMemo->viewport(), meter);
    for (QChar c : keys) {
        const int key = Qt::Key_A + (c.unicode() - 'a');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        keyShown.keySent();
        QCoreApplication::sendEvent(doc->ItransMemo, &press);
        QCoreApplication::sendEvent(doc->ItransMemo, &release);
        meter.runFor(150);
    }
    const qint64 worstWhileTyping = meter.takeWorst();
    const qint64 lastKey = meter.elapsed() - 150;
    waitRunsOver(doc);
    meter.runFor(3000);
    const qint64 worstAfterTyping = meter.takeWorst();
    paints.settle();
    const std::string lineAfter = doc->ItransMemo->itemText(typedLine);
    int kept = 0;
    for (std::size_t i = lineBefore.size(); i < lineAfter.size(); ++i)
        kept += keys.contains(QLatin1Char(lineAfter[i]));
    std::printf("Auto-Convert, 6 keys at 150 ms at the end of the text (line %d): %d kept\n", typedLine + 1, kept);
    std::printf("longest time from a key to its drawing: %lld ms\n", static_cast<long long>(keyShown.worst));
    std::printf("longest main-thread stall while typing: %lld ms, in the 3 s after: %lld ms\n",
                static_cast<long long>(worstWhileTyping), static_cast<long long>(worstAfterTyping));
    std::printf("outputs drawn in full after the last key: %.2f s\n", seconds(std::max<qint64>(outputsShown(lastKey), -1)));
    ok = outputsIdentical(doc) && ok;
    // The output of the typed line: from its line map's entry (combined:
    // the paragraph that holds the line) to the next line's.
    for (int k = 0; k < 3; ++k) {
        RichPane *pane = doc->outputPane(static_cast<ViewKind>(k));
        const std::vector<int> &map = doc->lineMap(static_cast<ViewKind>(k));
        int item = -1;
        for (int l = std::min<int>(typedLine, static_cast<int>(map.size()) - 1); l >= 0 && item < 0; --l)
            item = map[static_cast<std::size_t>(l)];
        const int top = pane->topItem(), bottom = bottomItem(pane);
        const bool shows = item >= 0 && item >= top && item <= bottom;
        std::printf("output %d shows items %d to %d, the typed line's output at item %d: %s\n", k, top, bottom, item,
                    shows ? "in view" : "NOT IN VIEW");
    }
    doc->chkAutoConvert->setChecked(false);
    doc->chkAutoConvertClick();

    stopAllViewThreads();
    return ok ? 0 : 1;
}
