// What a document offers the other windows, in a main window with the real
// document module (offscreen): the pane that has its focus (the main
// window's Tools menu and Save As dispatch follow it) and insertions into
// its ITRANS pane (the character table's).
#include "CommandNames.hpp"
#include "document_harness.hpp"
#include "line_gate.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QFile>
#include <QPushButton>
#include <QtTest>

namespace {

// The main window with a character table wired (the Insert Character
// commands follow the focus only then; the table itself is not needed), its
// documents tiled (a run converts all three outputs).
DocumentHarness withTable()
{
    return DocumentHarness(true, {}, [](MainWindowDeps &deps) {
        deps.characterTable = [](HostFrame &, HelpSeam *) {};
    });
}

QString itransItems(TChildForm *doc)
{
    QStringList items;
    for (int i = 0; i < doc->ItransMemo->itemCount(); ++i)
        items.append(QString::fromStdString(doc->ItransMemo->itemText(i)));
    return items.join(QLatin1Char('|'));
}

} // namespace

class TestDocumentSeams : public QObject {
    Q_OBJECT

private slots:
    void theFocusedPaneDecidesToolsAndSaveAs_data()
    {
        QTest::addColumn<QString>("focus");       // the component that gets the focus
        QTest::addColumn<int>("pane");            // the pane the document tells, -1 none
        QTest::addRow("ITRANS") << QStringLiteral("ItransMemo") << int(Pane::Itrans);
        QTest::addRow("Devanagari") << QStringLiteral("SanskritMemo") << int(Pane::Devanagari);
        QTest::addRow("transliteration") << QStringLiteral("RomanMemo") << int(Pane::Transliteration);
        QTest::addRow("combined") << QStringLiteral("ComboMemo") << int(Pane::Combined);
        QTest::addRow("Convert button") << QStringLiteral("btnConvert") << -1;
    }
    void theFocusedPaneDecidesToolsAndSaveAs()
    {
        QFETCH(QString, focus);
        QFETCH(int, pane);
        DocumentHarness h = withTable();
        h.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
        auto *doc = static_cast<TChildForm *>(h.documents.NewClick());
        QVERIFY(doc);
        QCOMPARE(doc, ChildForm.data());
        doc->ItransMemo->loadPlainText("rAma");
        ConvertStart(doc);
        QVERIFY(waitIdle(doc));
        auto *target = doc->findChild<QWidget *>(focus);
        QVERIFY(target);
        target->setFocus();
        QCoreApplication::processEvents();

        const std::optional<Pane> expected = pane < 0 ? std::nullopt : std::optional(Pane(pane));
        QCOMPARE(doc->focusedPane(), expected);

        h.form->ToolsClick();
        QCOMPARE(h.form->command(QLatin1String(cmd::InsertDevCharacter))->isEnabled(), expected == Pane::Itrans);

        const QString path = h.temp.filePath(QStringLiteral("saved.txt"));
        h.picker.answers = {path};
        h.form->dispatchEditor(kv::main::EditorCommand::SaveAs);
        if (!expected) {
            QVERIFY(h.picker.requests.isEmpty());
            QVERIFY(!QFile::exists(path));
            return;
        }
        QCOMPARE(h.picker.requests.size(), 1);
        QCOMPARE(h.picker.requests[0].title, QLatin1String(paneFacts(*expected).saveDialogTitle));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        if (expected == Pane::Itrans)
            QCOMPARE(bytes, QByteArray("rAma"));
        else
            QVERIFY(!bytes.isEmpty());
        QCOMPARE(doc->fileName(*expected), path);
    }

    // The code goes in at the caret in the style there, the caret after it;
    // nothing while a run reads the lines, nor for no code.
    void insertionIntoTheItransPane()
    {
        DocumentHarness h(false);
        TChildForm *doc = h.documents.NewClick();
        doc->ItransMemo->loadPlainText("rAma\r\nsItA");
        QTextCursor c = doc->ItransMemo->textCursor();
        c.setPosition(2);
        doc->ItransMemo->setTextCursor(c);

        QVERIFY(doc->insertIntoItransPane("kh"));
        QVERIFY(doc->insertIntoItransPane("a"));
        QCOMPARE(itransItems(doc), QStringLiteral("rAkhama|sItA"));
        QVERIFY(doc->ItransMemo->isModified());
        QVERIFY(!doc->insertIntoItransPane(""));
        QCOMPARE(itransItems(doc), QStringLiteral("rAkhama|sItA"));

        // A run holds its first line until the gate opens (a failed check
        // opens it too, so the window can close).
        const auto gate = LineGate::make(0);
        const LineGate::Guard openAtEnd{gate};
        doc->driver->faultForTests = LineGate::hook(gate);
        ConvertStart(doc);
        QTRY_VERIFY(gate->waiting() > 0);
        QVERIFY(!doc->insertIntoItransPane("ka"));
        QCOMPARE(itransItems(doc), QStringLiteral("rAkhama|sItA"));
        gate->open();
        QVERIFY(waitIdle(doc));
        QVERIFY(doc->insertIntoItransPane("ka"));
        QCOMPARE(itransItems(doc), QStringLiteral("rAkhakama|sItA"));
    }
};

QTEST_MAIN(TestDocumentSeams)
#include "test_document_seams.moc"
