// The reverse-conversion window in the main window (offscreen, real worker
// threads, the real event loop): opening, saving, the close questions,
// closing during a run; the entry with open documents; the main window
// taken over and given back in both toolbar systems.
#include "reverse_fixture.hpp"

#include "MDI.hpp"
#include "kaveltor/platform/Ribbon.hpp"
#include "kaveltor/richtext/rtfreader.hpp"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

using kv::richtext::RichPane;
using kv::richtext::StyledDocument;

// QtTest runs each private slot below as one test, in its own ReverseHarness; a slot whose name
// ends in _data fills the rows of the slot with the same name, which reads each column with QFETCH
// under that column's name and type.
class TestReverseWindowFiles : public QObject {
    Q_OBJECT

private slots:
    // Each row names the editors to mark modified, the scripted Asker answers in order, the save
    // dialog answers, the texts expected to be shown in order, whether the window ends up closed,
    // and how many of the dialog's files exist afterwards.
    void closeQuestions_data()
    {
        QTest::addColumn<QStringList>("modified");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("files"); // save dialog answers; "" cancels
        QTest::addColumn<QStringList>("asked"); // "tab: question"
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("written");

        // The three questions: dev is asked for the Devanagari sources, itx for the ITRANS results
        // and tr for the transliteration editors, as the order in the "No to each" row shows.
        const QString dev = QStringLiteral("Do you want to save the Devanagari Text?");
        const QString itx = QStringLiteral("Do you want to save the ITRANS Text?");
        const QString tr = QStringLiteral("Do you want to save the transliterated text?");
        // Prefixes a question with the 1-based tab number, matching what whileShown records from
        // the current tab, so a row also checks which tab was showing when each question came;
        // at(1, itx) gives "2: Do you want to save the ITRANS Text?".
        auto at = [](int tab, const QString &q) { return QString::number(tab + 1) + QStringLiteral(": ") + q; };
        // The six editors' object names, source before result on each tab and tabs in order, which
        // is also the order the questions are expected in.
        const QStringList all = {"SanskritMemo1", "ItransMemo1", "RomanMemo1", "ItransMemo2", "SanskritMemo2",
                                 "RomanMemo2"};
        // Plain ints, so the answers fit the QList<int> column.
        const int Yes = Asker::Yes, No = Asker::No, Cancel = Asker::Cancel, NoToAll = Asker::NoToAll;

        // With nothing modified nothing is asked, the window closes and no file is written.
        QTest::addRow("nothing modified") << QStringList{} << QList<int>{} << QStringList{} << QStringList{} << true << 0;
        QTest::addRow("only the second ITRANS result")
            << QStringList{"ItransMemo2"} << QList<int>{No} << QStringList{} << QStringList{at(1, itx)} << true << 0;
        // No to each question lets the next one come, so all six are asked, and the window still
        // closes.
        QTest::addRow("No to each, in order")
            << all << QList<int>{No, No, No, No, No, No} << QStringList{}
            << QStringList{at(0, dev), at(0, itx), at(1, tr), at(1, itx), at(2, dev), at(2, tr)} << true << 0;
        // Cancel on the first question ends the asking at once and keeps the window open.
        QTest::addRow("Cancel first") << all << QList<int>{Cancel} << QStringList{} << QStringList{at(0, dev)}
                                      << false << 0;
        // No to All on the first question skips the other five and closes.
        QTest::addRow("No to All first") << all << QList<int>{NoToAll} << QStringList{} << QStringList{at(0, dev)}
                                         << true << 0;
        // Each Yes takes the next dialog answer; both files are written and the questions for the
        // editors in between are not asked, since those editors are not modified.
        QTest::addRow("Yes saves and asking goes on")
            << QStringList{"SanskritMemo1", "RomanMemo2"} << QList<int>{Yes, Yes}
            << QStringList{"a.rtf", "b.rtf"} << QStringList{at(0, dev), at(2, tr)} << true << 2;
        // An empty dialog answer cancels the dialog; that stops the close before the second
        // modified editor is asked about.
        QTest::addRow("Yes with the dialog cancelled counts as Cancel")
            << QStringList{"SanskritMemo1", "ItransMemo1"} << QList<int>{Yes} << QStringList{QString()}
            << QStringList{at(0, dev)} << false << 0;
        // The folder "missing" does not exist, so the save fails; its message is not a question
        // and is recorded without a tab prefix.
        QTest::addRow("Yes whose save fails counts as Cancel")
            << QStringList{"ItransMemo1", "RomanMemo1"} << QList<int>{Yes} << QStringList{"missing/x.txt"}
            << QStringList{at(0, itx), QStringLiteral("Could not save file!")} << false << 0;
    }

