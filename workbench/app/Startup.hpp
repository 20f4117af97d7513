// The program's entry: single instance, the main window, the start-up
// document and the event loop. The one place that knows every area.
#pragma once

#include <functional>

#include <QString>

class Asker;
class ToolWindowHost;
class DocumentModule;
class TKaveltorForm;

struct StartupHooks {
    DocumentModule *documents = nullptr;
    // Message boxes; by default the real dialogs.
    Asker *asker = nullptr;
    // Opens the batch conversion window (given the user's documents folder).
    std::function<void(ToolWindowHost &, const QString &documentsFolder)> batchWindow;
    // Called once the main window exists (tests and tools watch it).
    std::function<void(TKaveltorForm &)> created;
};

int runKaveltor(int argc, char **argv, const StartupHooks &hooks = {});
