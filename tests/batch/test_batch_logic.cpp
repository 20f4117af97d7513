// The batch window's settings, source list and fonts without a window.
#include <gtest/gtest.h>

#include "BatchLogic.hpp"

#include "kaveltor/platform/SettingsStore.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kv::batch;

namespace {

// Opening with WriteOnly creates the file, or empties it if it exists. QFile closes it when f goes
// out of scope, so the caller finds a zero-byte file. A failed ASSERT_TRUE returns only from this
// helper, with the path in the message.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

// With nothing stored, both folders come back as the first folder argument, not the personal one,
// and all three choices come back as 0. Every missing name is then written to the store.
TEST(BatchSettings, MissingValuesAreWrittenThenRead)
{
    QTemporaryDir dir;
    const QString personal = dir.filePath(QStringLiteral("personal"));
    MemorySettingsStore store;
    const BatchSettings s = readBatchSettings(store, dir.path(), personal);
    EXPECT_EQ(s, (BatchSettings{dir.path(), dir.path(), 0, 0, 0}));
    // Exactly five names are written, one per field of BatchSettings, in this order.
    EXPECT_EQ(store.names(), (QStringList{"BatchDestination", "BatchSource", "ConversionType", "DestinationOption",
                                          "SaveOption"}));
    EXPECT_EQ(store.readString(BatchSource, {}), dir.path());
    EXPECT_EQ(store.readInteger(SaveOption, -1), 0);
}

// Each case stores a source folder and two choices, reads them back and compares the result with
// what is expected. A stored folder that is not an existing directory falls back to the personal
// folder. A choice outside its range falls back to 0.
TEST(BatchSettings, StoredValuesAndTheirFallbacks)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("src"));
    const QString personal = dir.filePath(QStringLiteral("personal"));
    struct Case {
        const char *what;
        QVariant source, conversionType, saveOption;
        QString expectedSource;
        int expectedType, expectedSave;
    };
    // Worked cases: "gone" was never created, and "file" is a regular file, so both read as
    // personal. A conversion type of 3 and a save option of -1 both read 0. The string " 2 " still
    // reads as 2, but "two" reads as 0.
    const Case cases[] = {
        {"as stored", dir.filePath(QStringLiteral("src")), 2, 1, dir.filePath(QStringLiteral("src")), 2, 1},
        {"a folder that is gone", dir.filePath(QStringLiteral("gone")), 1, 2, personal, 1, 2},
        {"a file is no folder", dir.filePath(QStringLiteral("file")), 0, 0, personal, 0, 0},
        {"choices out of range", dir.filePath(QStringLiteral("src")), 3, -1, dir.filePath(QStringLiteral("src")), 0, 0},
        // (A folder of the wrong type reads as the default folder.)
        {"values of the wrong type", QStringList{"a", "b"}, QStringLiteral("two"), QStringLiteral(" 2 "), dir.path(),
         0, 2},
    };
    // The file is created before the loop, so the "a file is no folder" case finds a regular file
    // at that path.
    touch(dir.filePath(QStringLiteral("file")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh store for each case, so no value carries over from the case before.
        MemorySettingsStore store;
        store.writeValue(BatchSource, c.source);
        store.writeValue(ConversionType, c.conversionType);
        store.writeValue(SaveOption, c.saveOption);
        const BatchSettings s = readBatchSettings(store, dir.path(), personal);
        EXPECT_EQ(s.source, c.expectedSource);
        // The destination is never stored here, so it always reads as the first folder argument.
        EXPECT_EQ(s.destination, dir.path());
        EXPECT_EQ(s.conversionType, c.expectedType);
        EXPECT_EQ(s.saveOption, c.expectedSave);
        // What was stored stays as it was until the window writes.
        EXPECT_EQ(store.readValue(BatchSource), c.source);
    }
    MemorySettingsStore store;
    // Writing stores every field; the checks below cover the destination and two of the choices.
    writeBatchSettings(store, {QStringLiteral("/a"), QStringLiteral("/b"), 1, 2, 1});
    EXPECT_EQ(store.readString(BatchDestination, {}), QStringLiteral("/b"));
    EXPECT_EQ(store.readInteger(DestinationOption, -1), 1);
    EXPECT_EQ(store.readInteger(SaveOption, -1), 2);
}

