// The paragraph commands off on the ITRANS pane, the background and view
// commands on each pane, and paragraph formats saved as RTF and HTML and
// read back (offscreen, real event loop).
#include "paragraph_fixture.hpp"

#include "ConversionDriver.hpp"
#include "htmlparse.hpp"
#include "kaveltor/richtext/rtfreader.hpp"

#include <QComboBox>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTextBlock>

using kv::richtext::Alignment;
using kv::richtext::ParagraphFormat;

namespace {

// The formatting commands that are off while the ITRANS pane has the focus:
// the action and the main window's commands that run it.
const std::pair<const char *, std::vector<const char *>> kFormatting[] = {
    {docaction::rvActionAlignLeft1, {"btAlignLeft", "rbtAlignLeft"}},
    {docaction::rvActionAlignCenter1, {"btAlignCenter", "rbtAlignCenter"}},
    {docaction::rvActionAlignRight1, {"btAlignRight", "rbtAlignRight"}},
    {docaction::rvActionAlignJustify1, {"btAlignJustify", "rbtAlignJustify"}},
    {docaction::rvActionLineSpacing1001, {"btSpacing100", "rbtSpacing100"}},
    {docaction::rvActionLineSpacing1501, {"btSpacing150", "rbtSpacing150"}},
    {docaction::rvActionLineSpacing2001, {"btSpacing200", "rbtSpacing200"}},
    {docaction::rvActionIndentInc1, {"btIndentInc", "rbtIndentInc"}},
    {docaction::rvActionIndentDec1, {"btIndentDec", "rbtIndentDec"}},
    {docaction::rvActionParagraph1, {}},
    {docaction::rvActionColor1, {"rbtTextBackColor"}},
    {docaction::rvActionFillColor1, {"rbtFillColor"}},
};

} // namespace

// Each private slot is a separate test case run by QTEST_MAIN, and each builds its own Fixture, so
// no pane, command state or scripted answer carries over from one case to the next.
class TestParagraphFormats : public QObject {
    Q_OBJECT

private slots:
    // The checks below rely on fill() leaving "one" and "two" on two lines with a selection that
    // starts inside the first word and ends inside the second, so that exactly the pieces "ne" and
    // "tw" are covered.
    void textBackgroundGoesToTheSelectedText()
    {
        Fixture f;
        QVERIFY(f.fill());
        // colourAnswers scripts the reply of the colour dialog. The channels 0xFF, 0xEE and 0x00
        // pack to the backColor value 0xFFEE00 that is expected below.
        f.picker.colourAnswers = {QColor(0xFF, 0xEE, 0x00)};
        QAction *command = f.h.form->command(QStringLiteral("rbtTextBackColor"));
        // The command is checked as enabled first, because trigger() on a disabled action does
        // nothing and the item checks would then fail for an unrelated reason.
        QVERIFY(command->isEnabled());
        command->trigger();
        // "ne", the line end, "tw": items one|ne and tw|o, the styles' copies with the background.
        RichPane *p = f.pane();
        // Splitting at both selection ends gives five items. The unselected pieces before and
        // after the selection, and the line end, are items 0, 4 and 3.
        QCOMPARE(p->itemCount(), 5);
        const kv::richtext::StyleSheet *sheet = p->textStyles();
        QCOMPARE(p->itemText(1), std::string("ne"));
        QCOMPARE(p->itemText(2), std::string("tw"));
        for (int item : {1, 2}) {
            // The expected style is style 0 with only the background changed. sameFormat compares
            // formatting and not style indices, so the background may live in any newly added
            // style.
            kv::richtext::TextStyle want = sheet->style(0);
            want.backColor = 0xFFEE00;
            QVERIFY(sheet->style(p->itemStyle(item)).sameFormat(want));
        }
        for (int item : {0, 3, 4})
            QCOMPARE(p->itemStyle(item), 0);
        // Changing the background is an edit, so the pane must report itself as modified.
        QVERIFY(p->isModified());
    }

