// The batch window offscreen with its real thread, real files and the real
// event loop: the batch list, the completion box, the take-over of the main
// window, the settings and the font dialog.
#include "batch_folders.hpp"

#include "BatchOptions.hpp"
#include "CommandNames.hpp"
#include "MDI.hpp"

#include "kaveltor/platform/Ribbon.hpp"
#include "kaveltor/richtext/RichPane.hpp"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

using kv::conversion::SaveOption;

// Each slot builds its own BatchHarness, with a temporary folder and settings store, so nothing
// carries over between slots.
class TestBatchWindowList : public QObject {
    Q_OBJECT

private slots:
    void theListOfFilesToConvert()
    {
        BatchHarness h;
        const Folders f = makeFolders(h);
        // A second source folder, holding a file with an upper-case extension, to test that the
        // mask ignores letter case and that entries from two folders can be mixed.
        QDir(h.temp.path()).mkpath(QStringLiteral("other"));
        writeAll(h.path(QStringLiteral("other/b.ITX")), "ba");
        TBatchForm *w = h.open();
        auto *files = part<QListWidget>(w, "filebox1");
        auto *batchList = part<QListWidget>(w, "filebox2");
        auto *label = part<QLabel>(w, "lblFiles");
        auto *remove = part<QPushButton>(w, "btnRemove");
        auto *start = part<QPushButton>(w, "btnStart");
        // With the batch list empty, neither Remove nor Start is enabled.
        QVERIFY(!remove->isEnabled() && !start->isEnabled());

        // The mask, case-insensitively; "All files" also lists names without an extension.
        part<QLineEdit>(w, "stvSource1")->setText(f.source);
        // Reads the source list's texts in their displayed order.
        auto names = [files] {
            QStringList out;
            for (int i = 0; i < files->count(); ++i)
                out.append(files->item(i)->text());
            return out;
        };
        // The default filter leaves out notes.txt.bak and readme.
        QCOMPARE(names(), (QStringList{"empty.itx", "gita.itx", "short.txt"}));
        part<QComboBox>(w, "cmbFilter1")->setCurrentIndex(1);
        QCOMPARE(names(), (QStringList{"empty.itx", "gita.itx", "notes.txt.bak", "readme", "short.txt"}));
        part<QComboBox>(w, "cmbFilter1")->setCurrentIndex(0);

        // Add with nothing selected.
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        // Add with nothing selected still sets the label, showing a count of 0, but Start stays
        // disabled because the batch list is empty.
        QCOMPARE(label->text(), QStringLiteral("File 1 of 0:"));
        QVERIFY(!start->isEnabled());

        // Files of two folders, each with its own folder; a file added twice is listed twice.
        files->item(0)->setSelected(true);
        // Items 0 and 2 are empty.itx and short.txt.
        files->item(2)->setSelected(true);
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        // Changing the source text lists the new folder at once.
        part<QLineEdit>(w, "stvSource1")->setText(h.path(QStringLiteral("other")));
        QCOMPARE(names(), QStringList{QStringLiteral("b.ITX")});
        files->selectAll();
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        // Clicking Add a second time with the same selection adds b.ITX a second time. Entries
        // hold full paths, so each file keeps its own folder.
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        QStringList entries;
        for (int i = 0; i < batchList->count(); ++i)
            entries.append(batchList->item(i)->text());
        QCOMPARE(entries, (QStringList{f.source + "/empty.itx", f.source + "/short.txt",
                                       h.path("other/b.ITX"), h.path("other/b.ITX")}));
        QCOMPARE(label->text(), QStringLiteral("File 1 of 4:"));
        QVERIFY(remove->isEnabled() && start->isEnabled());

        // A double click adds the selection only when the clicked file is not listed yet.
        emit files->itemDoubleClicked(files->item(0));
        // Item 0 is b.ITX, which is already listed, so nothing is added and the count stays at 4.
        QCOMPARE(batchList->count(), 4);
        writeAll(h.path(QStringLiteral("other/c.itx")), "ca");
        // The list follows the folder.
        QTRY_COMPARE_WITH_TIMEOUT(names(), (QStringList{"b.ITX", "c.itx"}), 60000);
        files->clearSelection();
        files->item(1)->setSelected(true);
        // c.itx is not in the batch list yet, so the double click adds it, giving 5 entries.
        emit files->itemDoubleClicked(files->item(1));
        QCOMPARE(batchList->count(), 5);
        QCOMPARE(label->text(), QStringLiteral("File 1 of 4:")); // not changed by a double click

        // Two adjacent entries removed at once.
        batchList->item(1)->setSelected(true);
        batchList->item(2)->setSelected(true);
        // Entries 1 and 2 are short.txt and the first b.ITX. This leaves empty.itx, b.ITX and
        // c.itx, and Remove updates the label to 3.
        QTest::mouseClick(remove, Qt::LeftButton);
        entries.clear();
        for (int i = 0; i < batchList->count(); ++i)
            entries.append(batchList->item(i)->text());
        QCOMPARE(entries, (QStringList{f.source + "/empty.itx", h.path("other/b.ITX"), h.path("other/c.itx")}));
        QCOMPARE(label->text(), QStringLiteral("File 1 of 3:"));
        // Files of two folders are each converted from their own folder.
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        // runBatch's second argument is the answer to the completion box. The slots here show 1
        // opening the destination, 2 keeping the window for another batch and 3 closing it.
        const RunOutcome run = runBatch(w, 2);
        // Each output takes the input's base name with the format's extension, so b.ITX becomes
        // b.rtf.
        QCOMPARE(run.report, (QList<ReportEntry>{{QStringLiteral("Saved: empty.rtf"), 1},
                                                 {QStringLiteral("Saved: b.rtf"), 1},
                                                 {QStringLiteral("Saved: c.rtf"), 1}}));
        QCOMPARE(readAll(f.destination + QStringLiteral("/b.rtf")),
                 QByteArray::fromStdString(expectedOutput("ba", 0, SaveOption::Rtf)));
        QCOMPARE(readAll(f.destination + QStringLiteral("/c.rtf")),
                 QByteArray::fromStdString(expectedOutput("ca", 0, SaveOption::Rtf)));

        // Ctrl+A selects every file of the source list; Remove empties the batch list.
        files->clearSelection();
        QTest::keyClick(files, Qt::Key_A, Qt::ControlModifier);
        // The source folder holds b.ITX and c.itx only, since the outputs went to the other
        // destination folder.
        QCOMPARE(files->selectedItems().size(), 2);
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        batchList->selectAll();
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(batchList->count(), 0);
        // With no entries left, the label is emptied rather than showing a count of 0.
        QCOMPARE(label->text(), QString());
        QVERIFY(!remove->isEnabled() && !start->isEnabled());

        QTest::mouseClick(part<QPushButton>(w, "btnSameAsSource"), Qt::LeftButton);
        // The destination becomes the folder currently shown as the source.
        QCOMPARE(part<QLineEdit>(w, "stvDestination1")->text(), h.path(QStringLiteral("other")));

        // A run into the listed folder: the list is read again when the run
        // is over, with what came during it, but without what the run wrote.
        part<QComboBox>(w, "cmbFilter1")->setCurrentIndex(1);
        files->selectAll();
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        // The callback writes d.itx into the listed folder while the run is still in progress.
        runBatch(w, 2, [&] { writeAll(h.path(QStringLiteral("other/d.itx")), "da"); });
        QTRY_COMPARE_WITH_TIMEOUT(names(), (QStringList{"b.ITX", "c.itx", "d.itx"}), 60000);
        QVERIFY(QFileInfo::exists(h.path(QStringLiteral("other/b.rtf"))));
    }

