// The paragraph commands on the focused pane of the active document, as the
// action module's actions, the classic tool bar, the ribbon (with the
// Paragraph group's option button) and the document's Format menu give
// them: what each does to the selected paragraphs, the check marks that
// follow the caret's paragraph, and the paragraph dialog.
#include "paragraph_fixture.hpp"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using kv::richtext::Alignment;
using kv::richtext::ParagraphFormat;

namespace {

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
};

QTEST_MAIN(TestParagraphCommands)
#include "test_paragraph_commands.moc"