    void closeQuestions()
    {
        QFETCH(QStringList, modified);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, files);
        QFETCH(QStringList, asked);
        QFETCH(bool, closes);
        QFETCH(int, written);
        ReverseHarness h;
        QPointer<TReverseForm> f = h.openReverse();
        // findChild goes by object name, so each name in the rows must match an editor's object
        // name; the added item gives the editor something to save.
        for (const QString &name : modified) {
            auto *editor = f->findChild<RichPane *>(name);
            QVERIFY2(editor, qPrintable(name));
            editor->appendItem("ka", 0);
            editor->setModified(true);
        }
        // An empty answer stays empty so it cancels its dialog; the others become paths in the
        // temporary folder.
        for (const QString &file : files)
            h.picker.answers.append(file.isEmpty() ? file : h.temp.filePath(file));
        h.asker.answers = answers;
        QStringList seen;
        // Called while each dialog is shown, so the current tab is the one the window switched to
        // for that question.
        h.asker.whileShown = [&](const ScriptedAsker::Asked &a) {
            seen.append(a.kind == Asker::Kind::Question
                            ? QString::number(f->PageControl1->currentIndex() + 1) + QStringLiteral(": ") + a.text
                            : a.text);
        };
        // Records the last tab the window switched to during the close.
        int lastTab = -1;
        connect(f->PageControl1, &QTabWidget::currentChanged, f, [&lastTab](int index) { lastTab = index; });

