/*
 * Tests the settings stores. MemorySettingsStore keeps values in memory and logs writes: the
 * *OrDefault readers store the default when a key is missing, and resetLog clears the count so
 * that later checks see only new writes. Booleans are stored as 1 or 0, and any non-zero number,
 * also in a string, reads as true. Values of the wrong type read as the default and are left as
 * stored. FileSettingsStore writes to an ini file on flush, so a second instance on the same path
 * reads back the same values.
 */
#include "kaveltor/platform/SettingsStore.hpp"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SettingsStore, MissingValueIsWrittenWithItsDefaultThenRead)
{
    MemorySettingsStore store;
    EXPECT_EQ(store.integerOrDefault("Width", 800), 800);
    EXPECT_EQ(store.stringOrDefault("N11", " "), " ");
    EXPECT_TRUE(store.boolOrDefault("Show Splash", true));
    EXPECT_EQ(store.writeCount(), 3);
    EXPECT_EQ(store.readValue("Show Splash").toInt(), 1); // Booleans are stored as 1/0

    store.resetLog();
    store.writeInteger("Width", 1024);
    store.resetLog();
    EXPECT_EQ(store.integerOrDefault("Width", 800), 1024);
    EXPECT_EQ(store.writeCount(), 0); // present: nothing written
}

TEST(SettingsStore, BooleansReadAnyNonZeroNumberAsTrue)
{
    MemorySettingsStore store;
    const struct {
        QVariant stored;
        bool expected;
    } cases[] = {{0, false}, {1, true}, {5, true}, {-1, true}, {QStringLiteral("7"), true}, {QStringLiteral("0"), false}};
    for (const auto &c : cases) {
        store.writeValue("Use ld Code", c.stored);
        // The default is the opposite of the expected value, so falling back to the default would
        // fail the check.
        EXPECT_EQ(store.readBool("Use ld Code", !c.expected), c.expected) << c.stored.toString().toStdString();
    }
}

TEST(SettingsStore, WrongTypeReadsAsTheDefaultAndIsLeftAlone)
{
    MemorySettingsStore store;
    store.writeValue("Width", QStringLiteral("wide"));
    // The number does not fit an int, so it counts as the wrong type and reads as the default 600.
    store.writeValue("Height", QStringLiteral("99999999999"));
    store.writeValue("Show Splash", QStringLiteral("yes"));
    store.resetLog();
    EXPECT_EQ(store.integerOrDefault("Width", 800), 800);
    EXPECT_EQ(store.integerOrDefault("Height", 600), 600);
    EXPECT_TRUE(store.boolOrDefault("Show Splash", true));
    EXPECT_EQ(store.writeCount(), 0);
    EXPECT_EQ(store.readValue("Width").toString(), "wide");
}

TEST(FileSettingsStore, KeepsValuesUnderTheSettingsGroupAcrossInstances)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Kaveltor.ini");
    {
        FileSettingsStore store(path);
        store.writeString("Combined Conversion Directory", "/home/u/Some Folder");
        store.writeString("N21", " ");
        store.writeString("N31", "");
        store.writeInteger("Ribbonbar", 1);
        store.writeBool("Use ksh Code", true);
        // flush must succeed before the store goes out of scope, so that the second instance finds
        // the file written.
        ASSERT_TRUE(store.flush());
    }
    FileSettingsStore again(path);
    EXPECT_EQ(again.readString("Combined Conversion Directory", {}), "/home/u/Some Folder");
    EXPECT_EQ(again.readString("N21", "x"), " "); // a single blank survives the file
    // An empty string still counts as a stored value.
    EXPECT_TRUE(again.valueExists("N31"));
    EXPECT_EQ(again.readString("N31", "x"), "");
    EXPECT_EQ(again.readInteger("Ribbonbar", 0), 1);
    EXPECT_TRUE(again.readBool("Use ksh Code", false));
    EXPECT_FALSE(again.valueExists("Width"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // QSettings writes blanks in an ini group name as %20, so this finds the settings group in the
    // file.
    EXPECT_TRUE(file.readAll().contains("Version%20Nova%20Beta"));
}

TEST(FileSettingsStore, FlushReportsAStoreThatCannotBeWritten)
{
    QTemporaryDir dir;
    // A plain file where the folder should be makes the settings path unwritable, so flush reports
    // false.
    QFile blocker(dir.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FileSettingsStore store(dir.filePath("not-a-folder/Kaveltor.ini"));
    store.writeInteger("Width", 800);
    EXPECT_FALSE(store.flush());
}
