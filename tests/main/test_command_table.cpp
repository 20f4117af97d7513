// The command table against the window built from it (offscreen platform):
// every row sits where the table says, in the table's order, with its
// caption, keys, icon and check mark; names are unique; each document action
// of the table reaches the document module; a missing name stops the program
// with that name.
#include "CommandTable.hpp"
#include "DocumentSeam.hpp"
#include "Main.hpp"
#include "kaveltor/platform/ApplicationMenu.hpp"
#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/Ribbon.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "kaveltor/platform/StyleDialogs.hpp"
#include "main_harness.hpp"

#include <QAction>
#include <QApplication>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the command table against the main window built from it, under the offscreen platform
// unless another is set. Each test builds a MainHarness, so the window comes from the table but is
// never started, and then reads the window back. reachableMenus collects every menu a user can
// open. containerOf gives each row a key for the container it sits in, and shownOrder lists the
// row names that container actually shows, in its order. The order test groups the table's rows by
// that key and compares each group with shownOrder, after dropping shown items that are no rows.
QString nameOf(const char *name) { return QString::fromLatin1(name); }

// The ribbon button, and its group, that carries an action.
QToolButton *ribbonButton(const TKaveltorForm &f, const QAction *action)
{
    for (QToolButton *b : f.ribbon()->findChildren<QToolButton *>()) {
        // Only a button whose parent is a RibbonGroup counts, so a button elsewhere in the ribbon
        // carrying the same action is passed over; the first match found is returned.
        if (b->defaultAction() == action && qobject_cast<RibbonGroup *>(b->parentWidget()))
            return b;
    }
    // Null when no group button carries the action.
    return nullptr;
}

// The menus a user can open: from the menu bar, the ribbon's buttons and the
// application menu's entries, and their submenus.
QSet<QMenu *> reachableMenus(const TKaveltorForm &f)
{
    // Roots are the menus of the menu bar entries, of every ribbon tool button and of each
    // application menu entry button; many of these are null and are skipped in the walk below.
    QList<QMenu *> open;
    for (QAction *a : f.menuBar()->actions())
        open.append(a->menu());
    for (QToolButton *b : f.ribbon()->findChildren<QToolButton *>())
        open.append(b->menu());
    for (int i = 0; i < f.applicationMenu()->entryCount(); ++i)
        open.append(f.applicationMenu()->entryButton(i)->menu());
    QSet<QMenu *> seen;
    // Depth-first walk: the seen set both gathers the result and keeps a menu reached twice, or a
    // cycle of submenus, from being walked again.
    while (!open.isEmpty()) {
        QMenu *m = open.takeLast();
        if (!m || seen.contains(m))
            continue;
        seen.insert(m);
        for (QAction *a : m->actions())
            open.append(a->menu());
    }
    return seen;
}

// The container a row sits in, as one key, and the names of the table's rows
// there in the order the window shows them.
QString containerOf(const CommandSpec &spec)
{
    // Submenu and menu item rows share the key of the menu they sit in, so both kinds fall into
    // one expected list; a ribbon row on page P in group G gets the key ribbon P/G.
    switch (spec.place) {
    case Place::MenuBar: return QStringLiteral("menu bar");
    case Place::Submenu:
    case Place::MenuItem: return QStringLiteral("menu ") + nameOf(spec.in);
    // The empty key makes the order test skip drop-down rows entirely.
    case Place::DropDown: return {};
    case Place::ToolBar: return QStringLiteral("tool bar ") + nameOf(spec.in);
    case Place::RibbonLarge:
    case Place::RibbonSmall: return QStringLiteral("ribbon ") + nameOf(spec.page) + '/' + nameOf(spec.in);
    case Place::AppEntry: return QStringLiteral("application menu");
    case Place::AppButton: return QStringLiteral("application menu buttons");
    }
    return {};
}