        // The click, posted events and then deferred deletes: the window is deleted with
        // deleteLater, and only after DeferredDelete runs does the QPointer become null.
        f->btnClose->click();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(seen, asked);
        QCOMPARE(f.isNull(), closes);
        // The main window stays taken over exactly as long as the reverse window is still open.
        QCOMPARE(h.form->isTakenOver(), !closes);
        if (closes && modified.isEmpty())
            QCOMPARE(lastTab, 2); // every tab was shown, the last one stays
        // Counts the dialog files that exist; empty answers name no file and are skipped.
        int files_written = 0;
        for (const QString &file : files) {
            if (!file.isEmpty() && QFileInfo::exists(h.temp.filePath(file)))
                ++files_written;
        }
        QCOMPARE(files_written, written);
    }

    // Checks that a close during a run neither blocks the main thread nor deletes the window
    // before its worker has stopped.
    void closingDuringARunStopsItAndClosesWhenTheWorkerHasEnded()
    {
        ReverseHarness h;
        QPointer<TReverseForm> f = h.openReverse();
        const int n = 300;
        fillSource(f->SanskritMemo1, 0, n);
        // One answer suffices: No to All ends every question, and only the ITRANS question is
        // expected.
        h.asker.answers = {Asker::NoToAll};
        bool requested = false, pendingSeen = false;
        // The first nonzero bar value marks a run under way; requested keeps the close from being
        // scheduled twice.
        connect(f->ProgressBar1, &QProgressBar::valueChanged, f, [&](int v) {
            if (v == 0 || requested)
                return;
            requested = true;
            // Outside the synchronised step, as a click would come.
            QTimer::singleShot(0, f, [&] {
                f->btnClose->click();
                // The close waits for the worker without holding the main
                // thread: the window is still there, off, and running.
                pendingSeen = f && !f->isEnabled() && f->isConverting(0);
            });
        });
        f->PageControl1->setCurrentIndex(0);
        f->btnConvert1Click();
        // The window counts as closed only once it has been deleted and f is null.
        waitUntil([&f] { return f.isNull(); });
        QVERIFY(pendingSeen);
        QCOMPARE(h.asker.texts(), QStringList{QStringLiteral("Do you want to save the ITRANS Text?")});
        QVERIFY(!h.form->isTakenOver());
        // No worker thread may outlive the test.
        waitUntil([] { return kv::reverse::runningWorkers() == 0; });
    }

    // Each save button must open its own dialog with its title, filter and suffix, start in the
    // folder stored under its value name, store the chosen folder back, and clear the editor's
    // mark.
    void saveRoutinesUseTheirDialogsAndRememberTheirFolders()
    {
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        // The "out" folder exists, so these saves succeed.
        QDir(h.temp.path()).mkdir(QStringLiteral("out"));
        const QString out = h.temp.filePath(QStringLiteral("out"));
        fillSource(f->SanskritMemo1, 0, 3);
        convertAndWait(f, 0);
        // Marked so that the check at the end of each case shows the save cleared it.
        f->SanskritMemo1->setModified(true);

        struct Case {
            QPushButton *button;
            RichPane *editor;
            const char *title, *filter, *suffix, *value, *file;
        };
        const Case cases[] = {
            {f->tab(0).saveSource, f->SanskritMemo1, "Save Devanagari Text As", "Rich Text Format (*.rtf)", "rtf",
             "Devanagari Directory", "dev.rtf"},
            {f->tab(0).saveResult, f->ItransMemo1, "Save ITRANS Text As", "Plain Text (*.txt)", "txt",
             "Itrans Directory", "itrans.txt"},
            {f->tab(2).saveResult, f->RomanMemo2, "Save Transliteration As", "Rich Text Format (*.rtf)", "rtf",
             "Transliteration Directory", "translit.rtf"},
        };
        // Gives the transliteration result an item in style 1 to save.
        f->RomanMemo2->appendItem("k\xE4", 1);
        for (const Case &c : cases) {
            // Read before the click: the dialog must start in the stored folder, and after the
            // save the store must hold "out".
            const QString before = h.store.readString(QLatin1String(c.value), QString());
            // Cleared so that request 0 belongs to this click.
            h.picker.requests.clear();
            h.picker.answers = {out + QLatin1Char('/') + QLatin1String(c.file)};
            c.button->click();
            QCOMPARE(h.picker.requests.size(), 1);
            const FilePicker::Request &r = h.picker.requests[0];
            QCOMPARE(r.title, QLatin1String(c.title));
            QCOMPARE(r.filter, QLatin1String(c.filter));
            QCOMPARE(r.defaultSuffix, QLatin1String(c.suffix));
            // The dialog suggests no file name.
            QCOMPARE(r.fileName, QString());
            QCOMPARE(r.folder, before);
            QCOMPARE(h.store.readString(QLatin1String(c.value), QString()), out);
            QVERIFY(!c.editor->isModified());
        }
        // None of the three saves showed a message.
        QVERIFY(h.asker.asked.isEmpty());
        // The files hold the editors' text: RTF read back item by item, the
        // ITRANS text one line per paragraph.
        const QByteArray rtf = readBytes(out + QStringLiteral("/dev.rtf"));
        // Read back with the library's RTF reader: the item count and the third item's text must
        // equal the editor's.
        const StyledDocument back = kv::richtext::readRtf(std::string_view(rtf.constData(), std::size_t(rtf.size())));
        QCOMPARE(int(back.itemCount()), f->SanskritMemo1->itemCount());
        QCOMPARE(back.item(2).text, f->SanskritMemo1->itemText(2));
        // The three source items give three result lines, each the last fixture item; the result's
        // trailing empty item adds no fourth line.
        const std::string line = kItems.back();
        QCOMPARE(readBytes(out + QStringLiteral("/itrans.txt")),
                 QByteArray::fromStdString(line + "\r\n" + line + "\r\n" + line + "\r\n"));

        // A save that cannot be written: the message, the mark stays, the
        // folder is remembered all the same.
        f->ItransMemo1->appendItem("x", 0);
        // The folder "gone" does not exist, so the write fails.
        h.picker.answers = {h.temp.filePath(QStringLiteral("gone/x.txt"))};
        f->tab(0).saveResult->click();
        QCOMPARE(h.asker.texts(), QStringList{QStringLiteral("Could not save file!")});
        QVERIFY(f->ItransMemo1->isModified());
        // The folder is stored even though the write failed and the folder does not exist.
        QCOMPARE(h.store.readString(QStringLiteral("Itrans Directory"), QString()), h.temp.filePath(QStringLiteral("gone")));
        // The next dialog of that kind starts there.
        h.picker.answers = {QString()};
        // The second tab's ITRANS result save reads the same "Itrans Directory" value, so its
        // dialog starts in "gone".
        f->tab(1).saveResult->click();
        QCOMPARE(h.picker.requests.last().folder, h.temp.filePath(QStringLiteral("gone")));
    }

    // Open must read an exporter RTF file item by item and a UTF-16 text file as characters, count
    // the characters that cannot be shown, and leave the source untouched when the path cannot be
    // opened.
    void openReadsRtfAndUnicodeTextIntoTheSource()
    {
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        const QString rtf = writtenByExporter(h.temp.path(), 1);
        h.picker.answers = {rtf};
        f->tab(1).open->click();
        QCOMPARE(h.picker.requests.size(), 1);
        QCOMPARE(h.picker.requests[0].title, QStringLiteral("Open Transliteration File"));
        QVERIFY(h.picker.requests[0].filter.contains(QStringLiteral("*.rtf")));
        QVERIFY(h.picker.requests[0].filter.contains(QStringLiteral("*.txt")));
        QCOMPARE(f->RomanMemo1->itemCount(), int(kItems.size()));
        // Shown from its start.
        QCOMPARE(f->RomanMemo1->textCursor().position(), 0);

        // UTF-16 with its mark: the Devanagari font text as the characters
        // of its bytes, then two characters no byte shows.
        const std::string dev = fontText(0, kItems[0]);
        const QString shown = kv::richtext::Codec8::toUnicode(dev) + QStringLiteral("\r\n\u0101\U0001F600");
        // FF FE is the UTF-16 little-endian byte order mark; then the raw UTF-16 units follow,
        // size() counts units, so the surrogate pair of the last character adds four bytes.
        QByteArray file("\xFF\xFE", 2);
        file.append(reinterpret_cast<const char *>(shown.utf16()), shown.size() * 2);
        const QString text = h.temp.filePath(QStringLiteral("text.txt"));
        writeBytes(text, file.toStdString());
        h.picker.answers = {text};
        f->tab(0).open->click();
        // Each character that cannot be shown becomes "?", the surrogate pair counting as one
        // character; the two together fill the second item.
        QCOMPARE(itemsOf(f->SanskritMemo1), (QStringList{latin1(dev), QStringLiteral("??")}));
        QCOMPARE(f->SanskritMemo1->itemStyle(0), 0);
        QVERIFY(!f->SanskritMemo1->isModified());
        // Told once.
        QCOMPARE(h.asker.asked.size(), 1);
        // The message counts both characters and names the file.
        QVERIFY(h.asker.asked[0].text.startsWith(QStringLiteral("2 characters of text.txt")));

        // A file that replaces what was there; a folder is no file.
        h.picker.answers = {rtf};
        // Opening the RTF file replaces the two text items with one item per fixture item.
        f->tab(0).open->click();
        QCOMPARE(f->SanskritMemo1->itemCount(), int(kItems.size()));
        h.asker.asked.clear();
        // The temporary folder's own path: the open fails with a message naming the folder, and
        // the source keeps its items.
        h.picker.answers = {h.temp.path()};
        f->tab(0).open->click();
        QCOMPARE(h.asker.texts(), QStringList{QStringLiteral("Could not open ") + QFileInfo(h.temp.path()).fileName() +
                                              QStringLiteral(" !")});
        QCOMPARE(f->SanskritMemo1->itemCount(), int(kItems.size()));
    }

    // The transliteration tab's source: typed text is transliteration text
    // from the start (and again after Clear); an IAST text opened there
    // keeps its letters, and one the font lacks is counted, not changed
    // into another letter.
    void theTransliterationSourceTakesTransliterationText()
    {
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        RichPane *source = f->RomanMemo1;
        // The style is 1 before anything is typed, so the first typed item takes it.
        QCOMPARE(source->currentStyle(), 1);
        QTest::keyClicks(source, QStringLiteral("ka"));
        QCOMPARE(source->itemStyle(0), 1);
        // The Devanagari tabs' sources stay Devanagari.
        QCOMPARE(f->SanskritMemo1->currentStyle(), 0);
        QCOMPARE(f->SanskritMemo2->currentStyle(), 0);

        const QString text = h.temp.filePath(QStringLiteral("iast.txt"));
        // Written as UTF-8 without a byte order mark; the last letter is one the font lacks.
        writeBytes(text, QStringLiteral("j\u00F1\u0101na \u00DF").toUtf8().toStdString());
        h.picker.answers = {text};
        f->tab(1).open->click();
        // The letters the font has are kept and the one it lacks becomes "?", in style 1.
        QCOMPARE(source->itemText(0), std::string("j\xEF\xE4na ?"));
        QCOMPARE(source->itemStyle(0), 1);
        QCOMPARE(h.asker.texts(), QStringList{QStringLiteral(
                                      "1 character of iast.txt has no letter in the font; it was read as \"?\".")});
        // Clear empties the source but keeps its current style at 1.
        f->btnClearRomanClick();
        QCOMPARE(source->itemCount(), 0);
        QCOMPARE(source->currentStyle(), 1);
    }

    void entryClosesTheOpenDocumentsFirst()
    {
        ReverseHarness h;
        const QString question =
            QStringLiteral("For Reverse Conversion all\r\nopen files will be closed!\r\nDo you want to continue?");
        // Two new documents; only the second is edited and marked modified.
        h.documents.NewClick();
        TChildForm *edited = h.documents.NewClick();
        edited->ItransMemo->loadPlainText("rAma");
        edited->ItransMemo->setModified(true);
        QCOMPARE(h.form->childWindows().size(), 2);

        // No: nothing happens.
        h.asker.answers = {Asker::No};
        // No to the entry question opens nothing and closes nothing.
        QVERIFY(!h.openReverse());
        QCOMPARE(h.asker.texts(), QStringList{question});
        QCOMPARE(h.form->childWindows().size(), 2);

        // Yes, and the edited document's question cancelled: it stays open,
        // and the reverse window opens beside it all the same.
        h.asker.asked.clear();
        h.asker.answers = {Asker::Yes, Asker::Cancel};
        QPointer<TReverseForm> beside = h.openReverse();
        QVERIFY(beside);
        QCOMPARE(h.asker.texts(), (QStringList{question, QStringLiteral("Do you want to save the ITRANS Text of\r") +
                                                             edited->windowTitle() + QLatin1Char('?')}));
        // The unedited document closed; the edited one and the reverse window make two.
        QCOMPARE(h.form->childWindows().size(), 2);
        // ChildForm still refers to the edited document after its close was cancelled.
        QVERIFY(ChildForm == edited);
        QVERIFY(h.form->isTakenOver());
        beside->btnClose->click();
        waitUntil([&beside] { return beside.isNull(); });
        QVERIFY(!h.form->isTakenOver());
        // Closing the reverse window leaves the edited document.
        QCOMPARE(h.form->childWindows().size(), 1);

        // Yes and No: the document closes, the window opens, from the menu.
        h.asker.asked.clear();
        // Yes to the entry question and No to the save question close the document without saving.
        h.asker.answers = {Asker::Yes, Asker::No};
        h.form->ToolsClick();
        QAction *command = h.form->command(QStringLiteral("ReverseConversion1"));
        QVERIFY(command->isEnabled());
        command->trigger();
        QCoreApplication::processEvents();
        QVERIFY(ReverseForm);
        QCOMPARE(h.asker.asked.size(), 2);
        QCOMPARE(h.form->childWindows().size(), 1);
        // The only child window holds the reverse window.
        QCOMPARE(h.form->childWindows()[0]->widget(), ReverseForm.data());
        QVERIFY(h.form->isTakenOver());
    }

    void theMainWindowIsTakenOverAndGivenBack_data()
    {
        QTest::addColumn<bool>("ribbonMode");
        QTest::addRow("ribbon") << true;
        QTest::addRow("tool bars") << false;
    }

    void theMainWindowIsTakenOverAndGivenBack()
    {
        QFETCH(bool, ribbonMode);
        ReverseHarness h(ribbonMode);
        TKaveltorForm &main = *h.form;
        QCOMPARE(main.RibbonMode, ribbonMode);
        // Recorded so the give-back can be checked against the state before the takeover.
        const QSize before = main.size();
        const bool ribbonBefore = main.ribbon()->isVisible();
        const bool menuBefore = main.menuBar()->isVisible();
        const bool barBefore = main.toolbar(QStringLiteral("mainbar"))->isVisible();

        // With no document, no question.
        QPointer<TReverseForm> f = h.openReverse();
        QVERIFY(f);
        QVERIFY(h.asker.asked.isEmpty());
        // The main window gets a fixed 750 by 670 size; equal minimum and maximum sizes keep it
        // from being resized.
        QCOMPARE(main.size(), QSize(750, 670));
        QCOMPARE(main.minimumSize(), main.maximumSize());
        QVERIFY(main.windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(!(main.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!main.ribbon()->isVisible());
        if (ribbonMode) {
            QVERIFY(!main.statusBar()->isVisible());
        } else {
            QVERIFY(!main.menuBar()->isVisible());
            QVERIFY(!main.toolbar(QStringLiteral("mainbar"))->isVisible());
        }
        // Closing the main window is refused while it is taken over.
        QVERIFY(!main.close());
        // The window fills the main window's area, on its first tab, with
        // its right-hand controls anchored to its width.
        auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget());
        QVERIFY(sub && sub->isMaximized());
        QVERIFY(!(sub->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(f->windowTitle(), QStringLiteral("Reverse Conversion"));
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        QCOMPARE(f->PageControl1->tabText(2), QStringLiteral("Devanagari to Transliteration"));
        const int w = f->width();
        // Right-hand controls keep fixed distances from the window's right edge: at a width of 700
        // the Close button sits at x 625 and the third bar is 455 wide.
        QCOMPARE(f->btnClose->x(), w - 75);
        QCOMPARE(f->btnHelp->x(), w - 143);
        QCOMPARE(f->tab(1).convert->x(), w - 226);
        QCOMPARE(f->tab(1).stop->x(), w - 113);
        QCOMPARE(f->tab(2).clear->x(), w - 93);
        QCOMPARE(f->ProgressBar3->width(), w - 245);

        f->btnClose->click();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.isNull());
        QVERIFY(!main.isTakenOver());
        QCOMPARE(main.size(), before);
        QVERIFY(main.minimumSize() != main.maximumSize());
        QCOMPARE(main.ribbon()->isVisible(), ribbonBefore);
        QCOMPARE(main.menuBar()->isVisible(), menuBefore);
        QCOMPARE(main.toolbar(QStringLiteral("mainbar"))->isVisible(), barBefore);
        // The status bar is shown again whatever the mode, even though only ribbon mode hid it.
        QVERIFY(main.statusBar()->isVisible());
        if (ribbonMode)
            QCOMPARE(main.ribbon()->activePage(), main.homePage());
    }
};

// Generates the main function that runs this test object; the .moc include supplies the
// meta-object code of a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(TestReverseWindowFiles)
#include "test_reverse_window_files.moc"
