// What a new user sees of the main window (offscreen platform, with the real
// document module): every button shows a picture of the shipped icon set,
// the pane commands are told apart by their pane's colour, every menu and
// the font boxes are reachable in the classic tool bars at the size the
// switch gives the window, new document windows open inside the workspace,
// and captions show no menu syntax.
#include "CommandTable.hpp"
#include "Icons.hpp"
#include "document_harness.hpp"
#include "kaveltor/platform/ApplicationMenu.hpp"
#include "kaveltor/platform/ColourStyles.hpp"
#include "kaveltor/platform/Ribbon.hpp"
#include "kaveltor/richtext/RichPane.hpp"
#include "MDI.hpp"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

QString nameOf(const char *name) { return QString::fromLatin1(name); }

bool showsIcon(Place place)
{
    switch (place) {
    case Place::ToolBar:
    case Place::RibbonLarge:
    case Place::RibbonSmall:
    case Place::AppEntry:
        return true;
    default:
        return false;
    }
}

QImage imageOf(const QIcon &icon, int size, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(size, size), mode).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Every menu of the menu bar lies inside the bar, none behind its extension
// button; every tool-bar button and box is shown inside its bar.
void checkEverythingReachable(TKaveltorForm &f, const char *state)
{
    QMenuBar *bar = f.menuBar();
    QVERIFY2(bar->isVisible(), state);
    int menus = 0;
    for (QAction *a : bar->actions()) {
        if (!a->isVisible())
            continue;
        ++menus;
        const QRect r = bar->actionGeometry(a);
        QVERIFY2(!r.isEmpty() && bar->rect().contains(r),
                 qPrintable(QLatin1String(state) + QLatin1Char(' ') + a->text()));
    }
    QVERIFY2(menus >= 11, state); // five of the main window, six of the document
    for (auto *extension : bar->findChildren<QToolButton *>(QStringLiteral("qt_menubar_ext_button")))
        QVERIFY2(!extension->isVisible(), state);
    for (const char *name : {partName::mainbar, partName::editbar, partName::formatbar}) {
        QToolBar *tb = f.toolbar(QLatin1String(name));
        QVERIFY2(tb->isVisible(), name);
        for (QAction *a : tb->actions()) {
            QWidget *w = tb->widgetForAction(a);
            if (!w)
                continue;
            QVERIFY2(w->isVisible() && tb->rect().contains(w->geometry()),
                     qPrintable(QLatin1String(state) + QLatin1Char(' ') + QLatin1String(name) + QLatin1Char(' ') +
                                a->text() + QLatin1Char(' ') + w->objectName()));
        }
        QVERIFY2(QRect(QPoint(), f.size()).contains(QRect(tb->mapTo(&f, QPoint()), tb->size())), name);
    }
    for (const char *box : {partName::cmbFont, partName::cmbFontSize}) {
        auto *w = f.findChild<QComboBox *>(QLatin1String(box));
        QVERIFY2(w && w->isVisible() && w->width() >= 40, box);
    }
}

} // namespace

