// The "Open with Kaveltor" association on disk: the two files in a
// temporary data folder, the desktop's own tools run on them, the files of
// other programs left alone, and a file opened through the entry by gio.
#include "Association.hpp"
#include "files.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv::options;

namespace {

// The file is split on '\n' into lines without their newline, so contains() and count() compare
// whole lines.
QList<QByteArray> lines(const QString &path) { return readAll(path).split('\n'); }

// Every file and folder under the folder, by relative path.
QStringList tree(const QString &folder)
{
    // Hidden entries are included and the result is sorted, so two listings compare equal whatever
    // order the iterator used.
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(folder).relativeFilePath(it.next()));
    out.sort();
    return out;
}

// The desktop's default opener of a type as a tool tells it with the
// environment's data and config folders; null when the tool is missing.
QString queryDefault(const QStringList &command, const QString &mimeType)
{
    // A missing tool gives a null string, which callers tell apart from an empty answer with
    // isNull.
    if (QStandardPaths::findExecutable(command[0]).isEmpty())
        return QString();
    QProcess p;
    p.start(command[0], command.mid(1) + QStringList{mimeType});
    // A tool still running after two minutes gives a marker string that matches no expected
    // answer.
    if (!p.waitForFinished(120000))
        return QStringLiteral("(did not finish)");
    // Only the first line of output counts, trimmed of blanks.
    return QString::fromLocal8Bit(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Gio and XdgMime are command prefixes; queryDefault appends the MIME type as the last argument.
const QStringList Gio{QStringLiteral("gio"), QStringLiteral("mime")};
const QStringList XdgMime{QStringLiteral("xdg-mime"), QStringLiteral("query"), QStringLiteral("default")};

// Points $XDG_DATA_HOME and $XDG_CONFIG_HOME at the folders while it lives,
// so that the desktop's tools see what the association wrote.
class FolderEnvironment {
public:
    // The current values are saved first, so the destructor can put them back when the object
    // leaves scope.
    FolderEnvironment(const QString &data, const QString &config)
        : data_(qgetenv("XDG_DATA_HOME")), config_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_DATA_HOME", data.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    }
    ~FolderEnvironment()
    {
        qputenv("XDG_DATA_HOME", data_);
        qputenv("XDG_CONFIG_HOME", config_);
    }

private:
    QByteArray data_, config_;
};

// A desktop entry and a MIME package belonging to another program. Tests write them and then
// require them unchanged byte for byte.
const QByteArray ForeignEntry = "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\nMimeType=text/plain;\n";
const QByteArray ForeignPackage =
    "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
    "  <mime-type type=\"application/x-other\"><comment>Other</comment><glob pattern=\"*.oth\"/></mime-type>\n"
    "</mime-info>\n";

} // namespace

class TestAssociation : public QObject {
    Q_OBJECT
private slots:
    // The steps go through .itx and .txt, then .itx only, then .txt only, then both again. Each
    // time the test checks the recorded extensions, the package, the entry and the caches the
    // desktop tools rebuilt.
    void associateRemoveOneAndAssociateAgain()
    {
        QTemporaryDir home;
        const QString program = QStringLiteral("/opt/kaveltor/bin/Kaveltor");
        FileAssociation association(home.path(), program);
        QVERIFY(association.FindRegEntries().isEmpty());

        const QStringList both{QStringLiteral(".itx"), QStringLiteral(".txt")};
        FileAssociation::Result r = association.setExtensions(both);
        QVERIFY2(r.ok, qPrintable(r.error));
        // FindRegEntries reads the extensions back from what was written, in the order given.
        QCOMPARE(association.FindRegEntries(), both);
        // The package declares a type for .itx only: .txt has one.
        const std::optional<QList<TypedExtension>> package = readOwnPackage(readAll(association.packagePath()));
        QVERIFY(package.has_value());
        // Only .itx gets a type of the program's own. .txt appears in the entry's MimeType line as
        // text/plain.
        QCOMPARE(*package, (QList<TypedExtension>{{QStringLiteral(".itx"), QStringLiteral("application/x-kaveltor-itx"), true}}));
        QVERIFY(readAll(association.packagePath()).contains("<comment>Kaveltor File</comment>"));
        QList<QByteArray> entry = lines(association.desktopPath());
        QVERIFY(entry.contains("MimeType=application/x-kaveltor-itx;text/plain;"));
        QVERIFY(entry.contains("X-Kaveltor-Extensions=.itx;.txt;"));
        // The program path is double-quoted in Exec, and that line occurs twice in the entry.
        QCOMPARE(entry.count("Exec=\"/opt/kaveltor/bin/Kaveltor\" %f"), 2);
        QVERIFY(entry.contains("Name=Open with Kaveltor"));
        // These copies let the last step prove that associating the same set again reproduces both
        // files byte for byte.
        const QByteArray firstPackage = readAll(association.packagePath());
        const QByteArray firstEntry = readAll(association.desktopPath());
        // The desktop's tools have taken the files in.
        QVERIFY(readAll(home.filePath(QStringLiteral("mime/globs2"))).contains(":application/x-kaveltor-itx:*.itx"));
        QVERIFY(readAll(home.filePath(QStringLiteral("applications/mimeinfo.cache")))
                    .contains("application/x-kaveltor-itx=kaveltor.desktop;"));

        r = association.setExtensions({QStringLiteral(".itx")});
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(association.FindRegEntries(), QStringList{QStringLiteral(".itx")});
        entry = lines(association.desktopPath());
        QVERIFY(entry.contains("MimeType=application/x-kaveltor-itx;"));
        // Dropping .txt leaves the package untouched, since the package declares .itx only.
        QCOMPARE(readAll(association.packagePath()), firstPackage);

        // Without .itx no type of ours is left: the package goes.
        r = association.setExtensions({QStringLiteral(".txt")});
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(association.FindRegEntries(), QStringList{QStringLiteral(".txt")});
        // The package file is deleted, and the rebuilt caches no longer mention the type.
        QVERIFY(!QFile::exists(association.packagePath()));
        QVERIFY(lines(association.desktopPath()).contains("MimeType=text/plain;"));
        QVERIFY(!readAll(home.filePath(QStringLiteral("mime/globs2"))).contains("x-kaveltor"));
        QVERIFY(!readAll(home.filePath(QStringLiteral("applications/mimeinfo.cache"))).contains("x-kaveltor"));

        r = association.setExtensions(both);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(readAll(association.packagePath()), firstPackage);
        QCOMPARE(readAll(association.desktopPath()), firstEntry);
    }

    // A fresh account: the desktop's default opener of each type is the
    // same before the association, with it and after its removal, and the
    // removal leaves the data and config folders as they were.
    void theDefaultOpenersStayAndRemovalLeavesNoTrace()
    {
        // Both folders are fresh, so the tools see only the system's data plus what the
        // association writes.
        QTemporaryDir data, config;
        const FolderEnvironment environment(data.path(), config.path());
        const QStringList types{QStringLiteral("text/plain"), QStringLiteral("application/rtf")};
        QStringList before;
        for (const QString &type : types)
            before << queryDefault(Gio, type) << queryDefault(XdgMime, type);
        QVERIFY2(!before[0].isEmpty(), "gio is missing (Debian's libglib2.0-bin)");
        QVERIFY2(before[0].contains(QLatin1String(".desktop")),
                 qPrintable(QStringLiteral("this system has no opener of text/plain: ") + before[0]));
        if (before[1].isNull())
            qInfo("xdg-mime is missing (Debian's xdg-utils): only gio's answers are compared");
        // This listing is taken before associating, so full removal can be compared with it.
        const QStringList emptyTree = tree(data.path()) + tree(config.path());

        // gio offers only entries whose program exists.
        FileAssociation association(data.path(), QCoreApplication::applicationFilePath(), systemTypeOf, config.path());
        const FileAssociation::Result r =
            association.setExtensions({QStringLiteral(".itx"), QStringLiteral(".txt"), QStringLiteral(".rtf")});
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(readAll(association.desktopPath()).contains("MimeType=application/x-kaveltor-itx;text/plain;application/rtf;"));
        QVERIFY(readAll(data.filePath(QStringLiteral("applications/mimeinfo.cache"))).contains("text/plain=kaveltor.desktop;"));
        // A default stays; where a tool knew none, the entry does not
        // become one (gio also answers with a parent type's default, which
        // is what is kept).
        for (qsizetype i = 0; i < before.size(); ++i) {
            // i follows the layout of before: even i asks gio, odd i asks xdg-mime, and i / 2
            // picks the type. For example, i = 3 asks xdg-mime about application/rtf.
            const QString with = queryDefault(i % 2 ? XdgMime : Gio, types[i / 2]);
            if (before[i].isEmpty())
                QVERIFY2(!with.contains(QLatin1String("kaveltor")), qPrintable(with));
            else
                QCOMPARE(with, before[i]);
        }
        // Our own type opens with us, and the entry is offered for text.
        const QString ownDefault = queryDefault(Gio, QStringLiteral("application/x-kaveltor-itx"));
        // gio names the default entry at the end of its answer. On failure the defaults file is
        // printed too.
        QVERIFY2(ownDefault.endsWith(QLatin1String(": kaveltor.desktop")),
                 qPrintable(ownDefault + QLatin1Char('\n') + readAll(association.defaultsPath())));
        QProcess gio;
        gio.start(QStringLiteral("gio"), {QStringLiteral("mime"), QStringLiteral("text/plain")});
        QVERIFY(gio.waitForFinished(120000));
        // A tab-indented "kaveltor.desktop" line shows the entry among those gio lists for
        // text/plain.
        QVERIFY(gio.readAllStandardOutput().contains("\tkaveltor.desktop\n"));

        // Removing every extension must restore each tool's answers and leave both folders with
        // the same entries as before.
        QVERIFY(association.setExtensions({}).ok);
        QStringList after;
        for (const QString &type : types)
            after << queryDefault(Gio, type) << queryDefault(XdgMime, type);
        QCOMPARE(after, before);
        QCOMPARE(tree(data.path()) + tree(config.path()), emptyTree);
    }

    // The user's own mimeapps.list keeps every line; a default we wrote
    // goes at removal only when it still says what we wrote.
    void aDefaultIsGivenBackOnlyWhileItIsStillOurs_data()
    {
        // userChange, when not empty, replaces the text/plain default line before removal.
        // afterRemoval is the expected mimeapps.list once every extension is gone.
        QTest::addColumn<QByteArray>("userChange");
        QTest::addColumn<QByteArray>("afterRemoval");
        const QByteArray original = "[Added Associations]\ntext/x-c=vim.desktop;\n\n[Default Applications]\nimage/png=viewer.desktop\n";
        // If the line is left alone, full removal takes out both lines that were added and
        // restores the file exactly.
        QTest::newRow("unchanged") << QByteArray() << original;
        // A line the user changed belongs to the user and stays at the end of [Default
        // Applications], even after full removal.
        QTest::newRow("user chose another") << QByteArray("text/plain=other.desktop")
                                            << QByteArray(original + "text/plain=other.desktop\n");
        QTest::newRow("user's own line") << QByteArray("text/plain=editor.desktop;other.desktop;")
                                         << QByteArray(original + "text/plain=editor.desktop;other.desktop;\n");
    }
    void aDefaultIsGivenBackOnlyWhileItIsStillOurs()
    {
        QFETCH(QByteArray, userChange);
        QFETCH(QByteArray, afterRemoval);
        QTemporaryDir data, config;
        const QString list = config.filePath(QStringLiteral("mimeapps.list"));
        const QByteArray original = "[Added Associations]\ntext/x-c=vim.desktop;\n\n[Default Applications]\nimage/png=viewer.desktop\n";
        QVERIFY(writeAll(list, original));
        int asked = 0;
        // The lookup plays the system's current default and counts its calls. It is asked only for
        // types not the program's own, and only once across repeated setExtensions calls.
        const auto lookup = [&asked](const QString &type) {
            ++asked;
            return type == QLatin1String("text/plain") ? QStringLiteral("editor.desktop") : QString();
        };
        FileAssociation association(data.path(), QStringLiteral("/usr/bin/Kaveltor"), systemTypeOf, config.path(), lookup);
        QVERIFY(association.setExtensions({QStringLiteral(".itx"), QStringLiteral(".txt")}).ok);
        // Our own type opens with us; text keeps its opener.
        const QByteArray associated =
            original + "application/x-kaveltor-itx=kaveltor.desktop\ntext/plain=editor.desktop\n";
        QCOMPARE(readAll(list), associated);
        // The defaults that were written are recorded inside the desktop entry. The two trailing
        // false fields are compared as given.
        QCOMPARE(readDefaultsRecord(readAll(association.desktopPath())),
                 (DefaultsRecord{{{QStringLiteral("application/x-kaveltor-itx"), QStringLiteral("kaveltor.desktop")},
                                  {QStringLiteral("text/plain"), QStringLiteral("editor.desktop")}},
                                 false,
                                 false}));
        // Asked once, for the one type not ours; a second OK keeps the record.
        QCOMPARE(asked, 1);
        QVERIFY(association.setExtensions({QStringLiteral(".itx"), QStringLiteral(".txt")}).ok);
        QCOMPARE(asked, 1);
        QCOMPARE(readAll(list), associated);

        if (!userChange.isEmpty())
            QVERIFY(writeAll(list, QByteArray(associated).replace("text/plain=editor.desktop", userChange)));
        // Dropping .txt takes away the text/plain default that was written. Only the itx default
        // is then left in the record.
        QVERIFY(association.setExtensions({QStringLiteral(".itx")}).ok);
        QVERIFY(!readAll(list).contains("text/plain=editor.desktop\n"));
        QCOMPARE(readDefaultsRecord(readAll(association.desktopPath())).defaults.size(), 1);
        QVERIFY(association.setExtensions({}).ok);
        QCOMPARE(readAll(list), afterRemoval);
    }

    // Our type is a kind of plain text with the program's icon, and the
    // icon is in the user's hicolor folder; the desktop's database says so.
    void ourTypeIsPlainTextWithTheProgramsIcon()
    {
        QTemporaryDir data, config;
        FileAssociation association(data.path(), QStringLiteral("/usr/bin/Kaveltor"), systemTypeOf, config.path(),
                                    [](const QString &) { return QString(); });
        QVERIFY(association.setExtensions({QStringLiteral(".itx")}).ok);
        QVERIFY(lines(association.desktopPath()).contains("Icon=kaveltor"));
        QVERIFY(readAll(data.filePath(QStringLiteral("mime/subclasses"))).contains("application/x-kaveltor-itx text/plain\n"));
        QVERIFY(readAll(data.filePath(QStringLiteral("mime/icons"))).contains("application/x-kaveltor-itx:kaveltor\n"));
        const QStringList icons = association.iconPaths();
        QCOMPARE(icons.size(), 2);
        QVERIFY(icons[0].endsWith(QLatin1String("/icons/hicolor/scalable/apps/kaveltor.svg")));
        QVERIFY(readAll(icons[0]).contains("<svg"));
        QVERIFY(icons[1].endsWith(QLatin1String("/icons/hicolor/48x48/apps/kaveltor.png")));
        QVERIFY(readAll(icons[1]).startsWith("\x89PNG"));
        QVERIFY(association.setExtensions({}).ok);
        // Joining the listing makes a failure print every leftover path.
        QCOMPARE(tree(data.path()).join(QLatin1Char(' ')), QString());
        QCOMPARE(tree(config.path()).join(QLatin1Char(' ')), QString());
    }

    // Another program's files in the same applications and mime/packages folders must survive full
    // removal unchanged. Their glob must still appear in the rebuilt globs2.
    void removingEveryExtensionRemovesOnlyOurFiles()
    {
        QTemporaryDir home;
        const QString otherEntry = home.filePath(QStringLiteral("applications/other.desktop"));
        const QString otherPackage = home.filePath(QStringLiteral("mime/packages/other.xml"));
        QVERIFY(writeAll(otherEntry, ForeignEntry));
        QVERIFY(writeAll(otherPackage, ForeignPackage));
        FileAssociation association(home.path(), QStringLiteral("/usr/bin/Kaveltor"));
        QVERIFY(association.setExtensions({QStringLiteral(".itx"), QStringLiteral(".txt")}).ok);
        QVERIFY(lines(association.desktopPath()).contains("MimeType=application/x-kaveltor-itx;text/plain;"));

        const FileAssociation::Result r = association.setExtensions({});
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(!QFile::exists(association.desktopPath()));
        QVERIFY(!QFile::exists(association.packagePath()));
        QVERIFY(association.FindRegEntries().isEmpty());
        QCOMPARE(readAll(otherEntry), ForeignEntry);
        QCOMPARE(readAll(otherPackage), ForeignPackage);
        QVERIFY(readAll(home.filePath(QStringLiteral("mime/globs2"))).contains(":application/x-other:*.oth"));
    }

    // The rows place another program's file at the entry path or at the package path. Each
    // placement is tried with associating and with removing everything.
    void aFileOfAnotherProgramInOurPlaceIsNeverChanged_data()
    {
        QTest::addColumn<bool>("foreignEntry");
        QTest::addColumn<QStringList>("extensions");
        QTest::newRow("entry, associate") << true << QStringList{QStringLiteral(".itx")};
        QTest::newRow("entry, remove all") << true << QStringList{};
        QTest::newRow("package, associate") << false << QStringList{QStringLiteral(".itx")};
        QTest::newRow("package, remove all") << false << QStringList{};
    }
    void aFileOfAnotherProgramInOurPlaceIsNeverChanged()
    {
        QFETCH(bool, foreignEntry);
        QFETCH(QStringList, extensions);
        QTemporaryDir home;
        FileAssociation association(home.path(), QStringLiteral("/usr/bin/Kaveltor"));
        // foreign sits at one of the association's own paths; ours is the other path, which must
        // stay absent.
        const QString foreign = foreignEntry ? association.desktopPath() : association.packagePath();
        const QString ours = foreignEntry ? association.packagePath() : association.desktopPath();
        QVERIFY(writeAll(foreign, foreignEntry ? ForeignEntry : ForeignPackage));

        // The call fails and names the foreign file with native separators in its error. It leaves
        // that file unchanged and writes neither file of its own.
        const FileAssociation::Result r = association.setExtensions(extensions);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(QDir::toNativeSeparators(foreign)), qPrintable(r.error));
        QCOMPARE(readAll(foreign), foreignEntry ? ForeignEntry : ForeignPackage);
        QVERIFY(!QFile::exists(ours));
        QVERIFY(association.FindRegEntries().isEmpty());
    }

    void withoutTheDesktopToolsTheFilesAreStillWritten()
    {
        QTemporaryDir home, emptyBin;
        const QByteArray path = qgetenv("PATH");
        // PATH points to an empty folder, so no desktop tool can be found. It is restored before
        // any check, because a failed QVERIFY returns early.
        qputenv("PATH", emptyBin.path().toLocal8Bit());
        FileAssociation association(home.path(), QStringLiteral("/usr/bin/Kaveltor"));
        const FileAssociation::Result r = association.setExtensions({QStringLiteral(".itx")});
        qputenv("PATH", path);
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(readOwnPackage(readAll(association.packagePath())).has_value());
        QCOMPARE(association.FindRegEntries(), QStringList{QStringLiteral(".itx")});
        QVERIFY(!QFile::exists(home.filePath(QStringLiteral("mime/globs2"))));
        // Both files are written, but no cache is built without the tools.
        QVERIFY(!QFile::exists(home.filePath(QStringLiteral("applications/mimeinfo.cache"))));
    }

    // The entry passes the desktop's validator, and gio opens a file through
    // it with a program whose folder holds every character the quoting
    // escapes.
    void theEntryIsValidAndOpensTheFileWithTheProgram()
    {
        QTemporaryDir home, programs;
        // The folder name holds a double quote, a dollar sign, backquotes, a backslash, single
        // quotes and blanks, all of which the Exec quoting must carry through.
        const QString folder = programs.filePath(QStringLiteral("my \"kaveltor\" $HOME `id` back\\slash 'q'"));
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + QStringLiteral("/Kaveltor");
        // The script writes each argument it receives on its own line to args.txt beside itself.
        QVERIFY(writeAll(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        FileAssociation association(home.path(), program);
        QVERIFY(association.setExtensions({QStringLiteral(".itx")}).ok);

        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(QStringLiteral("desktop-file-validate"), {association.desktopPath()});
        QVERIFY2(validate.waitForFinished(120000), "desktop-file-validate did not run");
        // The validator must print nothing, not even warnings, and must exit with 0.
        QCOMPARE(QString::fromLocal8Bit(validate.readAll()), QString());
        QCOMPARE(validate.exitCode(), 0);

        // The semicolon and blanks in the name check that %f passes the path as a single argument.
        const QString document = home.filePath(QStringLiteral("a text; with blanks.itx"));
        QVERIFY(writeAll(document, "namaH\n"));
        QProcess gio;
        gio.setProcessChannelMode(QProcess::MergedChannels);
        gio.start(QStringLiteral("gio"), {QStringLiteral("launch"), association.desktopPath(), document});
        QVERIFY2(gio.waitForFinished(120000), "gio did not run");
        QVERIFY2(gio.exitCode() == 0, gio.readAll().constData());
        const QString args = folder + QStringLiteral("/args.txt");
        // gio launch can return before the script has written the file, so the check retries for
        // up to two minutes.
        QTRY_VERIFY_WITH_TIMEOUT(readAll(args).endsWith('\n'), 120000);
        // Exactly one argument must arrive: the full path of the document.
        QCOMPARE(QString::fromUtf8(readAll(args)), document + QLatin1Char('\n'));
    }
};

// The tests run under a QCoreApplication, with XDG data and config homes set to temporary folders.
int main(int argc, char **argv) { return runWithTemporaryDataHome<QCoreApplication, TestAssociation>(argc, argv); }

#include "test_association.moc"
