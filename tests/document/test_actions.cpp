// The action module: the editing and formatting actions on the focused pane
// of the active document, reached as its own actions, through the tool bar,
// the ribbon and their keys.
#include "pane_fixture.hpp"

#include "kaveltor/richtext/StyleSheet.hpp"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using kv::richtext::TextStyle;

namespace {

// Indexed by PaneIndex (Itrans 0 to Combo 3), so a case's pane number gives the name used in its
// data row.
const char *const kPaneNames[4] = {"ITRANS", "Devanagari", "transliteration", "Combined"};

// Flattens a style into one string, so that a failed QCOMPARE prints both sides readably. The
// colour is always six hex digits, zero-padded: 0x123456 gives "#123456". Each flag that is set
// appends a word, e.g. "Arial 12pt #000000 bold".
QString describe(const TextStyle &s)
{
    return QStringLiteral("%1 %2pt #%3%4%5%6")
        .arg(QString::fromStdString(s.fontName))
        .arg(s.size)
        .arg(s.color, 6, 16, QLatin1Char('0'))
        .arg(QLatin1String(s.bold ? " bold" : ""), QLatin1String(s.italic ? " italic" : ""),
             QLatin1String(s.underline ? " underline" : ""));
}

QClipboard *clipboard() { return QGuiApplication::clipboard(); }

// The selected "ga" alone has the base style changed as given; the text
// stays as it was.
template <typename Change>
void expectRestyled(RichPane *pane, int base, Change change)
{
    // Restyling only splits the paragraph into items, so the plain text must still be kText
    // exactly.
    QCOMPARE(pane->toPlainText(), QString::fromLatin1(kText));
    // The selection 3-5 covers "ga" in "ka ga ma", so a restyle splits it into three items: "ka ",
    // "ga" and " ma".
    QCOMPARE(pane->itemCount(), 3);
    QCOMPARE(pane->itemText(1), std::string("ga"));
    QCOMPARE(pane->itemStyle(0), base);
    QCOMPARE(pane->itemStyle(2), base);
    // The expected style is the base style with only the case's change applied, so any other field
    // that differs fails. Comparing described styles rather than indices lets the restyled item
    // use any style index.
    TextStyle expected = pane->textStyles()->style(base);
    change(expected);
    QCOMPARE(describe(pane->textStyles()->style(pane->itemStyle(1))), describe(expected));
}

// The ITRANS cases pass only if the pane's snapshot is unchanged and the picker was asked for
// neither a font nor a colour.
void expectUnchanged(PaneFixture &f, int pane)
{
    QCOMPARE(snapshot(f.panes[pane]), f.before[pane]);
    QCOMPARE(f.picker.fontRequests.size(), 0);
    QCOMPARE(f.picker.colourRequests.size(), 0);
}

// Typing "z" replaces the selected "ga", giving "ka z ma". This gives Undo and Redo a single edit
// to act on.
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
    // prepare may be nullptr. It runs after the snapshots are taken, so it may change the target
    // pane, which is never compared against its snapshot.
    void (*prepare)(PaneFixture &, int);
    void (*check)(PaneFixture &, int);
};

