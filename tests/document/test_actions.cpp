// The formatting actions of the action module on the focused pane.
#include "document_harness.hpp"

#include "MDI.hpp"
#include "kaveltor/platform/StyleDialogs.hpp"
#include "resource.hpp"

#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/StyleSheet.hpp"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace {

// A document with the action module's font dialog scripted.
struct ActionFixture {
    DocumentHarness h{false};
    TChildForm *doc;
    TDataModule1 *module;
    ScriptedStylePicker picker;

    ActionFixture()
    {
        h.documents.NewClick();
        doc = ChildForm;
        module = h.documents.dataModule();
        module->setStylePicker(&picker);
    }

    // Puts text into a pane in a text style, selects it and focuses the pane.
    RichPane *selectText(RichPane *pane, const char *bytes, int style)
    {
        pane->insertAtCaret(bytes, style);
        pane->selectAll();
        pane->setFocus();
        return pane;
    }
};

} // namespace

class TestActions : public QObject {
    Q_OBJECT

private slots:
    void fontActionGivesTheSelectionTheChosenStyle()
    {
        ActionFixture f;
        TChildForm *doc = f.doc;
        TDataModule1 *module = f.module;
        ScriptedStylePicker &picker = f.picker;
        RichPane *pane = f.selectText(doc->SanskritMemo, "\x6B\x61", 0);

        // Cancelled: nothing changes.
        QVERIFY(module->run(QStringLiteral("rvActionFonts1"), doc));
        QCOMPARE(picker.fontRequests.size(), 1);
        QCOMPARE(QString::fromStdString(picker.fontRequests[0].font.family().toStdString()),
                 QStringLiteral("Vedika One"));
        QCOMPARE(pane->itemStyle(0), 0);

        StylePicker::Font chosen;
        chosen.font = QFont(QStringLiteral("Times New Roman"), 20);
        chosen.font.setBold(true);
        chosen.colour = QColor(0xC0, 0x10, 0x20);
        picker.fontAnswers.append(chosen);
        QVERIFY(module->run(QStringLiteral("rvActionFonts1"), doc));
        const int style = pane->itemStyle(0);
        QVERIFY(style > 2); // a new style of the shared sheet, the three standard ones kept
        const kv::richtext::TextStyle &s = pane->textStyles()->style(style);
        QCOMPARE(QString::fromStdString(s.fontName), QStringLiteral("Times New Roman"));
        QCOMPARE(s.size, 20);
        QVERIFY(s.bold);
        QVERIFY(!s.italic);
        QCOMPARE(s.color, 0xC01020u);
        QCOMPARE(pane->itemText(0), std::string("\x6B\x61"));
    }

    void growShrinkAndColourChangeTheStyleAtTheCaret()
    {
        ActionFixture f;
        TChildForm *doc = f.doc;
        TDataModule1 *module = f.module;
        ScriptedStylePicker &picker = f.picker;
        RichPane *pane = f.selectText(doc->RomanMemo, "ka", 1);
        const int before = pane->textStyles()->style(pane->itemStyle(0)).size;

        QVERIFY(module->run(QStringLiteral("rvActionFontGrowOnePoint1"), doc));
        QVERIFY(module->run(QStringLiteral("rvActionFontGrowOnePoint1"), doc));
        QCOMPARE(pane->textStyles()->style(pane->itemStyle(0)).size, before + 2);
        QVERIFY(module->run(QStringLiteral("rvActionFontShrinkOnePoint1"), doc));
        QCOMPARE(pane->textStyles()->style(pane->itemStyle(0)).size, before + 1);

        picker.colourAnswers.append(QColor(0x12, 0x34, 0x56));
        QVERIFY(module->run(QStringLiteral("rvActionFontColor1"), doc));
        QCOMPARE(pane->textStyles()->style(pane->itemStyle(0)).color, 0x123456u);
        // A cancelled colour dialog changes nothing.
        QVERIFY(module->run(QStringLiteral("rvActionFontColor1"), doc));
        QCOMPARE(pane->textStyles()->style(pane->itemStyle(0)).color, 0x123456u);
        QCOMPARE(pane->itemText(0), std::string("ka"));
    }

    void shrinkStopsAtOnePoint()
    {
        ActionFixture f;
        TChildForm *doc = f.doc;
        TDataModule1 *module = f.module;
        RichPane *pane = f.selectText(doc->SanskritMemo, "\x6B", 0);
        QVERIFY(module->setFocusedFont(doc, std::nullopt, 1));
        QCOMPARE(pane->textStyles()->style(pane->itemStyle(0)).size, 1);
        QVERIFY(module->run(QStringLiteral("rvActionFontShrinkOnePoint1"), doc));
        QCOMPARE(pane->textStyles()->style(pane->itemStyle(0)).size, 1);
    }

    void fontActionLeavesTheItransPaneAlone()
    {
        ActionFixture f;
        f.doc->ItransMemo->setFocus();
        QVERIFY(f.module->run(QStringLiteral("rvActionFonts1"), f.doc));
        QCOMPARE(f.picker.fontRequests.size(), 0);
    }

    void boldButtonOfTheToolBarBoldsTheFocusedPanesSelection()
    {
        ActionFixture f;
        QApplication::setActiveWindow(f.h.form.get());
        RichPane *pane = f.selectText(f.doc->SanskritMemo, "\x6B\x61", 0);
        f.h.form->command(QStringLiteral("btBold"))->trigger();
        QVERIFY(pane->textStyles()->style(pane->itemStyle(0)).bold);
        QCOMPARE(pane->itemText(0), std::string("\x6B\x61"));
    }

    void functionKeysTypedIntoThePanesReachTheWindow()
    {
        DocumentHarness h(false);
        h.documents.NewClick();
        TChildForm *doc = ChildForm;
        doc->ItransMemo->setFocus();
        QTest::keyClick(doc->ItransMemo, Qt::Key_F6);
        QCOMPARE(doc->Page1->currentWidget(), doc->TabRomanized);
        QTest::keyClick(doc->RomanMemo, Qt::Key_F7);
        QCOMPARE(doc->Page1->currentWidget(), doc->TabCombined);
        QTest::keyClick(doc->ComboMemo, Qt::Key_F5);
        QCOMPARE(doc->Page1->currentWidget(), doc->TabDevanagari);
    }

    void paragraphActionIsOffAndPrintingUsesTwentyMillimetreMargins()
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
