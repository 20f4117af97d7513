// The main window's logic without a window: settings at start and exit,
// recent files, close order, menu tables and the small decisions.
#include "CloseAll.hpp"
#include "MainSettings.hpp"
#include "MenuState.hpp"
#include "RecentFiles.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include <Qt>

#include <gtest/gtest.h>

#include <map>

using namespace kv::main;

// ------------------------------------------------------------------ settings

TEST(StartupSettings, FirstStartWritesEveryDefaultAndTheNextStartNone)
{
    MemorySettingsStore store;
    // The store starts empty, so the read finds no value at all; the expectations below show it
    // writes each default, with the given folder as the default of all six directory values.
    const StartupSettings s = readStartupSettings(store, "/home/u/Documents");

    // Every name the first start must leave behind, with its default; colours and font colours are
    // stored as plain integers, and flags as 0 or 1.
    const std::map<QString, QVariant> expected{
        {"Default Directory", "/home/u/Documents"}, {"Itrans Directory", "/home/u/Documents"},
        {"Devanagari Directory", "/home/u/Documents"}, {"Transliteration Directory", "/home/u/Documents"},
        {"Combined Conversion Directory", "/home/u/Documents"}, {"Open Directory", "/home/u/Documents"},
        {"Ribbonbar", 0}, {"Show Splash", 1}, {"Use ld Code", 0}, {"Use ksh Code", 0}, {"Use Halanta-Ya", 0},
        {"Width", 800}, {"Height", 600}, {"WindowState", 0},
        {"Itrans Background Color", 14349310}, {"Devanagari Background Color", 15662542},
        {"Transliteration Background Color", 16769534}, {"Combined Conversion Background Color", 16244929},
        {"English MenuItem", "r12"}, {"English Font Name", "Times New Roman"}, {"English Font Size", 12},
        {"English Font Color", 0}, {"English Font Style Strikeout", 0},
        {"Itrans MenuItem", "i10"}, {"Itrans Font Name", "Arial"}, {"Itrans Font Size", 10},
        {"Devanagari MenuItem", "s16"}, {"Devanagari Font Name", "Vedika One"}, {"Devanagari Font Size", 16},
        {"Transliteration MenuItem", "t12"}, {"Transliteration Font Name", "URW Palladio IT"},
        {"Transliteration Font Size", 12}, {"Transliteration Font Style Bold", 0},
    };
    // ASSERT, not EXPECT, so a missing name ends the test at once instead of also comparing an
    // invalid value.
    for (const auto &[name, value] : expected) {
        ASSERT_TRUE(store.valueExists(name)) << name.toStdString();
        EXPECT_EQ(store.readValue(name), value) << name.toStdString();
    }
    // The nine recent-file slots are named N11 to N91, and each empty one holds a single space;
    // counting every write, the total checked next is 62, so a repeated or extra default write
    // makes it fail.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(store.readValue(QStringLiteral("N%1").arg(i) + "1").toString(), " ") << i;
    // 6 directories, Ribbonbar, splash, 3 options, 3 window values, 9 recent
    // files, 4 colours, 32 font values, 3 links.
    EXPECT_EQ(store.writeCount(), 6 + 1 + 1 + 3 + 3 + 9 + 4 + 32 + 3);
    EXPECT_FALSE(store.valueExists("ITRANS Bottom")); // the document's own value

    // Ribbonbar's default 0 reads as ribbon mode.
    EXPECT_TRUE(s.ribbonMode);
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 600);
    // The English group's checked item is the "r12" just written as its default.
    EXPECT_EQ(s.fonts[FontEnglish].checkedItem, "r12");

    // With the log reset only the second read's writes are counted; its different folder changes
    // nothing, so existing values are kept rather than replaced by the new default.
    store.resetLog();
    readStartupSettings(store, "/elsewhere");
    EXPECT_EQ(store.writeCount(), 0);
}

