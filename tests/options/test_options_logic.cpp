// The options dialog's values and the association's texts, without a window
// and without files.
#include "Association.hpp"
#include "OptionsLogic.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include <gtest/gtest.h>

#include <QMap>

using namespace kv::options;

namespace {

// Builds a QStringList from UTF-8 literals, so the non-ASCII rows below decode the same way as the
// typed text they are compared with.
QStringList list(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out.append(QString::fromUtf8(item));
    return out;
}

} // namespace

// ------------------------------------------------------------ extensions

TEST(Extensions, TheEditIsCutAtCommasAndEachItemBecomesALowerCaseExtension)
{
    // Each row gives the text typed into the edit, the accepted extensions in the order first met,
    // and the refused items trimmed but otherwise as typed. The rows show the rules: a missing dot
    // is added, case folds to lower, empty items and repeats drop out (".ITX" and "Itx" after
    // "itx" add nothing), and sixteen characters after the dot pass while seventeen are refused.
    const struct {
        const char *typed;
        QStringList extensions;
        QStringList refused;
    } cases[] = {
        {"itx, txt", list({".itx", ".txt"}), {}},
        {".itx,.txt", list({".itx", ".txt"}), {}},
        {"itx, rtf", list({".itx", ".rtf"}), {}},
        {" itx , TXT ", list({".itx", ".txt"}), {}},
        {"itx,,txt,", list({".itx", ".txt"}), {}},
        {"itx, .ITX, Itx", list({".itx"}), {}},
        {"c++, a_b, x-y, 0123456789abcdef", list({".c++", ".a_b", ".x-y", ".0123456789abcdef"}), {}},
        {"", {}, {}},
        {" , ", {}, {}},
        // A dot stays where it was typed; the item must then be one extension.
        {"a.b", {}, list({"a.b"})},
        {"itx, *.rtf, .tar.gz", list({".itx"}), list({"*.rtf", ".tar.gz"})},
        {".", {}, list({"."})},
        {"0123456789abcdefg", {}, list({"0123456789abcdefg"})},
        {"it x, it/x, it;x, it\"x", {}, list({"it x", "it/x", "it;x", "it\"x"})},
        // Letters outside A-Z, also those that fold into one (Kelvin sign).
        {"\xC3\xA9t\xC3\xA9, \xE2\x84\xAA", {}, list({"\xC3\xA9t\xC3\xA9", "\xE2\x84\xAA"})},
    };
    // One test runs every row, so each expectation streams the typed text to name the failing row.
    for (const auto &c : cases) {
        const ExtensionList parsed = parseExtensions(QString::fromUtf8(c.typed));
        EXPECT_EQ(parsed.extensions, c.extensions) << c.typed;
        EXPECT_EQ(parsed.refused, c.refused) << c.typed;
    }
}

TEST(Extensions, TheRefusalNamesEveryRefusedItem)
{
    // Only the start is fixed: refused items are quoted and joined by a comma and a space in the
    // order given, and any text after them is left free.
    const QString message = refusedMessage(list({"a.b", "*.rtf"}));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Not a file extension: \"a.b\", \"*.rtf\""))) << message.toStdString();
}

// ------------------------------------------------------------ types

TEST(Types, AnExtensionWithoutATypeOrWithOnlyOursGetsOurOwn)
{
    // The lookup stands in for the system's type database: ".txt" has a system type, ".itx" has a
    // type of our own shape, and ".abc" has none.
    const QMap<QString, QString> known{{QStringLiteral(".txt"), QStringLiteral("text/plain")},
                                       {QStringLiteral(".itx"), QStringLiteral("application/x-kaveltor-itx")}};
    const auto lookup = [&known](const QString &ext) { return known.value(ext); };
    // The result keeps the input order, and its third field marks an own type. ".txt" keeps
    // "text/plain" with false, ".itx" keeps its found own type with true, and ".abc", unknown,
    // gets a name generated from the extension, also with true.
    const QList<TypedExtension> typed = typeExtensions(list({".itx", ".txt", ".abc"}), lookup);
    const QList<TypedExtension> expected{{QStringLiteral(".itx"), QStringLiteral("application/x-kaveltor-itx"), true},
                                         {QStringLiteral(".txt"), QStringLiteral("text/plain"), false},
                                         {QStringLiteral(".abc"), QStringLiteral("application/x-kaveltor-abc"), true}};
    EXPECT_EQ(typed, expected);
}

