// The "Open with Kaveltor" association on disk: the two files in a
// temporary data folder, the desktop's own tools run on them, the files of
// other programs left alone, and a file opened through the entry by gio.
#include "Association.hpp"
#include "files.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace assoc;

namespace {

QList<QByteArray> lines(const QString &path) { return readAll(path).split('\n'); }

const QByteArray ForeignEntry = "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\nMimeType=text/plain;\n";
const QByteArray ForeignPackage =
    "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
    "  <mime-type type=\"application/x-other\"><comment>Other</comment><glob pattern=\"*.oth\"/></mime-type>\n"
    "</mime-info>\n";

} // namespace

class TestAssociation : public QObject {
    Q_OBJECT
private slots:
    void associateRemoveOneAndAssociateAgain()
    {
        QTemporaryDir home;
        const QString program = QStringLiteral("/opt/kaveltor/bin/Kaveltor");
        FileAssociation association(home.path(), program);
        QVERIFY(association.FindRegEntries().isEmpty());

        const QStringList both{QStringLiteral(".itx"), QStringLiteral(".txt")};
        FileAssociation::Result r = association.setExtensions(both);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(association.FindRegEntries(), both);
        // The package declares a type for .itx only: .txt has one.
        const std::optional<QList<TypedExtension>> package = readOwnPackage(readAll(association.packagePath()));
        QVERIFY(package.has_value());
        QCOMPARE(*package, (QList<TypedExtension>{{QStringLiteral(".itx"), QStringLiteral("application/x-kaveltor-itx"), true}}));
        QVERIFY(readAll(association.packagePath()).contains("<comment>Kaveltor File</comment>"));
        QList<QByteArray> entry = lines(association.desktopPath());
        QVERIFY(entry.contains("MimeType=application/x-kaveltor-itx;text/plain;"));
        QVERIFY(entry.contains("X-Kaveltor-Extensions=.itx;.txt;"));
        QCOMPARE(entry.count("Exec=\"/opt/kaveltor/bin/Kaveltor\" %f"), 2);
        QVERIFY(entry.contains("Name=Open with Kaveltor"));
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
        QCOMPARE(readAll(association.packagePath()), firstPackage);

        // Without .itx no type of ours is left: the package goes.
        r = association.setExtensions({QStringLiteral(".txt")});
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(association.FindRegEntries(), QStringList{QStringLiteral(".txt")});
        QVERIFY(!QFile::exists(association.packagePath()));
        QVERIFY(lines(association.desktopPath()).contains("MimeType=text/plain;"));
        QVERIFY(!readAll(home.filePath(QStringLiteral("mime/globs2"))).contains("x-kaveltor"));
        QVERIFY(!readAll(home.filePath(QStringLiteral("applications/mimeinfo.cache"))).contains("x-kaveltor"));

        r = association.setExtensions(both);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(readAll(association.packagePath()), firstPackage);
        QCOMPARE(readAll(association.desktopPath()), firstEntry);
    }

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
        const QString foreign = foreignEntry ? association.desktopPath() : association.packagePath();
        const QString ours = foreignEntry ? association.packagePath() : association.desktopPath();
        QVERIFY(writeAll(foreign, foreignEntry ? ForeignEntry : ForeignPackage));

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
        qputenv("PATH", emptyBin.path().toLocal8Bit());
        FileAssociation association(home.path(), QStringLiteral("/usr/bin/Kaveltor"));
        const FileAssociation::Result r = association.setExtensions({QStringLiteral(".itx")});
        qputenv("PATH", path);
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(readOwnPackage(readAll(association.packagePath())).has_value());
        QCOMPARE(association.FindRegEntries(), QStringList{QStringLiteral(".itx")});
        QVERIFY(!QFile::exists(home.filePath(QStringLiteral("mime/globs2"))));
        QVERIFY(!QFile::exists(home.filePath(QStringLiteral("applications/mimeinfo.cache"))));
    }

    // The entry passes the desktop's validator, and gio opens a file through
    // it with a program whose folder holds every character the quoting
    // escapes.
    void theEntryIsValidAndOpensTheFileWithTheProgram()
    {
        QTemporaryDir home, programs;
        const QString folder = programs.filePath(QStringLiteral("my \"kaveltor\" $HOME `id` back\\slash 'q'"));
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + QStringLiteral("/Kaveltor");
        QVERIFY(writeAll(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        FileAssociation association(home.path(), program);
        QVERIFY(association.setExtensions({QStringLiteral(".itx")}).ok);

        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(QStringLiteral("desktop-file-validate"), {association.desktopPath()});
        QVERIFY2(validate.waitForFinished(120000), "desktop-file-validate did not run");
        QCOMPARE(QString::fromLocal8Bit(validate.readAll()), QString());
        QCOMPARE(validate.exitCode(), 0);

        const QString document = home.filePath(QStringLiteral("a text; with blanks.itx"));
        QVERIFY(writeAll(document, "namaH\n"));
        QProcess gio;
        gio.setProcessChannelMode(QProcess::MergedChannels);
        gio.start(QStringLiteral("gio"), {QStringLiteral("launch"), association.desktopPath(), document});
        QVERIFY2(gio.waitForFinished(120000), "gio did not run");
        QVERIFY2(gio.exitCode() == 0, gio.readAll().constData());
        const QString args = folder + QStringLiteral("/args.txt");
        QTRY_VERIFY_WITH_TIMEOUT(readAll(args).endsWith('\n'), 120000);
        QCOMPARE(QString::fromUtf8(readAll(args)), document + QLatin1Char('\n'));
    }
};

int main(int argc, char **argv) { return runWithTemporaryDataHome<QCoreApplication, TestAssociation>(argc, argv); }

#include "test_association.moc"
