// Document windows in the main window (offscreen): the open family's
// messages, a dropped file, the out-of-date question, the pop-up menu, the
// font boxes and the caption following the pane and the document in focus.
#include "driver_checks.hpp"
#include "editor_helpers.hpp"
#include "MDI.hpp"
#include "Main.hpp"
#include "kaveltor/platform/Ribbon.hpp"
#include "kaveltor/richtext/RichPane.hpp"

#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

class TestDocumentWindowOpen : public QObject {
    Q_OBJECT

private slots:
    void openFamilyMessages()
    {
        Harness h;
        const QString path = h.writeFile(QStringLiteral("gita.itx"), QByteArray(kFixture));
        h.documents.OpenFile(path);
        TChildForm *doc = ChildForm;
        QCOMPARE(doc->windowTitle(), QStringLiteral("gita.itx"));
        QCOMPARE(doc->lblItransFileName, path);
        QCOMPARE(doc->ItransMemo->itemCount(), 9);
        QVERIFY(!doc->ItransMemo->isModified());
        QVERIFY(doc->chkDevanagariOld && doc->chkCombinedOld);
        QCOMPARE(h.form->statusPanel(0)->text(), QStringLiteral("File: gita.itx"));
        QCOMPARE(h.form->statusPanel(1)->text(), QStringLiteral("ITRANS Line No. 0 / 9"));
        const int number = h.form->NextNewFileNumber;

        // Already open: by drop / hand-over and by the dialog.
        h.documents.OpenFile(temp2(h, QStringLiteral("gita.itx")));
        QCOMPARE(h.asker.texts().last(), QStringLiteral("Could not open gita.itx !\r\nFile already open !"));
        h.picker.answers = {path};
        h.documents.OpenClick();
        QCOMPARE(h.asker.texts().last(), QStringLiteral("Could not open gita.itx !\r\nFile already open!"));
        QCOMPARE(h.form->NextNewFileNumber, number);

        // A missing file: the message, no window left, its number used.
        const int windows = h.form->childWindows().size();
        h.documents.OpenFile(h.temp.filePath(QStringLiteral("missing.itx")));
        QCOMPARE(h.asker.texts().last(), QStringLiteral("Could not open missing.itx !"));
        QCoreApplication::processEvents();
        QCOMPARE(h.form->childWindows().size(), windows);
        QCOMPARE(h.form->NextNewFileNumber, number + 1);

        // What is no regular file is refused the same way, without waiting
        // on it (a FIFO would block an ordinary open until a writer came).
        const QString fifo = h.temp.filePath(QStringLiteral("pipe.itx"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QDir(h.temp.path()).mkdir(QStringLiteral("folder.itx")));
        for (const QString &name : {QStringLiteral("pipe.itx"), QStringLiteral("folder.itx")}) {
            h.documents.OpenFile(h.temp.filePath(name));
            QCOMPARE(h.asker.texts().last(), QStringLiteral("Could not open %1 !").arg(name));
            QCoreApplication::processEvents();
            QCOMPARE(h.form->childWindows().size(), windows);
        }
        h.picker.answers = {fifo};
        h.documents.OpenClick();
        QCOMPARE(h.asker.texts().last(), QStringLiteral("Could not open pipe.itx !"));
        QCoreApplication::processEvents();
        QCOMPARE(h.form->childWindows().size(), windows);
        const int afterRefusals = h.form->NextNewFileNumber;

        // Read-only: an untitled document with its own number, no file name.
        const QString ro = h.writeFile(QStringLiteral("ro.itx"), QByteArray("rAma\r\n"));
        QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        h.picker.answers = {ro};
        h.documents.OpenClick();
        doc = ChildForm;
        QCOMPARE(doc->windowTitle(), QStringLiteral("NewFile%1").arg(afterRefusals));
        QVERIFY(doc->lblItransFileName.isEmpty());
        QVERIFY(doc->ItransMemo->isModified()); // from the dialog it counts as unsaved
        h.documents.OpenFile(ro);
        QVERIFY(!ChildForm->ItransMemo->isModified()); // by drop it counts as saved
    }

    void outOfDateQuestionOnATabChange()
    {
        Harness h;
        TChildForm *doc = h.newDocument();
        doc->ItransMemoChanging();
        h.asker.answers = {Asker::No};
        doc->Page1->setCurrentIndex(1);
        QCOMPARE(h.asker.texts().last(),
                 QStringLiteral("The ITRANS Text has changed !\rDo you wish to update the Transliteration text?"));
        QVERIFY(doc->chkTransliterationOld);
        doc->Page1->setCurrentIndex(0);
        h.asker.answers = {Asker::Yes};
        doc->Page1->setCurrentIndex(1);
        QVERIFY(!doc->chkTransliterationOld);
        QVERIFY(waitIdle(doc));
        QVERIFY(doc->RomanMemo->hasText());
        QCOMPARE(doc->SanskritMemo->itemCount(), 0);
    }

    void popupMenuShowsTheFontMenusOfTheFocusedPane()
    {
        Harness h;
        TChildForm *doc = h.newDocument();
        QApplication::setActiveWindow(h.form.get());
        const struct {
            RichPane *pane;
            bool shown[4];
        } cases[] = {{doc->ItransMemo, {true, false, false, false}},
                     {doc->SanskritMemo, {false, true, false, true}},
                     {doc->ComboMemo, {false, true, true, true}}};
        for (const auto &c : cases) {
            if (!c.pane->isVisible())
                doc->FormKeyDown(c.pane == doc->ComboMemo ? Qt::Key_F7 : Qt::Key_F5);
            c.pane->setFocus();
            QCOMPARE(doc->focusWidget(), c.pane);
            doc->PopupMenu2Popup();
            QMenu *subs[4] = {doc->ITRANS2, doc->Devanagari2, doc->Romanized2, doc->English2};
            for (int k = 0; k < 4; ++k)
                QCOMPARE(subs[k]->menuAction()->isVisible(), c.shown[k]);
        }
    }

    void aNewDocumentTakesTheStoredColoursAndTheSharedStyleSheets()
    {
        Harness h;
        h.store.writeInteger(QStringLiteral("Devanagari Background Color"), 0x123456);
        TChildForm *doc = h.newDocument();
        QCOMPARE(doc->editorBackground(Pane::Devanagari), std::optional<quint32>(0x123456));
        QCOMPARE(doc->editorBackground(Pane::Itrans), std::optional<quint32>(0xDAF3FE));
        QCOMPARE(doc->SanskritMemo->textStyles(), h.form->ComboMemoStyle);
        QCOMPARE(doc->ItransMemo->textStyles(), h.form->ItransMemoStyle);
        QCOMPARE(doc->windowTitle(), QStringLiteral("NewFile1"));
        QCOMPARE(h.form->NextNewFileNumber, 2);
        h.documents.NewClick();
        QCOMPARE(ChildForm->objectName(), QStringLiteral("ChildForm_2"));
        QCOMPARE(ChildForm->windowTitle(), QStringLiteral("NewFile2"));
    }

    // A file dropped on a pane opens like a file from the open dialog; the
    // pane's text stays as it was.
    void aFileDroppedOnAPaneOpens()
    {
        Harness h(true);
        TChildForm *doc = h.newDocument("rAma");
        int n = 0;
        for (RichPane *pane : {doc->ItransMemo, doc->ComboMemo}) {
            const QString name = QStringLiteral("dropped%1.itx").arg(++n);
            const QString path = h.writeFile(name, QByteArray("kR^iShNa\r\n"));
            const QString before = pane->toPlainText();
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(path)});
            const QPoint at = pane->viewport()->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(pane->viewport(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(pane->viewport(), &drop);
            QCOMPARE(pane->toPlainText(), before);
            QCOMPARE(ChildForm->windowTitle(), name);
            QCOMPARE(ChildForm->ItransMemo->itemText(0), std::string("kR^iShNa"));
        }
        QCOMPARE(h.form->childWindows().size(), 3);
    }

    // The font boxes show the font at the caret of the pane that gets the
    // focus; the formatting bars are off while the ITRANS pane has it.
    void fontBoxesAndFormattingFollowTheFocusedPane()
    {
        Harness h(true);
        TChildForm *doc = h.newDocument("rAma");
        h.form->rbtToolbarsClick(1); // the classic bars, with the format bar
        QApplication::setActiveWindow(h.form.get());
        h.form->fontPresetClick(kv::main::FontDevanagari, 5); // "Vedika One - 24 pts"
        const auto shown = [&h] {
            QStringList texts;
            for (const char *name : {"cmbFont", "cmbFontSize", "rcmbFont", "rcmbFontSize"})
                texts.append(h.form->findChild<QComboBox *>(QLatin1String(name))->currentText());
            return texts.join(u'|');
        };
        const auto formatting = [&h] {
            QStringList on;
            // (the widget's own state: the ribbon is off in this mode)
            for (const char *name : {"formatbar", "rtbFont", "rtbParagraph"}) {
                const QWidget *w = h.form->findChild<QWidget *>(QLatin1String(name));
                on.append(QLatin1String(w->isEnabledTo(w->parentWidget()) ? "on" : "off"));
            }
            return on.join(u'|');
        };
        const struct {
            Pane pane;
            const char *font, *formats;
        } cases[] = {
            {Pane::Devanagari, "Vedika One|24|Vedika One|24", "on|on|on"},
            {Pane::Itrans, "Arial|10|Arial|10", "off|off|off"},
            {Pane::Combined, "Vedika One|24|Vedika One|24", "on|on|on"},
            {Pane::Itrans, "Arial|10|Arial|10", "off|off|off"},
        };
        for (const auto &c : cases) {
            RichPane *pane = doc->paneOf(c.pane);
            QVERIFY(focusAndSettle(pane));
            QCOMPARE(shown(), QLatin1String(c.font));
            QCOMPARE(formatting(), QLatin1String(c.formats));
        }
        // In the ribbon the Font group's option button goes with the group.
        auto *font = h.form->findChild<RibbonGroup *>(QStringLiteral("rtbFont"));
        QVERIFY(font->optionButton()->isHidden());
        QVERIFY(focusAndSettle(doc->SanskritMemo));
        QVERIFY(!font->optionButton()->isHidden());
    }

    void ribbonCaptionFollowsTheActiveDocument()
    {
        Harness h;
        TChildForm *first = h.newDocument();
        TChildForm *second = h.newDocument();
        QCOMPARE(h.form->ribbon()->caption(), second->windowTitle());
        h.form->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
        QCOMPARE(h.form->ribbon()->caption(), first->windowTitle());
        h.form->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(second->parentWidget()));
        QCOMPARE(h.form->ribbon()->caption(), second->windowTitle());
    }

    // A recent file that exists but cannot be opened is reported by its
    // whole path, and its half-made window goes again.
    void aRecentFileThatCannotBeOpenedIsReportedByItsPath()
    {
        Harness h;
        const QString folder = h.temp.filePath(QStringLiteral("notes.itx"));
        QVERIFY(QDir().mkpath(folder));
        h.form->dohistory(folder);
        h.form->N11Click(0);
        QCOMPARE(h.asker.texts().last(), QStringLiteral("Could not open ") + folder + QStringLiteral(" !"));
        QTRY_VERIFY(h.form->childWindows().isEmpty());
    }

private:
    static QString temp2(Harness &h, const QString &name)
    {
        // A file of the same name in another folder.
        QDir(h.temp.path()).mkpath(QStringLiteral("other"));
        return h.writeFile(QStringLiteral("other/") + name, QByteArray("x"));
    }
};

QTEST_MAIN(TestDocumentWindowOpen)
#include "test_document_window_open.moc"
