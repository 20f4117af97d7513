// The main window on screen (offscreen platform): recent files, the stored
// size, links, colour styles, the ribbon, captions, fonts and backgrounds,
// help and the about box.
#include "main_window_fixture.hpp"

// Each private slot builds its own Harness, so each test starts from its own settings store, asker
// and main window. QtTest runs the slots in the order they are declared.
class TestMainWindowLooks : public QObject {
    Q_OBJECT

private slots:
    void recentFilesOpenReportAndClear()
    {
        // The recent list is seeded through the store before start() with two paths. One exists as
        // an empty file and the other is never created, so both the open path and the failure path
        // can be driven.
        Harness h;
        const QString existing = h.temp.filePath(QStringLiteral("here.itx"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString missing = h.temp.filePath(QStringLiteral("gone.itx"));
        h.store.writeString(QStringLiteral("N11"), existing);
        h.store.writeString(QStringLiteral("N21"), missing);
        TKaveltorForm &f = h.start();
        // Start-up may already have asked questions. Clearing them leaves only the messages of the
        // triggers below to compare.
        h.asker.asked.clear();
        // The two stored paths fill menu slots 1 and 2, the empty text stands for the separator,
        // and Clear List comes after it.
        QCOMPARE(visibleTexts(f.menu(QStringLiteral("Reopen1"))),
                 (QStringList{QStringLiteral("&1. ") + existing, QStringLiteral("&2. ") + missing, QString(),
                              QStringLiteral("&Clear List")}));

        // The missing path only produces a message naming it. The later check of documents.calls,
        // which holds just the one call for the existing file, shows that no open is attempted for
        // it.
        f.command(QStringLiteral("N21"))->trigger();
        QCOMPARE(h.asker.texts(),
                 QStringList{QStringLiteral("Could not open ") + missing + QStringLiteral(" !\r\nFile does not exist!")});
        f.command(QStringLiteral("N11"))->trigger();
        QCOMPARE(h.documents.calls, QStringList{QStringLiteral("OpenRecentFile ") + existing});

        // A child captioned like the file's name: already open.
        h.addChild(QStringLiteral("ChildForm"), QStringLiteral("here.itx"));
        h.asker.asked.clear();
        // This is the same existing path, but now a child's caption equals the file's name, so the
        // form answers with the "already open" message instead of opening it again.
        f.command(QStringLiteral("N11"))->trigger();
        QCOMPARE(h.asker.texts(),
                 QStringList{QStringLiteral("Could not open ") + existing + QStringLiteral(" !\r\nFile already open!")});

        // The application menu copies the slots while a document is active.
        f.AdvShapeButton2Click();
        // The application menu keeps each copied slot's menu text as the entry's data. Index 1
        // holds the missing path and is shown, while index 3, where Clear List sits in Reopen1,
        // stays hidden.
        QCOMPARE(f.applicationMenu()->recentEntry(0)->data().toString(), QStringLiteral("&1. ") + existing);
        QVERIFY(f.applicationMenu()->recentEntry(1)->isVisible());
        QVERIFY(!f.applicationMenu()->recentEntry(3)->isVisible()); // "&Clear List" is not copied
        // The ribbon's Open drop-down fills ReopenMenu from the same slots when it opens, so its
        // first item carries N11's text.
        f.rbtOpenDropDown();
        QCOMPARE(f.menu(QStringLiteral("ReopenMenu"))->actions().at(0)->text(), QStringLiteral("&1. ") + existing);

        // Open a new path: it goes to the top.
        f.dohistory(QStringLiteral("/x/new.itx"));
        // After dohistory the new path takes slot 1 and the earlier entries move down by one: the
        // existing file to slot 2 and the missing one from slot 2 to slot 3.
        QCOMPARE(f.command(QStringLiteral("N11"))->text(), QStringLiteral("&1. /x/new.itx"));
        QCOMPARE(f.command(QStringLiteral("N31"))->text(), QStringLiteral("&3. ") + missing);

        f.command(QStringLiteral("Clearlist1"))->trigger(); // slot 11 is the separator now: not it
        f.command(QStringLiteral("N51"))->trigger();         // slot 5 shows "&Clear List"
        // With three paths in slots 1 to 3 and the separator in slot 4, N51 carries Clear List.
        // Triggering it empties the stored slots, checked at the first (N11) and the last (N91),
        // and leaves only (Empty) in the menu.
        QCOMPARE(h.store.readValue(QStringLiteral("N11")).toString(), QString());
        QCOMPARE(h.store.readValue(QStringLiteral("N91")).toString(), QString());
        QCOMPARE(visibleTexts(f.menu(QStringLiteral("Reopen1"))), QStringList{QStringLiteral("(Empty)")});
        f.Exit();
        // At exit the emptied first slot is written back as a single space, not as an empty
        // string.
        QCOMPARE(h.store.readValue(QStringLiteral("N11")).toString(), QStringLiteral(" "));
    }

    // The ribbon's Open drop-down is the only Reopen list in ribbon mode:
    // each of its items runs what the Reopen item of its index runs, Clear
    // List too.
    void ribbonOpenDropDownClearsTheList()
    {
        Harness h;
        h.store.writeString(QStringLiteral("N11"), QStringLiteral("/data/a.itx"));
        h.store.writeString(QStringLiteral("N21"), QStringLiteral("/data/b.itx"));
        TKaveltorForm &f = h.start();
        QVERIFY(f.RibbonMode);
        f.rbtOpenDropDown();
        const QList<QAction *> items = f.menu(QStringLiteral("ReopenMenu"))->actions();
        // With two paths, indexes 0 and 1 are the files, 2 is the separator and 3 is Clear List,
        // the same layout as in Reopen1.
        QCOMPARE(items.at(3)->text(), QStringLiteral("&Clear List"));
        QVERIFY(items.at(3)->isVisible() && items.at(3)->isEnabled());
        // Triggering the drop-down's Clear List must clear the real list and the stored slots, as
        // the Reopen1 and N11 checks then show.
        items.at(3)->trigger();
        QCOMPARE(visibleTexts(f.menu(QStringLiteral("Reopen1"))), QStringList{QStringLiteral("(Empty)")});
        QCOMPARE(h.store.readValue(QStringLiteral("N11")).toString(), QString());
        // Opening the drop-down again rebuilds it from the now empty list, so it too shows only
        // (Empty).
        f.rbtOpenDropDown();
        QCOMPARE(visibleTexts(f.menu(QStringLiteral("ReopenMenu"))), QStringList{QStringLiteral("(Empty)")});
    }

    // Absurd window values in the settings give a window that fits the
    // screen (not one the size of the stored numbers), and no less than the
    // window's smallest size.
    void storedWindowSizeIsFittedToTheScreen_data()
    {
        // Each row runs as a separate test with a fresh Harness. Only the wide row has a height
        // that can lie inside the screen.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addRow("huge") << 100000 << 100000;
        QTest::addRow("wide") << 100000 << 500;
        QTest::addRow("negative") << -5 << -100000;
    }

    void storedWindowSizeIsFittedToTheScreen()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        Harness h;
        h.store.writeInteger(QStringLiteral("Width"), width);
        h.store.writeInteger(QStringLiteral("Height"), height);
        h.store.writeInteger(QStringLiteral("WindowState"), 7);
        TKaveltorForm &f = h.start();
        // The upper bound is the primary screen's available area, so the stored 100000 values must
        // be cut down to it.
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY2(f.width() <= screen.width() && f.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(f.width()).arg(f.height())));
        // The lower bound is the smaller of the minimum size hint and the screen, because a screen
        // smaller than the hint wins. For the negative row, this is what -5 and -100000 must be
        // raised to.
        QVERIFY(f.width() >= std::min(f.minimumSizeHint().width(), screen.width()));
        QVERIFY(f.height() >= std::min(f.minimumSizeHint().height(), screen.height()));
        // A stored height strictly between 0 and the screen's height is kept as it is. For
        // example, 500 in the wide row survives while its 100000 width is still fitted to the
        // screen.
        if (height > 0 && height < screen.height())
            QCOMPARE(f.height(), height);
        QVERIFY(f.isVisible());
    }

