#include "Documents.hpp"
#include "Main.hpp"
#include "Startup.hpp"

int main(int argc, char **argv)
{
    MdiDocuments documents;
    StartupHooks hooks;
    hooks.documents = &documents;
    hooks.created = [&documents](TKaveltorForm &form) { documents.attach(&form); };
    return runKaveltor(argc, argv, hooks);
}
