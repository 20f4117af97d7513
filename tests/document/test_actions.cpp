// The action module: the editing and formatting actions on the focused pane
// of the active document, reached as its own actions and through the tool
// bar and the ribbon; Find and Replace through the main window's questions;
// the document commands once the last document has closed.
#include "document_harness.hpp"
#include "editor_helpers.hpp"

#include "MDI.hpp"
#include "kaveltor/platform/StyleDialogs.hpp"
#include "resource.hpp"
#include "FindReplace.hpp"

#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <array>

using kv::richtext::TextStyle;

namespace {

enum PaneIndex { Itrans, Devanagari, Roman, Combo };
const char *const kPaneNames[4] = {"ITRANS", "Devanagari", "transliteration", "Combined"};

// The text every pane starts with, "ga" selected in it.
const char kText[] = "ka ga ma";
constexpr int kSelectionStart = 3, kSelectionEnd = 5;

QString describe(const TextStyle &s)
{
    return QStringLiteral("%1 %2pt #%3%4%5%6")
        .arg(QString::fromStdString(s.fontName))
        .arg(s.size)
        .arg(s.color, 6, 16, QLatin1Char('0'))
        .arg(QLatin1String(s.bold ? " bold" : ""), QLatin1String(s.italic ? " italic" : ""),
             QLatin1String(s.underline ? " underline" : ""));
}

// What the checks see of a pane: its items (style, bytes), the left indent
// of its paragraphs and its selection.
QStringList snapshot(const RichPane *pane)
{
    QStringList out;
    for (int i = 0; i < pane->itemCount(); ++i)
        out.append(QStringLiteral("item %1: %2").arg(pane->itemStyle(i)).arg(QString::fromStdString(pane->itemText(i))));
    for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next())
        out.append(QStringLiteral("indent %1").arg(b.blockFormat().leftMargin()));
    const QTextCursor c = pane->textCursor();
    out.append(QStringLiteral("selection %1-%2").arg(c.selectionStart()).arg(c.selectionEnd()));
    return out;
}

QClipboard *clipboard() { return QGuiApplication::clipboard(); }

// A document in the tiled layout (every pane on screen) in the active main
// window, with the action module's font and colour dialogs scripted.
struct PaneFixture {
    DocumentHarness h{true};
    TChildForm *doc;
    TDataModule1 *module;
    ScriptedStylePicker picker;
    std::array<RichPane *, 4> panes;
    std::array<QStringList, 4> before;

    PaneFixture()
    {
        doc = h.documents.NewClick();
        module = h.documents.dataModule();
        module->setStylePicker(&picker);
        panes = {doc->ItransMemo, doc->SanskritMemo, doc->RomanMemo, doc->ComboMemo};
        QApplication::setActiveWindow(h.form.get());
    }

    // The style each pane's text is written in: the ITRANS pane's one style,
    // the output panes' Devanagari, transliteration and English styles.
    static int baseStyle(int pane) { return pane == Itrans ? 0 : pane - 1; }

    // Every pane gets the same text with the same selection; the target
    // pane gets the focus.
    bool fill(int target)
    {
        for (int k = 0; k < 4; ++k) {
            panes[k]->insertAtCaret(kText, baseStyle(k));
            select(panes[k], kSelectionStart, kSelectionEnd);
        }
        return focusAndSettle(panes[target]);
    }

    static void select(RichPane *pane, int from, int to) { selectIn(pane, from, to); }

    // The dialog goes away and the main window (with its focused pane) is
    // the active window again.
    void closeFindDialog()
    {
        if (FindReplaceDialog *d = module->findReplaceDialog())
            d->close();
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(h.form.get());
        QCoreApplication::processEvents();
    }

    void takeSnapshots()
    {
        for (int k = 0; k < 4; ++k)
            before[k] = snapshot(panes[k]);
    }
};

