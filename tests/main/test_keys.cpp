// The keys and commands of the main window and the document window in both
// toolbar systems, each right after the user has clicked the bars (offscreen,
// the real document module, help pages, character table, reverse and batch
// windows): the text typed, the pane focused, the help page asked for, the
// run started or stopped, the table opened.
#include "Batch.hpp"
#include "CommandNames.hpp"
#include "FindReplace.hpp"
#include "HelpViewer.hpp"
#include "MDI.hpp"
#include "Table.hpp"
#include "TableSeam.hpp"
#include "document_harness.hpp"
#include "kaveltor/platform/Ribbon.hpp"
#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"
#include "resource.hpp"
#include "reverse.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Which pane newDocument focuses before the key: the ITRANS pane, or, after a conversion, the
// Devanagari pane or the combined pane.
enum class Start { Itrans, Devanagari, Combined };

// The main window with every window the keys reach.
struct Workbench {
    // Declared before h, so it is built before h's constructor runs the lambda that stores &help
    // in the main window's dependencies.
    HelpViewer help{QStringLiteral(KV_HELP_DIR)};
    DocumentHarness h;
    TChildForm *doc = nullptr;

    explicit Workbench(bool ribbon)
        : h(false, {}, [this](MainWindowDeps &deps) {
              deps.help = &help;
              deps.characterTable = [](HostFrame &host, HelpSeam *seam) {
                  TTableForm::InsertDevCharacterClick({&host, seam});
              };
              deps.reverseWindow = [](ToolWindowHost &host) { TReverseForm::open(host); };
              deps.batchWindow = [this](ToolWindowHost &host) {
                  BatchDeps b;
                  b.documentsFolder = h.temp.path();
                  b.openUrl = [](const QUrl &) {};
                  b.pickFolder = [](QWidget *, const QString &, const QString &) { return QString(); };
                  openBatchWindow(host, b);
              };
          })
    {
        // TableFocusFlag and TableForm are globals. Resetting them here and in the destructor
        // keeps one row's table state out of the next row.
        TableFocusFlag = false;
        // Index 0 selects the ribbon and 1 the classic bars, as the ternary maps them.
        h.form->rbtToolbarsClick(ribbon ? 0 : 1);
        // Wide enough that no ribbon group folds.
        if (ribbon)
            h.form->resize(1400, 600);
        // The keys and the focus comparison that follow need the main window active. The wait
        // fails the row when activation never comes.
        h.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
    }
    ~Workbench()
    {
        // Help windows and the character table outlive a single document, so they are closed here
        // before the next row builds its own workbench.
        help.closeAll();
        if (TableForm)
            delete TableForm.data();
        TableFocusFlag = false;
    }

    TKaveltorForm &form() { return *h.form; }

    // Can be null before Ctrl+F or Ctrl+H has opened the dialog, so callers check it.
    FindReplaceDialog *findDialog() const { return h.documents.dataModule()->findReplaceDialog(); }

    // A document holding "ka", the caret at its end in the pane asked for.
    void newDocument(Start start)
    {
        doc = h.documents.NewClick();
        QVERIFY(doc);
        doc->ItransMemo->setFocus();
        // Typed as keys rather than set as text, so the pane has an undo step. The Ctrl+Z row
        // relies on it to come back to an empty pane.
        QTest::keyClicks(doc->ItransMemo, QStringLiteral("ka"));
        if (start != Start::Itrans) {
            // Converts "ka" and waits for the run to end, so the output panes hold text before one
            // of them is focused.
            ConvertStart(doc);
            QVERIFY(waitIdle(doc));
            RichPane *p = start == Start::Devanagari ? doc->SanskritMemo : doc->ComboMemo;
            // The tab holding the chosen pane is made current first, so the pane is shown when it
            // takes the focus.
            doc->Page1->setCurrentWidget(start == Start::Devanagari ? doc->TabDevanagari : doc->TabCombined);
            p->setFocus();
            // The whole converted text is selected, so a style key such as Ctrl+B acts on it and
            // caretStyle then reads the changed style.
            p->selectAll();
        }
        QCoreApplication::processEvents();
    }