// The first mask keeps .itx and .txt names in any letter case. The listing is sorted regardless of
// case ("A.ITX" before "b.itx"). Hidden files and directories are never listed, even when their
// names match the mask.
TEST(BatchSourceList, MasksAndWhatIsListed)
{
    QTemporaryDir dir;
    for (const char *name : {"b.itx", "A.ITX", "c.txt", "d.Txt", "readme", "e.itx.bak", ".hidden.itx"})
        touch(dir.filePath(QLatin1String(name)));
    QDir(dir.path()).mkpath(QStringLiteral("folder.itx"));
    // "e.itx.bak" and "readme" fail the first mask because only the last extension counts.
    EXPECT_EQ(listFolder(dir.path(), fileFilters()[0].mask), (QStringList{"A.ITX", "b.itx", "c.txt", "d.Txt"}));
    EXPECT_EQ(listFolder(dir.path(), fileFilters()[1].mask),
              (QStringList{"A.ITX", "b.itx", "c.txt", "d.Txt", "e.itx.bak", "readme"}));
    EXPECT_TRUE(listFolder(dir.filePath(QStringLiteral("missing")), fileFilters()[1].mask).isEmpty());
    // An empty path lists nothing rather than the current directory.
    EXPECT_TRUE(listFolder(QString(), fileFilters()[1].mask).isEmpty());
    EXPECT_EQ(fileFilters()[0].caption, QStringLiteral("Itrans Files (*.itx,*.txt)"));
    EXPECT_EQ(fileFilters()[1].caption, QStringLiteral("All files (*.*)"));
    EXPECT_EQ(joinPath(QStringLiteral("/d"), QStringLiteral("x.itx")), QStringLiteral("/d/x.itx"));
    // A root folder gets no doubled slash.
    EXPECT_EQ(joinPath(QStringLiteral("/"), QStringLiteral("x.itx")), QStringLiteral("/x.itx"));
}

TEST(BatchLabels, Texts)
{
    // The label always counts from "File 1", even for an empty list.
    EXPECT_EQ(listCountLabel(0), QStringLiteral("File 1 of 0:"));
    EXPECT_EQ(listCountLabel(12), QStringLiteral("File 1 of 12:"));
    // The index is zero-based: index 1 is shown as "File 2".
    EXPECT_EQ(runFileLabel(1, 5, QStringLiteral("b.itx")), QStringLiteral("File 2 of 5: b.itx"));
    EXPECT_EQ(runStartLabel(5), QStringLiteral("Files to convert: 5"));
}

TEST(BatchFonts, FreshSettingsGetTheDefaults)
{
    MemorySettingsStore store;
    const BatchFonts fonts = readBatchFonts(store);
    EXPECT_EQ(fonts, defaultBatchFonts());
    // 15 names are three font groups (Devanagari, Transliteration, English) times five values
    // each: name, size, bold, italic and colour.
    EXPECT_EQ(store.names().size(), 15);
    EXPECT_EQ(store.readString(QStringLiteral("BatchTransliteration Font Name"), {}), QStringLiteral("URW Palladio IT"));
    EXPECT_EQ(store.readInteger(QStringLiteral("BatchDevanagari Font Size"), 0), 16);
    EXPECT_EQ(store.readInteger(QStringLiteral("BatchEnglish Font Style Italic"), -1), 0);
    // The caption is the name, " - ", the size and " pts."; the indexes are 0 Devanagari, 1
    // Transliteration and 2 English.
    EXPECT_EQ(batchFontCaption(fonts[0]), QStringLiteral("Vedika One - 16 pts."));
    EXPECT_EQ(batchFontCaption(fonts[1]), QStringLiteral("URW Palladio IT - 14 pts."));
    EXPECT_EQ(batchFontCaption(fonts[2]), QStringLiteral("Times New Roman - 12 pts."));
}

TEST(BatchFonts, StoredValuesRoundTripEachGroupOnItsOwn)
{
    MemorySettingsStore store;
    BatchFonts fonts = defaultBatchFonts();
    fonts[0].bold = true;
    fonts[1].italic = true;
    // Stored as the plain integer 255, as the check below shows.
    fonts[1].colour = 0x0000FF;
    fonts[2].name = QStringLiteral("Other");
    fonts[2].size = 9;
    writeBatchFonts(store, fonts);
    EXPECT_EQ(readBatchFonts(store), fonts);
    EXPECT_EQ(store.readInteger(QStringLiteral("BatchDevanagari Font Style Bold"), -1), 1);
    // Bold set on group 0 does not leak into group 1's key.
    EXPECT_EQ(store.readInteger(QStringLiteral("BatchTransliteration Font Style Bold"), -1), 0);
    EXPECT_EQ(store.readInteger(QStringLiteral("BatchTransliteration Font Color"), -1), 255);
    // A value of the wrong type reads as the default.
    store.writeValue(QStringLiteral("BatchEnglish Font Size"), QStringLiteral("large"));
    // Only the bad value falls back; the other fields of that group read as written.
    EXPECT_EQ(readBatchFonts(store)[2].size, 12);
    // The name argument becomes FontName; size, colour and styles come from the group. The colour
    // is passed on unchanged.
    const kv::conversion::TextStyle style = toTextStyle(fonts[1], "URW Palladio IT");
    EXPECT_EQ(style.FontName, "URW Palladio IT");
    EXPECT_EQ(style.FontSize, 14);
    EXPECT_EQ(style.FontColor, 0x0000FFu);
    EXPECT_TRUE(style.Italic);
    EXPECT_FALSE(style.Bold);
}