class TestMainLook : public QObject {
    Q_OBJECT

private slots:
    void everyButtonShowsAPictureOfTheShippedIconSet()
    {
        DocumentHarness h(false);
        TKaveltorForm &f = *h.form;
        QFile licence(QStringLiteral(":/icons/COPYING"));
        QVERIFY(licence.open(QIODevice::ReadOnly));
        QVERIFY(licence.readAll().contains("LGPL"));
        int checked = 0;
        for (const CommandSpec &spec : commandTable()) {
            if (spec.isMenu() || spec.icon == Icon::None) {
                QVERIFY2(spec.isMenu() || !showsIcon(spec.place), spec.name);
                continue;
            }
            const char *name = iconName(spec.icon);
            QVERIFY2(name, spec.name);
            for (int size : IconSizes)
                QVERIFY2(QFile::exists(iconResource(name, size)), qPrintable(iconResource(name, size)));
            const QImage shown = imageOf(f.command(nameOf(spec.name))->icon(), 16);
            const QImage shipped = QImage(iconResource(name, 16)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(!shipped.isNull(), name);
            // The picture itself, or, for a pane's command, the picture with
            // a mark over it: never a blank or a drawn placeholder.
            if (spec.action && paneOfAction(QString::fromLatin1(spec.action)))
                QVERIFY2(shown != shipped && !shown.isNull(), spec.name);
            else
                QVERIFY2(shown == shipped, spec.name);
            ++checked;
        }
        QVERIFY(checked > 100);
        // The four Save buttons (and the panes' print and preview entries)
        // differ from each other, each marked with its pane's colour.
        for (const char *what : {"Save", "Print", "PrintPreview"}) {
            QList<QImage> seen;
            for (Pane pane : AllPanes) {
                QAction *a = nullptr;
                for (const CommandSpec &spec : commandTable()) {
                    if (spec.action && paneAction(pane, what) == QLatin1String(spec.action) && spec.icon != Icon::None)
                        a = f.command(nameOf(spec.name));
                }
                QVERIFY2(a, what);
                const QImage image = imageOf(a->icon(), 16);
                QVERIFY(!seen.contains(image));
                seen.append(image);
                // The mark's centre has the pane's colour.
                QCOMPARE(QColor(image.pixel(12, 12)).rgb(), paneMarkColour(pane).rgb());
            }
        }
    }

    // The program has a picture of its own in every size, and Batch
    // Conversion one that no other command shows.
    void theProgramAndBatchConversionHaveIconsOfTheirOwn()
    {
        const QIcon program = applicationIcon();
        for (int size : AppIconSizes) {
            const QImage shipped(appIconResource(size));
            QCOMPARE(shipped.size(), QSize(size, size));
            QCOMPARE(imageOf(program, size), shipped.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        QFile drawing(appIconSvgResource());
        QVERIFY(drawing.open(QIODevice::ReadOnly));
        QVERIFY(drawing.readAll().contains("<svg"));
        for (int size : IconSizes) {
            const QImage batch = imageOf(commandIcon(Icon::Batch), size);
            QVERIFY(!batch.isNull());
            for (int i = 0; i <= int(Icon::FillColor); ++i) {
                const auto icon = static_cast<Icon>(i);
                if (icon == Icon::Batch || !iconName(icon))
                    continue;
                QVERIFY2(imageOf(commandIcon(icon), size) != batch, iconName(icon));
            }
            QVERIFY(imageOf(program, size) != batch);
        }
    }

    void disabledRibbonCommandsLookDisabled()
    {
        DocumentHarness h(false);
        TKaveltorForm &f = *h.form;
        f.applyColourStyle(ColourStyle::Office2007Luna);
        settle();
        QToolButton *enabled = nullptr, *disabled = nullptr;
        for (QToolButton *b : f.homePage()->findChildren<QToolButton *>()) {
            if (b->defaultAction() == f.command(nameOf(cmd::rbtHomePage)))
                enabled = b;
            if (b->defaultAction() == f.command(nameOf(cmd::rbtAbout)))
                disabled = b;
        }
        QVERIFY(enabled && disabled && enabled->isEnabled() && !disabled->isEnabled());
        const QImage on = enabled->grab().toImage(), off = disabled->grab().toImage();
        // The darkest text pixel of each: the disabled text is clearly lighter.
        auto darkest = [](const QImage &image) {
            int least = 255 * 3;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = image.height(); x < image.width(); ++x) { // right of the icon
                    const QColor c = image.pixelColor(x, y);
                    least = std::min(least, c.red() + c.green() + c.blue());
                }
            }
            return least;
        };
        QVERIFY2(darkest(off) > darkest(on) + 120,
                 qPrintable(QStringLiteral("%1 vs %2").arg(darkest(off)).arg(darkest(on))));
    }

    void classicMenusToolsAndFontBoxesFitTheSwitchedWindow()
    {
        DocumentHarness h(false);
        TKaveltorForm &f = *h.form;
        h.documents.NewClick();
        h.documents.NewClick();
        f.rbtToolbarsClick(1);
        settle();
        QCOMPARE(f.size(), QSize(750, 550));
        checkEverythingReachable(f, "two documents");
        f.mdiArea()->activeSubWindow()->showMaximized();
        settle();
        checkEverythingReachable(f, "a document maximized");
        // The maximized document keeps its title bar and buttons.
        QVERIFY(f.mdiArea()->activeSubWindow()->isMaximized());
        QVERIFY(f.menuBar()->cornerWidget(Qt::TopRightCorner) == nullptr ||
                !f.menuBar()->cornerWidget(Qt::TopRightCorner)->isVisible());
    }

    void newDocumentWindowsOpenInsideTheWorkspace()
    {
        for (int system : {0, 1}) {
            DocumentHarness h(false);
            TKaveltorForm &f = *h.form;
            f.rbtToolbarsClick(system);
            settle();
            const QRect workspace = f.mdiArea()->viewport()->rect();
            QList<QPoint> places;
            for (int n = 0; n < 3; ++n) {
                h.documents.NewClick();
                settle();
                QMdiSubWindow *sub = f.mdiArea()->activeSubWindow();
                QVERIFY(sub && !sub->isMaximized());
                QVERIFY2(workspace.contains(sub->geometry()),
                         qPrintable(QStringLiteral("system %1 window %2").arg(system).arg(n)));
                // The size new documents are made in, where it fits.
                QCOMPARE(sub->size(), QSize(600, 400).boundedTo(workspace.size()));
                places.append(sub->pos());
            }
            // The second cascades from the first.
            QVERIFY(places[1].x() > places[0].x() && places[1].y() > places[0].y());
        }
    }

    // A large window's documents, tiled, then the switch to the classic bars
    // (which makes the window 750 x 550): every document is fitted into the
    // smaller workspace; Tile keeps each document at its minimum size and
    // the workspace scrolls to the ones below.
    void documentsFitTheWorkspaceAndTileKeepsTheirMinimum()
    {
        DocumentHarness h(false);
        TKaveltorForm &f = *h.form;
        f.rbtToolbarsClick(0);
        f.resize(1500, 950);
        settle();
        for (int n = 0; n < 4; ++n)
            h.documents.NewClick();
        settle();
        f.TileHorizontally();
        settle();
        const QList<QMdiSubWindow *> subs = f.mdiArea()->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(subs.size(), 4);
        QVERIFY(subs[0]->width() > 1000);
        f.rbtToolbarsClick(1);
        settle();
        QCOMPARE(f.size(), QSize(750, 550));
        const QSize workspace = f.mdiArea()->contentsRect().size();
        for (QMdiSubWindow *sub : subs) {
            const QSize minimum = sub->minimumSizeHint().expandedTo(sub->minimumSize());
            QVERIFY2(sub->x() >= 0 && sub->y() >= 0, qPrintable(QStringLiteral("%1,%2").arg(sub->x()).arg(sub->y())));
            QVERIFY2(sub->width() <= std::max(workspace.width(), minimum.width()),
                     qPrintable(QStringLiteral("%1 in %2").arg(sub->width()).arg(workspace.width())));
            QVERIFY(sub->height() <= std::max(workspace.height(), minimum.height()));
            QVERIFY(sub->widget()->width() >= 420 && sub->widget()->height() >= 300);
        }
        f.TileHorizontally();
        settle();
        int bottom = 0;
        for (QMdiSubWindow *sub : subs) {
            QVERIFY2(sub->widget()->height() >= 300, qPrintable(QString::number(sub->widget()->height())));
            QVERIFY(sub->widget()->width() >= 420);
            QVERIFY(sub->y() >= bottom); // one below the other, no overlap
            bottom = sub->geometry().bottom() + 1;
            // Beside the vertical scroll bar: nothing to scroll sideways to.
            QVERIFY2(sub->geometry().right() < f.mdiArea()->viewport()->width(),
                     qPrintable(QStringLiteral("%1 of %2").arg(sub->geometry().right()).arg(f.mdiArea()->viewport()->width())));
        }
        QVERIFY(bottom > workspace.height());
        QVERIFY(f.mdiArea()->verticalScrollBar()->isVisible());
        QVERIFY(f.mdiArea()->verticalScrollBar()->maximum() > 0);
        QVERIFY(!f.mdiArea()->horizontalScrollBar()->isVisible());
    }

    void tiledHeaderLabelsStayClearOfTheButtonsAndTheSplitterIsEasyToGrab()
    {
        DocumentHarness h(true);
        TKaveltorForm &f = *h.form;
        f.resize(900, 700);
        TChildForm *doc = h.documents.NewClick();
        QVERIFY(doc && doc->Panel3->isHidden());
        for (int width : {600, 754, 420}) {
            doc->parentWidget()->resize(width, 400);
            settle();
            auto *convert = doc->findChild<QWidget *>(QStringLiteral("btnConvert"));
            QVERIFY(convert && convert->isVisible());
            const QRect button(convert->mapTo(doc, QPoint()), convert->size());
            QRect previous;
            for (const char *name : {"lblDevanagari", "lblTransliteration", "lblCombined"}) {
                auto *label = doc->findChild<QLabel *>(QLatin1String(name));
                QVERIFY(label && label->isVisible());
                const QRect r(label->mapTo(doc, QPoint()), label->size());
                QVERIFY2(!r.intersects(button), qPrintable(QStringLiteral("%1 at %2").arg(name).arg(width)));
                QVERIFY2(!r.intersects(previous), qPrintable(QStringLiteral("%1 at %2").arg(name).arg(width)));
                previous = r;
            }
            // Where the window has room, the full caption over its pane.
            auto *combined = doc->findChild<QLabel *>(QStringLiteral("lblCombined"));
            if (width >= 600)
                QCOMPARE(combined->text(), QStringLiteral("Combined"));
        }
        QSplitter *splitter = doc->Splitter1;
        QVERIFY(splitter->handleWidth() >= 6);
        QCOMPARE(splitter->handle(1)->height(), splitter->handleWidth());
        QCOMPARE(splitter->handle(1)->cursor().shape(), Qt::SplitVCursor);
    }

    // A long path gives up its middle: the numbered start and the file name
    // stay on the button, and the menu keeps a sensible width.
    void aLongRecentPathKeepsItsFileName()
    {
        DocumentHarness h(false);
        TKaveltorForm &f = *h.form;
        f.resize(840, 600);
        QString path = QStringLiteral("/home/scholar");
        for (int i = 0; i < 12; ++i)
            path += QStringLiteral("/collected-texts-%1").arg(i);
        path += QStringLiteral("/bhagpur.itx");
        h.documents.NewClick();
        f.dohistory(path);
        f.AdvShapeButton2Click();
        ApplicationMenu *menu = f.applicationMenu();
        menu->popup(f.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        settle();
        QToolButton *entry = nullptr;
        for (QToolButton *b : menu->findChildren<QToolButton *>()) {
            if (b->defaultAction() == menu->recentEntry(0))
                entry = b;
        }
        QVERIFY(entry && entry->isVisible());
        QVERIFY2(menu->width() <= 900, qPrintable(QString::number(menu->width())));
        const QString shown = menu->recentShownText(0);
        QVERIFY2(shown.startsWith(QStringLiteral("1. /home/")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("/bhagpur.itx")), qPrintable(shown));
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY(entry->fontMetrics().horizontalAdvance(shown) < entry->width());
        QCOMPARE(menu->recentEntry(0)->toolTip(), path);
        menu->close();
    }

    void recentDocumentsAndReopenShowNoMenuSyntax()
    {
        DocumentHarness h(false);
        TKaveltorForm &f = *h.form;
        const QString path = h.temp.filePath(QStringLiteral("a&b.itx"));
        h.documents.NewClick(); // the application menu copies the list for a document
        f.dohistory(path);
        f.AdvShapeButton2Click();
        QToolButton *entry = nullptr;
        for (QToolButton *b : f.applicationMenu()->findChildren<QToolButton *>()) {
            if (b->defaultAction() == f.applicationMenu()->recentEntry(0))
                entry = b;
        }
        QVERIFY(entry);
        // The button draws "&&" as "&": it reads "1. <path>".
        QCOMPARE(entry->text(), QStringLiteral("1. ") + QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The Reopen menu's separator carries no text to draw.
        QMenu *reopen = f.menu(nameOf(menuName::Reopen1));
        int separators = 0;
        for (QAction *a : reopen->actions()) {
            if (a->isSeparator() && a->isVisible()) {
                ++separators;
                QVERIFY(a->text().isEmpty());
            }
        }
        QCOMPARE(separators, 1);
        f.rbtOpenDropDown();
        for (QAction *a : f.menu(nameOf(menuName::ReopenMenu))->actions()) {
            if (a->isSeparator())
                QVERIFY(a->text().isEmpty());
        }
    }
};

QTEST_MAIN(TestMainLook)
#include "test_main_look.moc"
