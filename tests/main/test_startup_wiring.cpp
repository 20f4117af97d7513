// The program's start-up with the real services and factories, in a home,
// configuration and data folder of its own (offscreen): the help pages are
// found in the program's folder, the file association goes to the user's
// data folder (never to the program's), the reverse-conversion window, the
// character table and the batch window open in the main window, the batch
// window starts from the user's documents folder, and the settings end up
// in the user's configuration folder.
#include "Batch.hpp"
#include "Documents.hpp"
#include "Main.hpp"
#include "Startup.hpp"
#include "Table.hpp"
#include "reverse.hpp"

#include "kaveltor/platform/Asker.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QByteArray gProgram; // this program's path, as the command line gave it

// Runs `step` on the modal dialog once it is up (before the call that
// opens it returns).
void onNextDialog(const std::function<void(QDialog *)> &step)
{
    QTimer::singleShot(1, [step] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return onNextDialog(step);
        step(dialog);
    });
}

QWidget *topLevelOfClass(const char *className)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(className))
            return w;
    return nullptr;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file's time of last change; empty when there is none.
QString stamp(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().toString(Qt::ISODateWithMs) : QString();
}

struct Observed {
    bool created = false;
    bool helpWindowShown = false;
    bool optionsShown = false;
    bool reverseInMdi = false, reverseGaveBack = false;
    bool tableShown = false;
    QString batchSource;
    bool batchInMdi = false;
    QStringList messages;
};

} // namespace

