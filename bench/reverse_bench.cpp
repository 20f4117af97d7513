// The reverse conversion of a whole text: the ITRANS file is converted in a
// document window, its Devanagari pane is saved as RTF, that file is opened
// in the reverse window's first tab and converted back to ITRANS.
//
//   kv_reverse_bench [file.itx]     (default: the corpus' bhagpur.itx)
//
// Prints the seconds of the reverse run and whether each item's ITRANS is
// what DevToItransString gives for it.
#include "reverse_harness.hpp"

#include "MDI.hpp"

#include "kaveltor/kv.hpp"
#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/atomicfile.hpp"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString input =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KV_CORPUS_DIR "/bhagpur.itx");
    if (!QFileInfo(input).isFile()) {
        std::fprintf(stderr, "no such file: %s\n", qPrintable(input));
        return 2;
    }
    const QString fonts = QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/");
    for (const QString &f : QDir(fonts).entryList({QStringLiteral("*.ttf")}))
        QFontDatabase::addApplicationFont(fonts + f);

    ReverseHarness h(true, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    h.documents.OpenFile(input);
    TChildForm *doc = ChildForm;
    if (!doc)
        return 1;
    doc->Page1->setCurrentIndex(0);
    ConvertStart(doc);
    waitUntil([doc] { return doc->driver->ActiveViewThreads == 0; });

    QTemporaryDir dir;
    const std::string rtf = QFile::encodeName(dir.filePath(QStringLiteral("devanagari.rtf"))).toStdString();
    if (!kv::richtext::saveFileAtomic(rtf, doc->SanskritMemo->exportRtf())) {
        std::fprintf(stderr, "cannot save %s\n", rtf.c_str());
        return 1;
    }

    // Yes to the entry's question, No to All to the document's.
    h.asker.answers = {Asker::Yes, Asker::NoToAll};
    TReverseForm *f = h.openReverse();
    if (!f)
        return 1;
    h.picker.answers = {QFile::decodeName(QByteArray::fromStdString(rtf))};
    f->btnOpenClick(0);
    RichPane *source = f->SanskritMemo1;
    const int items = source->itemCount();

    const auto start = std::chrono::steady_clock::now();
    f->PageControl1->setCurrentIndex(0);
    f->btnConvert1Click();
    // The event loop as the program runs it (waiting for events, not
    // sleeping between looks), until the run has ended.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!f->anyConverting())
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("reverse conversion of %d items: %.2f s\n", items, seconds);

    // Each item's line of the result against the library's own answer.
    const std::vector<std::string> sources = source->itemTexts();
    const std::vector<std::string> lines = f->ItransMemo1->itemTexts();
    int differing = 0;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (i >= lines.size() || lines[i] != kv::DevToItransString(sources[i]))
            ++differing;
    }
    std::printf("result lines: %zu for %zu items; %d differ from DevToItransString\n", lines.size(), sources.size(),
                differing);
    return differing == 0 && items > 0 ? 0 : 1;
}
