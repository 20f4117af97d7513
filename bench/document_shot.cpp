// Converts a text in a document window offscreen and saves a picture of the
// main window in the tabbed and the tiled layout (a look at the result).
//
//   kv_document_shot file.itx out-prefix [width height]
#include "document_harness.hpp"
#include "MDI.hpp"
#include "Main.hpp"
#include "ConversionDriver.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    for (const QString &f : QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts")).entryList({QStringLiteral("*.ttf")}))
        QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/") + f);
    DocumentHarness h(false, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    MdiDocuments &documents = h.documents;
    TKaveltorForm *form = h.form.get();
    const int width = argc > 4 ? std::atoi(argv[3]) : 1200, height = argc > 4 ? std::atoi(argv[4]) : 800;
    form->resize(width > 0 ? width : 1200, height > 0 ? height : 800);
    documents.OpenFile(QString::fromLocal8Bit(argv[1]));
    TChildForm *doc = ChildForm;
    if (!doc)
        return 1;
    doc->parentWidget()->showMaximized();
    for (int layout = 0; layout < 2; ++layout) {
        if (layout == 1)
            doc->LayoutTiled();
        else
            doc->Page1->setCurrentIndex(2);
        ConvertStart(doc);
        while (doc->driver->ActiveViewThreads > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        form->grab().save(QString::fromLocal8Bit(argv[2]) + (layout ? QStringLiteral("-tiled.png") : QStringLiteral("-tabbed.png")));
    }
    stopAllViewThreads();
    return 0;
}
