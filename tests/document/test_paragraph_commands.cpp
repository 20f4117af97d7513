// The paragraph commands on the focused pane of the active document, as the
// action module's actions, the classic tool bar, the ribbon (with the
// Paragraph group's option button) and the document's Format menu give
// them: what each does to the selected paragraphs, the check marks that
// follow the caret's paragraph, the ITRANS pane where they are off, the
// view and colour commands, and paragraph formats saved and read back.
#include "document_harness.hpp"
#include "editor_helpers.hpp"

#include "CommandNames.hpp"
#include "ConversionDriver.hpp"
#include "MDI.hpp"
#include "htmlparse.hpp"
#include "kaveltor/platform/StyleDialogs.hpp"
#include "resource.hpp"

#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"
#include "kaveltor/richtext/rtfreader.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTextBlock>

using kv::richtext::Alignment;
using kv::richtext::ParagraphFormat;

namespace {

QString describe(const ParagraphFormat &f)
{
    return QStringLiteral("align %1 li %2 ri %3 fi %4 sb %5 sa %6 sl %7 fill %8")
        .arg(int(f.alignment))
        .arg(f.leftIndent)
        .arg(f.rightIndent)
        .arg(f.firstIndent)
        .arg(f.spaceBefore)
        .arg(f.spaceAfter)
        .arg(f.lineSpacing)
        .arg(f.fill ? QString::number(*f.fill, 16) : QStringLiteral("none"));
}

// The document commands of the alignments and line spacings, each with
// the format it shows checked.
struct CheckedCommand {
    const char *action, *toolbar, *ribbon;
    bool (*shows)(const ParagraphFormat &);
};
const CheckedCommand kChecked[] = {
    {docaction::rvActionAlignLeft1, "btAlignLeft", "rbtAlignLeft",
     [](const ParagraphFormat &f) { return f.alignment == Alignment::Left; }},
    {docaction::rvActionAlignCenter1, "btAlignCenter", "rbtAlignCenter",
     [](const ParagraphFormat &f) { return f.alignment == Alignment::Center; }},
    {docaction::rvActionAlignRight1, "btAlignRight", "rbtAlignRight",
     [](const ParagraphFormat &f) { return f.alignment == Alignment::Right; }},
    {docaction::rvActionAlignJustify1, "btAlignJustify", "rbtAlignJustify",
     [](const ParagraphFormat &f) { return f.alignment == Alignment::Justify; }},
    {docaction::rvActionLineSpacing1001, "btSpacing100", "rbtSpacing100",
     [](const ParagraphFormat &f) { return f.lineSpacing == 100; }},
    {docaction::rvActionLineSpacing1501, "btSpacing150", "rbtSpacing150",
     [](const ParagraphFormat &f) { return f.lineSpacing == 150; }},
    {docaction::rvActionLineSpacing2001, "btSpacing200", "rbtSpacing200",
     [](const ParagraphFormat &f) { return f.lineSpacing == 200; }},
};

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

// A document in the tiled layout (every pane on screen), its dialogs scripted.
struct Fixture {
    DocumentHarness h{true};
    TChildForm *doc;
    TDataModule1 *module;
    ScriptedStylePicker picker;

    Fixture()
    {
        doc = h.documents.NewClick();
        module = h.documents.dataModule();
        module->setStylePicker(&picker);
        QApplication::setActiveWindow(h.form.get());
    }
    RichPane *pane() const { return doc->SanskritMemo; }

