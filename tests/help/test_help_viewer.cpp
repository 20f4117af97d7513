// The help window on the offscreen platform with the built help pages:
// requests by contents, context number, keyword and topic; navigation by
// the contents tree and the pages' links; a missing help folder; use while
// a modal window waits, and a message box's Help button.
#include "HelpViewer.hpp"
#include "HelpWindow.hpp"

#include "kaveltor/platform/Asker.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

namespace {

// qobject_cast gives null both when no window exists yet and when the window is not a HelpWindow,
// so the tests that expect "no window" check help.window() directly instead.
HelpWindow *windowOf(const HelpViewer &v) { return qobject_cast<HelpWindow *>(v.window()); }

QTreeWidgetItem *contentsItem(HelpWindow *w, const QString &title)
{
    // MatchRecursive also finds entries nested under chapters; if two entries share a title, the
    // first one found is used.
    const auto found = w->contentsTree()->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

void clickContents(HelpWindow *w, const QString &title)
{
    QTreeWidgetItem *item = contentsItem(w, title);
    // On a missing title the failure names it, and the helper returns before clicking, so the
    // caller's next QCOMPARE reports the page that did not change.
    QVERIFY2(item, qPrintable(title));
    QTreeWidget *tree = w->contentsTree();
    // The item must be scrolled into view first: visualItemRect of an item outside the viewport
    // lies outside it, and the click would land on nothing.
    tree->scrollToItem(item);
    // Through the window, as the desktop delivers it: a window that a modal
    // window blocks does not get the click.
    const QPoint at = tree->viewport()->mapTo(w, tree->visualItemRect(item).center());
    // The point is mapped into the window's coordinates because the click goes to the window
    // handle rather than to the tree widget.
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at);
}

// Activates the page's links one after the other from the keyboard: from
// the top of the page, Tab to the link, Return.
void activateLinks(HelpWindow *w, int count)
{
    // Each pass starts again from the top, so link i takes i + 1 Tabs. For example, the third link
    // takes three Tabs. The reset matters because a link that does not change the page leaves the
    // cursor on that link.
    QTextBrowser *b = w->topicView();
    for (int i = 0; i < count; ++i) {
        b->moveCursor(QTextCursor::Start);
        for (int k = 0; k <= i; ++k)
            QTest::keyClick(b, Qt::Key_Tab);
        QTest::keyClick(b, Qt::Key_Return);
    }
}

bool copyFolder(const QString &from, const QString &to)
{
    // mkpath also creates the missing parent folders. Only plain files at the top of the folder
    // are copied, not subfolders.
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files)) {
        // The copy stops at the first file that fails, and the test's QVERIFY reports it.
        // QFile::copy also fails when the target file already exists.
        if (!QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

// This catches any visible top-level window, including one the viewer created without keeping a
// reference to it.
bool anyTopLevelShown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            return true;
    }
    return false;
}

// Runs steps on the event loop, one each time the condition of the next
// holds, until all have run or the time is up.
void runSteps(QList<std::pair<std::function<bool()>, std::function<void()>>> steps)
{
    // The timer has no parent; it deletes itself once the list is empty. The list is captured by
    // value in a mutable lambda, so each timer owns its own copy.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, steps]() mutable {
        if (steps.isEmpty()) {
            timer->deleteLater();
            return;
        }
        // A step whose condition does not hold yet is tried again on the next tick; steps run
        // strictly in order and none is skipped.
        if (steps.first().first()) {
            auto step = steps.takeFirst();
            step.second();
        }
    });
    // Any running event loop serves the timer, including the nested one of a modal message box, so
    // the steps can act while a blocking call waits.
    timer->start(10);
}

} // namespace

class TestHelpViewer : public QObject {
    Q_OBJECT

private slots:
    // The "help" path inside the new temporary folder is never created, so the viewer starts with
    // a folder that does not exist.
    void missingHelpFolderMakesEveryRequestDoNothing()
    {
        QTemporaryDir temp;
        HelpViewer help(temp.filePath(QStringLiteral("help")));
        help.showHelpContents();
        help.showHelpContext(304);
        help.showHelpKeyword(QStringLiteral("ksh"));
        help.showHelpTopic(QStringLiteral("index.html"));
        // Pending events are processed so that a window shown later, through the event loop, would
        // still be caught by the checks below.
        QCoreApplication::processEvents();
        QVERIFY(!help.window());
        QVERIFY(!anyTopLevelShown());
    }