TEST(StartupWiring, TheRealStartUpWiresTheRealServices)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString config = home.filePath(QStringLiteral("config"));
    const QString data = home.filePath(QStringLiteral("data"));
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    // The single instance's socket too: another run of this test at the
    // same time must not take the start-up over.
    qputenv("TMPDIR", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir(home.path()).mkpath(QStringLiteral("Documents"));

    // The two fonts are installed at start (each with its message), and the
    // reverse-conversion window asks before it closes the start-up document
    // (the batch window then finds none open).
    ScriptedAsker asker;
    asker.answers = {Asker::Ok, Asker::Ok, Asker::Yes};
    MdiDocuments documents;
    Observed seen;
    StartupHooks hooks;
    hooks.documents = &documents;
    hooks.asker = &asker;
    QString programFolder;
    // The batch window of the program's entry.
    hooks.batchWindow = [](ToolWindowHost &host, const QString &documentsFolder) {
        BatchDeps deps;
        deps.documentsFolder = documentsFolder;
        openBatchWindow(host, deps);
    };
    hooks.created = [&](TKaveltorForm &form) {
        documents.attach(&form);
        seen.created = true;
        programFolder = QCoreApplication::applicationDirPath();
        QTimer::singleShot(0, &form, [&] {
            // Help: the contents of the pages in the program's folder.
            form.command(QStringLiteral("HelpContents1"))->trigger();
            QCoreApplication::processEvents();
            seen.helpWindowShown = topLevelOfClass("HelpWindow") != nullptr;
            if (QWidget *help = topLevelOfClass("HelpWindow"))
                help->close();

            // Options: an association for ".itx", confirmed with OK.
            onNextDialog([&seen](QDialog *d) {
                seen.optionsShown = d->objectName() == QStringLiteral("OptionsForm");
                auto *extensions = d->findChild<QLineEdit *>(QStringLiteral("edtExtensions"));
                auto *check = d->findChild<QCheckBox *>(QStringLiteral("chkShortcutMenu"));
                if (extensions && check) {
                    extensions->setText(QStringLiteral("itx"));
                    check->setChecked(true);
                }
                if (auto *ok = d->findChild<QPushButton *>(QStringLiteral("btnOK")))
                    ok->click();
                else
                    d->reject();
            });
            form.command(QStringLiteral("Options1"))->trigger();

            // The character table beside the main window, over the start-up
            // document's ITRANS pane.
            form.activateWindow();
            form.InsertDevCharacterClick();
            QCoreApplication::processEvents();
            seen.tableShown = topLevelOfClass("TTableForm") != nullptr;
            if (QWidget *table = topLevelOfClass("TTableForm"))
                table->close();

            // Reverse conversion: the open document is closed first (its
            // question answered Ok: nothing to save in an empty new file).
            form.btReverseConvClick();
            QCoreApplication::processEvents();
            seen.reverseInMdi = ReverseForm && form.mdiArea()->subWindowList().contains(
                                                   qobject_cast<QMdiSubWindow *>(ReverseForm->parentWidget()));
            if (ReverseForm) {
                ReverseForm->btnClose->click();
                for (int k = 0; k < 10000 && ReverseForm; ++k)
                    QTest::qWait(5);
            }
            seen.reverseGaveBack = !ReverseForm && !form.isTakenOver();

            // Batch conversion: from the user's documents folder.
            form.BatchConversion1Click();
            QCoreApplication::processEvents();
            if (BatchForm) {
                seen.batchInMdi = form.mdiArea()->subWindowList().contains(
                    qobject_cast<QMdiSubWindow *>(BatchForm->parentWidget()));
                seen.batchSource = BatchForm->deps().documentsFolder;
                if (auto *close = BatchForm->findChild<QPushButton *>(QStringLiteral("btnClose")))
                    close->click();
                QTest::qWait(50);
            }
            seen.messages = asker.texts();
            form.Exit();
        });
    };

    // What an association written to the program's folder would change
    // (a file there from an earlier run keeps its time).
    const QString binFolder = QFileInfo(QFile::decodeName(gProgram)).absolutePath();
    QList<QPair<QString, QString>> inProgramFolder;
    for (const char *name : {"/applications/kaveltor.desktop", "/mime/packages/kaveltor.xml"})
        inProgramFolder.append({binFolder + QLatin1String(name), stamp(binFolder + QLatin1String(name))});

    QByteArray program = gProgram;
    char *argv[] = {program.data(), nullptr};
    ASSERT_EQ(runKaveltor(1, argv, hooks), 0);

    ASSERT_TRUE(seen.created);
    EXPECT_TRUE(seen.helpWindowShown) << "no help window from the pages in " << programFolder.toStdString();
    EXPECT_TRUE(seen.optionsShown);
    // The association: in the user's data folder, naming this program.
    const QByteArray desktop = readAll(data + QStringLiteral("/applications/kaveltor.desktop"));
    EXPECT_FALSE(desktop.isEmpty()) << "no association in " << data.toStdString();
    EXPECT_TRUE(desktop.contains(QFile::encodeName(programFolder))) << desktop.toStdString();
    for (const auto &[path, before] : inProgramFolder)
        EXPECT_EQ(stamp(path).toStdString(), before.toStdString()) << "written in the program's folder: " << path.toStdString();
    EXPECT_TRUE(seen.tableShown);
    EXPECT_TRUE(seen.reverseInMdi);
    EXPECT_TRUE(seen.reverseGaveBack);
    EXPECT_TRUE(seen.batchInMdi);
    EXPECT_EQ(seen.batchSource.toStdString(), home.filePath(QStringLiteral("Documents")).toStdString());
    // The settings: in the user's configuration folder, with the values
    // written at exit.
    const QByteArray ini = readAll(config + QStringLiteral("/Velmora Haven/Kaveltor.ini"));
    EXPECT_FALSE(ini.isEmpty()) << "no settings in " << config.toStdString();
    EXPECT_TRUE(ini.contains("Ribbonbar")) << ini.toStdString();
    // The fonts went to the user's font folder, with their messages; the
    // reverse-conversion window asked before closing the start-up document.
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/fonts/VedikaOne.ttf")) ||
                !QDir(data + QStringLiteral("/fonts")).entryList(QDir::Files).isEmpty())
        << "no fonts in " << data.toStdString();
    ASSERT_EQ(seen.messages.size(), 3) << seen.messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(seen.messages[0].startsWith(QStringLiteral("The font ''Vedika One'' is not installed")));
    EXPECT_TRUE(seen.messages[1].startsWith(QStringLiteral("The font ''URW Palladio IT'' is not installed")));
    EXPECT_TRUE(seen.messages[2].startsWith(QStringLiteral("For Reverse Conversion all")));
}

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    gProgram = argv[0];
    return RUN_ALL_TESTS();
}