// Collects the items of the container that spec sits in, then maps each item to a row name: push
// buttons by matching their text against the captions of AppButton rows, every other item by its
// object name, skipping nulls and unnamed objects.
QStringList shownOrder(const TKaveltorForm &f, const CommandSpec &spec)
{
    QList<QObject *> items;
    switch (spec.place) {
    case Place::MenuBar:
        for (QAction *a : f.menuBar()->actions())
            items.append(a->menu());
        break;
    case Place::Submenu:
    case Place::MenuItem:
        for (QAction *a : f.menu(nameOf(spec.in))->actions())
            items.append(a);
        break;
    case Place::ToolBar:
        for (QAction *a : f.toolbar(nameOf(spec.in))->actions())
            items.append(a);
        break;
    case Place::RibbonLarge:
    case Place::RibbonSmall:
        // The group is found through the button of spec's own command, so any row of that group
        // works as spec; only the group's direct child buttons are listed.
        for (QToolButton *b : ribbonButton(f, f.command(nameOf(spec.name)))
                                  ->parentWidget()
                                  ->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            items.append(b->defaultAction());
        break;
    case Place::AppEntry:
        for (int i = 0; i < f.applicationMenu()->entryCount(); ++i)
            items.append(f.applicationMenu()->entryAt(i));
        break;
    case Place::AppButton:
        // Every push button under the application menu, in findChildren order.
        for (QPushButton *b : f.applicationMenu()->findChildren<QPushButton *>())
            items.append(b);
        break;
    case Place::DropDown:
        break;
    }
    QStringList names;
    for (QObject *item : items) {
        if (auto *button = qobject_cast<QPushButton *>(item)) {
            // The bottom row's buttons show their command's caption.
            for (const CommandSpec &s : commandTable()) {
                // A button whose text matches several AppButton captions adds each of their names.
                if (s.place == Place::AppButton && button->text() == QString::fromUtf8(s.caption))
                    names.append(nameOf(s.name));
            }
        } else if (item && !item->objectName().isEmpty()) {
            names.append(item->objectName());
        }
    }
    return names;
}

} // namespace

// Each name may appear once; a menu row must resolve through menu(), a command row through
// command(), and a submenu row through both, to an object carrying the same name.
TEST(CommandTable, NamesAreUniqueAndEachNamesItsCommandOrMenu)
{
    MainHarness w;
    QSet<QString> names;
    for (const CommandSpec &spec : commandTable()) {
        const QString name = nameOf(spec.name);
        EXPECT_FALSE(names.contains(name)) << spec.name;
        names.insert(name);
        if (spec.isMenu()) {
            EXPECT_EQ(w.form->menu(name)->objectName(), name);
        }
        if (!spec.isMenu() || spec.place == Place::Submenu) {
            EXPECT_EQ(w.form->command(name)->objectName(), name);
        }
    }
    // More than 150 rows guards against a table that came out nearly empty.
    EXPECT_GT(names.size(), 150);
}

