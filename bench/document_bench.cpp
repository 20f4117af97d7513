// Converts a real text in a document window (offscreen, tiled) and prints
// the seconds until all three outputs are done, the longest main-thread
// stall during the run and in the 3 s after it (lateness of a 10 ms timer),
// the peak memory, and whether the outputs equal what the converters give
// for the same lines. Then Auto-Convert is switched on and six keys are
// typed into the ITRANS pane, one every 150 ms: it prints how many of them
// the pane kept, the longest time from a key to the pane's next drawing, the
// longest main-thread stall while typing, the seconds from the last key until
// the outputs are done and whether they equal the converters' for the final
// text. Then, with the converted text still open, it sets the Devanagari
// font to "Vedika One - 24 pts" (the seconds the command takes and the
// longest stall in the 3 s after it) and runs Close All with each save
// question answered No after half a second, as a user would answer a real
// box, whose event loop runs meanwhile (the seconds and the longest stall).
// Last it converts the text again at 24 pt and runs Close All as soon as the
// run has ended.
//
//   kv_document_bench [file.itx]     (default: the corpus' bhagpur.itx)
#include "document_bench.hpp"
#include "document_harness.hpp"
#include "MDI.hpp"
#include "Main.hpp"
#include "ConversionDriver.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <memory>

using kv::main::FontDevanagari;

