// Saving, closing, layout and fonts of document windows (offscreen, real
// event loop): each pane written and read back, the save that cannot be
// completed, the close questions and Close All, the layout commands keeping
// the text, the popup's font submenus and the font boxes.
#include "document_harness.hpp"
#include "editor_helpers.hpp"
#include "htmlparse.hpp"
#include "MDI.hpp"
#include "Main.hpp"
#include "ConversionDriver.hpp"
#include "kaveltor/platform/SettingsStore.hpp"
#include "StyleLogic.hpp"

#include "kaveltor/richtext/StyleSheet.hpp"

#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/export.hpp"
#include "kaveltor/richtext/rtfreader.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QProgressBar>
#include <QPushButton>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using kv::document::formatExtension;

using kv::richtext::StyledDocument;

namespace {

// CR LF lines, a blank line, bytes from 80 and a trailing line end.
const char kItrans[] = "shrI gaNeshAya namaH \\|\r\n"
                       "rAmo rAjamaNiH sadA vijayate\r\n"
                       "\r\n"
                       "## English \xe9\x93quoted\x94 ## kR^iShNa\r\n"
                       "dharmakShetre kurukShetre samavetA yuyutsavaH\r\n";

struct Harness : DocumentHarness {
    Harness() : DocumentHarness(false) {}
    TChildForm *newDocument(const char *text = kItrans)
    {
        TChildForm *doc = documents.NewClick();
        doc->ItransMemo->loadPlainText(text);
        doc->ItransMemo->setModified(true);
        return doc;
    }
    QString path(const QString &name) const { return temp.filePath(name); }
    void run(const char *action) { documents.runAction(QLatin1String(action)); }
};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The same paragraphs, bytes per run and text formats per run with text;
// empty when they agree, else where they differ.
QString compareContent(const StyledDocument &want, const StyledDocument &got)
{
    const auto &wp = want.paragraphs();
    const auto &gp = got.paragraphs();
    if (wp.size() != gp.size())
        return QStringLiteral("%1 paragraphs, expected %2").arg(gp.size()).arg(wp.size());
    for (std::size_t p = 0; p < wp.size(); ++p) {
        if (wp[p].runs.size() != gp[p].runs.size())
            return QStringLiteral("paragraph %1: %2 runs, expected %3").arg(p).arg(gp[p].runs.size()).arg(wp[p].runs.size());
        for (std::size_t r = 0; r < wp[p].runs.size(); ++r) {
            const auto &w = wp[p].runs[r];
            const auto &g = gp[p].runs[r];
            if (w.text != g.text)
                return QStringLiteral("paragraph %1 run %2: bytes differ").arg(p).arg(r);
            if (w.text.empty())
                continue;
            if (static_cast<std::size_t>(g.style) >= got.styles.size() ||
                !want.styles[static_cast<std::size_t>(w.style)].sameFormat(got.styles[static_cast<std::size_t>(g.style)]))
                return QStringLiteral("paragraph %1 run %2: format differs").arg(p).arg(r);
        }
    }
    return {};
}

StyledDocument readBack(const QString &path, SaveFormat format)
{
    const QByteArray bytes = fileBytes(path);
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return format == SaveFormat::Rtf ? kv::richtext::readRtf(view) : parseOurHtml(view);
}

} // namespace