// Each row is expanded by actsOnTheFocusedPane_data into one test row per route that applies to
// it.
const PaneCase kPaneCases[] = {
    {"rvActionCut1", "Cut", Devanagari, nullptr,
     [](PaneFixture &f, int p) {
         // Cutting "ga" leaves both of the spaces around it, so the text is "ka  ma" with two
         // spaces.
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
         // Copy must leave the whole snapshot as it was, selection included.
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
         // Type and undo first, and confirm the text came back. Redo then has exactly the typed
         // edit to reapply.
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
         // Find opens the dialog in find mode (replacing() false), with its find field seeded from
         // the selection.
         QVERIFY(d && d->isVisible() && !d->replacing());
         QCOMPARE(d->findText()->text(), QStringLiteral("ga"));
         d->findText()->setText(QStringLiteral("ma"));
         QTest::mouseClick(d->findNextButton(), Qt::LeftButton);
         // In "ka ga ma", "ma" starts at offset 6.
         QCOMPARE(f.panes[p]->textCursor().selectionStart(), 6);
         QCOMPARE(f.panes[p]->textCursor().selectedText(), QStringLiteral("ma"));
         QCOMPARE(f.panes[p]->toPlainText(), QString::fromLatin1(kText));
         // Closing the dialog makes the main window active again; the focus check at the end of
         // the test depends on this.
         f.closeFindDialog();
     }},
    {"rvActionReplace1", "Replace", Combo, nullptr,
     [](PaneFixture &f, int p) {
         FindReplaceDialog *d = f.module->findReplaceDialog();
         // Replace mode replaces the current selection, "ga", with "ra".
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
         // The picker answers QColor(0x12, 0x34, 0x56), which must be stored as 0x123456.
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
         // The font request must carry the family and size of the style at the caret, which is
         // checked here as "Vedika One" at 16 pt.
         QCOMPARE(f.picker.fontRequests[0].font.family(), QStringLiteral("Vedika One"));
         QCOMPARE(f.picker.fontRequests[0].font.pointSize(), 16);
         expectRestyled(f.panes[p], PaneFixture::baseStyle(p), [](TextStyle &s) {
             s.fontName = "Times New Roman";
             s.size = 20;
             s.bold = true;
             s.color = 0xC01020;
         });
         // Style indices 0-2 are the standard three, so any index above 2 is a style added by the
         // change.
         QVERIFY(f.panes[p]->itemStyle(1) > 2); // a new style of the shared sheet, the standard three kept
     }},
    {"rvActionIndentInc1", "IndentInc", Roman, nullptr,
     [](PaneFixture &f, int p) {
         // Increasing the indent from no margin gives 24.
         QCOMPARE(f.panes[p]->textCursor().blockFormat().leftMargin(), 24.0);
         QCOMPARE(f.panes[p]->toPlainText(), QString::fromLatin1(kText));
     }},
    {"rvActionIndentDec1", "IndentDec", Combo,
     [](PaneFixture &f, int p) {
         QTextCursor c = f.panes[p]->textCursor();
         QTextBlockFormat format = c.blockFormat();
         // Starting at 48 gives the decrease room to act: one step takes it from 48 to 24.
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
// Indexed by Route, for the data row names.
const char *const kRouteNames[4] = {"action", "tool bar", "ribbon", "keys"};

// Scans the five names with qstrcmp. Only these actions get a Keys row; the other actions' keys
// belong to the panes or the main window.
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
    // Builds one row per case and route. The tool bar and ribbon routes are skipped when the case
    // has no button (as with rvActionFonts1), and Keys is skipped unless hasDocumentKeys matches.
    // For example, Cut on Devanagari gets three rows, while Bold on Devanagari gets four.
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
                // Row names read like "rvActionCut1 on Devanagari by tool bar".
                QTest::addRow("%s on %s by %s", c.action, kPaneNames[c.pane], kRouteNames[route]) << row << route;
            }
        }
    }

    void actsOnTheFocusedPane()
    {
        QFETCH(int, row);
        QFETCH(int, route);
        const PaneCase &c = kPaneCases[row];
        // A fresh fixture for each row means no pane or picker state carries over between rows;
        // only the clipboard is shared.
        PaneFixture f;
        QVERIFY(f.fill(c.pane));
        // Setting the clipboard to "before" stops a leftover "ga" from an earlier row from
        // satisfying a Cut or Copy check.
        clipboard()->setText(QStringLiteral("before"));
        f.takeSnapshots();
        if (c.prepare)
            c.prepare(f, c.pane);
        // A failed QCOMPARE inside prepare returns only from prepare, so the test must check for
        // failure and stop itself.
        if (QTest::currentTestFailed())
            return;
        // The tool bar and ribbon commands are found as "bt" or "rbt" plus the case's button.
        // ModuleAction and Keys both use the module's action; Keys uses only its shortcut.
        QAction *command = route == ToolBar        ? f.h.form->command(QStringLiteral("bt") + QLatin1String(c.button))
                           : route == RibbonButton ? f.h.form->command(QStringLiteral("rbt") + QLatin1String(c.button))
                                                   : f.module->action(QLatin1String(c.action));
        // A missing or disabled command would do nothing, and a later check could then fail for an
        // unrelated reason.
        QVERIFY(command && command->isEnabled());
        f.h.asker.textsAsked.clear();
        if (route == Keys) {
            QVERIFY(!command->shortcut().isEmpty());
            // The keys go to the pane itself, so the shortcut must reach the action from the
            // focused pane.
            QTest::keySequence(f.panes[c.pane], command->shortcut());
        } else {
            command->trigger();
        }
        c.check(f, c.pane);
        // Same as after prepare: a failure inside check does not end the test by itself.
        if (QTest::currentTestFailed())
            return;
        // The other panes keep their text, styles, indents and selections.
        for (int k = 0; k < 4; ++k) {
            // The target pane is skipped; every other pane must match its snapshot from before
            // prepare.
            if (k != c.pane)
                QCOMPARE(snapshot(f.panes[k]), f.before[k]);
        }
        // After the command, even one that opened and closed a dialog, the target pane must still
        // have the focus.
        QVERIFY(f.panes[c.pane]->hasFocus());
    }
};

// Creates the application object that the fixtures' windows, clipboard and focus need.
QTEST_MAIN(TestActions)
#include "test_actions.moc"