int main(int argc, char **argv)
{
    const bool screen = argc > 1 && std::strcmp(argv[1], "--screen") == 0;
    if (screen) {
        // The real platform plugin, on the display there is.
        if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
            std::printf("--screen needs a display: start one, e.g.\n"
                        "  Xvfb :26 -screen 0 1600x1000x24 & DISPLAY=:26 openbox &\n"
                        "  DISPLAY=:26 kv_document_bench --screen\n");
            return 2;
        }
    } else if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int fileArg = screen ? 2 : 1;
    const QString path =
        argc > fileArg ? QString::fromLocal8Bit(argv[fileArg]) : QStringLiteral(KV_CORPUS_DIR "/bhagpur.itx");
    if (!QFileInfo::exists(path)) {
        std::printf("skipped: %s not found\n", qPrintable(path));
        return 0;
    }
    if (screen)
        return runOnScreen(path);
    // The program folder, with the display fonts beside it.
    DocumentHarness h(true, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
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

    StallMeter meter;
    const qint64 start = meter.elapsed();
    ConvertStart(doc);
    waitRunsOver(doc);
    const double seconds = (meter.elapsed() - start) / 1000.0;
    const qint64 worstDuringRun = meter.takeWorst();
    // The outputs are laid out for the screen after the run, step by step:
    // the main thread's longest stall in the 3 s after the run.
    meter.runFor(3000);
    const qint64 worstAfterRun = meter.takeWorst();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("all three outputs done: %.2f s\n", seconds);
    std::printf("longest main-thread stall during the run: %lld ms\n", static_cast<long long>(worstDuringRun));
    std::printf("longest main-thread stall in the 3 s after it: %lld ms\n", static_cast<long long>(worstAfterRun));
    std::printf("peak memory: %.0f MB\n", usage.ru_maxrss / 1024.0);
    bool same = outputsIdentical(doc);

    // F2 again: the run replaces the full outputs.
    meter.runFor(1000);
    meter.takeWorst();
    const qint64 rerun = meter.elapsed();
    ConvertStart(doc);
    waitRunsOver(doc);
    std::printf("converted again over the outputs: %.2f s, longest main-thread stall %lld ms\n",
                (meter.elapsed() - rerun) / 1000.0, static_cast<long long>(meter.takeWorst()));

    // Auto-Convert on, six keys typed at the end of the first line.
    doc->chkAutoConvert->setChecked(true);
    doc->chkAutoConvertClick();
    doc->ItransMemo->moveCursor(QTextCursor::Start);
    doc->ItransMemo->moveCursor(QTextCursor::EndOfBlock);
    const std::string firstLine = doc->ItransMemo->itemText(0);
    const QString keys = QStringLiteral("abcdef");
    meter.reset();
    KeyToPaint shown(doc->ItransMemo->viewport(), meter);
    for (QChar c : keys) {
        const int key = Qt::Key_A + (c.unicode() - 'a');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        shown.keySent();
        QCoreApplication::sendEvent(doc->ItransMemo, &press);
        QCoreApplication::sendEvent(doc->ItransMemo, &release);
        meter.runFor(150);
    }
    const qint64 worstWhileTyping = meter.worst();
    const qint64 lastKey = meter.elapsed() - 150;
    waitRunsOver(doc);
    const double settled = (meter.elapsed() - lastKey) / 1000.0;
    const std::string typed = doc->ItransMemo->itemText(0).substr(std::min(firstLine.size(), doc->ItransMemo->itemText(0).size()));
    int kept = 0;
    for (char c : typed)
        kept += keys.contains(QLatin1Char(c));
    std::printf("Auto-Convert, 6 keys at 150 ms: %d kept (\"%s\")\n", kept, typed.c_str());
    std::printf("longest time from a key to its drawing: %lld ms\n", static_cast<long long>(shown.worst));
    std::printf("longest main-thread stall while typing: %lld ms\n", static_cast<long long>(worstWhileTyping));
    std::printf("outputs done after the last key: %.2f s\n", settled);
    same = outputsIdentical(doc) && same;
    doc->chkAutoConvert->setChecked(false);
    doc->chkAutoConvertClick();

    // Preferences > Fonts > Devanagari Text > "Vedika One - 24 pts": the
    // Devanagari and Combined panes take the new font.
    const qint64 fontStart = meter.elapsed();
    form->fontPresetClick(FontDevanagari, 5);
    const double fontSeconds = (meter.elapsed() - fontStart) / 1000.0;
    meter.takeWorst();
    meter.runFor(3000);
    std::printf("Devanagari font to 24 pt: %.2f s\n", fontSeconds);
    std::printf("longest main-thread stall in the 3 s after it: %lld ms\n", static_cast<long long>(meter.takeWorst()));

    // Close All: each save question is answered No after half a second, the
    // event loop running meanwhile as in a real box.
    int questions = 0;
    h.asker.whileShown = [&](const ScriptedAsker::Asked &) {
        ++questions;
        QEventLoop box;
        QTimer::singleShot(500, &box, &QEventLoop::quit);
        box.exec();
    };
    const auto closeAll = [&](const char *when) {
        questions = 0;
        h.asker.answers.clear();
        for (int k = 0; k < 8; ++k)
            h.asker.answers.append(Asker::No);
        meter.takeWorst();
        const qint64 closeStart = meter.elapsed();
        form->closeAllChildren();
        while (!form->childWindows().isEmpty() && meter.elapsed() - closeStart < 600000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const double closeSeconds = (meter.elapsed() - closeStart) / 1000.0;
        std::printf("Close All %s, %d questions answered after 0.5 s each: %.2f s, %s\n", when, questions, closeSeconds,
                    form->childWindows().isEmpty() ? "all closed" : "WINDOWS LEFT");
        std::printf("longest main-thread stall during Close All: %lld ms\n", static_cast<long long>(meter.takeWorst()));
        return form->childWindows().isEmpty();
    };
    bool closed = closeAll("at 24 pt");

    // The text again, converted at 24 pt, and Close All as soon as the run
    // has ended, while the outputs are being laid out.
    documents.OpenFile(path);
    doc = ChildForm;
    QCoreApplication::processEvents();
    meter.takeWorst();
    const qint64 again = meter.elapsed();
    ConvertStart(doc);
    while (doc->driver->ActiveViewThreads > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("converted again at 24 pt: %.2f s\n", (meter.elapsed() - again) / 1000.0);
    std::printf("longest main-thread stall during the run: %lld ms\n", static_cast<long long>(meter.takeWorst()));
    closed = closeAll("right after that run") && closed;

    stopAllViewThreads();
    return same && closed ? 0 : 1;
}