    // Empty while no help window is open or it is hidden. Otherwise the shown file name, plus "#"
    // and the fragment when there is one, for example "controls.html#c6".
    QString helpPage() const
    {
        if (!help.window() || !help.window()->isVisible())
            return {};
        const QUrl source = help.window()->findChild<QTextBrowser *>(QStringLiteral("TopicView"))->source();
        return source.fileName() + (source.hasFragment() ? QLatin1Char('#') + source.fragment() : QString());
    }

    // Finds the ribbon button whose default action is the named command. Returns null when the
    // ribbon has no such button.
    QToolButton *ribbonButton(const char *command)
    {
        for (QToolButton *b : form().ribbon()->findChildren<QToolButton *>()) {
            if (b->defaultAction() == form().command(QLatin1String(command)))
                return b;
        }
        return nullptr;
    }

    // Clicks the centre of the tab as a user would, instead of setting the current index.
    void showRibbonPage(int index)
    {
        QTabBar *tabs = form().ribbon()->tabs()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    // What a user clicks before the key: in the ribbon a page's free space,
    // a button, the "ITRANS at Bottom" box (twice, the layout comes back)
    // and the page tabs; in the classic bars a tool bar and an item of a
    // menu (Window, Cascade).
    void clickTheBars()
    {
        if (form().RibbonMode) {
            showRibbonPage(0);
            QWidget *page = form().ribbon()->activePage();
            // A point 4 pixels from the right edge, at half the height, so the click lands on the
            // page's free space.
            QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() - 4, page->height() / 2));
            QToolButton *cascade = ribbonButton(cmd::rbtCascade);
            QVERIFY(cascade && cascade->isVisible());
            QTest::mouseClick(cascade, Qt::LeftButton);
            // The check box is looked up on the third page. It must be visible and enabled before
            // it is clicked.
            showRibbonPage(2);
            QCheckBox *bottom = form().findChild<QGroupBox *>(QLatin1String(partName::rbtWindowLayout))
                                    ->findChildren<QCheckBox *>()
                                    .value(0);
            QVERIFY(bottom && bottom->isVisible() && bottom->isEnabled());
            // Two clicks toggle the box and toggle it back, so the layout ends as it began.
            for (int i = 0; i < 2; ++i)
                QTest::mouseClick(bottom, Qt::LeftButton);
            showRibbonPage(0);
        } else {
            QToolBar *bar = form().toolbar(QLatin1String(partName::mainbar));
            // A point 2 pixels from the bar's right end, where no button is expected.
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 2, bar->height() / 2));
            QMenuBar *menus = form().menuBar();
            QAction *window = form().menu(QLatin1String(menuName::Window))->menuAction();
            QTest::mouseClick(menus, Qt::LeftButton, {}, menus->actionGeometry(window).center());
            // The Window menu opens asynchronously; QTRY polls until its popup exists.
            QTRY_VERIFY(QApplication::activePopupWidget());
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(popup);
            QAction *cascade = form().command(QLatin1String(cmd::Cascade1));
            // Choosing Cascade closes the menu. The next QTRY waits until no popup is left.
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(cascade).center());
            QTRY_VERIFY(!QApplication::activePopupWidget());
            // The offscreen platform activates the closed menu's window a
            // moment later; a desktop gives the main window back at once.
            QTest::qWait(20);
            // After this, the test compares the focus against the pane focused before the clicks.
            form().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form()));
        }
        QCoreApplication::processEvents();
    }

    // Keys go where a user's keys go: to the widget with the focus.
    QWidget *keyTarget() const { return QApplication::focusWidget() ? QApplication::focusWidget() : h.form.get(); }
    // Events are processed after the key so that shortcut effects, such as a pane switch or a
    // dialog, are in place before the row's check runs.
    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(keyTarget(), Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }
    void type(const QString &text) { QTest::keyClicks(keyTarget(), text); }

    QString itransText() const { return doc->ItransMemo->toPlainText(); }
    QString selected(RichPane *p) const { return p->textCursor().selectedText(); }
    kv::richtext::TextStyle caretStyle(RichPane *p) const
    {
        // A negative current style index is clamped to entry 0 before the lookup.
        return p->textStyles()->style(std::max(0, p->currentStyle()));
    }
};