// The selected "ga" alone has the base style changed as given; the text
// stays as it was.
template <typename Change>
void expectRestyled(RichPane *pane, int base, Change change)
{
    QCOMPARE(pane->toPlainText(), QString::fromLatin1(kText));
    QCOMPARE(pane->itemCount(), 3);
    QCOMPARE(pane->itemText(1), std::string("ga"));
    QCOMPARE(pane->itemStyle(0), base);
    QCOMPARE(pane->itemStyle(2), base);
    TextStyle expected = pane->textStyles()->style(base);
    change(expected);
    QCOMPARE(describe(pane->textStyles()->style(pane->itemStyle(1))), describe(expected));
}

void expectUnchanged(PaneFixture &f, int pane)
{
    QCOMPARE(snapshot(f.panes[pane]), f.before[pane]);
    QCOMPARE(f.picker.fontRequests.size(), 0);
    QCOMPARE(f.picker.colourRequests.size(), 0);
}

void typeOverTheSelection(PaneFixture &f, int pane)
{
    QTest::keyClicks(f.panes[pane], QStringLiteral("z"));
    QCOMPARE(f.panes[pane]->toPlainText(), QStringLiteral("ka z ma"));
}

// One command on the focused pane: its action, the base name of its tool bar
// and ribbon commands (bt..., rbt...; none: the action only), the pane, what
// comes before it (after the text is in) and what it must have done.
struct PaneCase {
    const char *action;
    const char *button;
    int pane;
    void (*prepare)(PaneFixture &, int);
    void (*check)(PaneFixture &, int);
};