    // Word wrap and the special characters are each pane's own; both work
    // on the ITRANS pane too.
    void viewCommandsFollowEachPane()
    {
        // fill() leaves f.pane() focused, so the form's view commands start out showing that
        // pane's settings: wrap on and special characters off.
        Fixture f;
        QVERIFY(f.fill());
        QAction *wrap = f.h.form->command(QStringLiteral("rbtWordWrap"));
        QAction *marks = f.h.form->command(QStringLiteral("rbtShowSpecial"));
        QVERIFY(wrap->isChecked() && !marks->isChecked());
        wrap->trigger();
        marks->trigger();
        QVERIFY(!f.pane()->wordWrap());
        QVERIFY(f.pane()->showSpecialCharacters());
        QVERIFY(!wrap->isChecked() && marks->isChecked());
        // The module's actions must mirror the form's checked commands, because both are views of
        // the same per-pane state.
        QVERIFY(!f.module->action(QLatin1String(docaction::rvActionWordWrap1))->isChecked());
        QVERIFY(f.module->action(QLatin1String(docaction::rvActionShowSpecialCharacters1))->isChecked());
        // Toggling view settings does not count as an edit, so the pane stays unmodified.
        QVERIFY(!f.pane()->isModified());

        // The Roman pane keeps its own defaults. Moving the focus there re-reads its state, and
        // the commands flip back to wrap on and marks off.
        QVERIFY(Fixture::focus(f.doc->RomanMemo));
        QVERIFY(wrap->isChecked() && !marks->isChecked());
        QVERIFY(f.doc->RomanMemo->wordWrap());

        // The ITRANS pane has the view commands enabled even though its formatting commands are
        // off.
        QVERIFY(Fixture::focus(f.doc->ItransMemo));
        QVERIFY(wrap->isEnabled() && marks->isEnabled());
        marks->trigger();
        QVERIFY(f.doc->ItransMemo->showSpecialCharacters());
        QVERIFY(marks->isChecked());

        // Back on the first pane, the commands show the settings it kept from before the focus
        // moved away.
        QVERIFY(Fixture::focus(f.pane()));
        QVERIFY(!wrap->isChecked() && marks->isChecked());
    }

    void formattingIsOffOnTheItransPane()
    {
        Fixture f;
        QVERIFY(f.fill());
        RichPane *itrans = f.doc->ItransMemo;
        // Text is added and the modified flag cleared, so that isModified() later reports only
        // changes made by the commands under test.
        itrans->appendItem("one\r\ntwo", 0);
        itrans->setModified(false);
        // The selection crosses the line break, so any command that wrongly acted would touch both
        // paragraphs.
        Fixture::select(itrans, 1, 5);
        QVERIFY(Fixture::focus(itrans));
        // QVERIFY2 inside a lambda returns only from the lambda. That is why each call is followed
        // by a QTest::currentTestFailed() check that ends the test.
        const auto expectState = [&f](bool on, const char *when) {
            for (const auto &[action, commands] : kFormatting) {
                // Each failure message names the action and the phase ("on the ITRANS pane" or "on
                // an output pane"), so a report shows which of the two states went wrong.
                const QByteArray what = QByteArray(action) + ' ' + when;
                QVERIFY2(f.module->action(QLatin1String(action))->isEnabled() == on, what.constData());
                for (const char *command : commands)
                    QVERIFY2(f.h.form->command(QLatin1String(command))->isEnabled() == on,
                             (QByteArray(command) + ' ' + when).constData());
            }
            // The option button and the Format Paragraph item follow the same on/off rule as the
            // actions.
            QVERIFY2(f.optionButton()->isEnabled() == on, when);
            QVERIFY2(f.formatParagraphItem()->isEnabled() == on, when);
            // The view commands stay on.
            for (const char *command : {"rbtWordWrap", "rbtShowSpecial"})
                QVERIFY2(f.h.form->command(QLatin1String(command))->isEnabled(), (QByteArray(command) + ' ' + when).constData());
        };
        expectState(false, "on the ITRANS pane");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(f.checks(), QString()); // nothing to show

        // Run anyway, they leave the ITRANS pane as it is and ask nothing.
        f.picker.paragraphAnswers = {dialogChoice()};
        f.picker.colourAnswers = {QColor(Qt::red), QColor(Qt::red)};
        // module->run must report success for every listed action, even while the action is
        // disabled.
        for (const auto &[action, commands] : kFormatting)
            QVERIFY(f.module->run(QLatin1String(action), f.doc));
        // Every paragraph must still have the default format, compared as describe() texts.
        for (int p = 0; p < itrans->paragraphCount(); ++p)
            QCOMPARE(describe(itrans->paragraphFormat(p)), describe(ParagraphFormat{}));
        QCOMPARE(itrans->itemCount(), 2);
        QVERIFY(!itrans->isModified());
        QCOMPARE(f.picker.paragraphRequests.size(), 0);
        QCOMPARE(f.picker.colourRequests.size(), 0);

        // Moving the focus to an output pane must switch the same list of commands back on.
        QVERIFY(Fixture::focus(f.pane()));
        expectState(true, "on an output pane");
        if (QTest::currentTestFailed())
            return;

        // Without a document all are off, the view commands too.
        QPointer<QMdiSubWindow> sub = f.h.form->activeChild();
        f.h.form->command(QStringLiteral("btClose"))->trigger();
        QTRY_VERIFY(sub.isNull());
        // One more event pass lets the command states update now that no document is active.
        QCoreApplication::processEvents();
        for (const char *action : docaction::FollowFocusedPane)
            QVERIFY2(!f.module->action(QLatin1String(action))->isEnabled(), action);
        for (const char *command : {"btAlignCenter", "rbtSpacing150", "btIndentInc", "rbtWordWrap", "rbtShowSpecial",
                                    "rbtFillColor", "rbtTextBackColor"})
            QVERIFY2(!f.h.form->command(QLatin1String(command))->isEnabled(), command);
        QVERIFY(!f.optionButton()->isEnabled());
    }

