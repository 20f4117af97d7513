/*
 * Tests the choice between installed, user-folder, program-folder and missing fonts, then
 * FontInstaller::run in a temporary program folder and user font folder. The fixture replaces the
 * installer's familyKnown and registerFile hooks, so that no family counts as installed and
 * registration is recorded and fails for stub files. A ScriptedAsker records every message box,
 * and the tests check its kind, buttons, help context and text. The last installer test keeps the
 * real registration and so needs the GUI application that the platform test main creates.
 */
#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/FontInstaller.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A known family gives Installed whatever the folders hold, and the user folder outranks the
// program folder.
TEST(FontCheck, Decision)
{
    const struct {
        bool known, inUser, inProgram;
        FontCheck expected;
    } cases[] = {
        {true, false, false, FontCheck::Installed},       {true, true, true, FontCheck::Installed},
        {false, true, true, FontCheck::InUserFolder},     {false, false, true, FontCheck::InProgramFolder},
        {false, false, false, FontCheck::Missing},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decideFontCheck(c.known, c.inUser, c.inProgram), c.expected);
}

namespace {

// Every shipped file is a copy of this system font, so these tests need it to exist on the
// machine.
const char *const Sample = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A program folder and a user font folder in a temporary place; the shipped
// files are copies of a system font.
struct Fixture {
    // Members are initialised in declaration order: temp must exist before the two paths are built
    // from it, and the installer comes last because it takes both folders and the asker.
    QTemporaryDir temp;
    QString appDir = temp.filePath("app/");
    QString userFonts = temp.filePath("user/fonts");
    ScriptedAsker asker;
    QStringList registered;
    FontInstaller installer{appDir, userFonts, asker};

    Fixture()
    {
        QDir().mkpath(appDir);
        // With no family known, every run goes on to look at the folders.
        installer.familyKnown = [](const QString &) { return false; };
        // Each registration attempt is recorded by file name, so the tests can check which files
        // were registered and in what order.
        installer.registerFile = [this](const QString &file) {
            registered.append(QFileInfo(file).fileName());
            return QFileInfo(file).size() > 100 ? 0 : -1; // a stub file does not load
        };
    }
    // Copies the sample font into the folder once under each given name; a failed copy is not
    // reported.
    void ship(const QString &folder, const QStringList &files)
    {
        QDir().mkpath(folder);
        for (const QString &f : files)
            QFile::copy(Sample, QDir(folder).filePath(f));
    }
    bool inUserFolder(const QString &file) const { return QFileInfo(QDir(userFonts).filePath(file)).isFile(); }
};

// Index 0 is Vedika One and index 1 is URW Palladio IT, as the next test confirms.
const ShippedFont &vedika() { return shippedFonts()[0]; }
const ShippedFont &palladio() { return shippedFonts()[1]; }

} // namespace

TEST(FontInstaller, ShippedFontsAreTheTwoDisplayFonts)
{
    ASSERT_EQ(shippedFonts().size(), 2);
    EXPECT_EQ(vedika().family, "Vedika One");
    EXPECT_EQ(palladio().files, (QStringList{"paitr.ttf", "paitb.ttf", "paiti.ttf", "paitbi.ttf"}));
}

TEST(FontInstaller, KnownFamilyGivesNoBox)
{
    Fixture f;
    f.installer.familyKnown = [](const QString &family) { return family == "Vedika One"; };
    f.installer.run(vedika());
    EXPECT_TRUE(f.asker.asked.isEmpty());
    EXPECT_TRUE(f.registered.isEmpty());
}

TEST(FontInstaller, FileInTheUserFolderCountsAsInstalledAndIsRegisteredQuietly)
{
    Fixture f;
    // The font is also placed beside the program, to show that the user folder wins and nothing is
    // asked.
    f.ship(f.userFonts, {"VedikaOne.ttf"});
    f.ship(f.appDir + "fonts", {"VedikaOne.ttf"});
    f.installer.run(vedika());
    EXPECT_TRUE(f.asker.asked.isEmpty());
    EXPECT_EQ(f.registered, QStringList{"VedikaOne.ttf"});
}