const PaneCase kPaneCases[] = {
    {"rvActionCut1", "Cut", Devanagari, nullptr,
     [](PaneFixture &f, int p) {
         QCOMPARE(f.panes[p]->toPlainText(), QStringLiteral("ka  ma"));
         QCOMPARE(clipboard()->text(), QStringLiteral("ga"));
     }},
    {"rvActionCut1", "Cut", Itrans, nullptr,
     [](PaneFixture &f, int p) {
         QCOMPARE(f.panes[p]->toPlainText(), QStringLiteral("ka  ma"));
         QCOMPARE(clipboard()->text(), QStringLiteral("ga"));
     }},
    {"rvActionCopy1", "Copy", Combo, nullptr,
     [](PaneFixture &f, int p) {
         QCOMPARE(snapshot(f.panes[p]), f.before[p]);
         QCOMPARE(clipboard()->text(), QStringLiteral("ga"));
     }},
    {"rvActionPaste1", "Paste", Roman, [](PaneFixture &, int) { clipboard()->setText(QStringLiteral("xy")); },
     [](PaneFixture &f, int p) { QCOMPARE(f.panes[p]->toPlainText(), QStringLiteral("ka xy ma")); }},
    {"rvActionPaste1", "Paste", Itrans, [](PaneFixture &, int) { clipboard()->setText(QStringLiteral("xy")); },
     [](PaneFixture &f, int p) { QCOMPARE(f.panes[p]->toPlainText(), QStringLiteral("ka xy ma")); }},
    {"rvActionSelectAll1", "SelectAll", Combo, nullptr,
     [](PaneFixture &f, int p) {
         QCOMPARE(f.panes[p]->textCursor().selectedText(), QString::fromLatin1(kText));
         QCOMPARE(f.panes[p]->toPlainText(), QString::fromLatin1(kText));
     }},
    {"rvActionUndo1", "Undo", Devanagari, typeOverTheSelection,
     [](PaneFixture &f, int p) { QCOMPARE(f.panes[p]->toPlainText(), QString::fromLatin1(kText)); }},
    {"rvActionUndo1", "Undo", Itrans, typeOverTheSelection,
     [](PaneFixture &f, int p) { QCOMPARE(f.panes[p]->toPlainText(), QString::fromLatin1(kText)); }},
    {"rvActionRedo1", "Redo", Roman,
     [](PaneFixture &f, int p) {
         typeOverTheSelection(f, p);
         f.panes[p]->undo();
         QCOMPARE(f.panes[p]->toPlainText(), QString::fromLatin1(kText));
     },
     [](PaneFixture &f, int p) { QCOMPARE(f.panes[p]->toPlainText(), QStringLiteral("ka z ma")); }},
    {"rvActionFind1", "Find", Devanagari, nullptr,
     [](PaneFixture &f, int p) {
         // The dialog opens with the selection; Find Next selects the next
         // occurrence in the focused pane.
         FindReplaceDialog *d = f.module->findReplaceDialog();
         QVERIFY(d && d->isVisible() && !d->replacing());
         QCOMPARE(d->findText()->text(), QStringLiteral("ga"));
         d->findText()->setText(QStringLiteral("ma"));
         QTest::mouseClick(d->findNextButton(), Qt::LeftButton);
         QCOMPARE(f.panes[p]->textCursor().selectionStart(), 6);
         QCOMPARE(f.panes[p]->textCursor().selectedText(), QStringLiteral("ma"));
         QCOMPARE(f.panes[p]->toPlainText(), QString::fromLatin1(kText));
         f.closeFindDialog();
     }},
    {"rvActionReplace1", "Replace", Combo, nullptr,
     [](PaneFixture &f, int p) {
         FindReplaceDialog *d = f.module->findReplaceDialog();
         QVERIFY(d && d->isVisible() && d->replacing());
         QCOMPARE(d->findText()->text(), QStringLiteral("ga"));
         d->replaceText()->setText(QStringLiteral("ra"));
         QTest::mouseClick(d->replaceButton(), Qt::LeftButton);
         QCOMPARE(f.panes[p]->toPlainText(), QStringLiteral("ka ra ma"));
         f.closeFindDialog();
     }},
    {"rvActionFontBold1", "Bold", Devanagari, nullptr,
     [](PaneFixture &f, int p) { expectRestyled(f.panes[p], PaneFixture::baseStyle(p), [](TextStyle &s) { s.bold = true; }); }},
    {"rvActionFontItalic1", "Italic", Roman, nullptr,
     [](PaneFixture &f, int p) { expectRestyled(f.panes[p], PaneFixture::baseStyle(p), [](TextStyle &s) { s.italic = true; }); }},
    {"rvActionFontUnderline1", "Underline", Combo, nullptr,
     [](PaneFixture &f, int p) {
         expectRestyled(f.panes[p], PaneFixture::baseStyle(p), [](TextStyle &s) { s.underline = true; });
     }},
    {"rvActionFontGrowOnePoint1", "FontGrow", Roman, nullptr,
     [](PaneFixture &f, int p) { expectRestyled(f.panes[p], PaneFixture::baseStyle(p), [](TextStyle &s) { ++s.size; }); }},
    {"rvActionFontShrinkOnePoint1", "FontShrink", Combo, nullptr,
     [](PaneFixture &f, int p) { expectRestyled(f.panes[p], PaneFixture::baseStyle(p), [](TextStyle &s) { --s.size; }); }},
    {"rvActionFontColor1", "FontColor", Devanagari,
     [](PaneFixture &f, int) { f.picker.colourAnswers = {QColor(0x12, 0x34, 0x56)}; },
     [](PaneFixture &f, int p) {
         expectRestyled(f.panes[p], PaneFixture::baseStyle(p), [](TextStyle &s) { s.color = 0x123456; });
         QCOMPARE(f.picker.colourRequests.size(), 1);
     }},
    {"rvActionFonts1", nullptr, Devanagari,
     [](PaneFixture &f, int) {
         StylePicker::Font chosen;
         chosen.font = QFont(QStringLiteral("Times New Roman"), 20);
         chosen.font.setBold(true);
         chosen.colour = QColor(0xC0, 0x10, 0x20);
         f.picker.fontAnswers = {chosen};
     },
     [](PaneFixture &f, int p) {
         // The dialog starts from the style at the caret.
         QCOMPARE(f.picker.fontRequests.size(), 1);
         QCOMPARE(f.picker.fontRequests[0].font.family(), QStringLiteral("Vedika One"));
         QCOMPARE(f.picker.fontRequests[0].font.pointSize(), 16);
         expectRestyled(f.panes[p], PaneFixture::baseStyle(p), [](TextStyle &s) {
             s.fontName = "Times New Roman";
             s.size = 20;
             s.bold = true;
             s.color = 0xC01020;
         });
         QVERIFY(f.panes[p]->itemStyle(1) > 2); // a new style of the shared sheet, the standard three kept
     }},
    {"rvActionIndentInc1", "IndentInc", Roman, nullptr,
     [](PaneFixture &f, int p) {
         QCOMPARE(f.panes[p]->textCursor().blockFormat().leftMargin(), 24.0);
         QCOMPARE(f.panes[p]->toPlainText(), QString::fromLatin1(kText));
     }},
    {"rvActionIndentDec1", "IndentDec", Combo,
     [](PaneFixture &f, int p) {
         QTextCursor c = f.panes[p]->textCursor();
         QTextBlockFormat format = c.blockFormat();
         format.setLeftMargin(48);
         c.setBlockFormat(format);
     },
     [](PaneFixture &f, int p) { QCOMPARE(f.panes[p]->textCursor().blockFormat().leftMargin(), 24.0); }},
    // The ITRANS pane has one text style: the formatting leaves it alone and
    // asks for nothing.
    {"rvActionFontBold1", "Bold", Itrans, nullptr, expectUnchanged},
    {"rvActionFontGrowOnePoint1", "FontGrow", Itrans, nullptr, expectUnchanged},
    {"rvActionFontColor1", "FontColor", Itrans,
     [](PaneFixture &f, int) { f.picker.colourAnswers = {QColor(0x12, 0x34, 0x56)}; }, expectUnchanged},
    {"rvActionFonts1", nullptr, Itrans, nullptr, expectUnchanged},
};