class TestDocumentSaving : public QObject {
    Q_OBJECT

private slots:
    void itransSaveAsThenSaveWritesTheBytes()
    {
        Harness h;
        TChildForm *doc = h.newDocument();
        const QString first = h.path(QStringLiteral("story.part1.itx"));
        h.picker.answers = {first};
        h.run("rvActionItransSave"); // no file yet: Save As
        QCOMPARE(h.picker.requests.size(), 1);
        QCOMPARE(h.picker.requests[0].title, QStringLiteral("Save ITRANS Text As"));
        QCOMPARE(h.picker.requests[0].fileName, QStringLiteral("NewFile1"));
        QCOMPARE(fileBytes(first), QByteArray(kItrans));
        QCOMPARE(doc->windowTitle(), QStringLiteral("story.part1.itx"));
        QCOMPARE(doc->lblItransFileName, first);
        QVERIFY(!doc->ItransMemo->isModified());
        QCOMPARE(h.form->ItransDirectory, h.temp.path());
        QCOMPARE(h.store.readString(QStringLiteral("Itrans Directory"), {}), h.temp.path());
        QCOMPARE(kv::main::RecentFiles::pathOf(h.form->recentFiles().slot(0).caption), first);

        // The file loads back to the same bytes.
        const QString copy = h.path(QStringLiteral("copy.itx"));
        QVERIFY(QFile::copy(first, copy));
        h.documents.OpenFile(copy);
        QCOMPARE(ChildForm->windowTitle(), QStringLiteral("copy.itx"));
        QCOMPARE(ChildForm->ItransMemo->exportText(), std::string(kItrans));
        h.form->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(doc->parentWidget()));

