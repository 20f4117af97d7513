// The check and installation of the two display fonts at start.
//
// A font counts as installed when the font database knows its family, or
// when its test file lies in the user's font folder (then its files are
// registered for this run without a word). Otherwise, when the program
// folder holds the test file, the user is told, its files are copied into
// the user's font folder and registered for the running program; when it is
// nowhere, the user is told where to look.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Asker;

struct ShippedFont {
    QString family;
    QString testFile;
    QStringList files; // installed in this order
};

// "Vedika One" and "URW Palladio IT", in the order they are checked.
const QList<ShippedFont> &shippedFonts();

enum class FontCheck { Installed, InUserFolder, InProgramFolder, Missing };

FontCheck decideFontCheck(bool familyKnown, bool testFileInUserFolder, bool testFileInProgramFolder);

class FontInstaller {
public:
    // appDir: the program's folder, with a trailing slash; the shipped files
    // lie in its "fonts/" folder or in the folder itself.
    FontInstaller(QString appDir, QString userFontFolder, Asker &asker);

    // The user's font folder of this system.
    static QString defaultUserFontFolder();

    static QString informationText(const QString &family);
    static QString errorText(const QString &family);
    static QString failureText(const QString &family);

    // Where the program keeps the font's files: the first of AppDir/fonts/
    // and AppDir that holds the test file; empty when neither does.
    QString programFolderOf(const ShippedFont &font) const;
    FontCheck check(const ShippedFont &font) const;

    // The whole check for one font, boxes included; never throws.
    void run(const ShippedFont &font);
    void runAll();

    // Copies the files from `from` into the user's font folder (a failed copy
    // is passed over) and registers them. False when the folder cannot be
    // made or a file that is there cannot be registered.
    bool install(const ShippedFont &font, const QString &from);
    bool registerFrom(const ShippedFont &font, const QString &folder);

    // Seams; by default the application's font database.
    std::function<bool(const QString &family)> familyKnown;
    std::function<int(const QString &file)> registerFile;

private:
    QString appDir_;
    QString userFolder_;
    Asker &asker_;
};
