/*
 * Makes sure the fonts shipped with the program can be used. For each entry of shippedFonts, check
 * picks one of four cases, and run acts on it: nothing for a known family, registration for this
 * session from the user font folder, or a notice followed by copying from the program folder into
 * the user folder and registering. For a missing font, run shows an error with a help button.
 * familyKnown and registerFile are function members that the constructor points at QFontDatabase,
 * and every lookup and registration goes through them.
 */
#include "kaveltor/platform/FontInstaller.hpp"

#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/HelpContexts.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>

const QList<ShippedFont> &shippedFonts()
{
    // Each entry gives the family name, a test file whose presence marks the font as present in a
    // folder, and all files to register for that family.
    static const QList<ShippedFont> fonts{
        {QStringLiteral("Vedika One"), QStringLiteral("VedikaOne.ttf"), {QStringLiteral("VedikaOne.ttf")}},
        {QStringLiteral("URW Palladio IT"), QStringLiteral("paitr.ttf"),
         {QStringLiteral("paitr.ttf"), QStringLiteral("paitb.ttf"), QStringLiteral("paiti.ttf"),
          QStringLiteral("paitbi.ttf")}},
    };
    return fonts;
}

// Priority order: a known family beats a test file in the user folder, which beats one in the
// program folder.
FontCheck decideFontCheck(bool familyKnown, bool testFileInUserFolder, bool testFileInProgramFolder)
{
    if (familyKnown)
        return FontCheck::Installed;
    if (testFileInUserFolder)
        return FontCheck::InUserFolder;
    if (testFileInProgramFolder)
        return FontCheck::InProgramFolder;
    return FontCheck::Missing;
}

FontInstaller::FontInstaller(QString appDir, QString userFontFolder, Asker &asker)
    : appDir_(std::move(appDir)), userFolder_(std::move(userFontFolder)), asker_(asker)
{
    familyKnown = [](const QString &family) { return QFontDatabase::families().contains(family); };
    registerFile = [](const QString &file) { return QFontDatabase::addApplicationFont(file); };
}

QString FontInstaller::defaultUserFontFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("fonts"));
}

QString FontInstaller::informationText(const QString &family)
{
    // After Asker::displayText each "\n\r" becomes one line break and "\n\r\r" becomes a blank
    // line.
    return QStringLiteral("The font ''%1'' is not installed on your system.\n\rThis font is needed for Kaveltor to "
                          "work properly.\n\r\rKaveltor will now install this font on your system!")
        .arg(family);
}

QString FontInstaller::errorText(const QString &family)
{
    return QStringLiteral("The font ''%1'' is not installed on your system.\n\rThis font is needed for Kaveltor to "
                          "work properly.\n\r\rSee the help file for information on how to download this font.")
        .arg(family);
}

QString FontInstaller::failureText(const QString &family)
{
    return QStringLiteral("Could not install font ''%1''").arg(family);
}

QString FontInstaller::programFolderOf(const ShippedFont &font) const
{
    // The fonts/ subfolder is tried before the program folder itself; names are joined by plain
    // concatenation, so appDir_ must end with a separator.
    for (const QString &folder : {appDir_ + QStringLiteral("fonts/"), appDir_}) {
        if (QFileInfo(QDir(folder).filePath(font.testFile)).isFile())
            return folder;
    }
    return {};
}

FontCheck FontInstaller::check(const ShippedFont &font) const
{
    return decideFontCheck(familyKnown(font.family), QFileInfo(QDir(userFolder_).filePath(font.testFile)).isFile(),
                           !programFolderOf(font).isEmpty());
}

bool FontInstaller::registerFrom(const ShippedFont &font, const QString &folder)
{
    for (const QString &file : font.files) {
        QString path = QDir(folder).filePath(file);
        // Missing files are skipped; only a registration that returns a negative id fails the
        // call.
        if (QFileInfo(path).isFile() && registerFile(path) < 0)
            return false;
    }
    return true;
}

bool FontInstaller::install(const ShippedFont &font, const QString &from)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(userFolder_))
        return false;
    for (const QString &file : font.files) {
        QString source = QDir(from).filePath(file);
        QString target = QDir(userFolder_).filePath(file);
        // A file of that name is replaced; a copy that fails is passed over
        // and the program's own file is registered instead.
        if (QFileInfo(source).isFile()) {
            // QFile::copy does not overwrite an existing file, so the old target is removed first.
            QFile::remove(target);
            QFile::copy(source, target);
        }
        // If the copy left no file in the user folder, the program folder's file is registered
        // instead.
        QString use = QFileInfo(target).isFile() ? target : source;
        if (QFileInfo(use).isFile() && registerFile(use) < 0)
            return false;
    }
    return true;
}

void FontInstaller::run(const ShippedFont &font)
{
    switch (check(font)) {
    case FontCheck::Installed:
        return;
    case FontCheck::InUserFolder:
        registerFrom(font, userFolder_);
        return;
    case FontCheck::InProgramFolder:
        // The notice is shown before copying starts; only a failed copy-and-register gets a second
        // message.
        asker_.ask(Asker::Kind::Information, informationText(font.family), Asker::Ok, helpcontext::FontInstalled);
        if (!install(font, programFolderOf(font)))
            asker_.message(failureText(font.family));
        return;
    case FontCheck::Missing:
        // Ok | Help puts a Help button in the error box when the asker has a help callback,
        // opening this help context.
        asker_.ask(Asker::Kind::Error, errorText(font.family), Asker::Ok | Asker::Help, helpcontext::FontMissing);
        return;
    }
}

void FontInstaller::runAll()
{
    for (const ShippedFont &font : shippedFonts())
        run(font);
}