    static bool focus(RichPane *p) { return focusAndSettle(p); }
    static void select(RichPane *p, int from, int to) { selectIn(p, from, to); }
    // Three paragraphs in the Devanagari and transliteration panes; the
    // Devanagari pane has the focus and the selection from inside its first
    // paragraph into its second.
    bool fill()
    {
        for (RichPane *p : {doc->SanskritMemo, doc->RomanMemo}) {
            p->appendItem("one\r\ntwo\r\nthree", 0);
            p->document()->clearUndoRedoStacks();
            p->setModified(false);
        }
        select(pane(), 1, 6);
        return focus(pane());
    }
    QAbstractButton *optionButton() const
    {
        return h.form->findChild<QAbstractButton *>(QStringLiteral("rtbParagraphOptions"));
    }
    // The document's Format menu as it opens, and its Paragraph item.
    QAction *formatParagraphItem() const
    {
        for (QMenu *m : doc->mergedMenus()) {
            if (m->objectName() != QLatin1String("Format1"))
                continue;
            emit m->aboutToShow();
            return m->findChild<QAction *>(QStringLiteral("ParagraphFormat"));
        }
        return nullptr;
    }
    QString checks() const
    {
        QStringList out;
        for (const CheckedCommand &c : kChecked) {
            const bool module = this->module->action(QLatin1String(c.action))->isChecked();
            const bool bar = h.form->command(QLatin1String(c.toolbar))->isChecked();
            const bool ribbon = h.form->command(QLatin1String(c.ribbon))->isChecked();
            if (module || bar || ribbon)
                out.append(QStringLiteral("%1:%2%3%4")
                               .arg(QLatin1String(c.action))
                               .arg(module ? QStringLiteral(" module") : QString())
                               .arg(bar ? QStringLiteral(" bar") : QString())
                               .arg(ribbon ? QStringLiteral(" ribbon") : QString()));
        }
        return out.join(QStringLiteral(", "));
    }
    // Every command of an action checked (module, tool bar, ribbon) for the
    // format given, and no other.
    static QString checksFor(const ParagraphFormat &f)
    {
        QStringList out;
        for (const CheckedCommand &c : kChecked) {
            if (c.shows(f))
                out.append(QLatin1String(c.action) + QStringLiteral(": module bar ribbon"));
        }
        return out.join(QStringLiteral(", "));
    }
};

ParagraphFormat aligned(Alignment a)
{
    ParagraphFormat f;
    f.alignment = a;
    return f;
}

ParagraphFormat spaced(int percent)
{
    ParagraphFormat f;
    f.lineSpacing = percent;
    return f;
}

ParagraphFormat indented(int pixels)
{
    ParagraphFormat f;
    f.leftIndent = pixels;
    return f;
}

// What the dialog answers in the dialog cases: every field it has, set.
ParagraphFormat dialogChoice()
{
    ParagraphFormat f = aligned(Alignment::Right);
    f.leftIndent = 30;
    f.rightIndent = 10;
    f.firstIndent = -6;
    f.spaceBefore = 3;
    f.spaceAfter = 9;
    f.lineSpacing = 130;
    return f;
}

// One paragraph command: its action, its tool-bar and ribbon commands
// (none: not there), whether the Paragraph group's option button and the
// Format menu give it too, what comes before it on the selected paragraphs,
// and the format they must have after it.
struct ParagraphCase {
    const char *action, *toolbar, *ribbon;
    bool dialog;
    void (*prepare)(Fixture &);
    ParagraphFormat (*expected)();
};

void giveSelection(Fixture &f, const ParagraphFormat &format)
{
    f.pane()->changeParagraphFormats([&format](ParagraphFormat &p) { p = format; });
}

const ParagraphCase kCases[] = {
    {docaction::rvActionAlignCenter1, "btAlignCenter", "rbtAlignCenter", false, nullptr,
     [] { return aligned(Alignment::Center); }},
    {docaction::rvActionAlignRight1, "btAlignRight", "rbtAlignRight", false, nullptr,
     [] { return aligned(Alignment::Right); }},
    {docaction::rvActionAlignJustify1, "btAlignJustify", "rbtAlignJustify", false, nullptr,
     [] { return aligned(Alignment::Justify); }},
    {docaction::rvActionAlignLeft1, "btAlignLeft", "rbtAlignLeft", false,
     [](Fixture &f) { giveSelection(f, aligned(Alignment::Center)); }, [] { return ParagraphFormat{}; }},
    {docaction::rvActionLineSpacing1501, "btSpacing150", "rbtSpacing150", false, nullptr, [] { return spaced(150); }},
    {docaction::rvActionLineSpacing2001, "btSpacing200", "rbtSpacing200", false, nullptr, [] { return spaced(200); }},
    {docaction::rvActionLineSpacing1001, "btSpacing100", "rbtSpacing100", false,
     [](Fixture &f) { giveSelection(f, spaced(200)); }, [] { return ParagraphFormat{}; }},
    {docaction::rvActionIndentInc1, "btIndentInc", "rbtIndentInc", false, nullptr, [] { return indented(24); }},
    {docaction::rvActionIndentDec1, "btIndentDec", "rbtIndentDec", false,
     [](Fixture &f) { giveSelection(f, indented(48)); }, [] { return indented(24); }},
    // Increase stops at 200, also from just below it.
    {docaction::rvActionIndentInc1, "btIndentInc", "rbtIndentInc", false,
     [](Fixture &f) { giveSelection(f, indented(190)); }, [] { return indented(200); }},
    {docaction::rvActionFillColor1, nullptr, "rbtFillColor", false,
     [](Fixture &f) { f.picker.colourAnswers = {QColor(0xAA, 0xBB, 0xCC)}; },
     [] {
         ParagraphFormat p;
         p.fill = 0xAABBCC;
         return p;
     }},
    // The dialog starts from the caret's paragraph and keeps each one's fill.
    {docaction::rvActionParagraph1, nullptr, nullptr, true,
     [](Fixture &f) {
         ParagraphFormat filled = aligned(Alignment::Center);
         filled.fill = 0x112233;
         giveSelection(f, filled);
         f.picker.paragraphAnswers = {dialogChoice()};
     },
     [] {
         ParagraphFormat p = dialogChoice();
         p.fill = 0x112233;
         return p;
     }},
};

enum Route { ModuleAction, ToolBar, RibbonButton, OptionButton, FormatMenu };
const char *const kRouteNames[] = {"action", "tool bar", "ribbon", "option button", "Format menu"};

} // namespace