// One key or command case: its name for the test row, the pane to start in, the user action, and
// the check of its effect.
struct Row {
    const char *name;
    Start start;
    std::function<void(Workbench &)> act;
    std::function<void(Workbench &)> check;
};

const QList<Row> &rows()
{
    using W = Workbench;
    // Built once and shared. The data function stores each row as its index, so every run of the
    // test reads the same table in the same order.
    static const QList<Row> table = {
        {"typing", Start::Itrans, [](W &w) { w.type(QStringLiteral("ZZ")); },
         [](W &w) { QCOMPARE(w.itransText(), QStringLiteral("kaZZ")); }},
        {"F1", Start::Itrans, [](W &w) { w.press(Qt::Key_F1); },
         [](W &w) { QCOMPARE(w.helpPage(), QStringLiteral("index.html")); }},
        {"F2", Start::Itrans, [](W &w) { w.press(Qt::Key_F2); },
         [](W &w) {
             // F2 starts a conversion, and the check waits for it before reading the Devanagari
             // pane.
             QVERIFY(waitIdle(w.doc));
             QVERIFY(w.doc->SanskritMemo->hasText());
         }},
        {"Esc", Start::Itrans,
         [](W &w) {
             // A long text, so that the run is still going when Esc comes.
             QString text;
             // 4000 lines of input, so the conversion is still running when Esc arrives.
             for (int i = 0; i < 4000; ++i)
                 text += QStringLiteral("rAmo rAjamaNiH sadA vijayate\n");
             w.doc->ItransMemo->loadPlainText(text.toStdString());
             w.press(Qt::Key_F2);
             // An enabled Cancel button shows the run is under way at the moment Esc is pressed.
             QVERIFY(w.doc->btnCancel->isEnabled());
             w.press(Qt::Key_Escape);
         },
         [](W &w) {
             // Esc has to raise the driver's stop flag. After the run ends, fewer output items
             // than half the input items shows it stopped early: with about 4000 input lines,
             // under about 2000.
             QVERIFY(w.doc->driver->chkStop);
             QVERIFY(waitIdle(w.doc));
             QVERIFY(w.doc->SanskritMemo->itemCount() < w.doc->ItransMemo->itemCount() / 2);
         }},
        {"F4", Start::Devanagari, [](W &w) { w.press(Qt::Key_F4); },
         [](W &w) { QCOMPARE(QApplication::focusWidget(), w.doc->ItransMemo); }},
        {"F5", Start::Combined, [](W &w) { w.press(Qt::Key_F5); },
         [](W &w) {
             QCOMPARE(QApplication::focusWidget(), w.doc->SanskritMemo);
             // F5 both focuses the Devanagari pane and switches the tab to it, even when the run
             // starts in the combined pane.
             QCOMPARE(w.doc->Page1->currentWidget(), w.doc->TabDevanagari);
         }},
        {"F6", Start::Itrans, [](W &w) { w.press(Qt::Key_F6); },
         [](W &w) {
             QCOMPARE(QApplication::focusWidget(), w.doc->RomanMemo);
             QCOMPARE(w.doc->Page1->currentWidget(), w.doc->TabRomanized);
         }},
        {"F7", Start::Itrans, [](W &w) { w.press(Qt::Key_F7); },
         [](W &w) {
             QCOMPARE(QApplication::focusWidget(), w.doc->ComboMemo);
             QCOMPARE(w.doc->Page1->currentWidget(), w.doc->TabCombined);
         }},
        {"Ctrl+F", Start::Itrans,
         [](W &w) {
             // The caret moves to the start so that Find Next, searching from it, selects the "a"
             // of "ka".
             QTextCursor c = w.doc->ItransMemo->textCursor();
             c.movePosition(QTextCursor::Start);
             w.doc->ItransMemo->setTextCursor(c);
             w.press(Qt::Key_F, Qt::ControlModifier);
             FindReplaceDialog *d = w.findDialog();
             // Ctrl+F opens the shared dialog in find mode, not in replace mode.
             QVERIFY(d && d->isVisible() && !d->replacing());
             d->findText()->setText(QStringLiteral("a"));
             QTest::mouseClick(d->findNextButton(), Qt::LeftButton);
         },
         [](W &w) { QCOMPARE(w.selected(w.doc->ItransMemo), QStringLiteral("a")); }},
        {"Ctrl+H", Start::Itrans,
         [](W &w) {
             QTextCursor c = w.doc->ItransMemo->textCursor();
             c.movePosition(QTextCursor::Start);
             w.doc->ItransMemo->setTextCursor(c);
             w.press(Qt::Key_H, Qt::ControlModifier);
             FindReplaceDialog *d = w.findDialog();
             QVERIFY(d && d->isVisible() && d->replacing());
             // "ka" appears once in the pane, so Replace All reports one occurrence and leaves
             // "ga".
             d->findText()->setText(QStringLiteral("ka"));
             d->replaceText()->setText(QStringLiteral("ga"));
             QTest::mouseClick(d->replaceAllButton(), Qt::LeftButton);
             QCOMPARE(d->status(), QStringLiteral("1 occurrence replaced."));
         },
         [](W &w) { QCOMPARE(w.itransText(), QStringLiteral("ga")); }},
        {"Ctrl+B", Start::Devanagari, [](W &w) { w.press(Qt::Key_B, Qt::ControlModifier); },
         [](W &w) { QVERIFY(w.caretStyle(w.doc->SanskritMemo).bold); }},
        {"Ctrl+I", Start::Combined, [](W &w) { w.press(Qt::Key_I, Qt::ControlModifier); },
         [](W &w) { QVERIFY(w.caretStyle(w.doc->ComboMemo).italic); }},
        {"Ctrl+U", Start::Devanagari, [](W &w) { w.press(Qt::Key_U, Qt::ControlModifier); },
         [](W &w) { QVERIFY(w.caretStyle(w.doc->SanskritMemo).underline); }},
        {"Ctrl+Z", Start::Itrans, [](W &w) { w.press(Qt::Key_Z, Qt::ControlModifier); },
         [](W &w) { QCOMPARE(w.itransText(), QString()); }},
        {"Ctrl+Y", Start::Itrans,
         [](W &w) {
             // Undoing first leaves a redo step for Ctrl+Y to bring "ka" back.
             w.doc->ItransMemo->undo();
             QCOMPARE(w.itransText(), QString());
             w.press(Qt::Key_Y, Qt::ControlModifier);
         },
         [](W &w) { QCOMPARE(w.itransText(), QStringLiteral("ka")); }},
        {"Ctrl+Shift+Z", Start::Itrans,
         [](W &w) {
             // Same set-up as the Ctrl+Y row, checking that Ctrl+Shift+Z also redoes.
             w.doc->ItransMemo->undo();
             w.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
         },
         [](W &w) { QCOMPARE(w.itransText(), QStringLiteral("ka")); }},
        {"Ctrl+S", Start::Itrans,
         [](W &w) {
             // The queued answer is the path the save dialog returns. The saved file must hold
             // exactly the two bytes "ka".
             w.h.picker.answers = {w.h.temp.filePath(QStringLiteral("saved.itx"))};
             w.press(Qt::Key_S, Qt::ControlModifier);
         },
         [](W &w) {
             QFile saved(w.h.temp.filePath(QStringLiteral("saved.itx")));
             QVERIFY(saved.open(QIODevice::ReadOnly));
             QCOMPARE(saved.readAll(), QByteArray("ka"));
         }},
        {"Insert Character", Start::Itrans,
         [](W &w) {
             // The command has a different name in each toolbar system, and the button is found in
             // the matching place.
             const char *name = w.form().RibbonMode ? cmd::rbtInsertChar : cmd::btInsertChar;
             QAction *insert = w.form().command(QLatin1String(name));
             QVERIFY(insert->isEnabled());
             QWidget *button = w.form().RibbonMode
                                   ? static_cast<QWidget *>(w.ribbonButton(name))
                                   : w.form().toolbar(QLatin1String(partName::mainbar))->widgetForAction(insert);
             QVERIFY(button && button->isVisible());
             QTest::mouseClick(button, Qt::LeftButton);
         },
         [](W &w) {
             QTRY_VERIFY(TableForm && TableForm->isVisible());
             // The table opens, yet the document's focus stays in the ITRANS pane.
             QCOMPARE(w.doc->focusWidget(), w.doc->ItransMemo);
         }},
        {"Tools menu Insert Character", Start::Itrans,
         [](W &w) {
             // The Tools menu's click handler runs first, as when the user opens the menu, and the
             // command must then be enabled.
             w.form().ToolsClick();
             QAction *insert = w.form().command(QLatin1String(cmd::InsertDevCharacter));
             QVERIFY(insert->isEnabled());
             insert->trigger();
         },
         [](W &) { QTRY_VERIFY(TableForm && TableForm->isVisible()); }},
    };
    return table;
}

} // namespace