TEST(Types, TheSystemDatabaseKnowsTextAndNotOurExtension)
{
    // Runs against the real system database, so it depends on the machine's shared MIME data
    // knowing ".txt".
    EXPECT_EQ(systemTypeOf(QStringLiteral(".txt")), QStringLiteral("text/plain"));
    EXPECT_EQ(systemTypeOf(QStringLiteral(".kvnoext")), QString());
}

// ------------------------------------------------------------ the package

TEST(Package, DeclaresOnlyOurOwnTypesAndReadsBackAsOurs)
{
    // Two own entries and one system type, to check that only own entries reach the package.
    const QList<TypedExtension> typed{{QStringLiteral(".itx"), ownTypeName(QStringLiteral(".itx")), true},
                                      {QStringLiteral(".txt"), QStringLiteral("text/plain"), false},
                                      {QStringLiteral(".c++"), ownTypeName(QStringLiteral(".c++")), true}};
    const QByteArray xml = mimePackageXml(typed);
    // No type of the system's is declared; ours are kinds of plain text.
    EXPECT_FALSE(xml.contains("<mime-type type=\"text/plain\""));
    // Each own type is declared as a subclass of plain text with the program's icon, hence a count
    // of 2 for the two own entries and none for ".txt".
    EXPECT_EQ(xml.count("<sub-class-of type=\"text/plain\"/>"), 2);
    EXPECT_EQ(xml.count("<icon name=\"kaveltor\"/>"), 2);
    EXPECT_FALSE(xml.contains("<glob pattern=\"*.txt\"/>"));
    EXPECT_TRUE(xml.contains("<comment>Kaveltor File</comment>"));
    EXPECT_TRUE(xml.contains("<glob pattern=\"*.c++\"/>"));
    // Reading back yields only the own entries, in order, so the ".txt" entry at index 1 is absent
    // from the result.
    const std::optional<QList<TypedExtension>> back = readOwnPackage(xml);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, (QList<TypedExtension>{typed[0], typed[2]}));
}

TEST(Package, APackageOfAnotherProgramIsNotOurs)
{
    const char *const head = "<?xml version=\"1.0\"?><mime-info "
                             "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">";
    // Every body here is refused: a foreign type name, an own type beside a foreign one, an own
    // type whose glob does not match it (alone or next to a matching glob), no types at all, and
    // an unclosed document.
    const char *const packages[] = {
        "<mime-type type=\"application/x-other\"><glob pattern=\"*.itx\"/></mime-type></mime-info>",
        "<mime-type type=\"application/x-kaveltor-itx\"><glob pattern=\"*.itx\"/></mime-type>"
        "<mime-type type=\"text/x-other\"><glob pattern=\"*.oth\"/></mime-type></mime-info>",
        "<mime-type type=\"application/x-kaveltor-itx\"><glob pattern=\"*.itx\"/><glob pattern=\"*.txt\"/>"
        "</mime-type></mime-info>",
        "<mime-type type=\"application/x-kaveltor-itx\"><glob pattern=\"*.rtf\"/></mime-type></mime-info>",
        "</mime-info>",
        "<mime-type type=\"application/x-kaveltor-itx\"><glob pattern=\"*.itx\"/>",
    };
    for (const char *body : packages)
        EXPECT_FALSE(readOwnPackage(QByteArray(head) + body).has_value()) << body;
    // Without the shared MIME info namespace on the root element, even an otherwise fitting
    // package is not accepted.
    EXPECT_FALSE(readOwnPackage("<mime-info><mime-type type=\"application/x-kaveltor-itx\"><glob pattern=\"*.itx\"/>"
                                "</mime-type></mime-info>")
                     .has_value());
    // Text that does not parse as XML yields no value rather than an empty list.
    EXPECT_FALSE(readOwnPackage("not xml").has_value());
}

// ------------------------------------------------------------ the desktop entry

