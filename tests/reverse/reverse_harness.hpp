// A main window with the document module and the reverse-conversion window,
// its settings in memory and its dialogs scripted.
#pragma once

#include "document_harness.hpp"
#include "reverse.hpp"
#include "reverseThreads.hpp"

#include <QCoreApplication>
#include <QTest>

#include <functional>

struct ReverseHarness : DocumentHarness {
    // appDir: the program folder (where the fonts are); empty for a
    // temporary one.
    explicit ReverseHarness(bool ribbonMode = false, const QString &appDir = {})
        : DocumentHarness(false, appDir, [ribbonMode](MainWindowDeps &deps) {
              deps.store->writeInteger(QStringLiteral("Ribbonbar"), ribbonMode ? 0 : 1);
              deps.reverseWindow = [](ToolWindowHost &host) { TReverseForm::open(host); };
          })
    {
        QCoreApplication::processEvents();
        asker.asked.clear();
    }
    ~ReverseHarness() { kv::reverse::stopAllWorkers(); }

    // The entry command, as the Tools menu runs it.
    TReverseForm *openReverse()
    {
        form->btReverseConvClick();
        QCoreApplication::processEvents();
        return ReverseForm;
    }
};

// Runs the event loop until the condition holds (no time limit: the test's
// own limit in CTest ends a run that hangs).
inline void waitUntil(const std::function<bool()> &done)
{
    while (!done())
        QTest::qWait(2);
}