class TestKeys : public QObject {
    Q_OBJECT

private slots:
    // Each table row appears twice, as "ribbon <name>" and "classic <name>". The row goes in as
    // its index into rows().
    void everyKeyAndCommandActsAfterAClickOnTheBars_data()
    {
        QTest::addColumn<bool>("ribbon");
        QTest::addColumn<int>("row");
        for (const bool ribbon : {true, false}) {
            for (int i = 0; i < rows().size(); ++i)
                QTest::addRow("%s %s", ribbon ? "ribbon" : "classic", rows()[i].name) << ribbon << i;
        }
    }

    void everyKeyAndCommandActsAfterAClickOnTheBars()
    {
        QFETCH(bool, ribbon);
        QFETCH(int, row);
        const Row &r = rows()[row];
        Workbench w(ribbon);
        w.newDocument(r.start);
        // A failed QVERIFY inside a helper returns only from that helper. The test checks for
        // failure after each step and stops there.
        if (QTest::currentTestFailed())
            return;
        // The focused pane before the clicks. The comparison after them shows the clicks did not
        // take the focus away.
        QWidget *before = QApplication::focusWidget();
        QVERIFY(before);
        w.clickTheBars();
        if (QTest::currentTestFailed())
            return;
        // The click left the focus in the pane.
        QCOMPARE(QApplication::focusWidget(), before);
        r.act(w);
        if (QTest::currentTestFailed())
            return;
        r.check(w);
    }