TEST(CommandTable, EveryRowIsWhereTheTableSaysWithItsCaptionKeysAndIcon)
{
    MainHarness w;
    TKaveltorForm &f = *w.form;
    // Built once from the window as constructed, before any row is checked.
    const QSet<QMenu *> reachable = reachableMenus(f);
    for (const CommandSpec &spec : commandTable()) {
        SCOPED_TRACE(spec.name);
        const QString caption = QString::fromUtf8(spec.caption);
        if (spec.isMenu()) {
            QMenu *m = f.menu(nameOf(spec.name));
            EXPECT_EQ(m->title(), caption);
            EXPECT_TRUE(reachable.contains(m));
            if (spec.place == Place::MenuBar) {
                EXPECT_TRUE(f.menuBar()->actions().contains(m->menuAction()));
            }
            if (spec.place == Place::Submenu) {
                EXPECT_TRUE(f.menu(nameOf(spec.in))->actions().contains(m->menuAction()));
            }
            continue;
        }
        QAction *a = f.command(nameOf(spec.name));
        EXPECT_EQ(a->text(), caption);
        // A row with an empty key combination must give an action with no shortcut at all.
        EXPECT_EQ(a->shortcut(), spec.keys.toCombined() ? QKeySequence(spec.keys) : QKeySequence());
        // The icon is null exactly when the row asks for no icon.
        EXPECT_EQ(a->icon().isNull(), spec.icon == Icon::None);
        EXPECT_EQ(a->isCheckable(), spec.checkable);
        QMenu *dropDown = spec.menu ? f.menu(nameOf(spec.menu)) : nullptr;
        switch (spec.place) {
        case Place::MenuItem: {
            QMenu *in = f.menu(nameOf(spec.in));
            EXPECT_TRUE(reachable.contains(in));
            const QList<QAction *> items = in->actions();
            const qsizetype at = items.indexOf(a);
            ASSERT_GE(at, 0);
            // The row's separator flag must match whether the item just before the action is a
            // separator; the first item in a menu never has one.
            EXPECT_EQ(at > 0 && items[at - 1]->isSeparator(), spec.separatorBefore);
            break;
        }
        case Place::ToolBar:
            EXPECT_TRUE(f.toolbar(nameOf(spec.in))->actions().contains(a));
            break;
        case Place::RibbonLarge:
        case Place::RibbonSmall: {
            QToolButton *b = ribbonButton(f, a);
            ASSERT_TRUE(b);
            // The static_cast relies on ribbonButton having checked that the parent is a
            // RibbonGroup.
            auto *group = static_cast<RibbonGroup *>(b->parentWidget());
            EXPECT_EQ(group->caption(), nameOf(spec.in));
            QList<RibbonGroup *> groups;
            // Pages are looked up by object name, and the groups of every page with that name are
            // gathered.
            for (RibbonPage *page : f.ribbon()->findChildren<RibbonPage *>(nameOf(spec.page)))
                groups += page->groups();
            EXPECT_TRUE(groups.contains(group));
            EXPECT_EQ(b->toolButtonStyle(), spec.place == Place::RibbonLarge ? Qt::ToolButtonTextUnderIcon
                                                                             : Qt::ToolButtonTextBesideIcon);
            // A row with no drop-down menu needs a button with no menu.
            EXPECT_EQ(b->menu(), dropDown);
            break;
        }
        case Place::AppEntry: {
            const ApplicationMenu *app = f.applicationMenu();
            int at = -1;
            for (int i = 0; i < app->entryCount(); ++i) {
                if (app->entryAt(i) == a)
                    at = i;
            }
            ASSERT_GE(at, 0);
            EXPECT_EQ(app->entryButton(at)->menu(), dropDown);
            break;
        }
        case Place::AppButton: {
            int buttons = 0;
            for (QPushButton *b : f.applicationMenu()->findChildren<QPushButton *>())
                buttons += b->text() == caption && b->isEnabled() == a->isEnabled();
            EXPECT_EQ(buttons, 1);
            break;
        }
        default:
            // Menu bar, submenu and drop-down places belong to menu rows, which the continue above
            // has already handled.
            ADD_FAILURE() << "a command row in a menu's place";
        }
    }
}

TEST(CommandTable, EachContainerShowsItsRowsInTheTableOrder)
{
    MainHarness w;
    QMap<QString, QStringList> expected;
    QMap<QString, const CommandSpec *> sample;
    for (const CommandSpec &spec : commandTable()) {
        const QString container = containerOf(spec);
        if (container.isEmpty())
            continue;
        expected[container].append(nameOf(spec.name));
        // insert keeps the last row seen for each key; any row serves, since shownOrder needs only
        // place, in and page, or for the ribbon a command in that group.
        sample.insert(container, &spec);
    }
    // At least 25 distinct containers must come out of the table.
    EXPECT_GE(expected.size(), 25);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QStringList shown = shownOrder(*w.form, *sample.value(it.key()));
        // Items that are no rows (recent-file slots, colour styles, boxes) drop out.
        shown.removeIf([&](const QString &name) { return !it.value().contains(name); });
        EXPECT_EQ(shown, it.value()) << qPrintable(it.key());
    }
}