class TestParagraphCommands : public QObject {
    Q_OBJECT

private slots:
    void changeTheSelectedParagraphsAndTheirCheckMarks_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("route");
        for (int row = 0; row < int(std::size(kCases)); ++row) {
            const ParagraphCase &c = kCases[row];
            QList<int> routes{ModuleAction};
            if (c.toolbar)
                routes.append(ToolBar);
            if (c.ribbon)
                routes.append(RibbonButton);
            if (c.dialog)
                routes.append({OptionButton, FormatMenu});
            for (int route : routes)
                QTest::addRow("%d %s by %s", row, c.action, kRouteNames[route]) << row << route;
        }
    }

    void changeTheSelectedParagraphsAndTheirCheckMarks()
    {
        QFETCH(int, row);
        QFETCH(int, route);
        const ParagraphCase &c = kCases[row];
        Fixture f;
        QVERIFY(f.fill());
        if (c.prepare)
            c.prepare(f);
        const ParagraphFormat before = f.pane()->paragraphFormat(1);
        f.pane()->document()->clearUndoRedoStacks();
        f.pane()->setModified(false);
        QCoreApplication::processEvents();
        QCOMPARE(f.checks(), Fixture::checksFor(before));

        switch (route) {
        case ModuleAction: {
            QAction *a = f.module->action(QLatin1String(c.action));
            QVERIFY(a->isEnabled());
            a->trigger();
            break;
        }
        case ToolBar:
        case RibbonButton: {
            QAction *a = f.h.form->command(QLatin1String(route == ToolBar ? c.toolbar : c.ribbon));
            QVERIFY(a->isEnabled());
            a->trigger();
            break;
        }
        case OptionButton:
            QVERIFY(f.optionButton() && f.optionButton()->isEnabled());
            f.optionButton()->click();
            break;
        case FormatMenu: {
            QAction *item = f.formatParagraphItem();
            QVERIFY(item && item->isEnabled());
            item->trigger();
            break;
        }
        }

        // The selected paragraphs have the format, the third and the other
        // panes keep theirs; one undo step brings the old formats back.
        const ParagraphFormat expected = c.expected();
        QCOMPARE(describe(f.pane()->paragraphFormat(0)), describe(expected));
        QCOMPARE(describe(f.pane()->paragraphFormat(1)), describe(expected));
        QCOMPARE(describe(f.pane()->paragraphFormat(2)), describe(ParagraphFormat{}));
        for (int p = 0; p < 3; ++p)
            QCOMPARE(describe(f.doc->RomanMemo->paragraphFormat(p)), describe(ParagraphFormat{}));
        QCOMPARE(f.pane()->exportText(), std::string("one\r\ntwo\r\nthree"));
        QVERIFY(f.pane()->isModified());
        QVERIFY(f.pane()->hasFocus());
        if (c.dialog) {
            QCOMPARE(f.picker.paragraphRequests.size(), 1);
            QCOMPARE(describe(f.picker.paragraphRequests[0]), describe(before));
        }

        // The check marks show the caret's paragraph, then the one the caret
        // moves to, then the old format again after Undo.
        QCOMPARE(f.checks(), Fixture::checksFor(expected));
        Fixture::select(f.pane(), 10, 10);
        QCoreApplication::processEvents();
        QCOMPARE(f.checks(), Fixture::checksFor(ParagraphFormat{}));
        Fixture::select(f.pane(), 5, 5);
        QCoreApplication::processEvents();
        QCOMPARE(f.checks(), Fixture::checksFor(expected));
        f.h.form->command(QStringLiteral("btUndo"))->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(describe(f.pane()->paragraphFormat(0)), describe(before));
        QCOMPARE(describe(f.pane()->paragraphFormat(1)), describe(before));
        // (Undo leaves the caret where the change ended.)
        QCOMPARE(f.checks(), Fixture::checksFor(f.pane()->paragraphFormat(f.pane()->currentParagraph())));
        Fixture::select(f.pane(), 5, 5);
        QCoreApplication::processEvents();
        QCOMPARE(f.checks(), Fixture::checksFor(before));
    }

    // The paragraph dialog itself: it shows the format it is given, OK
    // returns what its fields hold (the fill kept), Cancel nothing.
    void theParagraphDialogReturnsItsFields()
    {
        ParagraphFormat initial = dialogChoice();
        initial.fill = 0x445566;
        DialogStylePicker dialogs;
        QStringList shown;
        const auto answer = [&shown](bool ok) {
            QTimer::singleShot(0, [&shown, ok] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                auto *alignment = dialog->findChild<QComboBox *>(QStringLiteral("paraAlignment"));
                shown = {alignment->currentText()};
                const char *const boxes[] = {"paraLeftIndent", "paraRightIndent", "paraFirstIndent",
                                             "paraSpaceBefore", "paraSpaceAfter", "paraLineSpacing"};
                const int values[] = {60, 0, 12, 6, 0, 150};
                for (int k = 0; k < 6; ++k) {
                    auto *box = dialog->findChild<QSpinBox *>(QLatin1String(boxes[k]));
                    shown.append(box->text());
                    box->setValue(values[k]);
                }
                alignment->setCurrentIndex(1);
                auto *buttons = dialog->findChild<QDialogButtonBox *>();
                buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            });
        };
        answer(true);
        const std::optional<ParagraphFormat> chosen = dialogs.pickParagraph(initial);
        QCOMPARE(shown, (QStringList{QStringLiteral("Right"), QStringLiteral("30 px"), QStringLiteral("10 px"),
                                     QStringLiteral("-6 px"), QStringLiteral("3 px"), QStringLiteral("9 px"),
                                     QStringLiteral("130 %")}));
        QVERIFY(chosen);
        ParagraphFormat want = aligned(Alignment::Center);
        want.leftIndent = 60;
        want.firstIndent = 12;
        want.spaceBefore = 6;
        want.lineSpacing = 150;
        want.fill = 0x445566;
        QCOMPARE(describe(*chosen), describe(want));

        shown.clear();
        answer(false);
        QVERIFY(!dialogs.pickParagraph(initial));
        QCOMPARE(shown.size(), 7);
    }

    void aCancelledDialogChangesNothing()
    {
        Fixture f;
        QVERIFY(f.fill());
        f.picker.paragraphAnswers = {std::nullopt};
        f.picker.colourAnswers = {std::nullopt, std::nullopt};
        for (const char *action : {docaction::rvActionParagraph1, docaction::rvActionFillColor1, docaction::rvActionColor1})
            QVERIFY(f.module->run(QLatin1String(action), f.doc));
        QCOMPARE(f.picker.paragraphRequests.size(), 1);
        QCOMPARE(f.picker.colourRequests.size(), 2);
        for (int p = 0; p < 3; ++p)
            QCOMPARE(describe(f.pane()->paragraphFormat(p)), describe(ParagraphFormat{}));
        QCOMPARE(f.pane()->itemCount(), 3);
        QVERIFY(!f.pane()->isModified());
        QVERIFY(!f.pane()->document()->isUndoAvailable());
    }

    // The check mark is worked out anew whenever a menu opens, whatever
    // changed the paragraph meanwhile.
    void theFormatMenuShowsThePaneAsItIsNow()
    {
        Fixture f;
        QVERIFY(f.fill());
        f.pane()->changeParagraphFormats([](ParagraphFormat &p) { p.lineSpacing = 200; });
        QVERIFY(f.formatParagraphItem()->isEnabled());
        QCOMPARE(f.checks(), Fixture::checksFor(spaced(200)));
    }

    void textBackgroundGoesToTheSelectedText()
    {
        Fixture f;
        QVERIFY(f.fill());
        f.picker.colourAnswers = {QColor(0xFF, 0xEE, 0x00)};
        QAction *command = f.h.form->command(QStringLiteral("rbtTextBackColor"));
        QVERIFY(command->isEnabled());
        command->trigger();
        // "ne", the line end, "tw": items one|ne and tw|o, the styles' copies with the background.
        RichPane *p = f.pane();
        QCOMPARE(p->itemCount(), 5);
        const kv::richtext::StyleSheet *sheet = p->textStyles();
        QCOMPARE(p->itemText(1), std::string("ne"));
        QCOMPARE(p->itemText(2), std::string("tw"));
        for (int item : {1, 2}) {
            kv::richtext::TextStyle want = sheet->style(0);
            want.backColor = 0xFFEE00;
            QVERIFY(sheet->style(p->itemStyle(item)).sameFormat(want));
        }
        for (int item : {0, 3, 4})
            QCOMPARE(p->itemStyle(item), 0);
        QVERIFY(p->isModified());
    }

    // Word wrap and the special characters are each pane's own; both work
    // on the ITRANS pane too.
    void viewCommandsFollowEachPane()
    {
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
        QVERIFY(!f.module->action(QLatin1String(docaction::rvActionWordWrap1))->isChecked());
        QVERIFY(f.module->action(QLatin1String(docaction::rvActionShowSpecialCharacters1))->isChecked());
        QVERIFY(!f.pane()->isModified());

        QVERIFY(Fixture::focus(f.doc->RomanMemo));
        QVERIFY(wrap->isChecked() && !marks->isChecked());
        QVERIFY(f.doc->RomanMemo->wordWrap());

        QVERIFY(Fixture::focus(f.doc->ItransMemo));
        QVERIFY(wrap->isEnabled() && marks->isEnabled());
        marks->trigger();
        QVERIFY(f.doc->ItransMemo->showSpecialCharacters());
        QVERIFY(marks->isChecked());

        QVERIFY(Fixture::focus(f.pane()));
        QVERIFY(!wrap->isChecked() && marks->isChecked());
    }

    void formattingIsOffOnTheItransPane()
    {
        Fixture f;
        QVERIFY(f.fill());
        RichPane *itrans = f.doc->ItransMemo;
        itrans->appendItem("one\r\ntwo", 0);
        itrans->setModified(false);
        Fixture::select(itrans, 1, 5);
        QVERIFY(Fixture::focus(itrans));
        const auto expectState = [&f](bool on, const char *when) {
            for (const auto &[action, commands] : kFormatting) {
                const QByteArray what = QByteArray(action) + ' ' + when;
                QVERIFY2(f.module->action(QLatin1String(action))->isEnabled() == on, what.constData());
                for (const char *command : commands)
                    QVERIFY2(f.h.form->command(QLatin1String(command))->isEnabled() == on,
                             (QByteArray(command) + ' ' + when).constData());
            }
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
        for (const auto &[action, commands] : kFormatting)
            QVERIFY(f.module->run(QLatin1String(action), f.doc));
        for (int p = 0; p < itrans->paragraphCount(); ++p)
            QCOMPARE(describe(itrans->paragraphFormat(p)), describe(ParagraphFormat{}));
        QCOMPARE(itrans->itemCount(), 2);
        QVERIFY(!itrans->isModified());
        QCOMPARE(f.picker.paragraphRequests.size(), 0);
        QCOMPARE(f.picker.colourRequests.size(), 0);

        QVERIFY(Fixture::focus(f.pane()));
        expectState(true, "on an output pane");
        if (QTest::currentTestFailed())
            return;

        // Without a document all are off, the view commands too.
        QPointer<QMdiSubWindow> sub = f.h.form->activeChild();
        f.h.form->command(QStringLiteral("btClose"))->trigger();
        QTRY_VERIFY(sub.isNull());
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
        f.doc->ItransMemo->loadPlainText("shrI gaNeshAya namaH\r\nrAmo rAjamaNiH\r\ndharmakShetre\r\nkurukShetre\r\nend");
        ConvertStart(f.doc);
        QVERIFY(waitIdle(f.doc));
        RichPane *p = f.pane();
        QCOMPARE(p->paragraphCount(), 5);
        for (int k = 0; k < 5; ++k)
            QCOMPARE(p->paragraphStyle(k), 0);
        QVERIFY(Fixture::focus(p));
        const auto at = [p](int paragraph) { Fixture::select(p, p->document()->findBlockByNumber(paragraph).position(), p->document()->findBlockByNumber(paragraph).position()); };
        const auto run = [&f](const char *command) { f.h.form->command(QLatin1String(command))->trigger(); };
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

        ParagraphFormat all = aligned(Alignment::Center);
        all.leftIndent = 24;
        all.lineSpacing = 150;
        const QStringList want = {describe(aligned(Alignment::Center)), describe(indented(48)), describe(spaced(150)),
                                  describe(all), describe(ParagraphFormat{})};
        const auto formats = [](const kv::richtext::StyledDocument &doc) {
            QStringList out;
            for (const kv::richtext::Paragraph &para : doc.paragraphs())
                out.append(describe(para.format));
            return out;
        };
        QCOMPARE(formats(p->toDocument()), want);

        for (SaveFormat format : {SaveFormat::Rtf, SaveFormat::Html}) {
            const QString path = f.h.temp.filePath(format == SaveFormat::Rtf ? QStringLiteral("verses.rtf")
                                                                              : QStringLiteral("verses.html"));
            f.h.picker.answers = {path};
            f.h.picker.filterAnswers = {int(format)};
            f.h.documents.runAction(QLatin1String(docaction::rvActionDevanagariSaveAs));
            QVERIFY(!p->isModified());
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            const kv::richtext::StyledDocument back =
                format == SaveFormat::Rtf ? kv::richtext::readRtf(view) : parseOurHtml(view);
            QCOMPARE(formats(back), want);
            if (format != SaveFormat::Rtf)
                continue;
            // Opened in a pane: the same formats, the centred one in "Centered".
            RichPane *other = f.doc->ComboMemo;
            other->setContent(back);
            QCOMPARE(formats(other->toDocument()), want);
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

QTEST_MAIN(TestParagraphCommands)
#include "test_paragraph_commands.moc"