TEST(DesktopEntry, TheProgramIsQuotedAsAnExecArgumentThenEscapedAsAValue)
{
    // The path first becomes a quoted Exec argument, which backslash-escapes the double quote,
    // dollar, backquote and backslash and doubles the percent sign. That argument is then escaped
    // as a desktop entry value, which doubles every backslash and writes newline and tab as \n and
    // \t. For example, /x/"q"/K becomes "/x/\"q\"/K" and then "/x/\\"q\\"/K". Other shell
    // characters pass through untouched.
    const struct {
        const char *path, *argument, *value;
    } cases[] = {
        {"/opt/kv/Kaveltor", "\"/opt/kv/Kaveltor\"", "\"/opt/kv/Kaveltor\""},
        {"/home/a b/Kaveltor", "\"/home/a b/Kaveltor\"", "\"/home/a b/Kaveltor\""},
        {"/x/\"q\"/K", "\"/x/\\\"q\\\"/K\"", "\"/x/\\\\\"q\\\\\"/K\""},
        {"/x/$HOME/`id`/K", "\"/x/\\$HOME/\\`id\\`/K\"", "\"/x/\\\\$HOME/\\\\`id\\\\`/K\""},
        {"/x/back\\slash/K", "\"/x/back\\\\slash/K\"", "\"/x/back\\\\\\\\slash/K\""},
        {"/x/100%f/K", "\"/x/100%%f/K\"", "\"/x/100%%f/K\""},
        {"/x/'it'/;&|<>*?#~=/K", "\"/x/'it'/;&|<>*?#~=/K\"", "\"/x/'it'/;&|<>*?#~=/K\""},
        {"/x/line\nbreak\ttab/K", "\"/x/line\nbreak\ttab/K\"", "\"/x/line\\nbreak\\ttab/K\""},
    };
    for (const auto &c : cases) {
        const QString argument = execProgramArgument(QString::fromUtf8(c.path));
        EXPECT_EQ(argument, QString::fromUtf8(c.argument)) << c.path;
        EXPECT_EQ(escapeEntryValue(argument), QString::fromUtf8(c.value)) << c.path;
    }
    // A leading space is written as \s so that a reader of the entry does not strip it, while a
    // later space stays as it is.
    EXPECT_EQ(escapeEntryValue(QStringLiteral(" a b")), QStringLiteral("\\sa b"));
}

TEST(DesktopEntry, ListsTheTypesOnceRecordsTheExtensionsAndReadsBack)
{
    // Two extensions share "text/plain", to check that the type is listed only once.
    const QList<TypedExtension> typed{{QStringLiteral(".itx"), QStringLiteral("application/x-kaveltor-itx"), true},
                                      {QStringLiteral(".txt"), QStringLiteral("text/plain"), false},
                                      {QStringLiteral(".text"), QStringLiteral("text/plain"), false}};
    const QByteArray text = desktopEntryText(QStringLiteral("/opt/k v/Kaveltor"), typed);
    const QList<QByteArray> lines = text.split('\n');
    EXPECT_TRUE(lines.contains("Name=Kaveltor"));
    // Types appear once each, in first-seen order, and each is followed by a semicolon.
    EXPECT_TRUE(lines.contains("MimeType=application/x-kaveltor-itx;text/plain;"));
    EXPECT_TRUE(lines.contains("Name=Open with Kaveltor"));
    // The Exec line appears twice, once for the main entry and once for the "Open with" action,
    // and both use the quoted path with its space.
    EXPECT_EQ(lines.count("Exec=\"/opt/k v/Kaveltor\" %f"), 2);
    // The record keeps every extension, including those with system types, so reading back returns
    // all three while MimeType lists only two types.
    EXPECT_EQ(readOwnDesktopEntry(text), list({".itx", ".txt", ".text"}));
}

TEST(DesktopEntry, AnEntryWithoutOurRecordIsNotOurs)
{
    // An entry with the right name and a MimeType line is still not ours unless it carries the
    // extensions record.
    EXPECT_FALSE(readOwnDesktopEntry("[Desktop Entry]\nType=Application\nName=Kaveltor\nExec=kaveltor %f\n"
                                     "MimeType=text/plain;\n")
                     .has_value());
    // The record counts only in the entry's own group.
    EXPECT_FALSE(readOwnDesktopEntry("[Desktop Entry]\nName=Other\n[Desktop Action x]\nX-Kaveltor-Extensions=.itx;\n")
                     .has_value());
    // Empty text yields no value rather than an empty list.
    EXPECT_FALSE(readOwnDesktopEntry("").has_value());
}

