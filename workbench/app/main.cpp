/*
 * Program entry: hands the MDI document module and the batch window opener to runKaveltor,
 * attaching the documents to the main window once it exists.
 */
#include "Batch.hpp"
#include "Documents.hpp"
#include "Main.hpp"
#include "Startup.hpp"

int main(int argc, char **argv)
{
    MdiDocuments documents;
    StartupHooks hooks;
    hooks.documents = &documents;
    hooks.created = [&documents](TKaveltorForm &form) { documents.attach(&form); };
    hooks.batchWindow = [](ToolWindowHost &host, const QString &documentsFolder) {
        BatchDeps deps;
        deps.documentsFolder = documentsFolder;
        openBatchWindow(host, deps);
    };
    return runKaveltor(argc, argv, hooks);
}