TEST(StartupSettings, NonZeroReadsAsTrueAndRibbonbarOtherThanZeroMeansToolbars)
{
    MemorySettingsStore store;
    // 5 and -3 are both non-zero and read as true, while the Halanta-Ya value, never written,
    // reads as its default 0.
    store.writeValue("Use ld Code", 5);
    store.writeValue("Use ksh Code", -3);
    // The raw value 5 is kept in ribbonbarValue, while ribbonMode is true only for 0.
    store.writeValue("Ribbonbar", 5);
    StartupSettings s = readStartupSettings(store, "/d");
    EXPECT_TRUE(s.useLdCode);
    EXPECT_TRUE(s.useKshCode);
    EXPECT_FALSE(s.useHalantaYa);
    EXPECT_EQ(s.ribbonbarValue, 5);
    EXPECT_FALSE(s.ribbonMode);

    // Writing the start state back normalises Ribbonbar: tool-bar mode is written as 1, so the
    // stored 5 is not preserved.
    ExitSettings exit;
    exit.ribbonMode = s.ribbonMode;
    exit.fonts = s.fonts;
    exit.recent = s.recent;
    ASSERT_TRUE(writeExitSettings(store, exit));
    EXPECT_EQ(store.readValue("Ribbonbar").toInt(), 1);
}

TEST(StartupSettings, ValuesOfTheWrongTypeReadAsTheirDefaults)
{
    MemorySettingsStore store;
    // A text width, a text Ribbonbar and a list for Show Splash each read as their defaults (800,
    // ribbon mode, splash shown).
    store.writeValue("Width", "very wide");
    store.writeValue("Ribbonbar", "ribbon");
    store.writeValue("Show Splash", QStringList{"a", "b"});
    StartupSettings s = readStartupSettings(store, "/d");
    EXPECT_EQ(s.width, 800);
    EXPECT_TRUE(s.ribbonMode);
    EXPECT_TRUE(s.showSplash);
}

TEST(FontGroups, StoredMenuItemChoosesPresetOtherOrDesign)
{
    // fontGroups() is indexed by the group constant; readFontGroup takes the group's spec to know
    // its value names and presets.
    const FontGroupSpec &translit = fontGroups()[FontTransliteration];
    {
        MemorySettingsStore store;
        // The "Other" item takes the font from the stored name, size, colour and style values; the
        // stored italic 1 shows as the second flag of FontSpec.
        store.writeValue("Transliteration MenuItem", "OtherRomanizedFont");
        store.writeValue("Transliteration Font Name", "DejaVu Serif");
        store.writeValue("Transliteration Font Size", 15);
        store.writeValue("Transliteration Font Color", 255);
        store.writeValue("Transliteration Font Style Italic", 1);
        const FontGroupState g = readFontGroup(store, translit);
        EXPECT_EQ(g.checkedItem, "OtherRomanizedFont");
        EXPECT_EQ(g.font, (FontSpec{"DejaVu Serif", 15, 255, false, true, false, false}));
    }
    {
        MemorySettingsStore store;
        // A preset item fixes the font to the group's design face at the preset's size (16 here);
        // the stored "Ignored" name is not used.
        store.writeValue("Transliteration MenuItem", "t16");
        store.writeValue("Transliteration Font Name", "Ignored");
        const FontGroupState g = readFontGroup(store, translit);
        EXPECT_EQ(g.checkedItem, "t16");
        EXPECT_EQ(g.font, (FontSpec{"URW Palladio IT", 16}));
    }
    // An empty name, an unknown size, the wrong letter case and another group's Other item all
    // fall back to the design item t12 at size 12.
    for (const QString name : {"", "t13", "T16", "OtherItransFont"}) {
        MemorySettingsStore store;
        store.writeValue("Transliteration MenuItem", name);
        const FontGroupState g = readFontGroup(store, translit);
        EXPECT_EQ(g.checkedItem, "t12") << name.toStdString();
        EXPECT_EQ(g.font, (FontSpec{"URW Palladio IT", 12})) << name.toStdString();
    }
}