    void takeOverAndSettingsInBothToolbarSystems()
    {
        // The same checks run once with the ribbon and once with the menu bar and toolbar.
        for (const bool ribbon : {true, false}) {
            BatchHarness h(ribbon);
            TKaveltorForm &main = *h.form;
            // Kept so the main window's size and status bar can be compared after it is given
            // back.
            const QSize before = main.size();
            const bool statusBefore = main.statusBar()->isVisible();
            const Folders f = makeFolders(h);
            // A stored source folder that is gone shows the documents folder,
            // and that folder is stored as the window closes.
            h.store.writeString(kv::batch::BatchSource, h.path(QStringLiteral("gone")));
            h.store.writeString(kv::batch::BatchDestination, f.destination);
            h.store.writeInteger(kv::batch::ConversionType, 2);
            h.store.writeInteger(kv::batch::SaveOption, 1);
            TBatchForm *w = h.open();
            QVERIFY(main.isTakenOver());
            // While taken over, the main window has a fixed size and no maximise or close button.
            // The ribbon, menu bar and toolbar are all hidden.
            QCOMPARE(main.size(), QSize(750, 570));
            QVERIFY(!main.ribbon()->isVisible());
            QVERIFY(!main.menuBar()->isVisible());
            QVERIFY(!main.toolbar(QStringLiteral("mainbar"))->isVisible());
            QVERIFY(!(main.windowFlags() & Qt::WindowMaximizeButtonHint));
            QVERIFY(!(main.windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(main.activeKind(), kv::main::ChildKind::Batch);
            QCOMPARE(w->size(), QSize(711, 469));
            // The batch window's frame sits at the top-left corner of the main window.
            QCOMPARE(w->parentWidget()->pos(), QPoint(0, 0));
            QCOMPARE(part<QLineEdit>(w, "stvSource1")->text(), h.documentsFolder());
            QCOMPARE(part<QLineEdit>(w, "stvDestination1")->text(), f.destination);
            // Conversion type 2, save option 1, and destination option 0 for a missing value.
            QVERIFY(part<QRadioButton>(w, "RadioGroup12")->isChecked());
            QVERIFY(part<QRadioButton>(w, "RadioGroup21")->isChecked());
            QVERIFY(part<QRadioButton>(w, "RadioGroup30")->isChecked());
            QCOMPARE(h.store.readInteger(kv::batch::DestinationOption, -1), 0); // written when missing
            QTest::mouseClick(part<QPushButton>(w, "btnClose"), Qt::LeftButton);
            // BatchForm is cleared only once the window is gone; QTRY waits up to 60 seconds for
            // that.
            QTRY_VERIFY_WITH_TIMEOUT(!BatchForm, 60000);
            // Closing stores the folder shown in the window, not the stale stored one.
            QCOMPARE(h.store.readString(kv::batch::BatchSource, {}), h.documentsFolder());
            QVERIFY(!main.isTakenOver());
            QCOMPARE(main.size(), before);

            // A run, then "Return to Kaveltor".
            w = h.open();
            QVERIFY(main.isTakenOver());
            addAllFiles(w, f.source);
            setChoice(w, "RadioGroup3", 2);
            // Answer 3 closes the batch window and gives the main window back.
            const RunOutcome run = runBatch(w, 3);
            QCOMPARE(run.answered, 3);
            QTRY_VERIFY_WITH_TIMEOUT(!BatchForm, 60000);
            QVERIFY(!main.isTakenOver());
            QCOMPARE(main.size(), before);
            // Each toolbar system gets back exactly the bars it showed before.
            QCOMPARE(main.ribbon()->isVisible(), ribbon);
            QCOMPARE(main.statusBar()->isVisible(), statusBefore);
            QCOMPARE(main.menuBar()->isVisible(), !ribbon);
            QCOMPARE(main.toolbar(QStringLiteral("mainbar"))->isVisible(), !ribbon);
            // Different minimum and maximum sizes mean the main window is no longer fixed in size.
            QVERIFY(main.minimumSize() != main.maximumSize());
            QCOMPARE(h.store.readString(kv::batch::BatchSource, {}), f.source);
            QCOMPARE(h.store.readString(kv::batch::BatchDestination, {}), f.destination);
            QCOMPARE(h.store.readInteger(kv::batch::ConversionType, -1), 2);
            QCOMPARE(h.store.readInteger(kv::batch::SaveOption, -1), 1);
            // Written at the end of the run, from the RadioGroup3 choice of 2.
            QCOMPARE(h.store.readInteger(kv::batch::DestinationOption, -1), 2);
            // Answer 3 hands no folder to the desktop.
            QVERIFY(h.opened.isEmpty());
        }
    }

    void theCompletionBoxChoices()
    {
        BatchHarness h;
        const Folders f = makeFolders(h);
        TBatchForm *w = h.open();
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        addAllFiles(w, f.source);
        setChoice(w, "RadioGroup3", 2);
        // Open the destination folder, then the window closes.
        QCOMPARE(runBatch(w, 1).answered, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!BatchForm, 60000);
        QCOMPARE(h.opened, QList<QUrl>{QUrl::fromLocalFile(f.destination)});
        // A destination that is no folder is not handed to the desktop.
        w = h.open();
        addAllFiles(w, f.source);
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        setChoice(w, "RadioGroup3", 2);
        bool removed = false;
        // The callback deletes the destination before the box is answered, so at answer time it is
        // no longer a folder.
        QCOMPARE(runBatch(w, 1, [&] { removed = QDir(f.destination).removeRecursively(); }).answered, 1);
        QVERIFY(removed);
        QTRY_VERIFY_WITH_TIMEOUT(!BatchForm, 60000);
        // Still only the URL from the first run.
        QCOMPARE(h.opened.size(), 1);
    }

    void theEntryClosesTheDocumentsFirst()
    {
        BatchHarness h;
        TKaveltorForm &main = *h.form;
        // One open document, so the entry question has something to close.
        h.documents.NewClick();
        QCOMPARE(main.childWindows().size(), 1);
        const QString question =
            QStringLiteral("For Batch-Conversion all\r\nopen files will be closed!\r\nDo you want to continue?");

        // No: nothing happens.
        h.asker.answers = {Asker::No};
        // Answering No makes open() return null and leaves the document and the main window as
        // they were.
        QVERIFY(!h.open());
        QCOMPARE(h.asker.texts(), QStringList{question});
        // The question offers only Yes and No.
        QCOMPARE(h.asker.asked[0].buttons, int(Asker::Yes | Asker::No));
        QCOMPARE(main.childWindows().size(), 1);
        QVERIFY(!main.isTakenOver());

        // Yes, but the save question of a changed document is cancelled: it
        // stays open, and the batch window opens beside it all the same.
        auto *doc = qobject_cast<TChildForm *>(main.childWindows()[0]->widget());
        // Marking the document as modified makes closing it ask whether to save.
        doc->ItransMemo->setModified(true);
        h.asker.asked.clear();
        // The answers are used in order: Yes to the entry question, then Cancel to the save
        // question.
        h.asker.answers = {Asker::Yes, Asker::Cancel};
        TBatchForm *beside = h.open();
        QVERIFY(beside);
        QCOMPARE(h.asker.asked.size(), 2);
        // The kept document and the batch window.
        QCOMPARE(main.childWindows().size(), 2);
        QVERIFY(main.isTakenOver());
        QTest::mouseClick(part<QPushButton>(beside, "btnClose"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!BatchForm, 60000);
        // Closing the batch window leaves the kept document open.
        QCOMPARE(main.childWindows().size(), 1);
        QVERIFY(!main.isTakenOver());

        // Yes, and No to saving: the document closes and the batch window opens.
        h.asker.answers = {Asker::Yes, Asker::No};
        TBatchForm *w = h.open();
        QVERIFY(w);
        // QTRY waits because the document's window may go away only after the event loop runs.
        QTRY_COMPARE(main.childWindows().size(), 1);
        QCOMPARE(main.childWindows()[0]->widget(), w);
        QVERIFY(main.isTakenOver());
        QTest::mouseClick(part<QPushButton>(w, "btnClose"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!BatchForm, 60000);
        QVERIFY(main.childWindows().isEmpty());
        QVERIFY(!main.isTakenOver());
    }

    void theFontDialog()
    {
        BatchHarness h;
        const Folders f = makeFolders(h);
        TBatchForm *w = h.open();
        {
            TBatchOptionsForm dialog(*w);
            QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtDevanagari"))->text(),
                     QStringLiteral("Vedika One - 16 pts."));
            QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtRoman"))->text(),
                     QStringLiteral("URW Palladio IT - 14 pts."));
            QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtEnglish"))->text(),
                     QStringLiteral("Times New Roman - 12 pts."));
            // The store already holds the default fonts when the dialog opens.
            QCOMPARE(h.store.readInteger(QStringLiteral("BatchEnglish Font Size"), -1), 12);
            // The Devanagari font made bold, 20 points, red.
            QFont bold(QStringLiteral("Vedika One"));
            bold.setPointSize(20);
            bold.setBold(true);
            // The queued answer is returned by the next font request.
            h.styles.fontAnswers = {StylePicker::Font{bold, QColor(255, 0, 0)}};
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("btnDev")), Qt::LeftButton);
            QCOMPARE(h.styles.fontRequests.size(), 1);
            QCOMPARE(h.styles.fontRequests[0].font.family(), QStringLiteral("Vedika One"));
            // The request starts from the current Devanagari font and size, 16 points.
            QCOMPARE(h.styles.fontRequests[0].font.pointSize(), 16);
            // OK stores the choice and closes the dialog.
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("btnOK")), Qt::LeftButton);
        }
        QCOMPARE(h.store.readBool(QStringLiteral("BatchDevanagari Font Style Bold"), false), true);
        QCOMPARE(h.store.readInteger(QStringLiteral("BatchDevanagari Font Size"), 0), 20);
        // Red, QColor(255, 0, 0), is stored as 0x0000FF: the red value sits in the low byte.
        QCOMPARE(h.store.readInteger(QStringLiteral("BatchDevanagari Font Color"), 0), 0x0000FF);
        // The fallback of true makes a missing key fail the check; only the Devanagari group
        // became bold.
        QCOMPARE(h.store.readBool(QStringLiteral("BatchTransliteration Font Style Bold"), true), false);
        {
            TBatchOptionsForm dialog(*w);
            QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("edtDevanagari"))->font().bold());
            QVERIFY(!dialog.findChild<QLineEdit *>(QStringLiteral("edtRoman"))->font().bold());
            QVERIFY(!dialog.findChild<QLineEdit *>(QStringLiteral("edtEnglish"))->font().bold());
            QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtDevanagari"))->text(),
                     QStringLiteral("Vedika One - 20 pts."));
            // Cancel neither stores nor applies.
            h.styles.fontAnswers = {StylePicker::Font{QFont(QStringLiteral("Other")), QColor(0, 0, 0)}};
            // The picker answers "Other" for the Roman font, but Cancel follows, so the stored
            // name stays the default.
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("btnRom")), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        }
        QCOMPARE(h.store.readString(QStringLiteral("BatchTransliteration Font Name"), {}),
                 QStringLiteral("URW Palladio IT"));

        // The next files name the chosen font.
        part<QLineEdit>(w, "stvDestination1")->setText(f.destination);
        part<QLineEdit>(w, "stvSource1")->setText(f.source);
        part<QListWidget>(w, "filebox1")->findItems(QStringLiteral("short.txt"), Qt::MatchExactly).first()->setSelected(true);
        QTest::mouseClick(part<QPushButton>(w, "btnAdd"), Qt::LeftButton);
        QCOMPARE(runBatch(w, 2).answered, 2);
        const QByteArray rtf = readAll(f.destination + QStringLiteral("/short.rtf"));
        // The first entry of the colour table is the chosen red, 255 0 0.
        QVERIFY(rtf.contains("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;\\red0\\green0\\blue0;}"));
        // Colour index 1 is that red. \fs40 is 20 points, since RTF gives font sizes in
        // half-points.
        QVERIFY(rtf.contains("\\f1\\fs40\\cf1 "));

        // Reset: the defaults stored and applied at once.
        {
            TBatchOptionsForm dialog(*w);
            // Default stores and applies at once, without OK.
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("btnDefault")), Qt::LeftButton);
            QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtDevanagari"))->text(),
                     QStringLiteral("Vedika One - 16 pts."));
            QVERIFY(!dialog.findChild<QLineEdit *>(QStringLiteral("edtDevanagari"))->font().bold());
        }
        QCOMPARE(h.store.readBool(QStringLiteral("BatchDevanagari Font Style Bold"), true), false);
        // The window's own style for group 0 is also back to 16 points and colour 0.
        QCOMPARE(w->ComboMemoStyle[0].FontSize, 16);
        QCOMPARE(w->ComboMemoStyle[0].FontColor, 0u);
    }
};

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
QTEST_MAIN(TestBatchWindowList)
#include "test_batch_window_list.moc"