    // "What's This?" of the document's popup asks the help topic of the
    // control it was opened on.
    void whatsThisShowsTheTopicOfTheControl()
    {
        Workbench w(true);
        w.newDocument(Start::Itrans);
        const struct {
            QWidget *control;
            const char *page;
        } cases[] = {{w.doc->ItransMemo, "document.html"},
                     {w.doc->SanskritMemo, "document.html"},
                     {w.doc->RomanMemo, "document.html"},
                     {w.doc->ComboMemo, "document.html#combined"},
                     {w.doc->Page1, "controls.html#c6"}};
        QAction *whatsThis = w.doc->PopupMenu2->findChild<QAction *>(QStringLiteral("HelpPop"));
        QVERIFY(whatsThis);
        for (const auto &c : cases) {
            // The help window is closed for each case, so a non-empty page afterwards comes from
            // this case's popup.
            w.help.closeAll();
            QVERIFY(w.helpPage().isEmpty());
            // The signal is emitted directly, opening the document's popup as a right click on
            // that control would.
            emit c.control->customContextMenuRequested(QPoint(5, 5));
            QTRY_VERIFY(w.doc->PopupMenu2->isVisible());
            whatsThis->trigger();
            w.doc->PopupMenu2->hide();
            QCOMPARE(w.helpPage(), QLatin1String(c.page));
        }
    }