TEST(FontGroups, ExitSavesACheckedPresetAsThePresetAndOtherAsTheStylesFont)
{
    MemorySettingsStore store;
    // Stale values already in the store must be overwritten by the exit write.
    store.writeValue("Transliteration Font Name", "Something");
    store.writeValue("Transliteration Font Style Bold", 1);
    ExitSettings exit;
    for (const FontGroupSpec &spec : fontGroups())
        exit.fonts.append(designFontGroup(spec));
    // For a checked preset the FontSpec given is discarded: the preset's face and size (14) are
    // written, with colour 0 and bold 0.
    exit.fonts[FontTransliteration] = {"t14", FontSpec{"Whatever", 99, 7, true, true, true, true}};
    // For an Other item the FontSpec is written as given, so underline (the third flag) is 1 and
    // italic (the second) is 0.
    exit.fonts[FontItrans] = {"OtherItransFont", FontSpec{"DejaVu Sans", 13, 0x00FF00, true, false, true, false}};
    ASSERT_TRUE(writeExitSettings(store, exit));

    EXPECT_EQ(store.readValue("Transliteration MenuItem").toString(), "t14");
    EXPECT_EQ(store.readValue("Transliteration Font Name").toString(), "URW Palladio IT");
    EXPECT_EQ(store.readValue("Transliteration Font Size").toInt(), 14);
    EXPECT_EQ(store.readValue("Transliteration Font Color").toInt(), 0);
    EXPECT_EQ(store.readValue("Transliteration Font Style Bold").toInt(), 0);
    EXPECT_EQ(store.readValue("Itrans Font Name").toString(), "DejaVu Sans");
    EXPECT_EQ(store.readValue("Itrans Font Size").toInt(), 13);
    EXPECT_EQ(store.readValue("Itrans Font Color").toInt(), 0x00FF00);
    EXPECT_EQ(store.readValue("Itrans Font Style Underline").toInt(), 1);
    EXPECT_EQ(store.readValue("Itrans Font Style Italic").toInt(), 0);
}

TEST(ExitSettings, WritesWindowValuesAndReportsAStoreThatCannotBeWritten)
{
    MemorySettingsStore store;
    ExitSettings exit;
    exit.width = 1000;
    exit.height = 700;
    exit.windowState = 2;
    // One recent path fills N11, and the other eight slots up to N91 are written as single spaces.
    exit.recent = QStringList{"/a.itx"};
    EXPECT_TRUE(writeExitSettings(store, exit));
    EXPECT_EQ(store.readValue("Width").toInt(), 1000);
    EXPECT_EQ(store.readValue("Height").toInt(), 700);
    EXPECT_EQ(store.readValue("WindowState").toInt(), 2);
    EXPECT_EQ(store.readValue("N11").toString(), "/a.itx");
    EXPECT_EQ(store.readValue("N91").toString(), " ");
    // With the flush failing, writeExitSettings returns false even though each value was set.
    store.failFlush = true;
    EXPECT_FALSE(writeExitSettings(store, exit));
}