// How a case's command is given: the action module's own action (also the
// document's Edit menu item), the classic tool bar's button, the ribbon's,
// or the action's keys typed into the pane (Find, Replace and the font
// styles: the others are the panes' or the main window's own keys).
enum Route { ModuleAction, ToolBar, RibbonButton, Keys };
const char *const kRouteNames[4] = {"action", "tool bar", "ribbon", "keys"};

bool hasDocumentKeys(const char *action)
{
    for (const char *a : {"rvActionFind1", "rvActionReplace1", "rvActionFontBold1", "rvActionFontItalic1",
                          "rvActionFontUnderline1"}) {
        if (qstrcmp(a, action) == 0)
            return true;
    }
    return false;
}

} // namespace

class TestActions : public QObject {
    Q_OBJECT

private slots:
    void actsOnTheFocusedPane_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("route");
        for (int row = 0; row < int(std::size(kPaneCases)); ++row) {
            const PaneCase &c = kPaneCases[row];
            for (int route : {ModuleAction, ToolBar, RibbonButton, Keys}) {
                if ((route == ToolBar || route == RibbonButton) && !c.button)
                    continue;
                if (route == Keys && !hasDocumentKeys(c.action))
                    continue;
                QTest::addRow("%s on %s by %s", c.action, kPaneNames[c.pane], kRouteNames[route]) << row << route;
            }
        }
    }

    void actsOnTheFocusedPane()
    {
        QFETCH(int, row);
        QFETCH(int, route);
        const PaneCase &c = kPaneCases[row];
        PaneFixture f;
        QVERIFY(f.fill(c.pane));
        clipboard()->setText(QStringLiteral("before"));
        f.takeSnapshots();
        if (c.prepare)
            c.prepare(f, c.pane);
        if (QTest::currentTestFailed())
            return;
        QAction *command = route == ToolBar        ? f.h.form->command(QStringLiteral("bt") + QLatin1String(c.button))
                           : route == RibbonButton ? f.h.form->command(QStringLiteral("rbt") + QLatin1String(c.button))
                                                   : f.module->action(QLatin1String(c.action));
        QVERIFY(command && command->isEnabled());
        f.h.asker.textsAsked.clear();
        if (route == Keys) {
            QVERIFY(!command->shortcut().isEmpty());
            QTest::keySequence(f.panes[c.pane], command->shortcut());
        } else {
            command->trigger();
        }
        c.check(f, c.pane);
        if (QTest::currentTestFailed())
            return;
        // The other panes keep their text, styles, indents and selections.
        for (int k = 0; k < 4; ++k) {
            if (k != c.pane)
                QCOMPARE(snapshot(f.panes[k]), f.before[k]);
        }
        QVERIFY(f.panes[c.pane]->hasFocus());
    }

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

QTEST_MAIN(TestActions)
#include "test_actions.moc"