// ------------------------------------------------------------ settings values

TEST(OptionsValues, OpeningWritesTheFiveMissingBooleansAsFalseAndReadsWhatIsStored)
{
    MemorySettingsStore store;
    // On an empty store every value reads as its default, and the read itself writes the five
    // missing booleans as 0 in this order; "Ribbonbar" is not written.
    EXPECT_EQ(readOptionsValues(store, true), OptionsValues{});
    EXPECT_EQ(store.writtenNames(), list({"ITRANS Bottom", "Conversion Tiled", "Use ld Code", "Use ksh Code",
                                          "Use Halanta-Ya"}));
    for (const QString &name : store.writtenNames())
        EXPECT_EQ(store.readValue(name), QVariant(0)) << name.toStdString();

    MemorySettingsStore stored;
    // A stored 7 for "Use ksh Code" reads as true, so any nonzero value counts, and the last field
    // takes the stored 1 as a number.
    stored.writeInteger(QStringLiteral("ITRANS Bottom"), 1);
    stored.writeInteger(QStringLiteral("Use ksh Code"), 7);
    stored.writeInteger(QStringLiteral("Use Halanta-Ya"), 1);
    stored.writeInteger(QStringLiteral("Ribbonbar"), 0); // the system in force decides, not the value
    // Clearing the log leaves only the writes that the read makes.
    stored.resetLog();
    const OptionsValues v = readOptionsValues(stored, false);
    // The fields follow the write order of writeOptionsValues, and the fifth is true even though
    // "Ribbonbar" holds 0.
    EXPECT_EQ(v, (OptionsValues{true, false, false, true, true, 1}));
    // Only the two names still missing are written, and stored values are left alone.
    EXPECT_EQ(stored.writtenNames(), list({"Conversion Tiled", "Use ld Code"}));
}

