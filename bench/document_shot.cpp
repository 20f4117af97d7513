// Converts a text in a document window offscreen and saves a picture of the
// main window in the tabbed and the tiled layout (a look at the result).
//
//   kv_document_shot file.itx out-prefix [width height]
//
// With --main, pictures of the whole main window as a user meets it: two
// documents with the text (one tabbed, one tiled, placed as the program
// places them), in the ribbon and in the classic tool bars, at the size each
// switch gives the window, with the active document maximized, and in a
// window as large as a desktop (out-prefix-<system>-<size>.png).
//
//   kv_document_shot --main file.itx out-prefix
#include "document_harness.hpp"
#include "MDI.hpp"
#include "Main.hpp"
#include "ConversionDriver.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void convertAndWait(TChildForm *doc)
{
    ConvertStart(doc);
    while (doc->driver->ActiveViewThreads > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

int mainWindowShots(const QString &file, const QString &prefix)
{
    DocumentHarness h(false, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    TKaveltorForm *form = h.form.get();
    // The second document holds the same text under a name of its own.
    const QString second = h.temp.filePath(QStringLiteral("second.itx"));
    if (!QFile::copy(file, second))
        return 1;
    h.documents.OpenFile(file);
    TChildForm *tabbed = ChildForm;
    h.documents.OpenFile(second);
    TChildForm *tiled = ChildForm;
    if (!tabbed || !tiled || tabbed == tiled)
        return 1;
    tiled->LayoutTiled(true);
    convertAndWait(tabbed);
    convertAndWait(tiled);

    bool ok = true;
    auto shot = [&](const QString &name) {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ok = form->grab().save(prefix + QLatin1Char('-') + name + QStringLiteral(".png")) && ok;
    };
    for (int system : {0, 1}) {
        const QString name = system == 0 ? QStringLiteral("ribbon") : QStringLiteral("classic");
        form->rbtToolbarsClick(system); // 840 x 600 or 750 x 550
        const QString partSize = QStringLiteral("-%1x%2").arg(form->width()).arg(form->height());
        shot(name + partSize);
        QMdiSubWindow *active = form->mdiArea()->activeSubWindow();
        const QRect normal = active->geometry();
        active->showMaximized();
        shot(name + partSize + QStringLiteral("-document-maximized"));
        active->showNormal();
        active->setGeometry(normal);
        // The offscreen screen is small: a window as large as a desktop.
        form->resize(1280, 800);
        shot(name + QStringLiteral("-maximized"));
    }
    stopAllViewThreads();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    for (const QString &f : QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts")).entryList({QStringLiteral("*.ttf")}))
        QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/") + f);
    if (std::strcmp(argv[1], "--main") == 0)
        return argc < 4 ? 2 : mainWindowShots(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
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
        convertAndWait(doc);
        form->grab().save(QString::fromLocal8Bit(argv[2]) + (layout ? QStringLiteral("-tiled.png") : QStringLiteral("-tabbed.png")));
    }
    stopAllViewThreads();
    return 0;
}
