// The action module: Find and Replace through the main window's questions,
// the font and colour dialogs, repeated steps, the font boxes, the function
// keys; the document commands once the last document has closed.
#include "pane_fixture.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class TestActionsDialogs : public QObject {
    Q_OBJECT

private slots:
    // Find Next and Previous, match case, whole words and wrap around, on
    // the bytes of a font-text pane.
    void findDialogSearchesBothWaysWithItsOptions()
    {
        PaneFixture f;
        RichPane *pane = f.panes[Devanagari];
        pane->insertAtCaret("ka Ka kaa ga ka", 0);
        pane->moveCursor(QTextCursor::Start);
        pane->setFocus();
        f.module->action(QStringLiteral("rvActionFind1"))->trigger();
        FindReplaceDialog *d = f.module->findReplaceDialog();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Find"));
        QVERIFY(d->wrapAround()->isChecked());
        QVERIFY(!d->findNextButton()->isEnabled()); // nothing to find yet
        QTest::keyClicks(d->findText(), QStringLiteral("ka"));
        QVERIFY(d->findNextButton()->isEnabled());
        auto selection = [pane] {
            const QTextCursor c = pane->textCursor();
            return QStringLiteral("%1-%2").arg(c.selectionStart()).arg(c.selectionEnd());
        };
        struct Step {
            const char *button; // "next" or "previous"
            bool matchCase, wholeWord, wrap;
            const char *selected; // "" when nothing was found (the selection stays)
        } steps[] = {
            {"next", false, false, true, "0-2"},
            {"next", false, false, true, "3-5"},  // "Ka": any case
            {"next", true, false, true, "6-8"},   // match case: "kaa" starts with it
            {"next", true, true, true, "13-15"},  // whole words: not "kaa"
            {"next", true, true, true, "0-2"},    // wrapped round to the start
            {"previous", true, true, true, "13-15"}, // and back round the start
            {"previous", true, true, true, "0-2"},
            {"previous", true, true, false, "0-2"},  // no wrap: nothing before it
        };
        for (const Step &st : steps) {
            d->matchCase()->setChecked(st.matchCase);
            d->wholeWord()->setChecked(st.wholeWord);
            d->wrapAround()->setChecked(st.wrap);
            const QString before = selection();
            QTest::mouseClick(QByteArray(st.button) == "next" ? d->findNextButton() : d->findPreviousButton(),
                              Qt::LeftButton);
            QCOMPARE(selection(), QString::fromLatin1(st.selected));
            QVERIFY(before != selection() || d->status().startsWith(QStringLiteral("Cannot find")));
        }
        QCOMPARE(d->status(), QStringLiteral("Cannot find \"ka\"."));
        d->findText()->setText(QStringLiteral("zz"));
        QVERIFY(!d->findNext());
        QCOMPARE(selection(), QStringLiteral("0-2"));
        QCOMPARE(pane->itemText(0), std::string("ka Ka kaa ga ka"));
        // The dialog follows the focus: the transliteration pane next.
        RichPane *roman = f.panes[Roman];
        roman->insertAtCaret("ga ka", 1);
        roman->moveCursor(QTextCursor::Start);
        f.closeFindDialog();
        roman->setFocus();
        f.module->action(QStringLiteral("rvActionFind1"))->trigger();
        d->findText()->setText(QStringLiteral("ka"));
        QVERIFY(d->findNext());
        QCOMPARE(roman->textCursor().selectionStart(), 3);
        QCOMPARE(selection(), QStringLiteral("0-2")); // the first pane as it was
        f.closeFindDialog();
    }

    // Replace takes the occurrence it found; Replace All replaces every one
    // in one undo step and tells how many; the bytes of a font-text pane.
    void replaceAndReplaceAllCountAndUndoAsOne()
    {
        PaneFixture f;
        RichPane *pane = f.panes[Devanagari];
        pane->insertAtCaret("ka ga ka\r\nKa ka", 0);
        pane->moveCursor(QTextCursor::Start);
        pane->setFocus();
        f.module->action(QStringLiteral("rvActionReplace1"))->trigger();
        FindReplaceDialog *d = f.module->findReplaceDialog();
        QVERIFY(d && d->isVisible() && d->replacing());
        QCOMPARE(d->windowTitle(), QStringLiteral("Replace"));
        d->findText()->setText(QStringLiteral("ka"));
        d->replaceText()->setText(QStringLiteral("ta"));
        // The first Replace finds, the second replaces and finds the next.
        QVERIFY(!d->replaceOne());
        QCOMPARE(pane->itemText(0), std::string("ka ga ka"));
        QVERIFY(d->replaceOne());
        QCOMPARE(pane->itemText(0), std::string("ta ga ka"));
        QCOMPARE(pane->textCursor().selectedText(), QStringLiteral("ka"));
        QCOMPARE(pane->textCursor().selectionStart(), 6);
        // Replace All: whole words, any case, with a text that holds the one
        // looked for (no endless loop), in one undo step.
        d->wholeWord()->setChecked(true);
        d->replaceText()->setText(QStringLiteral("kaka"));
        QTest::mouseClick(d->replaceAllButton(), Qt::LeftButton);
        QCOMPARE(d->status(), QStringLiteral("3 occurrences replaced."));
        QCOMPARE(pane->itemText(0), std::string("ta ga kaka"));
        QCOMPARE(pane->itemText(1), std::string("kaka kaka"));
        pane->undo(); // one undo takes back all three
        QCOMPARE(pane->itemText(0), std::string("ta ga ka"));
        QCOMPARE(pane->itemText(1), std::string("Ka ka"));
        // Match case: only the lower-case ones.
        d->matchCase()->setChecked(true);
        d->replaceText()->setText(QStringLiteral("pa"));
        QCOMPARE(d->replaceAll(), 2);
        QCOMPARE(d->status(), QStringLiteral("2 occurrences replaced."));
        QCOMPARE(pane->itemText(1), std::string("Ka pa"));
        QCOMPARE(d->replaceAll(), 0);
        QCOMPARE(d->status(), QStringLiteral("Cannot find \"ka\"."));
        f.closeFindDialog();
    }

    void cancelledFontAndColourDialogsChangeNothing()
    {
        PaneFixture f;
        QVERIFY(f.fill(Roman));
        f.takeSnapshots();
        QVERIFY(f.module->run(QStringLiteral("rvActionFonts1"), f.doc));
        QVERIFY(f.module->run(QStringLiteral("rvActionFontColor1"), f.doc));
        QCOMPARE(f.picker.fontRequests.size(), 1);
        QCOMPARE(f.picker.colourRequests.size(), 1);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(snapshot(f.panes[k]), f.before[k]);
    }

    void repeatedStepsBuildOnEachOtherWithinTheirBounds()
    {
        PaneFixture f;
        QVERIFY(f.fill(Devanagari));
        RichPane *pane = f.panes[Devanagari];
        const int size = pane->textStyles()->style(0).size;
        QVERIFY(f.module->run(QStringLiteral("rvActionFontGrowOnePoint1"), f.doc));
        QVERIFY(f.module->run(QStringLiteral("rvActionFontGrowOnePoint1"), f.doc));
        QCOMPARE(pane->textStyles()->style(pane->itemStyle(1)).size, size + 2);
        QVERIFY(f.module->run(QStringLiteral("rvActionFontShrinkOnePoint1"), f.doc));
        QCOMPARE(pane->textStyles()->style(pane->itemStyle(1)).size, size + 1);

        // Shrinking stops at one point; the indent stays within 0 and 200.
        QVERIFY(f.module->setFocusedFont(f.doc, std::nullopt, 1));
        QCOMPARE(pane->textStyles()->style(pane->itemStyle(1)).size, 1);
        QVERIFY(f.module->run(QStringLiteral("rvActionFontShrinkOnePoint1"), f.doc));
        QCOMPARE(pane->textStyles()->style(pane->itemStyle(1)).size, 1);

        QVERIFY(f.module->run(QStringLiteral("rvActionIndentDec1"), f.doc));
        QCOMPARE(pane->textCursor().blockFormat().leftMargin(), 0.0);
        for (int k = 0; k < 10; ++k)
            QVERIFY(f.module->run(QStringLiteral("rvActionIndentInc1"), f.doc));
        QCOMPARE(pane->textCursor().blockFormat().leftMargin(), 200.0);
    }

    void closingTheLastDocumentDisablesTheDocumentCommands()
    {
        DocumentHarness h(false);
        TDataModule1 *module = h.documents.dataModule();
        TKaveltorForm &form = *h.form;
        const char *const moduleActions[] = {"rvActionFontColor1", "rvActionFontBold1", "rvActionFonts1",
                                             "rvActionSelectAll1", "rvActionPaste1",    "rvActionReplace1",
                                             "rvActionFind1",      "rvActionIndentInc1", "rvActionItransSave",
                                             "rvActionComboSaveAs", "rvActionPrint1",   "rvActionDevanagariPrint",
                                             "rvActionRomanPrintPreview", "rvActionPageSetup1"};
        const char *const commands[] = {"btFontColor", "rbtFontColor", "btBold",          "rbtBold",
                                        "btSelectAll", "rbtPaste",     "btReplace",       "rbtFind",
                                        "btIndentInc", "btItransSave", "btCombinedSave",  "rbtSave",
                                        "SaveMenuCombo", "btPrint",    "rbtPrint",        "PrintMenuDevanagari",
                                        "btPrintPreview", "rbtPreview", "PreviewMenuItrans", "btClose"};
        const char *const staying[] = {"btNew", "rbtNew", "New2", "btOpen"};
        auto expect = [&](bool enabled, const char *when) {
            auto what = [when](const char *name) { return QByteArray(name) + ' ' + when; };
            for (const char *name : moduleActions)
                QVERIFY2(module->action(QLatin1String(name))->isEnabled() == enabled, what(name).constData());
            for (const char *name : commands)
                QVERIFY2(form.command(QLatin1String(name))->isEnabled() == enabled, what(name).constData());
            for (const char *name : staying)
                QVERIFY2(form.command(QLatin1String(name))->isEnabled(), what(name).constData());
        };

        expect(false, "before the first document");
        if (QTest::currentTestFailed())
            return;
        // The paragraph commands need an output pane with the focus.
        const auto focusOutput = [&h] {
            QApplication::setActiveWindow(h.form.get());
            ChildForm->SanskritMemo->setFocus();
            QCoreApplication::processEvents();
        };
        h.documents.NewClick();
        focusOutput();
        QPointer<QMdiSubWindow> sub = form.activeChild();
        QVERIFY(sub);
        expect(true, "with a document");
        if (QTest::currentTestFailed())
            return;
        form.command(QStringLiteral("btClose"))->trigger();
        QTRY_VERIFY(sub.isNull());
        QCoreApplication::processEvents();
        QVERIFY(form.childWindows().isEmpty());
        expect(false, "after the last document closed");
        if (QTest::currentTestFailed())
            return;
        h.documents.NewClick();
        focusOutput();
        expect(true, "with the next document");
    }

    void functionKeysTypedIntoThePanesReachTheWindow()
    {
        DocumentHarness h(false);
        TChildForm *doc = h.documents.NewClick();
        doc->ItransMemo->setFocus();
        QTest::keyClick(doc->ItransMemo, Qt::Key_F6);
        QCOMPARE(doc->Page1->currentWidget(), doc->TabRomanized);
        QTest::keyClick(doc->RomanMemo, Qt::Key_F7);
        QCOMPARE(doc->Page1->currentWidget(), doc->TabCombined);
        QTest::keyClick(doc->ComboMemo, Qt::Key_F5);
        QCOMPARE(doc->Page1->currentWidget(), doc->TabDevanagari);
    }

    // A font name or size typed into a box of the format bar is applied
    // once per user action: by Enter, and by leaving the box with Tab; what
    // is no installed font or no whole number beeps once.
    void fontBoxesApplyOncePerAction()
    {
        PaneFixture f;
        f.h.form->rbtToolbarsClick(1); // the classic bars, with the format bar's boxes
        f.h.form->resize(1800, 600);     // wide enough for all of the format bar
        QVERIFY(f.fill(Devanagari));
        RichPane *pane = f.panes[Devanagari];
        auto *names = f.h.form->findChild<QComboBox *>(QStringLiteral("cmbFont"));
        auto *sizes = f.h.form->findChild<QComboBox *>(QStringLiteral("cmbFontSize"));
        for (QComboBox *box : {names, sizes})
            QVERIFY(box && box->isVisible() && box->isEnabled());
        QVERIFY(names->count() > 1);
        const QByteArray fontA = names->itemText(0).toUtf8(), fontB = names->itemText(1).toUtf8();
        auto type = [&](QComboBox *box, const QString &text, Qt::Key end) {
            if (!focusAndSettle(box))
                return false;
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), text);
            QTest::keyClick(box->lineEdit(), end);
            QTest::qWait(50);
            return true;
        };
        const auto ga = [pane] { return pane->textStyles()->style(pane->itemStyle(1)); };
        const struct {
            bool name;
            const char *text;
            Qt::Key end;
            int size; // of the selected "ga" afterwards (0: any)
            const char *font; // of "ga" afterwards (null: any)
            int edits, beeps; // the edits (undo steps) and beeps it gives
        } cases[] = {
            {false, "20", Qt::Key_Return, 20, nullptr, 1, 0},
            {false, "22", Qt::Key_Tab, 22, nullptr, 1, 0},
            {false, "12a", Qt::Key_Return, 22, nullptr, 0, 1},
            {false, "12a", Qt::Key_Tab, 22, nullptr, 0, 1},
            {false, "18", Qt::Key_Enter, 18, nullptr, 1, 0},
            {true, fontA.constData(), Qt::Key_Return, 18, fontA.constData(), 1, 0},
            {true, fontB.constData(), Qt::Key_Tab, 18, fontB.constData(), 1, 0},
            {true, "No Such Font 123", Qt::Key_Return, 18, fontB.constData(), 0, 1},
        };
        for (const auto &c : cases) {
            const QByteArray what = QByteArray(c.text) + (c.end == Qt::Key_Tab ? " and Tab" : " and Enter");
            QSignalSpy edits(pane->document(), &QTextDocument::undoCommandAdded);
            const int beeps = f.h.beeps;
            PaneFixture::select(pane, kSelectionStart, kSelectionEnd);
            QVERIFY2(type(c.name ? names : sizes, QString::fromUtf8(c.text), c.end), what.constData());
            QVERIFY2(ga().size == c.size, what.constData());
            QVERIFY2(!c.font || ga().fontName == c.font, what.constData());
            QVERIFY2(edits.count() == c.edits, what.constData());
            QVERIFY2(f.h.beeps - beeps == c.beeps, what.constData());
            QCOMPARE(pane->toPlainText(), QString::fromLatin1(kText));
        }
    }

    void paragraphActionIsOffWithoutADocumentAndPrintingUsesTwentyMillimetreMargins()
    {
        DocumentHarness h(false);
        TDataModule1 *module = h.documents.dataModule();
        QVERIFY(!module->action(QStringLiteral("rvActionParagraph1"))->isEnabled());
        const QMarginsF m = module->pageLayout().margins(QPageLayout::Millimeter);
        QCOMPARE(m, QMarginsF(20, 20, 20, 20));
    }
};

QTEST_MAIN(TestActionsDialogs)
#include "test_actions_dialogs.moc"