    // Converted text in paragraph style 0; centred, indented and 150 %
    // paragraphs saved as RTF and as HTML read back with every format, and
    // the RTF opened in a pane again shows the same paragraph styles.
    void formatsSurviveSavingAsRtfAndHtml()
    {
        Fixture f;
        // Five CRLF-separated lines convert into five output paragraphs.
        f.doc->ItransMemo->loadPlainText("shrI gaNeshAya namaH\r\nrAmo rAjamaNiH\r\ndharmakShetre\r\nkurukShetre\r\nend");
        // ConvertStart returns before the run ends, so waitIdle must succeed before the output is
        // inspected.
        ConvertStart(f.doc);
        QVERIFY(waitIdle(f.doc));
        RichPane *p = f.pane();
        QCOMPARE(p->paragraphCount(), 5);
        for (int k = 0; k < 5; ++k)
            QCOMPARE(p->paragraphStyle(k), 0);
        QVERIFY(Fixture::focus(p));
        // at() places a collapsed selection at the start of the given block, and the paragraph
        // commands act on the paragraph that holds the cursor.
        const auto at = [p](int paragraph) { Fixture::select(p, p->document()->findBlockByNumber(paragraph).position(), p->document()->findBlockByNumber(paragraph).position()); };
        const auto run = [&f](const char *command) { f.h.form->command(QLatin1String(command))->trigger(); };
        // Paragraph 0 is centred, paragraph 1 is indented twice, paragraph 2 gets 150 % spacing
        // and paragraph 3 gets all three. The btX and rbtX variants are mixed to show they act
        // alike, and paragraph 4 is left as it is.
        at(0);
        run("btAlignCenter");
        at(1);
        run("btIndentInc");
        run("btIndentInc");
        at(2);
        run("rbtSpacing150");
        at(3);
        run("rbtAlignCenter");
        run("btIndentInc");
        run("btSpacing150");

        // A single indent step gives leftIndent 24, while paragraph 1's two steps give
        // indented(48), so each step adds 24.
        ParagraphFormat all = aligned(Alignment::Center);
        all.leftIndent = 24;
        all.lineSpacing = 150;
        const QStringList want = {describe(aligned(Alignment::Center)), describe(indented(48)), describe(spaced(150)),
                                  describe(all), describe(ParagraphFormat{})};
        // formats() turns a document into an ordered list of describe() texts, so that one
        // comparison covers every paragraph and its position.
        const auto formats = [](const kv::richtext::StyledDocument &doc) {
            QStringList out;
            for (const kv::richtext::Paragraph &para : doc.paragraphs())
                out.append(describe(para.format));
            return out;
        };
        // The formats are checked in the pane before saving, so a later mismatch can only come
        // from writing or reading the file.
        QCOMPARE(formats(p->toDocument()), want);

        for (SaveFormat format : {SaveFormat::Rtf, SaveFormat::Html}) {
            const QString path = f.h.temp.filePath(format == SaveFormat::Rtf ? QStringLiteral("verses.rtf")
                                                                              : QStringLiteral("verses.html"));
            // The file and filter dialogs are scripted with the path and with the filter entry
            // int(format). Save As reads that entry to choose the format.
            f.h.picker.answers = {path};
            f.h.picker.filterAnswers = {int(format)};
            f.h.documents.runAction(QLatin1String(docaction::rvActionDevanagariSaveAs));
            // A successful Save As clears the pane's modified flag.
            QVERIFY(!p->isModified());
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // The view points into bytes and is only valid while bytes is alive. The reader must
            // parse it within this iteration.
            const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            const kv::richtext::StyledDocument back =
                format == SaveFormat::Rtf ? kv::richtext::readRtf(view) : parseOurHtml(view);
            QCOMPARE(formats(back), want);
            // Only the RTF file is also loaded back into a pane.
            if (format != SaveFormat::Rtf)
                continue;
            // Opened in a pane: the same formats, the centred one in "Centered".
            RichPane *other = f.doc->ComboMemo;
            // ComboMemo serves as a second pane. setContent replaces its content with the document
            // that was read back.
            other->setContent(back);
            QCOMPARE(formats(other->toDocument()), want);
            // Reading the file back maps the centred paragraph to paragraph style 1 and leaves the
            // plain last paragraph in style 0, matching the styles of the original pane.
            QCOMPARE(other->paragraphStyle(0), 1);
            QCOMPARE(other->paragraphStyle(4), 0);
            for (int k = 0; k < 5; ++k)
                QCOMPARE(other->paragraphStyle(k), p->paragraphStyle(k));
        }

        // Converting again writes the new text in paragraph style 0.
        ConvertStart(f.doc);
        QVERIFY(waitIdle(f.doc));
        QCOMPARE(p->paragraphCount(), 5);
        for (int k = 0; k < 5; ++k)
            QCOMPARE(p->paragraphStyle(k), 0);
    }
};

QTEST_MAIN(TestParagraphFormats)
#include "test_paragraph_formats.moc"
