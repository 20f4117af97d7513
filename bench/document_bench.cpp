// Converts a real text in a document window (offscreen, tiled) and prints
// the seconds until all three outputs are done, the longest main-thread
// stall during the run (lateness of a 10 ms timer) and the peak memory, and
// whether the outputs equal what the converters give for the same lines.
//
//   kv_document_bench [file.itx]     (default: the corpus' bhagpur.itx)
#include "document_harness.hpp"
#include "MDI.hpp"
#include "Main.hpp"
#include "ConversionDriver.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "reference_view.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KV_CORPUS_DIR "/bhagpur.itx");
    if (!QFileInfo::exists(path)) {
        std::printf("skipped: %s not found\n", qPrintable(path));
        return 0;
    }
    DocumentHarness h(true);
    MdiDocuments &documents = h.documents;
    TKaveltorForm *form = h.form.get();
    form->resize(1200, 800);
    documents.OpenFile(path);
    TChildForm *doc = ChildForm;
    if (!doc) {
        std::printf("could not open %s\n", qPrintable(path));
        return 1;
    }
    QCoreApplication::processEvents();
    std::printf("lines: %d\n", doc->ItransMemo->itemCount());

    QElapsedTimer clock;
    qint64 expected = 0, worst = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        worst = std::max(worst, now - expected);
        expected = now + 10;
    });
    clock.start();
    expected = 10;
    tick.start();
    ConvertStart(doc);
    while (doc->driver->ActiveViewThreads > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = clock.elapsed() / 1000.0;
    const qint64 worstDuringRun = worst;
    // The outputs are laid out for the screen after the run, step by step:
    // the main thread's longest stall in the 3 s after the run.
    worst = 0;
    const qint64 afterRun = clock.elapsed();
    while (clock.elapsed() - afterRun < 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    tick.stop();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("all three outputs done: %.2f s\n", seconds);
    std::printf("longest main-thread stall during the run: %lld ms\n", static_cast<long long>(worstDuringRun));
    std::printf("longest main-thread stall in the 3 s after it: %lld ms\n", static_cast<long long>(worst));
    std::printf("peak memory: %.0f MB\n", usage.ru_maxrss / 1024.0);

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
    stopAllViewThreads();
    return same ? 0 : 1;
}