    // F1 in the windows that take the main window over shows their own
    // topic, in both toolbar systems.
    void f1InTheReverseAndBatchWindowsShowsTheirTopic()
    {
        for (const bool ribbon : {true, false}) {
            Workbench w(ribbon);
            // The comma expression opens the reverse window and then reads the global guarded
            // pointer it sets.
            TReverseForm *reverse = (w.form().btReverseConvClick(), ReverseForm.data());
            QVERIFY(reverse);
            QApplication::processEvents();
            // The key goes to the focused widget, or to the reverse window when nothing has focus;
            // either way it must lie inside that window.
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : reverse;
            QVERIFY(reverse->isAncestorOf(target) || target == reverse);
            QTest::keyClick(target, Qt::Key_F1);
            QCOMPARE(w.helpPage(), QStringLiteral("reverse.html"));
            w.help.closeAll();
            reverse->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
            // Closing clears the guarded pointer; QTRY waits until it is null.
            QTRY_VERIFY(!ReverseForm);

            w.form().BatchConversion1Click();
            QTRY_VERIFY(BatchForm);
            QApplication::processEvents();
            target = QApplication::focusWidget() ? QApplication::focusWidget() : BatchForm.data();
            QTest::keyClick(target, Qt::Key_F1);
            QCOMPARE(w.helpPage(), QStringLiteral("batch.html"));
            w.help.closeAll();
            BatchForm->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
            QTRY_VERIFY(!BatchForm);
            // The main window's F1 is back.
            w.h.documents.NewClick();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            QCOMPARE(w.helpPage(), QStringLiteral("index.html"));
        }
    }

    // Undo, Redo, Cut and Copy follow the focused pane: its steps and its
    // selection.
    void undoRedoCutCopyFollowTheFocusedPane()
    {
        Workbench w(false);
        w.newDocument(Start::Itrans);
        TKaveltorForm &f = w.form();
        // True only when both the classic and the ribbon command are enabled.
        const auto enabled = [&f](const char *a, const char *b) {
            return f.command(QLatin1String(a))->isEnabled() && f.command(QLatin1String(b))->isEnabled();
        };
        // Three passes of the event loop give the commands' enabled states time to follow the
        // pane's state.
        const auto settle = [] {
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        };
        settle();
        // After typing "ka" there is an undo step, but no redo step and no selection.
        QVERIFY(enabled(cmd::btUndo, cmd::rbtUndo));
        for (const char *name : {cmd::btRedo, cmd::rbtRedo, cmd::btCut, cmd::rbtCopy})
            QVERIFY2(!f.command(QLatin1String(name))->isEnabled(), name);
        w.doc->ItransMemo->selectAll();
        settle();
        QVERIFY(enabled(cmd::btCut, cmd::rbtCopy));
        // Undoing the typing empties the pane. Undo turns off, Redo turns on, and Cut turns off
        // because the selection is gone.
        w.press(Qt::Key_Z, Qt::ControlModifier);
        settle();
        QVERIFY(!f.command(QLatin1String(cmd::btUndo))->isEnabled());
        QVERIFY(enabled(cmd::btRedo, cmd::rbtRedo));
        QVERIFY(!f.command(QLatin1String(cmd::btCut))->isEnabled());
        // An empty output pane: nothing to undo, redo, cut or copy.
        w.press(Qt::Key_F5);
        settle();
        for (const char *name : {cmd::btUndo, cmd::btRedo, cmd::btCut, cmd::btCopy, cmd::rbtUndo, cmd::rbtCopy})
            QVERIFY2(!f.command(QLatin1String(name))->isEnabled(), name);
    }
};

// QTEST_MAIN creates a QApplication, which the widget windows here need.
QTEST_MAIN(TestKeys)
#include "test_keys.moc"
