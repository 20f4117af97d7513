// A window that takes the main window over (batch, reverse conversion): the
// bars and Close go and the size is fixed until it gives the window back.
#include "document_harness.hpp"

#include "kaveltor/platform/Ribbon.hpp"

#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

class TestTakeOver : public QObject {
    Q_OBJECT

private slots:
    void takeOverAndGiveBackInBothToolbarSystems()
    {
        for (const bool ribbonMode : {true, false}) {
            DocumentHarness h(false);
            TKaveltorForm &form = *h.form;
            form.rbtToolbarsClick(ribbonMode ? 0 : 1);
            QCoreApplication::processEvents();
            QCOMPARE(form.RibbonMode, ribbonMode);
            const QSize before = form.size();
            const bool ribbonBefore = form.ribbon()->isVisible();
            const bool menuBefore = form.menuBar()->isVisible();
            const bool barBefore = form.toolbar(QStringLiteral("mainbar"))->isVisible();

            form.takeOver({750, 570, false});
            QCoreApplication::processEvents();
            QVERIFY(form.isTakenOver());
            QVERIFY(!form.ribbon()->isVisible());
            if (ribbonMode) {
                QVERIFY(!form.statusBar()->isVisible());
            } else {
                QVERIFY(!form.menuBar()->isVisible());
                QVERIFY(!form.toolbar(QStringLiteral("mainbar"))->isVisible());
            }
            QCOMPARE(form.size(), QSize(750, 570));
            QCOMPARE(form.minimumSize(), form.maximumSize());
            QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
            QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
            // The window system's close request is refused.
            QVERIFY(!form.close());
            QVERIFY(form.isVisible());

            form.giveBack();
            QCoreApplication::processEvents();
            QVERIFY(!form.isTakenOver());
            QCOMPARE(form.ribbon()->isVisible(), ribbonBefore);
            QCOMPARE(form.menuBar()->isVisible(), menuBefore);
            QCOMPARE(form.toolbar(QStringLiteral("mainbar"))->isVisible(), barBefore);
            QVERIFY(form.statusBar()->isVisible());
            QCOMPARE(form.size(), before);
            QVERIFY(form.minimumSize() != form.maximumSize());
        }
    }
};

QTEST_MAIN(TestTakeOver)
#include "test_take_over.moc"