    // The built pages are copied into a temporary folder, so deleting that folder leaves the
    // build's own help untouched.
    void helpFolderDeletedAfterwardsDropsTheRequests()
    {
        QTemporaryDir temp;
        const QString folder = temp.filePath(QStringLiteral("help"));
        QVERIFY(copyFolder(QStringLiteral(KV_HELP_DIR), folder));
        HelpViewer help(folder);
        help.showHelpContext(111);
        QVERIFY(windowOf(help));
        QCOMPARE(windowOf(help)->currentPage(), QStringLiteral("document.html"));
        // The window is already open when its folder disappears; the three requests that follow
        // must leave it on the page it showed.
        QVERIFY(QDir(folder).removeRecursively());
        help.showHelpContext(304);
        help.showHelpContents();
        help.showHelpKeyword(QStringLiteral("ksh"));
        QCOMPARE(windowOf(help)->currentPage(), QStringLiteral("document.html"));
    }

    // Each row gives a context number, the page it must open (with an anchor when it points into a
    // page) and the contents entry that must be selected.
    void contextNumbersOpenTheirPlace_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("contentsEntry");
        QTest::newRow("ligatures") << 304 << "ligatures.html" << "List of all ligatures";
        QTest::newRow("batch fonts") << 130 << "batch.html#fonts" << "Font settings for batch conversion";
        QTest::newRow("reverse") << 150 << "reverse.html" << "Reverse conversion";
        QTest::newRow("keep open or ld") << 21 << "controls.html#c21" << "Help on a single control";
    }

    // Every row builds a new viewer, so no row depends on a window left open by an earlier one.
    void contextNumbersOpenTheirPlace()
    {
        QFETCH(int, context);
        QFETCH(QString, page);
        QFETCH(QString, contentsEntry);
        HelpViewer help(QStringLiteral(KV_HELP_DIR));
        help.showHelpContext(context);
        HelpWindow *w = windowOf(help);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->currentPage(), page);
        // The contents tree follows the page. For example, context 130 opens batch.html#fonts and
        // selects "Font settings for batch conversion", a different entry from the one for
        // batch.html itself.
        QCOMPARE(w->contentsTree()->currentItem()->text(0), contentsEntry);
        // Non-empty text shows that the page file was actually read, not merely that its name was
        // set.
        QVERIFY(!w->topicView()->toPlainText().isEmpty());
    }

    void unknownContextNumberOpensNothing()
    {
        HelpViewer help(QStringLiteral(KV_HELP_DIR));
        // A number with no entry in the help's table creates no window at all, not even an empty
        // one.
        help.showHelpContext(9999);
        QVERIFY(!help.window());
    }

    void contentsTreeLinksAndBackNavigate()
    {
        HelpViewer help(QStringLiteral(KV_HELP_DIR));
        help.showHelpContents();
        HelpWindow *w = windowOf(help);
        QCOMPARE(w->currentPage(), QStringLiteral("index.html"));
        // Contents clicks must work in both directions: away from the start page and back to it.
        clickContents(w, QStringLiteral("Getting started"));
        QCOMPARE(w->currentPage(), QStringLiteral("getting-started.html"));
        clickContents(w, QStringLiteral("Welcome to Kaveltor"));
        QCOMPARE(w->currentPage(), QStringLiteral("index.html"));
        // The first link of the welcome page.
        activateLinks(w, 1);
        QCOMPARE(w->currentPage(), QStringLiteral("reverse.html"));
        // Following a link also moves the selection in the contents tree to the entry for the new
        // page.
        QCOMPARE(w->contentsTree()->currentItem()->text(0), QStringLiteral("Reverse conversion"));
        // The Back button is looked up by its object name. Back returns to the page shown before
        // the link was followed, not to the previous contents click.
        QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("btBack")), Qt::LeftButton);
        QCOMPARE(w->currentPage(), QStringLiteral("index.html"));
    }

    // The test builds a folder with a one-entry contents file and a page with six links of
    // different kinds. outside.html sits next to the folder, so "../outside.html" points to a file
    // that really exists outside the help.
    void onlyWebAndMailLinksLeaveTheHelp()
    {
        QTemporaryDir temp;
        const QString folder = temp.filePath(QStringLiteral("help"));
        QDir().mkpath(folder);
        auto write = [](const QString &path, const char *text) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        write(temp.filePath(QStringLiteral("outside.html")), "<html><body>outside</body></html>");
        write(folder + QStringLiteral("/contents.txt"), "Links | links.html\n");
        write(folder + QStringLiteral("/links.html"),
              "<html><head><title>Links</title></head><body>"
              "<a href=\"https://example.org/\">web</a> <a href=\"file:///etc/passwd\">file</a> "
              "<a href=\"javascript:alert(1)\">script</a> <a href=\"mailto:a@example.org\">mail</a> "
              "<a href=\"../outside.html\">up</a> <a href=\"/etc/passwd\">root</a></body></html>");
        HelpViewer help(folder);
        QList<QUrl> opened;
        // The handler records the URLs instead of opening them, so the test sees exactly which
        // links were handed on.
        help.setOpenUrl([&opened](const QUrl &url) { opened.append(url); });
        help.showHelpContents();
        HelpWindow *w = windowOf(help);
        QCOMPARE(w->currentPage(), QStringLiteral("links.html"));
        // All six links are activated. Only the web link and the mail link reach the handler, in
        // page order. The page stays links.html, so neither the file link nor the relative links
        // loaded anything.
        activateLinks(w, 6);
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/")),
                                      QUrl(QStringLiteral("mailto:a@example.org"))}));
        QCOMPARE(w->currentPage(), QStringLiteral("links.html"));
    }

    // A keyword switches to the Index tab, puts the keyword in the filter and opens the page its
    // entry points to.
    void keywordOpensTheIndexAtIt()
    {
        HelpViewer help(QStringLiteral(KV_HELP_DIR));
        help.showHelpKeyword(QStringLiteral("Use ksh Code"));
        HelpWindow *w = windowOf(help);
        auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("HelpTabs"));
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Index"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("IndexFilter"))->text(), QStringLiteral("Use ksh Code"));
        QCOMPARE(w->currentPage(), QStringLiteral("conversion-options.html#ksh"));
        // No such keyword: the index with the text typed in, the page stays.
        help.showHelpKeyword(QStringLiteral("zzz"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("IndexFilter"))->text(), QStringLiteral("zzz"));
        QCOMPARE(w->currentPage(), QStringLiteral("conversion-options.html#ksh"));
    }

    // The help window opens with its title bar on the screen, whatever the
    // screen's size, and in front of a window that stays on top (the
    // character table) while one is shown.
    void helpWindowOpensOnScreenAndInFrontOfAWindowOnTop()
    {
        // The three screens are a large one, one smaller than the requested 980x660 in both
        // directions, and one whose origin is not at 0,0.
        for (const QRect &screen : {QRect(0, 0, 1600, 1000), QRect(0, 0, 800, 600), QRect(100, 30, 700, 500)}) {
            // The frame is 30 pixels for the title bar at the top and 4 pixels on each other side;
            // placeOnScreen returns the client area inside it.
            const QMargins frame(4, 30, 4, 4);
            const QRect r = HelpViewer::placeOnScreen(QSize(980, 660), screen, frame);
            // Subtracting the 30-pixel title bar from the client top must still leave the title
            // bar at or below the screen's top edge.
            QVERIFY2(r.top() - 30 >= screen.top(), qPrintable(QStringLiteral("%1").arg(r.top())));
            QVERIFY(screen.contains(r.marginsAdded(frame)));
            // The width may shrink only to fit the screen. On the 800-pixel screen that is 800 - 8
            // = 792. The height keeps at least 300 pixels.
            QVERIFY(r.width() >= std::min(980, screen.width() - 8) && r.height() >= 300);
        }
        HelpViewer help(QStringLiteral(KV_HELP_DIR));
        // A tool window with the stays-on-top hint is shown first, so the help has to take the
        // same hint to appear in front of it.
        QWidget table(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        table.resize(300, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        help.showHelpContents();
        HelpWindow *w = windowOf(help);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The available geometry leaves out areas the desktop reserves, so the whole frame has to
        // fit inside what is actually usable.
        const QRect available = w->screen()->availableGeometry();
        QVERIFY2(w->geometry().top() > available.top() && available.contains(w->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(w->x())
                                .arg(w->y())
                                .arg(w->width())
                                .arg(w->height())
                                .arg(available.width())
                                .arg(available.height())));
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w->isVisible());
        // Without such a window the help is an ordinary window again.
        table.hide();
        // The hint is decided again at the next request: with no such window visible, the help
        // drops it and stays open.
        help.showHelpContext(150);
        QVERIFY(w->isVisible());
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void helpWindowTakesInputWhileAModalWindowWaits()
    {
        HelpViewer help(QStringLiteral(KV_HELP_DIR));
        QDialog dialog;
        // The dialog is application-modal and shown before the help opens, so the help window has
        // to take input while it waits.
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        help.showHelpContents();
        HelpWindow *w = windowOf(help);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        clickContents(w, QStringLiteral("Getting started"));
        QCOMPARE(w->currentPage(), QStringLiteral("getting-started.html"));
        // The dialog goes: the help stays, a window of its own.
        dialog.hide();
        QVERIFY(w->isVisible());
        // Having no parent widget means the help does not depend on the dialog and survives its
        // closing.
        QVERIFY(!w->parentWidget());
        clickContents(w, QStringLiteral("Batch conversion"));
        QCOMPARE(w->currentPage(), QStringLiteral("batch.html"));
    }

    void messageBoxHelpButtonOpensItsTopic()
    {
        HelpViewer help(QStringLiteral(KV_HELP_DIR));
        DialogAsker asker;
        asker.setHelpHandler(help.messageBoxHelp());
        // The lambda gives null both when no modal widget is active and when the active one is not
        // a message box.
        auto box = [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); };
        QString shownWhileBoxWaits, pageAfterClick;
        // The first step clicks Help as soon as the box appears. The second waits until the box
        // still stands and the help is visible, records the page, navigates by the contents, and
        // only then clicks Ok, which ends ask.
        runSteps({{[&] { return box() != nullptr; },
                   [&] { box()->button(QMessageBox::Help)->click(); }},
                  {[&] { return box() && help.window() && help.window()->isVisible(); },
                   [&] {
                       HelpWindow *w = windowOf(help);
                       shownWhileBoxWaits = w->currentPage();
                       clickContents(w, QStringLiteral("Fonts and colours"));
                       pageAfterClick = w->currentPage();
                       box()->button(QMessageBox::Ok)->click();
                   }}});
        // ask blocks inside the box's own event loop; the timer steps above run during that wait.
        const int answer = asker.ask(Asker::Kind::Error, QStringLiteral("The font is not installed."),
                                     Asker::Ok | Asker::Help, 30);
        // The Ok answer shows that the Help click neither closed the box nor became its answer.
        QCOMPARE(answer, int(Asker::Ok));
        // The Help button opens a place inside a page, fonts.html#missing; the contents click
        // afterwards leads to the whole page.
        QCOMPARE(shownWhileBoxWaits, QStringLiteral("fonts.html#missing"));
        QCOMPARE(pageAfterClick, QStringLiteral("fonts.html"));
        // The help stays open after the box closes and has no parent, so it does not depend on the
        // box.
        QVERIFY(help.window()->isVisible());
        QVERIFY(!help.window()->parentWidget());
    }
};

// QTEST_MAIN creates the QApplication that the widgets and the offscreen windows need.
QTEST_MAIN(TestHelpViewer)
#include "test_help_viewer.moc"