    void linksOpenOnlyAllowedTargetsFromTheSettings()
    {
        Harness h;
        h.store.writeString(QStringLiteral("Velmora Haven Home Page"), QStringLiteral("file:///etc/passwd"));
        TKaveltorForm &f = h.start();
        f.command(QStringLiteral("HomePage1"))->trigger();
        f.command(QStringLiteral("rbtEmail"))->trigger();
        f.command(QStringLiteral("MakerHomePage1"))->trigger();
        // Three commands must open exactly two links, the built-in https home page and the mailto
        // address. The file URL stored under the home page key appears in neither, so it is never
        // handed to the opener.
        QCOMPARE(h.opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/kaveltor/")),
                                        QUrl(QStringLiteral("mailto:support@example.org"))}));
    }

    void colourStylesApplyToAllThreeAndAreCheckedWhenOpened()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        // The starting System style leaves all nine items unchecked when the menu opens.
        QCOMPARE(f.toolbarColourStyle(), ColourStyle::System);
        f.ToolbarStyles1Click();
        const QList<QAction *> items = f.menu(QStringLiteral("ToolbarStyles1"))->actions();
        QCOMPARE(items.size(), 9);
        for (QAction *a : items)
            QVERIFY(!a->isChecked());
        QVERIFY(f.ribbon()->styleSheet().contains(QStringLiteral("#bfdbff"))); // Luna at start

        // The test opens the menu again before reading the checks, since the checks are set when
        // the menu opens.
        items[5]->trigger(); // "Office 2007 Obsidian"
        QCOMPARE(items[5]->text(), QStringLiteral("Office 2007 Obsidian"));
        QCOMPARE(f.toolbarColourStyle(), ColourStyle::Office2007Obsidian);
        f.ToolbarStyles1Click();
        QVERIFY(items[5]->isChecked());
        QVERIFY(!items[4]->isChecked());
        // StylesMenu lists the same styles at the same indexes and shows the same check. The
        // toolbar and application menu receive exactly the style sheets the helpers build for
        // Obsidian, so one choice drives all three.
        QVERIFY(f.menu(QStringLiteral("StylesMenu"))->actions().at(5)->isChecked());
        QCOMPARE(f.toolbar(QStringLiteral("formatbar"))->styleSheet(), toolbarStyleSheet(ColourStyle::Office2007Obsidian));
        QCOMPARE(f.applicationMenu()->styleSheet(), applicationMenuStyleSheet(ColourStyle::Office2007Obsidian));
    }

    void ribbonGroupsFoldFromTheRightWhenThePageIsShort()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        const QList<RibbonGroup *> groups = f.homePage()->groups();
        // The Home page has four groups, and at 1600 pixels wide every one of them is shown.
        QCOMPARE(groups.size(), 4);
        f.resize(1600, 600);
        QCoreApplication::processEvents();
        for (RibbonGroup *g : groups)
            QVERIFY2(g->isVisible(), qPrintable(g->caption()));
        // At 500 wide the rightmost group folds into a single button whose menu lists its three
        // commands. The first group passes whether it is shown or folded.
        f.resize(500, 600);
        QCoreApplication::processEvents();
        QVERIFY(!groups.last()->isVisible()); // "Tools" folded
        QVERIFY(groups.last()->foldedButton()->isVisible());
        QVERIFY(groups.first()->isVisible() || groups.first()->foldedButton()->isVisible());
        QStringList folded;
        for (QAction *a : groups.last()->foldedButton()->menu()->actions())
            folded.append(a->text());
        QCOMPARE(folded, (QStringList{"Insert Character", "Reverse Conversion", "Batch Conversion"}));
        // The Windows drop-down stays reachable as a submenu.
        f.resize(300, 600);
        QCoreApplication::processEvents();
        // At 300 wide the third group is folded as well.
        QVERIFY(groups[2]->foldedButton()->isVisible());
        QStringList windows;
        for (QAction *a : groups[2]->foldedButton()->menu()->actions())
            windows.append(a->text());
        QVERIFY(windows.contains(QStringLiteral("Windows \u25B8")));
    }

    void captionsAndShortcutsOfTheCommandTable()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        QStringList menus;
        for (QAction *a : f.menuBar()->actions())
            menus.append(a->text());
        // Captions are compared exactly, including the & mnemonics and the trailing spaces some of
        // them carry, so changing a single space fails the test.
        QCOMPARE(menus, (QStringList{"&File", "Too&ls", "&Preferences", "&Window", "&Help"}));
        QCOMPARE(f.command(QStringLiteral("New2"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(f.command(QStringLiteral("OpenItrans1"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(f.command(QStringLiteral("HelpContents1"))->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(f.command(QStringLiteral("Exit1"))->text(), QStringLiteral("E&xit"));
        QCOMPARE(f.command(QStringLiteral("Office2007style"))->text(), QStringLiteral("Office 2007 &Style Ribbonbar"));
        QCOMPARE(f.command(QStringLiteral("btConvert"))->text(), QStringLiteral("Convert (F2)"));
        QCOMPARE(f.command(QStringLiteral("rbtMakerPage"))->text(), QStringLiteral("Velmora Haven "));
        QStringList pages;
        for (int i = 0; i < f.ribbon()->tabs()->count(); ++i)
            pages.append(f.ribbon()->tabs()->tabText(i));
        // The ribbon's three tabs, the application menu's nine entries and SaveMenu's four items
        // are all compared in order.
        QCOMPARE(pages, (QStringList{"Home ", "Editing ", "Preferences"}));
        QStringList entries;
        for (int i = 0; i < f.applicationMenu()->entryCount(); ++i)
            entries.append(f.applicationMenu()->entryAt(i)->text());
        QCOMPARE(entries, (QStringList{"New", "Open", "Save", "Save As", "Print", "Print Preview", "Page Setup",
                                       "Close", "Close All"}));
        QStringList saves;
        for (QAction *a : f.menu(QStringLiteral("SaveMenu"))->actions())
            saves.append(a->text());
        QCOMPARE(saves, (QStringList{"Save ITRANS", "Save Devanagari", "Save Transliteration", "Save Combined Conversion"}));
    }

    void fontPresetsAndOtherChangeTheSharedStyleSheetsAndTheExitValues()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        QMenu *itrans = f.menu(QStringLiteral("FontsItrans"));
        QVERIFY(itrans);
        // FontsItrans has seven presets, and with no stored choice i10 is the checked one.
        QCOMPARE(itrans->actions().size(), 7);
        QCOMPARE(itrans->actions()[0]->text(), QStringLiteral("Arial - 8 pts"));
        QVERIFY(f.command(QStringLiteral("i10"))->isChecked()); // the default item
        QCOMPARE(f.menu(QStringLiteral("FontMenu"))->actions().size(), 4);

        // s21 sets style 0, used for Devanagari, to Vedika One at 21 points and checks itself.
        f.command(QStringLiteral("s21"))->trigger();
        QCOMPARE(f.ComboMemoStyle->style(0).fontName, std::string("Vedika One"));
        QCOMPARE(f.ComboMemoStyle->style(0).size, 21);
        QVERIFY(f.command(QStringLiteral("s21"))->isChecked());
        // A drop-down item runs the same command and checks the main-menu item.
        f.command(QStringLiteral("t2"))->trigger();
        // The drop-down's t2 sets style 1 to 11 points and moves the check to the main menu's t11.
        QCOMPARE(f.ComboMemoStyle->style(1).size, 11);
        QVERIFY(f.command(QStringLiteral("t11"))->isChecked());

        // Other for the Devanagari text: No drops the chosen font.
        QFont serif(QStringLiteral("DejaVu Serif"));
        serif.setPointSize(20);
        serif.setItalic(true);
        // The fake picker answers DejaVu Serif, 20 point, italic, in colour 12 34 56. The asker's
        // No makes the form drop that answer, so style 0 stays at 21 and s21 stays checked.
        h.styles.fontAnswers = {StylePicker::Font{serif, QColor(0x12, 0x34, 0x56)}};
        h.asker.answers = {Asker::No};
        f.command(QStringLiteral("OtherDevFont"))->trigger();
        QCOMPARE(f.ComboMemoStyle->style(0).size, 21);
        QVERIFY(f.command(QStringLiteral("s21"))->isChecked());
        // The picker was offered the current size, 21, not the answer's 20.
        QCOMPARE(h.styles.fontRequests.last().font.pointSize(), 21);
        h.styles.fontAnswers = {StylePicker::Font{serif, QColor(0x12, 0x34, 0x56)}};
        h.asker.answers = {Asker::Yes};
        // With Yes, the drop-down's OtherDevFont1 applies the pick: the name, colour 0x123456 and
        // italic reach style 0, and the main menu's OtherDevFont takes the check.
        f.command(QStringLiteral("OtherDevFont1"))->trigger();
        QCOMPARE(f.ComboMemoStyle->style(0).fontName, std::string("DejaVu Serif"));
        QCOMPARE(f.ComboMemoStyle->style(0).color, 0x123456u);
        QVERIFY(f.ComboMemoStyle->style(0).italic);
        QVERIFY(f.command(QStringLiteral("OtherDevFont"))->isChecked());

        // Other for the ITRANS text with Arial 10: the menu then shows the preset.
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSize(10);
        h.styles.fontAnswers = {StylePicker::Font{arial, QColor(Qt::black)}};
        // Arial 10 picked through Other first checks OtherItransFont. When the menu next opens,
        // the form finds the equal preset and checks i10 instead.
        f.command(QStringLiteral("OtherItransFont"))->trigger();
        QVERIFY(f.command(QStringLiteral("OtherItransFont"))->isChecked());
        emit itrans->aboutToShow();
        QVERIFY(f.command(QStringLiteral("i10"))->isChecked());

        f.FormCloseQuery();
        // At close the stored ITRANS choice is the preset name i10, not Other. The Devanagari
        // colour is stored as 0x563412, the picked 0x123456 with its bytes reversed.
        QCOMPARE(h.store.readValue(QStringLiteral("Itrans MenuItem")).toString(), QStringLiteral("i10"));
        QCOMPARE(h.store.readValue(QStringLiteral("Devanagari MenuItem")).toString(), QStringLiteral("OtherDevFont"));
        QCOMPARE(h.store.readValue(QStringLiteral("Devanagari Font Name")).toString(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(h.store.readValue(QStringLiteral("Devanagari Font Size")).toInt(), 20);
        QCOMPARE(h.store.readValue(QStringLiteral("Devanagari Font Color")).toInt(), 0x563412);
        QCOMPARE(h.store.readValue(QStringLiteral("Devanagari Font Style Italic")).toInt(), 1);
        QCOMPARE(h.store.readValue(QStringLiteral("Transliteration MenuItem")).toString(), QStringLiteral("t11"));
    }

    void storedFontsReachTheStyleSheetsAtStart()
    {
        Harness h;
        // The stored transliteration choice is Other, with its own name, size, colour and
        // strikeout. The English choice is the preset r16.
        h.store.writeValue(QStringLiteral("Transliteration MenuItem"), QStringLiteral("OtherRomanizedFont"));
        h.store.writeValue(QStringLiteral("Transliteration Font Name"), QStringLiteral("DejaVu Sans"));
        h.store.writeValue(QStringLiteral("Transliteration Font Size"), 15);
        h.store.writeValue(QStringLiteral("Transliteration Font Color"), 0x0000FF);
        h.store.writeValue(QStringLiteral("Transliteration Font Style Strikeout"), 1);
        h.store.writeValue(QStringLiteral("English MenuItem"), QStringLiteral("r16"));
        TKaveltorForm &f = h.start();
        QCOMPARE(f.ComboMemoStyle->style(1).fontName, std::string("DejaVu Sans"));
        QCOMPARE(f.ComboMemoStyle->style(1).size, 15);
        // The stored 0x0000FF comes out as 0xFF0000 in the style, because the store keeps the
        // bytes in reverse order, just as the Devanagari exit colour shows.
        QCOMPARE(f.ComboMemoStyle->style(1).color, 0xFF0000u); // red
        QVERIFY(f.ComboMemoStyle->style(1).strikeout);
        QVERIFY(f.ComboMemoStyle->font(1).strikeOut());
        // Strikeout reaches the font of style 1 only. Style 2 takes its 16 points from r16.
        QVERIFY(!f.ComboMemoStyle->style(2).strikeout);
        QVERIFY(f.command(QStringLiteral("OtherRomanizedFont"))->isChecked());
        QCOMPARE(f.ComboMemoStyle->style(2).size, 16);
        QVERIFY(f.command(QStringLiteral("r16"))->isChecked());
        QCOMPARE(f.ItransMemoStyle->style(0).fontName, std::string("Arial"));
        QCOMPARE(f.ItransMemoStyle->style(0).size, 10);

        // The transliteration checks follow the style only while a child window is active.
        f.FontGroups[kv::main::FontTransliteration].font = kv::main::FontSpec{QStringLiteral("URW Palladio IT"), 14};
        emit f.menu(QStringLiteral("FontsRoman"))->aboutToShow();
        QVERIFY(f.command(QStringLiteral("OtherRomanizedFont"))->isChecked());
        h.addChild(QStringLiteral("ChildForm"), QStringLiteral("NewFile1"));
        emit f.menu(QStringLiteral("FontsRoman"))->aboutToShow();
        QVERIFY(f.command(QStringLiteral("t14"))->isChecked());
        emit f.menu(QStringLiteral("FontsRoman1"))->aboutToShow();
        QVERIFY(f.command(QStringLiteral("t4"))->isChecked());
    }

    void backgroundColourRecoloursEveryDocumentAndIsStored()
    {
        Harness h;
        TKaveltorForm &f = h.start();
        // The batch window is added first and is left out of the recolouring below.
        FakeChild *batch = h.addChild(QStringLiteral("BatchForm"), QStringLiteral("Batch Conversion"));
        f.command(QStringLiteral("BgDevanagari1"))->trigger(); // no document active: nothing
        QVERIFY(h.styles.colourRequests.isEmpty());

        // The active child's first background is set to 0x0000FF so that it shows up in the
        // picker's colours.
        FakeChild *b = h.addThree();
        auto *c = static_cast<FakeChild *>(f.activeChild()->widget());
        c->backgrounds[0] = 0x0000FF;
        // A nullopt answer cancels. The single request still carries four colours: first the
        // active child's 0x0000FF read back as FF,0,0, then EEFDCE as CE,FD,EE. Nothing is
        // recoloured.
        h.styles.colourAnswers = {std::nullopt};
        f.command(QStringLiteral("BgDevanagari1"))->trigger(); // cancelled
        QCOMPARE(h.styles.colourRequests.size(), 1);
        QCOMPARE(h.styles.colourRequests[0].size(), 4);
        QCOMPARE(h.styles.colourRequests[0][0], QColor(0xFF, 0, 0));         // "ColorA=0000FF"
        QCOMPARE(h.styles.colourRequests[0][1], QColor(0xCE, 0xFD, 0xEE));   // "ColorB=EEFDCE"
        QCOMPARE(b->backgrounds[1], std::optional<quint32>(0xEEFDCE));
        QVERIFY(!h.store.valueExists(QStringLiteral("Devanagari Background Color")) ||
                h.store.readValue(QStringLiteral("Devanagari Background Color")).toInt() == 0xEEFDCE);

        // Answering 11 22 33 sets slot 1 of every child except the batch window to 0x332211,
        // leaves slot 2 at 0xFFE1FE, and stores 0x332211.
        h.styles.colourAnswers = {QColor(0x11, 0x22, 0x33)};
        f.command(QStringLiteral("BgDevanagari1"))->trigger();
        for (QMdiSubWindow *sub : f.childWindows()) {
            auto *child = static_cast<FakeChild *>(sub->widget());
            const quint32 expected = child == batch ? 0xEEFDCE : 0x332211;
            QCOMPARE(child->backgrounds[1], std::optional<quint32>(expected));
            QCOMPARE(child->backgrounds[2], std::optional<quint32>(0xFFE1FE));
        }
        QCOMPARE(h.store.readValue(QStringLiteral("Devanagari Background Color")).toInt(), 0x332211);
    }

    void screenshotsOfBothToolbarSystems()
    {
        // The test runs only when KV_SCREENSHOT_DIR names a folder. Otherwise it is skipped and
        // writes nothing.
        const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("KV_SCREENSHOT_DIR not set");
        Harness h;
        TKaveltorForm &f = h.start();
        h.addChild(QStringLiteral("ChildForm"), QStringLiteral("NewFile1"));
        QVERIFY(f.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("ribbon.png"))));
        // Turning the ribbon off and then on again produces the layout that the switch leaves
        // behind, which is the one saved as ribbon-840.png.
        f.command(QStringLiteral("Office2007style"))->setChecked(false);
        f.Office2007styleClick();
        f.command(QStringLiteral("Office2007style"))->setChecked(true);
        f.Office2007styleClick(); // the ribbon as the switch leaves it: 840 x 600
        QCoreApplication::processEvents();
        QVERIFY(f.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("ribbon-840.png"))));
        // Every button of the Home page gets at least the width it asks for.
        for (QToolButton *b : f.homePage()->findChildren<QToolButton *>()) {
            // Hidden buttons are skipped. Each visible Home button must be at least as wide as its
            // size hint, and a failure names it by its text.
            if (b->isVisible())
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
        }
        for (int page : {1, 2}) {
            f.ribbon()->tabs()->setCurrentIndex(page);
            QCoreApplication::processEvents();
            QVERIFY(f.ribbon()->grab().save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("ribbon-page%1.png").arg(page))));
        }
        // Unchecking the action before calling the handler switches to toolbars. The application
        // menu is then opened and sized before it is grabbed.
        f.command(QStringLiteral("Office2007style"))->setChecked(false);
        f.Office2007styleClick();
        QCoreApplication::processEvents();
        QVERIFY(f.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("toolbars.png"))));
        f.AdvShapeButton2Click();
        f.applicationMenu()->adjustSize();
        QVERIFY(f.applicationMenu()->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("appmenu.png"))));
    }

    // The Help commands reach the help viewer, About and the splash their
    // handlers; "Show Splash" decides the splash at start.
    void helpAboutAndSplashReachTheirServices()
    {
        // Start-up runs twice, once for each Show Splash value, each time with its own folder,
        // store and asker and no Harness, so only the stored bool decides the splash.
        for (const bool showSplash : {true, false}) {
            QTemporaryDir temp;
            MemorySettingsStore store;
            ScriptedAsker asker;
            store.writeBool(QStringLiteral("Show Splash"), showSplash);
            HelpViewer help(QStringLiteral(KV_HELP_DIR));
            int abouts = 0, splashes = 0;
            MainWindowDeps deps;
            deps.store = &store;
            deps.asker = &asker;
            deps.appDir = temp.filePath(QStringLiteral("app/"));
            deps.userFontFolder = temp.filePath(QStringLiteral("fonts"));
            deps.help = &help;
            // The about and splash hooks just count their calls. That lets the test expect one
            // splash only when the stored value is true, and two abouts, one for About1 and one
            // for rbtAbout.
            deps.about = [&abouts] { ++abouts; };
            deps.splash = [&splashes] { ++splashes; };
            TKaveltorForm f(deps);
            f.FormCreate();
            f.showAsStored();
            // The splash count is read right after showAsStored and again at the end, which shows
            // that the commands in between never raise it.
            QCOMPARE(splashes, showSplash ? 1 : 0);
            QVERIFY(QTest::qWaitForWindowActive(&f));
            f.File1Click();
            for (const char *name : {"HelpContents1", "btHelp", "rbtHelp", "About1", "rbtAbout"})
                QVERIFY2(f.command(QLatin1String(name))->isEnabled(), name);
            // F1 in the ribbon, whose window has no menu bar.
            QVERIFY(f.menuBar()->isHidden());
            // Before F1 there is either no help window or a hidden one. F1 on the form must then
            // show it at index.html, even though ribbon mode hides the menu bar.
            QVERIFY(!help.window() || !help.window()->isVisible());
            QTest::keyClick(&f, Qt::Key_F1);
            QVERIFY(help.window() && help.window()->isVisible());
            QCOMPARE(help.window()->findChild<QTextBrowser *>(QStringLiteral("TopicView"))->source().fileName(),
                     QStringLiteral("index.html"));
            for (const char *name : {"btHelp", "rbtHelp"}) {
                // closeAll before each button makes each command show the window again on its own.
                help.closeAll();
                f.command(QLatin1String(name))->trigger();
                QVERIFY2(help.window()->isVisible(), name);
            }
            f.command(QStringLiteral("About1"))->trigger();
            f.command(QStringLiteral("rbtAbout"))->trigger();
            QCOMPARE(abouts, 2);
            QCOMPARE(splashes, showSplash ? 1 : 0);
            // Exit ends each pass, so the next pass builds a fresh form.
            f.Exit();
        }
    }
};

// QTEST_MAIN supplies main, which runs every private slot and feeds each _data table to its test
// row by row. The .moc include is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestMainWindowLooks)
#include "test_main_window_looks.moc"