TEST(OptionsValues, OkWritesTheSixValuesInOrder)
{
    MemorySettingsStore store;
    writeOptionsValues(store, OptionsValues{true, false, true, false, true, 1});
    EXPECT_EQ(store.writtenNames(), list({"ITRANS Bottom", "Conversion Tiled", "Use ld Code", "Use ksh Code",
                                          "Ribbonbar", "Use Halanta-Ya"}));
    // Booleans are written as 1 or 0 and the last value as its number, in field order.
    const int expected[6] = {1, 0, 1, 0, 1, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(store.readValue(store.writtenNames()[i]), QVariant(expected[i])) << i;
}

TEST(OptionsValues, TheResetWritesTheDefaultColoursAndFontsGroupByGroup)
{
    MemorySettingsStore store;
    QList<int> groups;
    QList<int> writesBefore;
    // The callback records each group and how many writes had been made when it ran.
    resetColoursAndFonts(store, [&](int group) {
        groups.append(group);
        writesBefore.append(store.writeCount());
    });
    // Groups are announced in the order 0, 2, 3, 1. The write counts show that each one comes
    // after its group's eight font writes: 4 colours plus 8 gives 12 for the first, then 20, 28
    // and 36.
    EXPECT_EQ(groups, (QList<int>{0, 2, 3, 1}));
    EXPECT_EQ(writesBefore, (QList<int>{12, 20, 28, 36}));

    QList<std::pair<QString, QVariant>> expected{
        {QStringLiteral("Itrans Background Color"), 14349310},
        {QStringLiteral("Devanagari Background Color"), 15662542},
        {QStringLiteral("Transliteration Background Color"), 16769534},
        {QStringLiteral("Combined Conversion Background Color"), 16244929},
    };
    // Each font group writes eight values under its word: menu item, font name, size, colour and
    // four style flags, with the colour and styles all zero.
    const struct {
        const char *word, *item, *font;
        int size;
    } fonts[4] = {{"Itrans", "i10", "Arial", 10},
                  {"Transliteration", "t12", "URW Palladio IT", 12},
                  {"English", "r12", "Times New Roman", 12},
                  {"Devanagari", "s16", "Vedika One", 16}};
    for (const auto &f : fonts) {
        const QString w = QLatin1String(f.word) + QLatin1Char(' ');
        expected.append({w + QStringLiteral("MenuItem"), QLatin1String(f.item)});
        expected.append({w + QStringLiteral("Font Name"), QLatin1String(f.font)});
        expected.append({w + QStringLiteral("Font Size"), f.size});
        expected.append({w + QStringLiteral("Font Color"), 0});
        for (const char *style : {"Bold", "Italic", "Underline", "Strikeout"})
            expected.append({w + QStringLiteral("Font Style ") + QLatin1String(style), 0});
    }
    // The counts must match first, so that the loop below never indexes past either list.
    ASSERT_EQ(store.writtenNames().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(store.writtenNames()[i], expected[i].first) << i;
        // Comparing as strings lets integer and string values be checked through one QVariant
        // list.
        EXPECT_EQ(store.readValue(expected[i].first).toString(), expected[i].second.toString())
            << expected[i].first.toStdString();
    }
}

// ------------------------------------------------------------ mimeapps.list

// A default goes into [Default Applications] only, after its last line; it
// is taken out only while it says what was written, with the group when
// that was ours and is left empty.
TEST(MimeappsList, DefaultsAreAddedAndTakenOutInTheirGroupOnly)
{
    // Each row pairs a file with what adding "text/plain=vim.desktop" makes of it. A missing group
    // is appended at the end of the file, and in an existing group the line goes before the blank
    // line that ends it.
    const struct {
        const char *before, *added;
    } cases[] = {
        {"", "[Default Applications]\ntext/plain=vim.desktop\n"},
        {"[Added Associations]\ntext/plain=a.desktop;\n",
         "[Added Associations]\ntext/plain=a.desktop;\n[Default Applications]\ntext/plain=vim.desktop\n"},
        {"[Default Applications]\nimage/png=b.desktop\n\n[Added Associations]\ntext/plain=a.desktop;\n",
         "[Default Applications]\nimage/png=b.desktop\ntext/plain=vim.desktop\n\n[Added Associations]\ntext/plain=a.desktop;\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before);
        const QByteArray before(c.before);
        // listedDefault returns a null string, not merely an empty one, when the key is absent.
        EXPECT_TRUE(listedDefault(before, QStringLiteral("text/plain")).isNull());
        const QByteArray added = withDefault(before, QStringLiteral("text/plain"), QStringLiteral("vim.desktop"));
        EXPECT_EQ(added, QByteArray(c.added));
        EXPECT_EQ(listedDefault(added, QStringLiteral("text/plain")), QStringLiteral("vim.desktop"));
        // Another value is not ours to take.
        EXPECT_EQ(withoutDefault(added, QStringLiteral("text/plain"), QStringLiteral("other.desktop"), true), added);
        // The group goes away with the key only when adding created it, which is when the original
        // file had no such group.
        const bool groupWasOurs = !before.contains("[Default Applications]");
        EXPECT_EQ(withoutDefault(added, QStringLiteral("text/plain"), QStringLiteral("vim.desktop"), groupWasOurs), before);
    }
    // A key with blanks around "=" is the same key.
    EXPECT_EQ(listedDefault("[Default Applications]\ntext/plain = x.desktop\n", QStringLiteral("text/plain")),
              QStringLiteral("x.desktop"));
}

// The record of what was written reads back from the entry.
TEST(MimeappsList, TheRecordReadsBackFromTheEntry)
{
    const QList<TypedExtension> typed{{QStringLiteral(".txt"), QStringLiteral("text/plain"), false}};
    // One type-to-desktop-file pair and two flags, written into the entry and expected to read
    // back unchanged.
    const DefaultsRecord record{{{QStringLiteral("text/plain"), QStringLiteral("vim.desktop")}}, true, true};
    EXPECT_EQ(readDefaultsRecord(desktopEntryText(QStringLiteral("/usr/bin/Kaveltor"), typed, record)), record);
    // An entry written without a record reads back as a default-constructed record.
    EXPECT_EQ(readDefaultsRecord(desktopEntryText(QStringLiteral("/usr/bin/Kaveltor"), typed)), DefaultsRecord());
}
