#include "Startup.hpp"

#include "HelpViewer.hpp"
#include "Icons.hpp"
#include "Main.hpp"
#include "options.hpp"
#include "Splash.hpp"
#include "reverse.hpp"
#include "Table.hpp"
#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/FilePicker.hpp"
#include "kaveltor/platform/FontInstaller.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "kaveltor/platform/SingleInstance.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace {

QString programBaseName(const char *argv0)
{
    QString name = QFileInfo(QFile::decodeName(argv0)).fileName();
    const int dot = int(name.indexOf(QLatin1Char('.')));
    return dot > 0 ? name.left(dot) : name;
}

} // namespace

int runKaveltor(int argc, char **argv, const StartupHooks &hooks)
{
    // Only the first argument is used; it names a file.
    const QString argument = argc > 1 ? QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath() : QString();
    {
        // A second start hands its file over (or asks the running instance
        // to come forward) and ends without an application or a window.
        SingleInstance probe(programBaseName(argv[0]));
        const QByteArray line = argument.isEmpty() ? SingleInstance::activateLine() : SingleInstance::openLine(argument);
        if (!SingleInstance::canSend(line)) {
            // No path is that long: with an instance running, the argument
            // is refused here (that instance only comes forward).
            if (probe.handOver(SingleInstance::activateLine())) {
                std::fprintf(stderr, "Kaveltor: the file name is too long to be opened (%lld bytes)\n",
                             static_cast<long long>(line.size()));
                return 1;
            }
        } else if (probe.handOver(line)) {
            return 0;
        }
    }

    QApplication app(argc, argv);
    // The application's title is its name. No display name: the desktop
    // would add it to every window's caption ("Kaveltor Nova - Kaveltor").
    QApplication::setApplicationName(QStringLiteral("Kaveltor"));
    QApplication::setOrganizationName(QStringLiteral("Velmora Haven"));
    // Every window shows the program's icon; the desktop finds the entry
    // of the file association (and its icon) by this name.
    QApplication::setWindowIcon(applicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("kaveltor"));

    SingleInstance instance(programBaseName(argv[0]));
    instance.listen(); // two starts at the same moment may both run

    FileSettingsStore store;
    DialogAsker asker;
    DialogFilePicker picker;
    MainWindowDeps deps;
    deps.store = &store;
    deps.asker = hooks.asker ? hooks.asker : &asker;
    deps.picker = &picker;
    deps.documents = hooks.documents;
    deps.reverseWindow = [](ToolWindowHost &host) { TReverseForm::open(host); };
    deps.appDir = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    deps.userFontFolder = FontInstaller::defaultUserFontFolder();
    deps.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The help pages in the program folder; the about box, also the splash.
    HelpViewer help(deps.appDir + QStringLiteral("help"));
    deps.help = &help;
    deps.optionsDialog = [&help](const OptionsHost &host) {
        OptionsDeps options;
        options.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        options.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        options.programPath = QCoreApplication::applicationFilePath();
        options.showHelp = [&help](int context) { help.showHelpContext(context); };
        TOptionsForm::run(host, options);
    };
    asker.setHelpHandler(help.messageBoxHelp());
    TKaveltorForm *mainWindow = nullptr;
    SplashDeps about;
    about.store = &store;
    about.help = &help;
    about.appDir = deps.appDir;
    deps.about = [&about, &mainWindow] { TSplashForm::AboutClick(about, mainWindow); };
    deps.splash = [&about, &mainWindow] { TSplashForm::showSplash(about, mainWindow); };
    if (hooks.batchWindow)
        deps.batchWindow = [open = hooks.batchWindow, folder = deps.documentsFolder](ToolWindowHost &host) {
            open(host, folder);
        };
    deps.characterTable = [](HostFrame &frame, HelpSeam *help) {
        TTableForm::InsertDevCharacterClick({&frame, help});
    };

    TKaveltorForm form(deps);
    mainWindow = &form;
    asker.setParent(&form);
    form.setAttribute(Qt::WA_QuitOnClose, true);
    // Files handed over while the window is still being set up (its message
    // boxes run the event loop) wait until the start-up document is open.
    bool ready = false;
    QStringList waiting;
    QObject::connect(&instance, &SingleInstance::activateRequested, &form, [&form, &ready] {
        if (ready)
            form.restoreOrRaise();
    });
    QObject::connect(&instance, &SingleInstance::openRequested, &form, [&form, &ready, &waiting](const QString &path) {
        if (!ready) {
            waiting.append(path);
            return;
        }
        form.handOver(path);
    });
    form.FormCreate();
    if (hooks.created)
        hooks.created(form);
    // The window is shown before the start-up document, as opening a
    // document window would show it anyway.
    form.showAsStored();
    QTimer::singleShot(0, &form, [&form, &ready, &waiting, argument] {
        form.OpenFileNew(argument);
        ready = true;
        for (const QString &path : std::exchange(waiting, {}))
            form.handOver(path);
    });
    return app.exec();
}