        // Save after an edit: the same file, no dialog; Save As proposes "story".
        doc->ItransMemo->moveCursor(QTextCursor::End);
        doc->ItransMemo->insertPlainText(QStringLiteral("rAma"));
        QVERIFY(doc->ItransMemo->isModified());
        h.run("rvActionItransSave");
        QCOMPARE(h.picker.requests.size(), 1);
        QCOMPARE(fileBytes(first), QByteArray(kItrans) + "rAma");
        QVERIFY(!doc->ItransMemo->isModified());
        h.run("rvActionItransSave"); // nothing unsaved: nothing asked, nothing written
        QCOMPARE(h.picker.requests.size(), 1);
        h.run("rvActionItransSaveAs"); // cancelled
        QCOMPARE(h.picker.requests.last().fileName, QStringLiteral("story"));
        QCOMPARE(doc->lblItransFileName, first);
    }

    void outputPanesSaveAndReadBackInEachFormat()
    {
        Harness h;
        TChildForm *doc = h.newDocument();
        ConvertStart(doc);
        QVERIFY(waitIdle(doc));
        doc->LayoutTiled(); // every output converted
        ConvertStart(doc);
        QVERIFY(waitIdle(doc));
        const struct {
            Pane pane;
            const char *saveAs, *save;
        } panes[3] = {{Pane::Devanagari, "rvActionDevanagariSaveAs", "rvActionDevanagariSave"},
                      {Pane::Transliteration, "rvActionRomanSaveAs", "rvActionRomanSave"},
                      {Pane::Combined, "rvActionComboSaveAs", "rvActionComboSave"}};
        for (const auto &p : panes) {
            RichPane *pane = doc->paneOf(p.pane);
            QVERIFY(pane->hasText());
            for (SaveFormat format : {SaveFormat::Rtf, SaveFormat::Html, SaveFormat::Text}) {
                const QString path = h.path(QStringLiteral("out%1.%2").arg(int(p.pane)).arg(formatExtension(format)));
                h.picker.answers = {path};
                h.picker.filterAnswers = {int(format)};
                h.run(p.saveAs);
                QCOMPARE(doc->fileName(p.pane), path);
                QCOMPARE(doc->fileFormat(p.pane), format);
                QVERIFY(!pane->isModified());
                const StyledDocument want = pane->toDocument();
                if (format == SaveFormat::Text)
                    QCOMPARE(fileBytes(path).toStdString(), kv::richtext::exportText(want));
                else
                    QCOMPARE(compareContent(want, readBack(path, format)), QString());
            }
            // The window keeps its caption; a later Save writes the last
            // format to the last file without a dialog.
            QCOMPARE(doc->windowTitle(), QStringLiteral("NewFile1"));
            const qsizetype asked = h.picker.requests.size();
            h.picker.answers.clear();
            h.picker.filterAnswers = {int(SaveFormat::Html)};
            pane->moveCursor(QTextCursor::End);
            pane->insertAtCaret("extra", 0);
            h.run(p.save);
            QCOMPARE(h.picker.requests.size(), asked);
            QCOMPARE(fileBytes(doc->fileName(p.pane)).toStdString(), pane->exportText());
        }
        QCOMPARE(h.store.readString(QStringLiteral("Combined Conversion Directory"), {}), h.temp.path());
    }

    // An indent given to an output paragraph marks the pane modified; the
    // save that clears the mark must have written it, in either format, and
    // the file must bring it back.
    void saveAfterIndentKeepsTheIndent()
    {
        Harness h;
        TChildForm *doc = h.newDocument();
        ConvertStart(doc);
        QVERIFY(waitIdle(doc));
        RichPane *pane = doc->SanskritMemo;
        QVERIFY(pane->document()->blockCount() > 2);
        pane->setModified(false);
        QApplication::setActiveWindow(h.form.get());
        QVERIFY(focusAndSettle(pane));
        pane->moveCursor(QTextCursor::Start);
        QAction *indent = h.form->command(QStringLiteral("btIndentInc"));
        QVERIFY(indent->isEnabled());
        indent->trigger();
        QVERIFY(pane->isModified());

        const QString rtf = h.path(QStringLiteral("indented.rtf")), html = h.path(QStringLiteral("indented.html"));
        h.picker.answers = {rtf};
        h.picker.filterAnswers = {int(SaveFormat::Rtf)};
        h.run("rvActionDevanagariSaveAs");
        QVERIFY(!pane->isModified());
        const QByteArray rtfBytes = fileBytes(rtf);
        // The first paragraph, and only that one, is indented by one step (24 px, 360 twips).
        QVERIFY2(rtfBytes.count("\\li") == 1 && rtfBytes.contains("\\pard\\li360 "), rtfBytes.left(600).constData());

        pane->moveCursor(QTextCursor::Start);
        indent->trigger(); // 48 px now
        QVERIFY(pane->isModified());
        h.picker.answers = {html};
        h.picker.filterAnswers = {int(SaveFormat::Html)};
        h.run("rvActionDevanagariSaveAs");
        QVERIFY(!pane->isModified());
        const QByteArray htmlBytes = fileBytes(html);
        QCOMPARE(htmlBytes.count("margin: 0px 0px 0px 48px;"), 1);
        // The other paragraphs without indent, and the style block's p rule.
        QCOMPARE(htmlBytes.count("margin: 0px 0px 0px 0px;"), pane->document()->blockCount());

        // The RTF file loads back with its indent.
        TChildForm *other = h.newDocument("a");
        other->SanskritMemo->setContent(kv::richtext::readRtf(std::string_view(rtfBytes.constData(), rtfBytes.size())));
        QCOMPARE(other->SanskritMemo->document()->firstBlock().blockFormat().leftMargin(), 24.0);
        QCOMPARE(other->SanskritMemo->document()->lastBlock().blockFormat().leftMargin(), 0.0);
    }

    void aSaveThatCannotBeCompletedKeepsTheOldFile()
    {
        Harness h;
        TChildForm *doc = h.newDocument();
        const QString good = h.path(QStringLiteral("good.itx"));
        h.picker.answers = {good};
        h.run("rvActionItransSaveAs");
        QCOMPARE(fileBytes(good), QByteArray(kItrans));
        doc->ItransMemo->moveCursor(QTextCursor::End);
        doc->ItransMemo->insertPlainText(QStringLiteral("changed"));

        // Save As into a folder that does not exist and through a file:
        // the message, the old file and the pane's file as they were.
        for (const QString &bad : {h.path(QStringLiteral("missing/x.itx")), good + QStringLiteral("/x.itx")}) {
            h.asker.asked.clear();
            h.picker.answers = {bad};
            h.run("rvActionItransSaveAs");
            QCOMPARE(h.asker.texts(), QStringList{QStringLiteral("Could not save file!")});
            QCOMPARE(fileBytes(good), QByteArray(kItrans));
            QCOMPARE(doc->lblItransFileName, good);
            QCOMPARE(doc->windowTitle(), QStringLiteral("good.itx"));
            QVERIFY(doc->ItransMemo->isModified());
            QVERIFY(!QFileInfo::exists(bad));
        }
        // A Save whose file can no longer be created: the same.
        QVERIFY(QDir(h.temp.path()).mkdir(QStringLiteral("gone")));
        doc->lblItransFileName = h.path(QStringLiteral("gone/x.itx"));
        QVERIFY(QDir(h.temp.path()).rmdir(QStringLiteral("gone")));
        h.asker.asked.clear();
        h.run("rvActionItransSave");
        QCOMPARE(h.asker.texts(), QStringList{QStringLiteral("Could not save file!")});
        QVERIFY(doc->ItransMemo->isModified());
        // An existing file the rename cannot replace (a folder of that name).
        QVERIFY(QDir(h.temp.path()).mkdir(QStringLiteral("dir.itx")));
        doc->lblItransFileName = h.path(QStringLiteral("dir.itx"));
        h.asker.asked.clear();
        h.run("rvActionItransSave");
        QCOMPARE(h.asker.texts(), QStringList{QStringLiteral("Could not save file!")});
        QVERIFY(QFileInfo(h.path(QStringLiteral("dir.itx"))).isDir());
        QCOMPARE(QDir(h.temp.path()).entryList(QDir::Files), QStringList{QStringLiteral("good.itx")});
    }

    void closeQuestionsDecideWhetherTheWindowCloses()
    {
        Harness h;
        TChildForm *doc = h.newDocument();
        doc->RomanMemo->insertAtCaret("roman", 1); // modified transliteration pane
        QPointer<QMdiSubWindow> sub(qobject_cast<QMdiSubWindow *>(doc->parentWidget()));

        // Cancel: open, nothing saved.
        h.asker.answers = {Asker::Cancel};
        sub->close();
        QCoreApplication::processEvents();
        QVERIFY(sub && !sub->isHidden());
        QCOMPARE(h.asker.texts(), QStringList{QStringLiteral("Do you want to save the ITRANS Text of\rNewFile1?")});
        QVERIFY(doc->driver->chkStop);

        // Yes whose dialog is cancelled: the window stays open with its text.
        h.asker.asked.clear();
        h.asker.answers = {Asker::Yes};
        sub->close();
        QCoreApplication::processEvents();
        QVERIFY(sub && !sub->isHidden());
        QCOMPARE(h.picker.requests.size(), 1);

        // Yes with a file, then Cancel at the transliteration question: the
        // ITRANS text is saved, the window stays open.
        const QString file = h.path(QStringLiteral("a.itx"));
        h.asker.asked.clear();
        h.asker.answers = {Asker::Yes, Asker::Cancel};
        h.picker.answers = {file};
        sub->close();
        QCoreApplication::processEvents();
        QVERIFY(sub && !sub->isHidden());
        QCOMPARE(fileBytes(file), QByteArray(kItrans));
        QCOMPARE(h.asker.texts(), QStringList{QStringLiteral("Do you want to save the ITRANS Text of\rNewFile1?")}
                                      << QStringLiteral("Do you want to save the Transliteration of\ra.itx?"));

        // No to All: closed without further questions; the last document
        // leaves empty status panels behind.
        h.asker.asked.clear();
        h.asker.answers = {Asker::NoToAll};
        h.form->closeActiveChild();
        QTRY_VERIFY_WITH_TIMEOUT(sub.isNull(), 60000);
        QCOMPARE(h.asker.asked.size(), 1);
        QVERIFY(h.form->childWindows().isEmpty());
        QCOMPARE(h.form->statusPanel(0)->text(), QString());
    }

    void closeAllLeavesTheRefusingDocumentOpen()
    {
        for (bool byWindowSystem : {false, true}) {
            Harness h;
            QList<QPointer<TChildForm>> docs;
            for (int k = 0; k < 3; ++k)
                docs.append(h.newDocument());
            h.asker.answers = {Asker::No, Asker::Cancel, Asker::No};
            if (byWindowSystem)
                h.form->close(); // the main window's close from its title bar
            else
                h.form->command(QStringLiteral("CloseAll1"))->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(h.asker.asked.size(), 3, 60000);
            QTest::qWait(20);
            QCOMPARE(h.asker.asked.size(), 3); // each asked once
            const QStringList texts = h.asker.texts();
            QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), 3);
            QTRY_COMPARE_WITH_TIMEOUT(h.form->childWindows().size(), 1, 60000);
            TChildForm *left = qobject_cast<TChildForm *>(h.form->childWindows().first()->widget());
            QVERIFY(left);
            QCOMPARE(texts[1], QStringLiteral("Do you want to save the ITRANS Text of\r%1?").arg(left->windowTitle()));
            QVERIFY(h.form->isVisible());
            QCOMPARE(h.form->activeChild()->widget(), left);
        }
    }

    void layoutCommandsMoveOnlyTheDocumentAndKeepItsText()
    {
        Harness h;
        TChildForm *doc = h.newDocument();
        auto *sub = qobject_cast<QMdiSubWindow *>(doc->parentWidget());
        sub->showNormal();
        sub->resize(760, 521);
        QCoreApplication::processEvents();
        ConvertStart(doc);
        QVERIFY(waitIdle(doc));
        std::vector<StyledDocument> before;
        for (Pane pane : AllPanes)
            before.push_back(doc->paneOf(pane)->toDocument());
        // Convert, Stop and Auto-Convert keep their places from the right edge.
        const auto controlsPlaced = [doc] {
            const int right = doc->width();
            return doc->btnConvert->mapTo(doc, QPoint()).x() == right - 145 &&
                   doc->btnCancel->mapTo(doc, QPoint()).x() == right - 66 &&
                   doc->chkAutoConvert->mapTo(doc, QPoint()).x() == right - 106 && doc->btnConvert->isVisible() &&
                   doc->btnCancel->isVisible();
        };
        QVERIFY(controlsPlaced());
        const auto sameText = [&] {
            for (Pane pane : AllPanes) {
                const QString diff = compareContent(before[std::size_t(pane)], doc->paneOf(pane)->toDocument());
                if (!diff.isEmpty())
                    return diff;
            }
            return QString();
        };
        // A new document: ITRANS on top with 30 % of the outer height, tabs.
        QCOMPARE(doc->arrangement(), LayoutArrangement{});
        QCOMPARE(doc->Panel2->height(), qRound(sub->height() * 0.3));
        QVERIFY(h.store.valueExists(QStringLiteral("ITRANS Bottom")));

        QAction *tiled = h.form->command(QStringLiteral("Conversiontiled1"));
        QAction *bottom = h.form->command(QStringLiteral("ItransBottom1"));
        h.form->PreferencesClick();
        QVERIFY(tiled->isEnabled() && !tiled->isChecked());
        tiled->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(doc->arrangement(), (LayoutArrangement{false, true, true}));
        QCOMPARE(doc->SanskritMemo->parentWidget(), doc->VertSplitter);
        QVERIFY(doc->ProgressBar1->isVisible());
        const int w = doc->SanskritMemo->width();
        QVERIFY(w > 200 && std::abs(doc->RomanMemo->width() - w) <= 2 && std::abs(doc->ComboMemo->width() - w) <= 2);
        QVERIFY(controlsPlaced());

        h.form->PreferencesClick();
        QVERIFY(!bottom->isChecked());
        bottom->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(doc->Panel1->parentWidget(), doc->Panel6);
        QCOMPARE(doc->ItransMemo->parentWidget(), doc->Panel6);
        QCOMPARE(doc->Panel5->parentWidget(), doc->Panel2);
        QVERIFY(doc->ItransMemo->isVisible() && doc->Panel5->isVisible());
        QVERIFY(controlsPlaced());
        // The setting is still false: the upper area (now the outputs) keeps the share.
        QCOMPARE(doc->Panel2->height(), qRound(sub->height() * 0.3));

        // The ribbon group shows the arrangement and moves only what differs.
        auto *group = h.form->findChild<QWidget *>(QStringLiteral("rbtWindowLayout"));
        const QList<QCheckBox *> items = group->findChildren<QCheckBox *>();
        QCOMPARE(items.size(), 2);
        h.form->syncWindowLayoutGroup();
        QVERIFY(group->isEnabled() && items[0]->isChecked() && items[1]->isChecked());
        items[0]->click(); // ITRANS back on top, still tiled
        QCOMPARE(doc->arrangement().itransAtBottom, false);
        QCOMPARE(doc->arrangement().tiled, true);
        h.form->PreferencesClick();
        QVERIFY(tiled->isChecked());
        tiled->trigger(); // back to tabs: each pane on its tab, the bar below
        QCoreApplication::processEvents();
        QCOMPARE(doc->arrangement(), LayoutArrangement{});
        QCOMPARE(doc->SanskritMemo->parentWidget(), doc->TabDevanagari);
        QCOMPARE(doc->ComboMemo->parentWidget(), doc->TabCombined);
        QCOMPARE(doc->ProgressBar1->parentWidget(), doc->Panel6);
        QCOMPARE(sameText(), QString());
        QVERIFY(!h.store.readBool(QStringLiteral("ITRANS Bottom"), true));
        QVERIFY(!h.store.readBool(QStringLiteral("Conversion Tiled"), true));

        // The splitter sets the share; a resize keeps it.
        doc->Splitter1->setSizes({200, doc->Splitter1->height() - 200 - doc->Splitter1->handleWidth()});
        doc->Splitter1Moved();
        QCOMPARE(doc->Panel2->height(), 200);
        const double share = 200.0 / sub->height();
        sub->resize(760, 641);
        QCoreApplication::processEvents();
        QVERIFY(std::abs(doc->Panel2->height() - sub->height() * share) <= 1.0);
        QVERIFY(controlsPlaced());
        QCOMPARE(sameText(), QString());
    }

    void aDocumentCreatedWithItransAtTheBottom()
    {
        Harness h;
        h.store.writeBool(QStringLiteral("ITRANS Bottom"), true);
        h.store.writeBool(QStringLiteral("Conversion Tiled"), true);
        TChildForm *doc = h.newDocument();
        QCoreApplication::processEvents();
        // Created tiled, the progress bar stays in the lower area.
        QCOMPARE(doc->arrangement(), (LayoutArrangement{true, true, false}));
        auto *group = h.form->findChild<QWidget *>(QStringLiteral("rbtWindowLayout"));
        const QList<QCheckBox *> items = group->findChildren<QCheckBox *>();
        QVERIFY(items[0]->isChecked() && items[1]->isChecked());
    }

    void popupFontSubmenusRunTheMainMenuCommands()
    {
        Harness h;
        TChildForm *doc = h.newDocument();
        QMenu *main = h.form->menu(kv::main::fontMenus()[1].submenu);
        doc->FontSubmenuPopup(1);
        const QList<QAction *> items = doc->Devanagari2->actions();
        QCOMPARE(items.size(), 7);
        QStringList captions;
        for (QAction *a : items)
            captions << a->text();
        QCOMPARE(captions, kv::main::fontSubmenuCaptions(kv::main::fontGroups()[1]));
        QVERIFY(items[2]->isChecked()); // Vedika One - 16 pts, as laid out
        items[5]->trigger();            // Vedika One - 24 pts
        QCOMPARE(h.form->ComboMemoStyle->style(0).size, 24);
        QVERIFY(main->actions()[5]->isChecked());
        doc->FontSubmenuPopup(1); // opened again: the check follows the font
        QCOMPARE(doc->Devanagari2->actions().size(), 7);
        QVERIFY(doc->Devanagari2->actions()[5]->isChecked());
        QVERIFY(!doc->Devanagari2->actions()[2]->isChecked());
    }

    void fontBoxesFollowTheCaretAndSetTheSelectionsFont()
    {
        Harness h;
        TChildForm *doc = h.newDocument();
        RichPane *pane = doc->SanskritMemo;
        pane->appendItem("ka", 0);
        pane->appendItem("ra", 1);
        auto *name = h.form->findChild<QFontComboBox *>(QStringLiteral("cmbFont"));
        auto *size = h.form->findChild<QComboBox *>(QStringLiteral("rcmbFontSize"));
        // (the boxes are on while an output pane has the focus)
        QApplication::setActiveWindow(h.form.get());
        QVERIFY(focusAndSettle(pane));
        QVERIFY(!name->testAttribute(Qt::WA_ForceDisabled)); // its tool bar is off while the ribbon shows
        QVERIFY(size->isEnabled());
        const auto caretAt = [&](int position) {
            QTextCursor c = pane->textCursor();
            c.setPosition(position);
            pane->setTextCursor(c);
        };
        caretAt(1);
        QCOMPARE(name->currentText(), QStringLiteral("Vedika One"));
        QCOMPARE(size->currentText(), QString::number(h.form->ComboMemoStyle->style(0).size));
        caretAt(4);
        QCOMPARE(name->currentText(), QStringLiteral("URW Palladio IT"));
        QCOMPARE(size->currentText(), QString::number(h.form->ComboMemoStyle->style(1).size));
        QVERIFY(!h.form->UpdatingFontControls);

        // A size typed into the box and Enter: the selection takes it; a
        // size that is no whole number changes nothing.
        pane->setFocus();
        QTextCursor c = pane->textCursor();
        c.setPosition(0);
        c.setPosition(2, QTextCursor::KeepAnchor);
        pane->setTextCursor(c);
        size->setEditText(QStringLiteral("12a"));
        emit size->lineEdit()->returnPressed();
        QCOMPARE(pane->itemStyle(0), 0);
        size->setEditText(QStringLiteral("21"));
        emit size->lineEdit()->returnPressed();
        const kv::richtext::TextStyle &got = h.form->ComboMemoStyle->style(pane->itemStyle(0));
        QCOMPARE(got.size, 21);
        QCOMPARE(got.fontName, std::string("Vedika One"));
        QCOMPARE(pane->itemText(0), std::string("ka"));
        QVERIFY(h.form->ComboMemoStyle->style(0).size != 21); // the sheet's own style is unchanged

        // A font name from the list; a name not in the list changes nothing.
        QVERIFY(name->count() > 0);
        pane->setFocus();
        pane->setTextCursor(c);
        const QString installed = name->itemText(0);
        name->setEditText(installed);
        name->setCurrentIndex(0);
        h.form->cmbFontClick(false);
        QCOMPARE(QString::fromStdString(h.form->ComboMemoStyle->style(pane->itemStyle(0)).fontName), installed);
        const int before = pane->itemStyle(0);
        name->setEditText(QStringLiteral("No Such Font 123"));
        h.form->cmbFontClick(false);
        QCOMPARE(pane->itemStyle(0), before);
        // The ITRANS pane takes no fonts.
        doc->ItransMemo->setFocus();
        doc->ItransMemo->selectAll();
        size->setEditText(QStringLiteral("30"));
        emit size->lineEdit()->returnPressed();
        QCOMPARE(doc->ItransMemo->itemStyle(0), 0);
        QCOMPARE(h.form->ItransMemoStyle->count(), 1);
    }

    // The save and open dialogs start in their folder, or in the home folder
    // when it does not exist (the documents folder of a fresh home), never
    // in the working folder.
    void aDialogWhoseFolderIsMissingOpensInTheHomeFolder()
    {
        QTemporaryDir temp;
        const struct {
            QString folder, expected;
        } cases[] = {{temp.path(), temp.path()},
                     {temp.filePath(QStringLiteral("Documents")), QDir::homePath()},
                     {QString(), QDir::homePath()}};
        QVERIFY(QDir::currentPath() != QDir::homePath());
        for (const auto &c : cases) {
            DialogFilePicker picker;
            FilePicker::Request request;
            request.folder = c.folder;
            request.filter = QStringLiteral("Rich Text Format (*.rtf)");
            QString shown;
            QTimer::singleShot(0, [&shown] {
                if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                    shown = dialog->directory().absolutePath();
                    dialog->reject();
                }
            });
            QCOMPARE(picker.saveFileAs(request).path, QString());
            QCOMPARE(shown, QDir(c.expected).absolutePath());
        }
    }
};

QTEST_MAIN(TestDocumentSaving)
#include "test_document_saving.moc"

