// A main window with the document module, its settings in memory and its
// dialogs scripted, and the wait for a document's runs to end, for the
// document tests and tools.
#pragma once

#include "kaveltor/platform/Asker.hpp"
#include "Documents.hpp"
#include "kaveltor/platform/FilePicker.hpp"
#include "MDI.hpp"
#include "Main.hpp"
#include "ConversionDriver.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

struct DocumentHarness {
    QTemporaryDir temp;
    MemorySettingsStore store;
    ScriptedAsker asker;
    ScriptedFilePicker picker;
    MdiDocuments documents;
    int beeps = 0; // the system beeps the main window gave
    std::unique_ptr<TKaveltorForm> form;

    // appDir: the program folder (where the fonts are); empty for a
    // temporary one. adjust: changes to the main window's parts, services
    // and settings before the window is made.
    explicit DocumentHarness(bool tiled, const QString &appDir = {},
                             const std::function<void(MainWindowDeps &)> &adjust = {})
    {
        store.writeBool(QStringLiteral("Conversion Tiled"), tiled);
        MainWindowDeps deps;
        deps.store = &store;
        deps.asker = &asker;
        deps.picker = &picker;
        deps.documents = &documents;
        deps.appDir = appDir.isEmpty() ? temp.filePath(QStringLiteral("app/")) : appDir;
        deps.userFontFolder = temp.filePath(QStringLiteral("fonts"));
        deps.documentsFolder = temp.filePath(QStringLiteral("Documents"));
        deps.openUrl = [](const QUrl &) {};
        if (adjust)
            adjust(deps);
        deps.beep = [this] { ++beeps; };
        form = std::make_unique<TKaveltorForm>(deps);
        documents.attach(form.get());
        form->FormCreate();
        form->show();
        asker.asked.clear();
    }
    ~DocumentHarness()
    {
        stopAllViewThreads();
        form.reset();
    }
};

// Waits until the document has no run going and none due; false only when
// that never comes (a hang).
inline bool waitIdle(TChildForm *doc)
{
    return QTest::qWaitFor([doc] { return doc->driver->ActiveViewThreads == 0; }, 60000);
}
