// Exit, Close All and Close from every place the main window offers them,
// and the window system's close of the main window and of a document, on
// real document windows with unsaved text (offscreen, real event loop):
// each asks its question, Yes writes the file before anything closes, No
// closes and writes nothing, Cancel leaves every window open with its text.
#include "document_harness.hpp"
#include "MDI.hpp"
#include "Main.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>

namespace {

const char kText[] = "shrI gaNeshAya namaH\r\nrAmo rAjamaNiH sadA vijayate\r\n";
const char kOther[] = "dharmakShetre kurukShetre\r\n";

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// How a close is asked for: a command by name, or the window system's
// close of the main window or of the active document's frame.
enum class Via { Command, MainWindowFrame, DocumentFrame };

struct Way {
    const char *name; // the command; a label for the others
    Via via;
    bool endsProgram;  // the main window closes when the documents have
    bool closesEveryDocument;
};

const Way kWays[] = {
    {"Exit1", Via::Command, true, true},
    {"apExit", Via::Command, true, true},
    {"main window frame", Via::MainWindowFrame, true, true},
    {"CloseAll1", Via::Command, false, true},
    {"rbtCloseAll", Via::Command, false, true},
    {"apCloseAll", Via::Command, false, true},
    {"Close1", Via::Command, false, false},
    {"rbtClose", Via::Command, false, false},
    {"apClose", Via::Command, false, false},
    {"btClose", Via::Command, false, false},
    {"document frame", Via::DocumentFrame, false, false},
};

struct Harness : DocumentHarness {
    Harness() : DocumentHarness(false) {}
    TChildForm *newDocument(const char *text)
    {
        TChildForm *doc = documents.NewClick();
        doc->ItransMemo->loadPlainText(text);
        doc->ItransMemo->setModified(true);
        return doc;
    }

    void close(const Way &way)
    {
        switch (way.via) {
        case Via::Command: {
            QAction *a = form->command(QLatin1String(way.name));
            QVERIFY2(a->isEnabled(), way.name);
            a->trigger();
            break;
        }
        case Via::MainWindowFrame: form->close(); break;
        case Via::DocumentFrame: form->activeChild()->close(); break;
        }
        // The close runs and the windows that close go away.
        for (int k = 0; k < 50; ++k)
            QTest::qWait(2);
    }
};

QString question(const QString &caption)
{
    return QStringLiteral("Do you want to save the ITRANS Text of\r%1?").arg(caption);
}

} // namespace

class TestCloseCommands : public QObject {
    Q_OBJECT

private slots:
    void eachWayAsksAndKeepsTheAnswer_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("answer");
        for (int w = 0; w < int(std::size(kWays)); ++w)
            for (int answer : {int(Asker::Yes), int(Asker::No), int(Asker::Cancel)}) {
                const char *word = answer == Asker::Yes ? "Yes" : answer == Asker::No ? "No" : "Cancel";
                QTest::addRow("%s %s", kWays[w].name, word) << w << answer;
            }
    }

    // One modified document (the active one) beside an older modified one.
    void eachWayAsksAndKeepsTheAnswer()
    {
        QFETCH(int, way);
        QFETCH(int, answer);
        const Way &w = kWays[way];
        Harness h;
        QPointer<TChildForm> older = h.newDocument(kOther);
        QPointer<TChildForm> doc = h.newDocument(kText);
        QCOMPARE(h.form->activeChild()->widget(), doc.data());
        const QString caption = doc->windowTitle();
        const QString olderCaption = older->windowTitle();
        const QString firstFile = h.temp.filePath(QStringLiteral("first.itx"));
        const QString secondFile = h.temp.filePath(QStringLiteral("second.itx"));
        // Yes: the dialog names the file, the first one asked about goes to
        // the first file. The older document gets the same answer when it is
        // asked too.
        h.asker.answers = {answer, answer};
        h.picker.answers = {firstFile, secondFile};

        h.close(w);

        // The active document is asked about; Exit asks the documents in
        // the order they were last active, Close All closes the oldest first.
        QVERIFY2(!h.asker.asked.isEmpty(), "no question");
        const QStringList texts = h.asker.texts();
        QVERIFY2(texts.contains(question(caption)), qPrintable(texts.join(QLatin1Char('|'))));
        const bool activeFirst = texts.first() == question(caption);
        const QString file = activeFirst ? firstFile : secondFile;
        const QString olderFile = activeFirst ? secondFile : firstFile;
        if (answer == Asker::Cancel) {
            // Nothing closed, nothing written, the text kept and still unsaved.
            QVERIFY(texts.size() <= 2);
            QVERIFY(h.form->isVisible());
            QVERIFY(doc && older);
            QCOMPARE(h.form->childWindows().size(), 2);
            QVERIFY(!doc->parentWidget()->isHidden());
            QVERIFY(doc->ItransMemo->toPlainText().startsWith(QStringLiteral("shrI gaNeshAya namaH")));
            QVERIFY(doc->ItransMemo->isModified());
            QVERIFY(older->ItransMemo->isModified());
            QVERIFY(!QFile::exists(file));
            QVERIFY(!QFile::exists(olderFile));
            return;
        }
        if (answer == Asker::Yes)
            QCOMPARE(fileBytes(file), QByteArray(kText));
        else
            QVERIFY(!QFile::exists(file));
        if (w.closesEveryDocument) {
            // The older document is asked in turn and answered the same way.
            QCOMPARE(texts.size(), 2);
            QVERIFY(texts.contains(question(olderCaption)));
            if (answer == Asker::Yes)
                QCOMPARE(fileBytes(olderFile), QByteArray(kOther));
            else
                QVERIFY(!QFile::exists(olderFile));
        } else {
            QCOMPARE(texts.size(), 1);
            QVERIFY(older);
            QVERIFY(older->ItransMemo->isModified());
            QVERIFY(!QFile::exists(olderFile));
        }
        if (w.endsProgram) {
            // The program ends: the main window closes with its documents.
            QTRY_VERIFY_WITH_TIMEOUT(!h.form->isVisible(), 60000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(doc.isNull(), 60000);
            if (w.closesEveryDocument)
                QTRY_VERIFY_WITH_TIMEOUT(older.isNull(), 60000);
            QVERIFY(h.form->isVisible());
        }
    }

    // Exit with two documents: Cancel at the second question keeps both
    // open, the first one's file already written.
    void cancelAtTheSecondDocumentKeepsTheProgramOpen()
    {
        Harness h;
        QPointer<TChildForm> older = h.newDocument(kOther);
        QPointer<TChildForm> doc = h.newDocument(kText);
        const QString file = h.temp.filePath(QStringLiteral("first.itx"));
        h.asker.answers = {Asker::Yes, Asker::Cancel};
        h.picker.answers = {file};
        h.form->command(QStringLiteral("Exit1"))->trigger();
        QTest::qWait(50);
        QCOMPARE(h.asker.asked.size(), 2);
        QCOMPARE(fileBytes(file), QByteArray(kText));
        QVERIFY(h.form->isVisible());
        QVERIFY(doc && older);
        QVERIFY(older->ItransMemo->isModified());
        QCOMPARE(older->ItransMemo->toPlainText().left(7), QStringLiteral("dharmak"));
    }
};

QTEST_MAIN(TestCloseCommands)
#include "test_close_commands.moc"