TEST(Links, OnlyHttpHttpsAndMailto)
{
    // The scheme is matched without regard to case (HTTPS passes), a scheme with nothing after it
    // is rejected, and file, javascript, ftp and bare paths are rejected.
    const struct {
        const char *target;
        bool allowed;
    } cases[] = {{"https://example.org/kaveltor/", true}, {"http://example.org", true},
                 {"mailto:support@example.org", true},   {"HTTPS://EXAMPLE.ORG", true},
                 {"file:///etc/passwd", false},          {"javascript:alert(1)", false},
                 {"/usr/bin/xterm", false},              {"ftp://example.org", false},
                 {"https://", false},                    {"mailto:", false},
                 {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(isAllowedLink(c.target), c.allowed) << c.target;
    // The built-in link defaults must pass the same filter.
    EXPECT_TRUE(isAllowedLink(LinkDefaults::homePage()));
    EXPECT_TRUE(isAllowedLink(LinkDefaults::makerPage()));
    EXPECT_TRUE(isAllowedLink(LinkDefaults::emailQuery()));
}

// ------------------------------------------------------------------ recent files

namespace {

// Lists only the visible slots, in slot order, with disabled ones marked, so the tests compare the
// menu as it is shown.
QStringList captions(const RecentFiles &r)
{
    QStringList out;
    for (int i = 0; i < RecentFiles::Slots; ++i) {
        if (r.slot(i).visible)
            out.append(r.slot(i).caption + (r.slot(i).enabled ? "" : " (disabled)"));
    }
    return out;
}

// Pads to nine values with single spaces, the form savedValues returns and load takes; two paths
// give the two paths plus seven blanks.
QStringList values(std::initializer_list<const char *> paths)
{
    QStringList out;
    for (const char *p : paths)
        out.append(p);
    while (out.size() < 9)
        out.append(" ");
    return out;
}

} // namespace

TEST(RecentFiles, EmptyListShowsOnlyADisabledEmptyItem)
{
    RecentFiles r;
    r.load(values({}));
    // With no entries the only visible slot is a disabled "(Empty)" item, and saving gives nine
    // blanks.
    EXPECT_EQ(captions(r), QStringList{"(Empty) (disabled)"});
    EXPECT_TRUE(r.isEmptyShown());
    EXPECT_EQ(r.savedValues(), values({}));
}

TEST(RecentFiles, LoadShowsEntriesThenSeparatorAndClearList)
{
    RecentFiles r;
    r.load(values({"/a/one.itx", "/b/two.txt"}));
    // Entries are numbered with an accelerator, then a separator "-" and Clear List; the separator
    // slot has no handler.
    EXPECT_EQ(captions(r), (QStringList{"&1. /a/one.itx", "&2. /b/two.txt", "-", "&Clear List"}));
    EXPECT_EQ(r.slot(0).handler, RecentFiles::Handler::OpenEntry);
    EXPECT_EQ(r.slot(2).handler, RecentFiles::Handler::None);
    EXPECT_EQ(r.slot(3).handler, RecentFiles::Handler::ClearList);
    EXPECT_EQ(r.savedValues(), values({"/a/one.itx", "/b/two.txt"}));
}

TEST(RecentFiles, DohistoryPutsAtTopMovesDuplicatesAndKeepsLetterCase)
{
    RecentFiles r;
    r.load(values({"/a", "/b", "/c"}));
    // An existing path moves to the top, giving /c, /a, /b.
    r.dohistory("/c");
    EXPECT_EQ(captions(r), (QStringList{"&1. /c", "&2. /a", "&3. /b", "-", "&Clear List"}));
    // Paths are compared with case, so "/A" is a new fourth entry and "/a" stays.
    r.dohistory("/A");
    EXPECT_EQ(captions(r), (QStringList{"&1. /A", "&2. /c", "&3. /a", "&4. /b", "-", "&Clear List"}));
    EXPECT_EQ(r.savedValues(), values({"/A", "/c", "/a", "/b"}));
}

TEST(RecentFiles, NeverMoreThanNineEntriesTheOldestDrops)
{
    RecentFiles r;
    r.load(values({}));
    // Ten adds keep nine entries: /f10 at the top down to /f2, with /f1 dropped; with the
    // separator and Clear List that gives the 11 captions checked below.
    for (int i = 1; i <= 10; ++i)
        r.dohistory(QStringLiteral("/f%1").arg(i));
    EXPECT_EQ(r.shownEntries(), 9);
    const QStringList c = captions(r);
    ASSERT_EQ(c.size(), 11);
    EXPECT_EQ(c[0], "&1. /f10");
    EXPECT_EQ(c[8], "&9. /f2"); // /f1 dropped
    EXPECT_EQ(c[9], "-");
    EXPECT_EQ(c[10], "&Clear List");
    EXPECT_EQ(r.savedValues().last(), "/f2");
}

TEST(RecentFiles, ClearListThenExitSavesBlanksAndTheNextStartIsEmpty)
{
    RecentFiles r;
    r.load(values({"/a", "/b"}));
    // Clearing saves nine blanks, and a later load of them shows the empty item again.
    r.clear();
    EXPECT_EQ(captions(r), QStringList{"(Empty) (disabled)"});
    EXPECT_EQ(r.savedValues(), values({}));

    RecentFiles next;
    next.load(r.savedValues());
    EXPECT_TRUE(next.isEmptyShown());

    // The list fills again after a clear.
    r.dohistory("/new");
    EXPECT_EQ(captions(r), (QStringList{"&1. /new", "-", "&Clear List"}));
    EXPECT_EQ(r.savedValues(), values({"/new"}));
}

TEST(RecentFiles, BlankAndSpecialCaptionsAreNeverEntries)
{
    RecentFiles r;
    // Two spaces count as no entry, so /x becomes the first slot.
    r.load(values({"  ", "/x"})); // a blank value counts as no entry
    EXPECT_EQ(captions(r), (QStringList{"&1. /x", "-", "&Clear List"}));
    r.dohistory("/y");
    EXPECT_EQ(r.savedValues(), values({"/y", "/x"}));
    // pathOf strips only the numbered prefix and keeps spaces inside the path.
    EXPECT_EQ(RecentFiles::pathOf("&3. /p/q r.itx"), "/p/q r.itx");
    // Slot index i maps to "N", i + 1, "1": 0 gives N11 and 8 gives N91.
    EXPECT_EQ(RecentFiles::valueName(0), "N11");
    EXPECT_EQ(RecentFiles::valueName(8), "N91");
}

// ------------------------------------------------------------------ close order

namespace {

// Children by id; index 0 of `order` is the child activated last.
struct FakeHost : CloseAllHost {
    // Front is the child activated last; closeChild and the vanishes map remove ids from it.
    QList<ChildId> order;
    // Children here are left in order by closeChild and answer false to childCloseQuery.
    QSet<ChildId> refusing;
    QList<QString> log;
    std::map<ChildId, int> notices;      // code posted when the child answers
    std::map<ChildId, ChildId> vanishes; // closing key also removes value
    bool mainClosed = false;
    // The notice posted by the last closeChild; takeChildClosedNotice hands it out once and resets
    // it to empty with std::exchange.
    std::optional<int> pending;

    QList<ChildId> childOrder() const override { return order; }
    void processPendingEvents() override { log.append("events"); }
    // A notice is posted, a vanishing partner removed, then the child itself unless it refuses;
    // each call is logged first.
    void closeChild(ChildId c) override
    {
        log.append(QStringLiteral("close %1").arg(c));
        if (notices.count(c))
            pending = notices[c];
        if (vanishes.count(c))
            order.removeAll(vanishes[c]);
        if (!refusing.contains(c))
            order.removeAll(c);
    }
    bool childCloseQuery(ChildId c) override
    {
        log.append(QStringLiteral("query %1").arg(c));
        return !refusing.contains(c);
    }
    std::optional<int> takeChildClosedNotice() override { return std::exchange(pending, std::nullopt); }
    void closeMainWindow() override { mainClosed = true; }

    // Keeps only the "close" entries; the "query" and "events" entries don't contain that word.
    QStringList closes() const { return QStringList(log).filter("close"); }
};

} // namespace

TEST(CloseAll, ClosesTheOldestFirstAndTheActiveLastThenTheMainWindow)
{
    FakeHost h;
    h.order = {3, 2, 1}; // 3 was activated last
    EXPECT_TRUE(runCloseAll(h));
    // From the order {3, 2, 1} the closes run back to front: 1, 2, then 3, and only then the main
    // window.
    EXPECT_EQ(h.closes(), (QStringList{"close 1", "close 2", "close 3"}));
    EXPECT_TRUE(h.mainClosed);
    EXPECT_EQ(h.log.first(), "events"); // pending events before each child
}

TEST(CloseAll, ARefusingChildKeepsItselfAndTheMainWindowOpenButOthersAreAsked)
{
    FakeHost h;
    h.order = {3, 2, 1};
    h.refusing = {2};
    EXPECT_FALSE(runCloseAll(h));
    // Child 2 is still closed in turn; it stays in order, so the run returns false and leaves the
    // main window open.
    EXPECT_EQ(h.closes(), (QStringList{"close 1", "close 2", "close 3"}));
    EXPECT_EQ(h.order, QList<CloseAllHost::ChildId>{2});
    EXPECT_FALSE(h.mainClosed);
}

TEST(CloseAll, AChildGoneMeanwhileIsSkipped)
{
    FakeHost h;
    h.order = {3, 2, 1};
    h.vanishes[1] = 2; // closing 1 takes 2 with it
    EXPECT_TRUE(runCloseAll(h));
    // Closing 1 removes 2 from the order, so the run never calls closeChild on 2 yet still closes
    // 3 and succeeds.
    EXPECT_EQ(h.closes(), (QStringList{"close 1", "close 3"}));
}

TEST(CloseAll, NoticeNineEndsTheRunOtherNoticesDoNot)
{
    FakeHost h;
    h.order = {3, 2, 1};
    h.notices[1] = 0;
    h.notices[2] = CloseAllStopCode;
    EXPECT_FALSE(runCloseAll(h));
    // Notice 0 after child 1 lets the run go on; the stop code after child 2 ends it before 3 is
    // closed.
    EXPECT_EQ(h.closes(), (QStringList{"close 1", "close 2"}));
    EXPECT_FALSE(h.mainClosed);
}

TEST(CloseAll, NoChildClosesTheMainWindowAtOnce)
{
    FakeHost h;
    // With no children the run closes the main window and returns true.
    EXPECT_TRUE(runCloseAll(h));
    EXPECT_TRUE(h.mainClosed);
}

TEST(CloseAllCommand, EachChildAskedOnceARefusingOneStaysAndTheMainWindowToo)
{
    FakeHost h;
    h.order = {3, 2, 1};
    h.refusing = {2};
    h.notices[1] = CloseAllStopCode; // only the main window's own run stops on it
    runCloseAllChildren(h);
    // runCloseAllChildren asks all three despite the stop notice, keeps refusing 2 and never
    // closes the main window.
    EXPECT_EQ(h.closes(), (QStringList{"close 1", "close 2", "close 3"}));
    EXPECT_EQ(h.order, QList<CloseAllHost::ChildId>{2});
    EXPECT_FALSE(h.mainClosed);
}

TEST(CloseAllCommand, AChildGoneMeanwhileIsNotTouched)
{
    FakeHost h;
    h.order = {4, 3, 2, 1};
    h.vanishes[2] = 3; // closing 2 takes 3 with it
    h.refusing = {1};
    runCloseAllChildren(h);
    // Order {4, 3, 2, 1}: 1 refuses and stays, closing 2 takes 3, then 4 closes; 1 is left.
    EXPECT_EQ(h.closes(), (QStringList{"close 1", "close 2", "close 4"}));
    EXPECT_EQ(h.order, QList<CloseAllHost::ChildId>{1});
    EXPECT_FALSE(h.mainClosed);
}

TEST(Exit, AsksInChildOrderAndStopsAtTheFirstRefusalWithoutClosingAny)
{
    FakeHost h;
    h.order = {3, 2, 1};
    h.refusing = {2};
    EXPECT_FALSE(runExit(h));
    // runExit queries front to back (3 first) and stops at 2's refusal without querying 1; no
    // child is closed and no events are processed.
    EXPECT_EQ(h.log, (QStringList{"query 3", "query 2"}));
    EXPECT_EQ(h.order.size(), 3);
    EXPECT_FALSE(h.mainClosed);

    h.refusing.clear();
    h.log.clear();
    EXPECT_TRUE(runExit(h));
    // When all accept, the log holds only the three queries, so closeMainWindow alone ends the
    // run.
    EXPECT_EQ(h.log, (QStringList{"query 3", "query 2", "query 1"}));
    EXPECT_TRUE(h.mainClosed);
}

// ------------------------------------------------------------------ menus

TEST(MenuState, ChildKindByComponentName)
{
    // false gives None whatever the name; a name cut short or in lower case falls to Document, so
    // the match is case-sensitive.
    EXPECT_EQ(childKindOf(false, "ChildForm"), ChildKind::None);
    EXPECT_EQ(childKindOf(true, "ChildForm_2"), ChildKind::Document);
    EXPECT_EQ(childKindOf(true, "BatchForm"), ChildKind::Batch);
    EXPECT_EQ(childKindOf(true, "ReverseForm"), ChildKind::Reverse);
    EXPECT_EQ(childKindOf(true, "Batc"), ChildKind::Document);
    EXPECT_EQ(childKindOf(true, "batchForm"), ChildKind::Document);
}

TEST(MenuState, FileMenu)
{
    const FileMenuState all{};
    EXPECT_EQ(fileMenuState(ChildKind::Document, true, {}), all);
    // With the second argument false the last two items are disabled; a Batch or Reverse child
    // disables all five.
    EXPECT_EQ(fileMenuState(ChildKind::Document, false, {}), (FileMenuState{true, true, true, false, false}));
    const FileMenuState none{false, false, false, false, false};
    EXPECT_EQ(fileMenuState(ChildKind::Batch, true, all), none);
    EXPECT_EQ(fileMenuState(ChildKind::Reverse, true, all), none);
    // Without a child New, Open and Reopen keep what they had: after a batch
    // window they stay disabled until a document is active again.
    const FileMenuState afterBatch = fileMenuState(ChildKind::None, true, fileMenuState(ChildKind::Batch, true, all));
    EXPECT_EQ(afterBatch, none);
    // After a document state, no child keeps New, Open and Reopen enabled and disables the last
    // two.
    EXPECT_EQ(fileMenuState(ChildKind::None, true, all), (FileMenuState{true, true, true, false, false}));
}

TEST(MenuState, ToolsPreferencesWindowAndApplicationMenu)
{
    EXPECT_EQ(toolsMenuState(ChildKind::Document, true), (ToolsMenuState{true, true, true}));
    // The first tools item follows the second argument for a document; a Reverse child disables
    // all three, and no child disables only the first.
    EXPECT_EQ(toolsMenuState(ChildKind::Document, false), (ToolsMenuState{false, true, true}));
    EXPECT_EQ(toolsMenuState(ChildKind::Reverse, true), (ToolsMenuState{false, false, false}));
    EXPECT_EQ(toolsMenuState(ChildKind::None, true), (ToolsMenuState{false, true, true}));

    EXPECT_EQ(preferencesMenuState(ChildKind::Document, true, false, false),
              (PreferencesMenuState{true, true, true, true, true, false, false}));
    EXPECT_EQ(preferencesMenuState(ChildKind::Batch, true, true, true),
              (PreferencesMenuState{false, false, false, false, false, false, true}));
    // Ribbon checked follows the fourth argument even with no child.
    EXPECT_EQ(preferencesMenuState(ChildKind::None, false, false, true).ribbonChecked, true);

    // Window commands need at least one child.
    EXPECT_FALSE(windowCommandsEnabled(0));
    EXPECT_TRUE(windowCommandsEnabled(1));

    const ApplicationMenuState all{};
    // A document enables all seven of these entries whatever the previous state held.
    ApplicationMenuState doc = applicationMenuState(ChildKind::Document, {false, false, false, false, false, false, true, false});
    EXPECT_TRUE(doc.newEntry && doc.openEntry && doc.save && doc.saveAs && doc.close && doc.closeAll && doc.copyRecent);
    EXPECT_EQ(applicationMenuState(ChildKind::Batch, all), (ApplicationMenuState{false, false, false, false, false, false, false, false}));
    // With no child only the first two entries and copyRecent are enabled.
    EXPECT_EQ(applicationMenuState(ChildKind::None, all), (ApplicationMenuState{true, true, false, false, false, false, true, false}));
}

TEST(Shortcuts, CtrlSAndPNeedAChildOAndNDoNot)
{
    EXPECT_EQ(shortcutCommand(Qt::Key_S, true, true), ShortcutCommand::Save);
    EXPECT_EQ(shortcutCommand(Qt::Key_P, true, true), ShortcutCommand::Print);
    // The third argument tells whether a child exists: S and P give None without one, O and N
    // don't need one, and N with the second argument false gives None.
    EXPECT_EQ(shortcutCommand(Qt::Key_S, true, false), ShortcutCommand::None);
    EXPECT_EQ(shortcutCommand(Qt::Key_P, true, false), ShortcutCommand::None);
    EXPECT_EQ(shortcutCommand(Qt::Key_O, true, false), ShortcutCommand::Open);
    EXPECT_EQ(shortcutCommand(Qt::Key_N, true, true), ShortcutCommand::New);
    EXPECT_EQ(shortcutCommand(Qt::Key_N, false, true), ShortcutCommand::None);
    EXPECT_EQ(shortcutCommand(Qt::Key_X, true, true), ShortcutCommand::None);
}

TEST(EditorDispatch, ByTheFocusedEditorsName)
{
    EXPECT_EQ(editorAction(EditorCommand::Save, Pane::Itrans), "rvActionItransSave");
    EXPECT_EQ(editorAction(EditorCommand::SaveAs, Pane::Devanagari), "rvActionDevanagariSaveAs");
    // The action name joins the pane and command; the Transliteration pane is spelt "Roman" and
    // the Combined pane "Combo".
    EXPECT_EQ(editorAction(EditorCommand::Print, Pane::Transliteration), "rvActionRomanPrint");
    EXPECT_EQ(editorAction(EditorCommand::PrintPreview, Pane::Combined), "rvActionComboPrintPreview");
    // The focus on no pane (a button, or nothing).
    EXPECT_EQ(editorAction(EditorCommand::Save, std::nullopt), std::nullopt);
}

TEST(StatusBar, PanelWidthIsAThirdRounded)
{
    // 830 / 3 = 276.67 rounds to 277, 832 / 3 = 277.33 rounds to 277, and 833 / 3 = 277.67 rounds
    // to 278.
    EXPECT_EQ(statusPanelWidth(830), 277);
    EXPECT_EQ(statusPanelWidth(831), 277);
    EXPECT_EQ(statusPanelWidth(832), 277);
    EXPECT_EQ(statusPanelWidth(833), 278);
    EXPECT_EQ(statusPanelWidth(0), 0);
}