TEST(FontInstaller, FileOnlyBesideTheProgramIsAnnouncedCopiedAndRegistered)
{
    // Both the fonts subfolder and the program folder itself count as the place for shipped files.
    for (const QString sub : {"fonts/", ""}) {
        Fixture f;
        f.ship(f.appDir + sub, {"paitr.ttf", "paitb.ttf", "paiti.ttf", "paitbi.ttf"});
        f.installer.run(palladio());
        ASSERT_EQ(f.asker.asked.size(), 1) << sub.toStdString();
        EXPECT_EQ(f.asker.asked[0].kind, Asker::Kind::Information);
        EXPECT_EQ(f.asker.asked[0].helpContext, 1);
        // Breaks are written as \n\r, which Asker::displayText turns into one line each.
        EXPECT_EQ(f.asker.asked[0].text,
                  "The font ''URW Palladio IT'' is not installed on your system.\n\rThis font is needed for Kaveltor "
                  "to work properly.\n\r\rKaveltor will now install this font on your system!");
        for (const QString &file : palladio().files)
            EXPECT_TRUE(f.inUserFolder(file)) << file.toStdString();
        EXPECT_EQ(f.registered, palladio().files); // in the order of the list
    }
}

TEST(FontInstaller, MissingFacesAreSkippedWithoutAMessage)
{
    Fixture f;
    // Only the regular face is shipped: the other three are left out with no further box, so only
    // one box is shown.
    f.ship(f.appDir + "fonts", {"paitr.ttf"});
    f.installer.run(palladio());
    ASSERT_EQ(f.asker.asked.size(), 1);
    EXPECT_EQ(f.asker.asked[0].kind, Asker::Kind::Information);
    EXPECT_TRUE(f.inUserFolder("paitr.ttf"));
    EXPECT_FALSE(f.inUserFolder("paitb.ttf"));
    EXPECT_EQ(f.registered, QStringList{"paitr.ttf"});
}

TEST(FontInstaller, FontInNeitherFolderGivesTheErrorBoxWithHelp)
{
    Fixture f;
    f.installer.run(vedika());
    ASSERT_EQ(f.asker.asked.size(), 1);
    EXPECT_EQ(f.asker.asked[0].kind, Asker::Kind::Error);
    EXPECT_EQ(f.asker.asked[0].buttons, Asker::Ok | Asker::Help);
    EXPECT_EQ(f.asker.asked[0].helpContext, 30);
    EXPECT_TRUE(f.asker.asked[0].text.endsWith("See the help file for information on how to download this font."));
    // Nothing was copied, so the user font folder was never created.
    EXPECT_FALSE(QFileInfo::exists(f.userFonts)); // nothing installed
}

TEST(FontInstaller, FailuresEndTheFontWithTheFixedMessage)
{
    {
        // A shipped file that is no font cannot be registered.
        Fixture f;
        QDir().mkpath(f.appDir + "fonts");
        QFile bad(f.appDir + "fonts/VedikaOne.ttf");
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a font");
        bad.close();
        f.installer.run(vedika());
        // The first box is the information box; the failure message follows it.
        ASSERT_EQ(f.asker.asked.size(), 2);
        EXPECT_EQ(f.asker.asked[1].text, "Could not install font ''Vedika One''");
    }
    {
        // The user's font folder cannot be made.
        Fixture f;
        f.ship(f.appDir, {"VedikaOne.ttf"});
        // A plain file named "user" blocks the creation of user/fonts.
        QFile blocker(f.temp.filePath("user"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.installer.run(vedika());
        ASSERT_EQ(f.asker.asked.size(), 2);
        EXPECT_EQ(f.asker.asked[1].text, "Could not install font ''Vedika One''");
    }
}

TEST(FontInstaller, RealRegistrationMakesTheFileUsable)
{
    // With the application's font database: the copied file registers.
    QTemporaryDir temp;
    ScriptedAsker asker;
    // No hooks are replaced here except familyKnown, so the file goes through the real
    // registration.
    FontInstaller installer(temp.filePath("app/"), temp.filePath("fonts"), asker);
    QDir().mkpath(temp.filePath("app/fonts"));
    ASSERT_TRUE(QFile::copy(Sample, temp.filePath("app/fonts/VedikaOne.ttf")));
    installer.familyKnown = [](const QString &) { return false; };
    installer.run(vedika());
    EXPECT_EQ(asker.texts().size(), 1); // the information box only
    EXPECT_TRUE(QFileInfo::exists(temp.filePath("fonts/VedikaOne.ttf")));
}

TEST(Asker, DisplayTextTurnsEachBreakIntoOneLine)
{
    // "a\n\rb\n\r\rc": each \n\r becomes one \n and the lone \r after it another, giving a blank
    // line before c; \r\n also becomes a single \n.
    EXPECT_EQ(Asker::displayText("a\n\rb\n\r\rc"), "a\nb\n\nc");
    EXPECT_EQ(Asker::displayText("Could not open x !\r\nFile does not exist!"), "Could not open x !\nFile does not exist!");
}