TEST(CommandTable, EnablingFollowsTheRuleThroughTheMenuHandlers)
{
    // Runs twice, because which rows must be off depends on whether a document module is present.
    for (bool withDocuments : {true, false}) {
        SCOPED_TRACE(withDocuments ? "with the document module" : "without it");
        MainHarness w(withDocuments);
        TKaveltorForm &f = *w.form;
        auto *child = new QWidget;
        child->setObjectName(QStringLiteral("ChildForm"));
        f.mdiArea()->addSubWindow(child)->show();
        QCoreApplication::processEvents();
        // Calls the menu handlers the way opening each menu would, so their enabling rules have
        // run before any state is read.
        f.File1Click();
        f.ToolsClick();
        f.PreferencesClick();
        f.WindowClick();
        f.AdvShapeButton2Click();
        // Wired after the table: the background colours and the font items.
        const QSet<QString> wiredLater = {cmd::BgItrans1,   cmd::BgDevanagari1, cmd::BgTransliteration1,
                                          cmd::BgCombined1, cmd::FontsItrans,   cmd::FontsDev,
                                          cmd::FontsRoman,  cmd::FontsEnglish,  cmd::rbtColors,
                                          cmd::rbtFonts};
        int disabled = 0;
        for (const CommandSpec &spec : commandTable()) {
            if (spec.isMenu() || wiredLater.contains(nameOf(spec.name)))
                continue;
            // The window here has no reverse-conversion window to open.
            const bool off = spec.enabling == Enabling::Later ||
                             (spec.enabling == Enabling::NeedsDocuments && !withDocuments) ||
                             spec.enabling == Enabling::NeedsReverseWindow;
            if (off) {
                EXPECT_FALSE(f.command(nameOf(spec.name))->isEnabled()) << spec.name;
                ++disabled;
            }
        }
        // With no module far more rows are off, hence the higher floor of 80 against 12.
        EXPECT_GT(disabled, withDocuments ? 12 : 80);
    }
}

TEST(CommandTable, EachDocumentActionOfTheTableReachesTheDocumentModule)
{
    MainHarness w;
    TKaveltorForm &f = *w.form;
    auto *child = new QWidget;
    child->setObjectName(QStringLiteral("ChildForm"));
    f.mdiArea()->addSubWindow(child)->show();
    QCoreApplication::processEvents();
    // The commands that follow the focused pane are on once the document
    // module says so.
    for (const char *action : docaction::FollowFocusedPane)
        f.showActionState(QLatin1String(action), true, false);
    for (const char *action : docaction::FollowPaneEditing)
        f.showActionState(QLatin1String(action), true, false);
    int rows = 0;
    for (const CommandSpec &spec : commandTable()) {
        // Only rows with an action name are routed to the document module.
        if (!spec.action)
            continue;
        ++rows;
        // Cleared per row, so each trigger must leave exactly one call, run with that row's action
        // name.
        w.documents.calls.clear();
        f.command(nameOf(spec.name))->trigger();
        EXPECT_EQ(w.documents.calls, QStringList{QStringLiteral("run ") + nameOf(spec.action)}) << spec.name;
    }
    EXPECT_GT(rows, 40);
}

TEST(CommandTable, EachCommandIsOneRowAndEveryPlacementNamesOne)
{
    QSet<QString> ids;
    for (const Command &c : commands()) {
        // A command is keyed by its id, or by its action name when it has no id; both kinds share
        // one set, so an id may not equal another command's action.
        const QString id = nameOf(c.id ? c.id : c.action);
        EXPECT_FALSE(ids.contains(id)) << qPrintable(id);
        ids.insert(id);
    }
    QSet<QString> placed;
    int commandPlaces = 0;
    for (const Placement &p : placements()) {
        if (p.command) {
            EXPECT_TRUE(ids.contains(nameOf(p.command))) << p.name;
            placed.insert(nameOf(p.command));
        }
        // Counts only placements of commands, leaving out the menu bar, submenu and drop-down
        // places, which hold menus.
        commandPlaces += p.place != Place::MenuBar && p.place != Place::Submenu && p.place != Place::DropDown;
    }
    // Every command must be placed somewhere, and every placement must name a known command.
    EXPECT_EQ(placed, ids);
    // Most commands have more than one place.
    EXPECT_LT(ids.size() + 40, commandPlaces);
}

TEST(CommandLookupDeathTest, AMissingNameStopsTheProgramWithTheName)
{
    // Each death-test block builds its own harness; the expected text is matched against the dying
    // process's output and must contain the quoted name.
    EXPECT_DEATH(
        {
            MainHarness w;
            w.form->command(QStringLiteral("btNoSuchCommand"))->trigger();
        },
        "No command named \"btNoSuchCommand\"");
    EXPECT_DEATH(
        {
            MainHarness w;
            w.form->menu(QStringLiteral("NoSuchMenu"))->popup({});
        },
        "No menu named \"NoSuchMenu\"");
}

int main(int argc, char **argv)
{
    // A platform chosen in the environment is kept; otherwise the tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // The window needs the application: death tests start the program anew.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Made after InitGoogleTest has taken its flags out of argv.
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
