// The main window on screen (offscreen platform): start-up in both toolbar
// systems, the switch, shortcuts, dropped files, closing, menus and the
// window list.
#include "main_window_fixture.hpp"

// Each private slot is run by QTEST_MAIN as its own test case and builds its own Harness local, so
// what one case writes to its store or records in its asker and document log belongs to that case
// alone.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startsInRibbonModeOnAnEmptyStore()
    {
        // No value is written to the store before start(), so every check below is against the
        // start-up defaults.
        Harness h;
        TKaveltorForm &f = h.start();
        QVERIFY(f.RibbonMode);
        QVERIFY(f.ribbonShown());
        QVERIFY(!f.regularbarsShown());
        QVERIFY(f.menuBar()->isHidden());
        // Index 0 is the ribbon entry of the toolbar radio group; the toolbar-mode cases expect 1,
        // and the switch test clicks the button at index 1 to leave the ribbon.
        QCOMPARE(f.toolbarChoice(), 0);
        QCOMPARE(f.ribbon()->activePage(), f.homePage());
        // 800 x 600 is the ribbon default when nothing is stored. Contrast 840 x 600 after
        // switching into the ribbon and 750 x 550 after switching back to toolbars.
        QCOMPARE(f.size(), QSize(800, 600));
        QCOMPARE(f.windowTitle(), QStringLiteral("Kaveltor Nova"));
        QCOMPARE(f.ribbon()->caption(), QStringLiteral("Kaveltor Nova"));
        QCOMPARE(f.NextNewFileNumber, 1);
        // AppDir ends in a slash, so HelpFile is a plain concatenation of AppDir and the help file
        // name.
        QCOMPARE(f.AppDir, h.temp.filePath(QStringLiteral("app/")));
        QCOMPARE(f.HelpFile, f.AppDir + QStringLiteral("KaveltorNova.chm"));
        // Neither font is shipped in this program folder: one error box each.
        QCOMPARE(h.asker.asked.size(), 2);
        // Only the start of each message is compared. The doubled single quotes are part of the
        // expected text.
        QVERIFY(h.asker.asked[0].text.startsWith(QStringLiteral("The font ''Vedika One'' is not installed")));
        QVERIFY(h.asker.asked[1].text.startsWith(QStringLiteral("The font ''URW Palladio IT'' is not installed")));
        QCOMPARE(h.asker.asked[1].kind, Asker::Kind::Error);
        // The status bar as designed, then a third of its width each.
        QCOMPARE(f.statusPanel(0)->text(), QStringLiteral("File: "));
        QCOMPARE(f.statusPanel(1)->text(), QStringLiteral("ITRANS Line No."));
        QCOMPARE(f.statusPanel(2)->text(), QStringLiteral("Converted Text Line No. "));
        // Only panel 0 is checked against the shared helper, so a change to that helper's rounding
        // moves the expected value with it.
        QCOMPARE(f.statusPanel(0)->width(), kv::main::statusPanelWidth(f.statusBar()->width()));
        // The Reopen submenu shows only "(Empty)".
        QCOMPARE(visibleTexts(f.menu(QStringLiteral("Reopen1"))), QStringList{QStringLiteral("(Empty)")});
        // With an empty list there is nothing to clear, so the command starts disabled.
        QVERIFY(!f.command(QStringLiteral("Clearlist1"))->isEnabled());
    }

    void startsInToolbarModeForAnyOtherRibbonbarValueAndSavesOne()
    {
        Harness h;
        // Any stored value other than 0 gives toolbar mode. 5 is used to show that on Exit it is
        // saved back as 1 rather than kept.
        h.store.writeInteger(QStringLiteral("Ribbonbar"), 5);
        h.store.writeInteger(QStringLiteral("Width"), 780);
        h.store.writeInteger(QStringLiteral("Height"), 640);
        TKaveltorForm &f = h.start();
        QVERIFY(!f.RibbonMode);
        QVERIFY(!f.ribbonShown());
        QVERIFY(f.regularbarsShown());
        QVERIFY(f.toolbar(QStringLiteral("mainbar"))->isVisible());
        QVERIFY(f.menuBar()->isVisible());
        QCOMPARE(f.toolbarChoice(), 1);
        QCOMPARE(f.size(), QSize(780, 640)); // the stored size replaces 750 x 550
        // Exit writes the settings. The reads use -1 as their default, so a value Exit failed to
        // write makes the comparisons fail.
        f.Exit();
        QCOMPARE(h.store.readInteger(QStringLiteral("Ribbonbar"), -1), 1);
        QCOMPARE(h.store.readInteger(QStringLiteral("Width"), -1), 780);
    }

    void switchesBothWaysByTheMenuItemAndTheRadioGroup()
    {
        Harness h;
        // Starts in toolbar mode so that the first trigger switches into the ribbon.
        h.store.writeInteger(QStringLiteral("Ribbonbar"), 1);
        TKaveltorForm &f = h.start();
        // Moves away from the home tab first, so the check on activePage shows that switching
        // resets the ribbon to the home page.
        f.ribbon()->tabs()->setCurrentIndex(2);

        // The same command toggles the mode. Entering the ribbon this way gives 840 x 600, not the
        // 800 x 600 start-up default.
        f.command(QStringLiteral("Office2007style"))->trigger();
        QVERIFY(f.RibbonMode);
        QCOMPARE(f.size(), QSize(840, 600));
        QVERIFY(f.menuBar()->isHidden());
        QVERIFY(f.ribbonShown());
        QVERIFY(!f.regularbarsShown());
        QCOMPARE(f.ribbon()->activePage(), f.homePage());
        QCOMPARE(f.toolbarChoice(), 0);

        // In ribbon mode the menu is gone: the radio group switches back.
        QTest::mouseClick(f.ribbon()->findChild<QGroupBox *>(QStringLiteral("rbtToolbars"))
                              ->findChildren<QAbstractButton *>()
                              .at(1),
                          Qt::LeftButton);
        QVERIFY(!f.RibbonMode);
        QCOMPARE(f.size(), QSize(750, 550));
        QVERIFY(f.menuBar()->isVisible());
        QVERIFY(f.regularbarsShown());
        QVERIFY(!f.ribbonShown());

        // PreferencesClick refreshes the menu's check marks from the current mode before the state
        // is read.
        f.PreferencesClick(); // the check mark follows the ribbon
        QVERIFY(!f.command(QStringLiteral("Office2007style"))->isChecked());
        // Two triggers make a full round trip: ribbon size first, then the toolbar size and a
        // visible menu bar again.
        f.command(QStringLiteral("Office2007style"))->trigger();
        QCOMPARE(f.size(), QSize(840, 600));
        f.command(QStringLiteral("Office2007style"))->trigger();
        QCOMPARE(f.size(), QSize(750, 550));
        QVERIFY(f.menuBar()->isVisible());

        // A toolbar the user hid stays hidden across the switch.
        f.command(QStringLiteral("Editing1"))->trigger();
        QVERIFY(!f.toolbar(QStringLiteral("editbar"))->isVisible());
        f.command(QStringLiteral("Office2007style"))->trigger();
        f.command(QStringLiteral("Office2007style"))->trigger();
        QVERIFY(!f.toolbar(QStringLiteral("editbar"))->isVisible());
        QVERIFY(f.toolbar(QStringLiteral("mainbar"))->isVisible());
        // Toolbars1Click refreshes the toolbar menu's check marks from each bar's visibility, so
        // only the hidden edit bar loses its check.
        f.Toolbars1Click();
        QVERIFY(!f.command(QStringLiteral("Editing1"))->isChecked());
        QVERIFY(f.command(QStringLiteral("Standard1"))->isChecked());
    }

    void classicToolbarsKeepTheirVisibilityAcrossStarts()
    {
        // The first run starts in toolbar mode, hides the formatting bar and exits, which must
        // store a Topbar value.
        Harness first;
        first.store.writeInteger(QStringLiteral("Ribbonbar"), 1);
        TKaveltorForm &f = first.start();
        f.command(QStringLiteral("Formatting1"))->trigger();
        QVERIFY(!f.toolbar(QStringLiteral("formatbar"))->isVisible());
        f.Exit();
        QVERIFY(first.store.valueExists(QStringLiteral("Topbar")));

        Harness second;
        // Copying every stored name into a fresh harness stands for a restart that reads what the
        // first run saved.
        for (const QString &name : first.store.names())
            second.store.writeValue(name, first.store.readValue(name));
        TKaveltorForm &g = second.start();
        QVERIFY(!g.RibbonMode);
        QVERIFY(!g.toolbar(QStringLiteral("formatbar"))->isVisible());
        QVERIFY(g.toolbar(QStringLiteral("mainbar"))->isVisible());
        // Through the ribbon and back, the choice holds.
        g.command(QStringLiteral("Office2007style"))->trigger();
        g.command(QStringLiteral("Office2007style"))->trigger();
        QVERIFY(!g.toolbar(QStringLiteral("formatbar"))->isVisible());
        QVERIFY(g.toolbar(QStringLiteral("editbar"))->isVisible());
    }

    void ctrlOAndNWorkWithoutAChildCtrlSAndPDoNot()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        // No child window is open. Ctrl+O and Ctrl+Shift+N must reach the document module; Ctrl+S
        // and Ctrl+P need a document and must record nothing.
        QTest::keyClick(f.mdiArea(), Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(f.mdiArea(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(f.mdiArea(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(f.mdiArea(), Qt::Key_P, Qt::ControlModifier);
        // The recorded order follows the order of the key presses.
        QCOMPARE(h.documents.calls, (QStringList{QStringLiteral("OpenClick"), QStringLiteral("NewClick")}));
    }

    void ctrlSSavesTheFocusedEditorAndIsConsumedElsewhere()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        // addChild opens a fake document window whose editors and buttons carry the object names
        // searched for below.
        FakeChild *child = h.addChild(QStringLiteral("ChildForm"), QStringLiteral("NewFile1"));
        auto *sanskrit = child->findChild<QTextEdit *>(QStringLiteral("SanskritMemo"));
        sanskrit->setFocus();
        // With focus in the Sanskrit editor, Ctrl+S runs the Devanagari save action and Ctrl+P the
        // print action, in that order.
        QTest::keyClick(sanskrit, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(sanskrit, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(h.documents.calls,
                 (QStringList{QStringLiteral("run rvActionDevanagariSave"), QStringLiteral("run rvActionPrint1")}));

        // Focus on another control: nothing is saved, the key goes nowhere.
        auto *button = child->findChild<QPushButton *>(QStringLiteral("btnConvert"));
        button->setFocus();
        // Makes sure focus really moved to the button before the key is sent; otherwise the empty
        // call list would prove nothing.
        QCOMPARE(child->focusWidget(), button);
        h.documents.calls.clear();
        QTest::keyClick(button, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(h.documents.calls, QStringList());
        // Plain typing still reaches the editor.
        sanskrit->setFocus();
        QTest::keyClicks(sanskrit, QStringLiteral("ab"));
        // Ctrl+S is handled as a shortcut and not typed, so the editor text stays "ab" without an
        // extra character.
        QTest::keyClick(sanskrit, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(sanskrit->toPlainText(), QStringLiteral("ab"));

        // The ribbon's Save and the application menu's Save As go the same way.
        h.documents.calls.clear();
        f.command(QStringLiteral("rbtSave"))->trigger();
        f.command(QStringLiteral("apSaveAs"))->trigger();
        QCOMPARE(h.documents.calls, (QStringList{QStringLiteral("run rvActionDevanagariSave"),
                                                 QStringLiteral("run rvActionDevanagariSaveAs")}));

        // The per-editor entries and Page Setup run their own actions.
        h.documents.calls.clear();
        // These entries are found by position: index 3 of SaveMenu and index 2 of PreviewMenu.
        // Reordering either menu changes which action runs and breaks the expected list.
        f.menu(QStringLiteral("SaveMenu"))->actions().at(3)->trigger();
        f.menu(QStringLiteral("PreviewMenu"))->actions().at(2)->trigger();
        f.command(QStringLiteral("PageSetup1"))->trigger();
        f.command(QStringLiteral("btItransSave"))->trigger();
        QCOMPARE(h.documents.calls, (QStringList{QStringLiteral("run rvActionComboSave"),
                                                 QStringLiteral("run rvActionRomanPrintPreview"),
                                                 QStringLiteral("run rvActionPageSetup1"),
                                                 QStringLiteral("run rvActionItransSave")}));
    }

    void droppedFilesOpenInTheListedOrder()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        QMimeData mime;
        // Two local files, listed b before a, and one web URL.
        mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/b file.itx")),
                      QUrl::fromLocalFile(QStringLiteral("/data/a.itx")), QUrl(QStringLiteral("https://x.org/c"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&f, &enter);
        // The drag must be accepted on enter, or the drop event that follows would not be
        // delivered to a real window.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&f, &drop);
        // Only local files are opened, in the order listed and not sorted. The space in the path
        // reaches OpenFile unescaped, and the https URL is skipped.
        QCOMPARE(h.documents.calls, (QStringList{QStringLiteral("OpenFile /data/b file.itx"),
                                                 QStringLiteral("OpenFile /data/a.itx")}));
    }

    void withoutTheDocumentModuleItsCommandsAreDisabledAndFilesReported()
    {
        // Harness(false) is the configuration in which the document commands are expected disabled
        // and OpenFile is expected to report failure.
        Harness h(false);
        TKaveltorForm &f = h.start();
        // Clears the start-up font errors, so only the message from OpenFile remains to be
        // compared.
        h.asker.asked.clear();
        for (const char *name : {"New2", "OpenItrans1", "btNew", "rbtOpen", "apNew", "rbtSave", "btPrint"}) {
            // Both menu handlers run on each pass to show that refreshing the menus never enables
            // these commands.
            f.File1Click();
            f.AdvShapeButton2Click();
            QVERIFY2(!f.command(QLatin1String(name))->isEnabled(), name);
        }
        f.OpenFile(QStringLiteral("/data/a.itx"));
        // The message names only the file, not its full path.
        QCOMPARE(h.asker.texts(), QStringList{QStringLiteral("Could not open a.itx !")});
        // Ctrl+N in this configuration must not raise an error or a call; any effect would show up
        // in later tests' expectations.
        QTest::keyClick(f.mdiArea(), Qt::Key_N, Qt::ControlModifier); // consumed, nothing happens
    }

    void laterCommandsStayDisabledThroughTheMenuHandlers()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        h.addChild(QStringLiteral("ChildForm"), QStringLiteral("NewFile1"));
        // Every menu refresh handler runs while a document child is active, the state in which
        // wired commands would be enabled.
        f.File1Click();
        f.ToolsClick();
        f.PreferencesClick();
        f.AdvShapeButton2Click();
        for (const char *name : {"BatchConversion1", "ReverseConversion1", "InsertDevCharacter", "Options1",
                                 "HelpContents1", "About1", "rbtBatch", "apOptions", "rbtHelp",
                                 "rbtReverse"})
            QVERIFY2(!f.command(QLatin1String(name))->isEnabled(), name);
        // The editing commands that the action module carries out are wired
        // (Cut, Copy, Undo and Redo wait for the focused pane's state).
        for (const char *name : {"btPaste", "btFind", "rbtBold", "rbtPaste", "rbtFontColor"})
            QVERIFY2(f.command(QLatin1String(name))->isEnabled(), name);
        // Wired commands are enabled by the same handlers.
        QVERIFY(f.command(QStringLiteral("Close1"))->isEnabled());
        QVERIFY(f.command(QStringLiteral("New2"))->isEnabled());
        QVERIFY(f.command(QStringLiteral("apClose"))->isEnabled());
        QVERIFY(f.command(QStringLiteral("BgItrans1"))->isEnabled());
        QVERIFY(f.command(QStringLiteral("ItransBottom1"))->isEnabled());
        QVERIFY(f.command(QStringLiteral("Conversiontiled1"))->isEnabled());
        // The Window menu is refreshed by its own handler, and Tile is enabled once a child
        // exists.
        f.WindowClick();
        QVERIFY(f.command(QStringLiteral("Tile1"))->isEnabled());
    }

    void fileMenuAfterABatchWindowStaysDisabledUntilADocumentIsActive()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        // With no child open, Tile is disabled.
        f.WindowClick();
        QVERIFY(!f.command(QStringLiteral("Tile1"))->isEnabled());
        // A batch window is active, not a document window, so the File menu's document commands
        // stay disabled.
        h.addChild(QStringLiteral("BatchForm"), QStringLiteral("Batch Conversion"));
        f.File1Click();
        QVERIFY(!f.command(QStringLiteral("New2"))->isEnabled());
        QVERIFY(!f.command(QStringLiteral("Close1"))->isEnabled());
        f.activeChild()->close();
        // Closing only schedules deletion. Flushing deferred deletes removes the sub window, so
        // activeChild becomes null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.activeChild());
        f.File1Click();
        // Still disabled with no child at all, not only while the batch window was active.
        QVERIFY(!f.command(QStringLiteral("New2"))->isEnabled());
        QVERIFY(!f.command(QStringLiteral("Reopen1"))->isEnabled());
        h.addChild(QStringLiteral("ChildForm"), QStringLiteral("NewFile1"));
        f.File1Click();
        // A document window enables both New and the Reopen submenu.
        QVERIFY(f.command(QStringLiteral("New2"))->isEnabled());
        QVERIFY(f.command(QStringLiteral("Reopen1"))->isEnabled());
    }

    void closeRequestClosesChildrenOldestFirstAndStopsAtARefusal()
    {
        QStringList log;
        // closeLog points at a local list that the fake children write to. It is reset to nullptr
        // at the end, because the list is destroyed when this case returns.
        closeLog = &log;
        Harness h;
        TKaveltorForm &f = h.start();
        // addThree opens windows titled A, B and C and returns the one titled B.
        FakeChild *b = h.addThree();
        // Activate A last: the child order is A, C, B.
        f.mdiArea()->setActiveSubWindow(f.mdiArea()->subWindowList().at(0));
        QCOMPARE(f.childWindows().at(0)->windowTitle(), QStringLiteral("A"));
        QCOMPARE(f.childWindows().at(2)->windowTitle(), QStringLiteral("B"));
        b->refuse = true;
        // Clears the store's write log so that writeCount counts only what the close requests
        // below write.
        h.store.resetLog();

        // Children are asked to close from the end of the child list, A, C, B, so B is asked
        // first. B refuses, so one child and the main window remain, and no settings are written.
        f.close(); // as from the title bar
        // QTRY waits for the close requests that complete through the event loop.
        QTRY_COMPARE(log.size(), 3);
        QCOMPARE(log, (QStringList{QStringLiteral("close B"), QStringLiteral("close C"), QStringLiteral("close A")}));
        QCOMPARE(f.childWindows().size(), 1);
        QVERIFY(f.isVisible());
        QCOMPARE(h.store.writeCount(), 0); // the main window stayed: no settings written

        b->refuse = false;
        log.clear();
        f.close();
        QTRY_VERIFY(!f.isVisible());
        // Only B is left, and this time it agrees, so the main window closes and saves its
        // settings, Ribbonbar among them.
        QCOMPARE(log, QStringList{QStringLiteral("close B")});
        QVERIFY(h.store.writtenNames().contains(QStringLiteral("Ribbonbar")));
        closeLog = nullptr;
    }

    void closeRequestWithoutChildrenClosesAtOnceAndHiddenWindowIsRestored()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        f.hide();
        f.restoreOrRaise(); // a second start's request: a hidden window comes back
        QVERIFY(f.isVisible());
        h.store.resetLog();
        f.close();
        QTRY_VERIFY(!f.isVisible());
        QVERIFY(h.store.writtenNames().contains(QStringLiteral("Width")));
        // The default start is ribbon mode, saved as 0.
        QCOMPARE(h.store.readInteger(QStringLiteral("Ribbonbar"), -1), 0);
    }

    // A second start: a hidden window comes back, a shown one comes to the
    // front, a minimized one stays minimized and asks for attention.
    void secondStartRestoresRaisesOrAsksForAttention()
    {
        // Each case pairs a window state before restoreOrRaise with the state expected after it,
        // and with whether the window must ask for attention.
        struct Case {
            const char *state;
            bool visibleAfter;
            bool minimizedAfter;
            bool alerts;
        };
        for (const Case &c : {Case{"hidden", true, false, false}, Case{"minimized", true, true, true},
                              Case{"normal", true, false, false}}) {
            Harness h;
            TKaveltorForm &f = h.start();
            const QByteArray state(c.state);
            if (state == "hidden")
                f.hide();
            else if (state == "minimized")
                f.showMinimized();
            // Lets the hide or minimize take effect before restoreOrRaise reads the window state.
            QCoreApplication::processEvents();
            f.restoreOrRaise();
            QCoreApplication::processEvents();
            QVERIFY2(f.isVisible() == c.visibleAfter, c.state);
            QVERIFY2(f.isMinimized() == c.minimizedAfter, c.state);
            // h.alerted lists the widgets that asked for attention. Only the minimized case
            // expects the main window there.
            QCOMPARE(h.alerted, c.alerts ? QList<QWidget *>{&f} : QList<QWidget *>{});
        }
    }

    void exitAsksInChildOrderStopsAtTheFirstRefusalAndClosesNone()
    {
        QStringList log;
        closeLog = &log;
        Harness h;
        TKaveltorForm &f = h.start();
        FakeChild *b = h.addThree();
        b->refuse = true;
        // Exit queries children in the order C, B, A. B refuses, so A is never asked, no child is
        // closed and the main window stays.
        f.command(QStringLiteral("Exit1"))->trigger();
        QCOMPARE(log, (QStringList{QStringLiteral("query C"), QStringLiteral("query B")}));
        QCOMPARE(f.childWindows().size(), 3);
        QVERIFY(f.isVisible());
        b->refuse = false;
        log.clear();
        f.command(QStringLiteral("Exit1"))->trigger();
        // Once nobody refuses, all three are queried and the main window is no longer visible.
        QCOMPARE(log, (QStringList{QStringLiteral("query C"), QStringLiteral("query B"), QStringLiteral("query A")}));
        QVERIFY(!f.isVisible());
        closeLog = nullptr;
    }

    void closeAndCloseAllActOnChildren()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        // Close with no child open is a no-op.
        f.command(QStringLiteral("Close1"))->trigger(); // nothing without a child
        h.addChild(QStringLiteral("ChildForm"), QStringLiteral("A"));
        h.addChild(QStringLiteral("ChildForm_2"), QStringLiteral("B"));
        h.addChild(QStringLiteral("ChildForm_3"), QStringLiteral("C"));
        f.command(QStringLiteral("Close1"))->trigger();
        // Flushes the deferred deletion so the closed window is gone from childWindows before it
        // is counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.childWindows().size(), 2);
        f.command(QStringLiteral("CloseAll1"))->trigger();
        QCOMPARE(f.childWindows().size(), 0);
        QVERIFY(f.isVisible());
        // QTRY because the enabled state of the ribbon command is updated after the windows close,
        // not during CloseAll.
        QTRY_VERIFY(!f.command(QStringLiteral("rbtCloseAll"))->isEnabled());
    }

    void windowListsTileAndCascade()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        // With no child open, the window commands are disabled.
        QVERIFY(!f.command(QStringLiteral("rbtTile"))->isEnabled());
        QVERIFY(!f.command(QStringLiteral("btClose"))->isEnabled());
        h.addChild(QStringLiteral("ChildForm"), QStringLiteral("A"));
        h.addChild(QStringLiteral("ChildForm_2"), QStringLiteral("B"));
        QTRY_VERIFY(f.command(QStringLiteral("rbtTile"))->isEnabled());
        QVERIFY(f.command(QStringLiteral("btClose"))->isEnabled());
        QVERIFY(f.command(QStringLiteral("rbtSave"))->isEnabled());
        // Convert goes to the document module.
        QVERIFY(f.command(QStringLiteral("btConvert"))->isEnabled());
        h.documents.calls.clear();
        f.command(QStringLiteral("btConvert"))->trigger();
        QCOMPARE(h.documents.calls, QStringList{QStringLiteral("run btConvertClick")});
        // rbtWindowsDropDown rebuilds WindowsMenu from the open children before its entries are
        // read.
        f.rbtWindowsDropDown();
        const QList<QAction *> items = f.menu(QStringLiteral("WindowsMenu"))->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QStringLiteral("B")); // the active one first, checked
        QVERIFY(items[0]->isChecked());
        // Triggering the unchecked entry activates window A.
        items[1]->trigger();
        QCOMPARE(f.activeChild()->windowTitle(), QStringLiteral("A"));

        // The full workspace height is read before tiling, because the tiled height is derived
        // from it.
        const QRect workspace = f.mdiArea()->contentsRect();
        f.TileHorizontally();
        QCoreApplication::processEvents();
        // The width the workspace has left beside its scroll bar, if it shows one.
        const QRect area = f.mdiArea()->viewport()->rect();
        const QList<QMdiSubWindow *> subs = f.mdiArea()->subWindowList(QMdiArea::CreationOrder);
        // Half the height each, but never less than a window's minimum.
        const int first = std::max(workspace.height() / 2, subs[0]->minimumSizeHint().height());
        QCOMPARE(subs[0]->geometry(), QRect(0, 0, area.width(), first));
        QCOMPARE(subs[1]->geometry().top(), first);
        QCOMPARE(subs[1]->width(), area.width());

        f.WindowClick();
        QStringList window;
        for (QAction *a : f.menu(QStringLiteral("Window"))->actions())
            window.append(a->text());
        // The fixed Tile and Cascade entries are followed by a separator with empty text, then one
        // numbered entry per child in creation order, each with an & accelerator.
        QCOMPARE(window, (QStringList{QStringLiteral("&Tile"), QStringLiteral("&Cascade"), QString(),
                                      QStringLiteral("&1 A"), QStringLiteral("&2 B")}));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
