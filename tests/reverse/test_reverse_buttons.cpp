// Every button of the reverse-conversion window by its name, clicked as a
// user clicks it, each row asserting what the user gets: which editor a Save
// button writes, under which dialog title, into which file; which editor an
// Open button fills; which tab a Clear button empties; which tab's result a
// Convert button fills and how its progress bar moves; what Close does.
#include "reverse_harness.hpp"

#include "chain.hpp"

#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/document.hpp"
#include "kaveltor/richtext/rtfreader.hpp"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <string>

using kv::richtext::RichPane;

namespace {

// The six editors by name, in tab order (source, result); each gets its
// own text, so a button that saves the wrong one is seen.
const char *const kEditors[] = {"SanskritMemo1", "ItransMemo1", "RomanMemo1", "ItransMemo2", "SanskritMemo2", "RomanMemo2"};
const char *const kMarks[] = {"qzSrcOne", "qzResOne", "qzSrcTwo", "qzResTwo", "qzSrcThree", "qzResThree"};

RichPane *editor(TReverseForm *f, int k) { return f->findChild<RichPane *>(QLatin1String(kEditors[k])); }

QPushButton *button(TReverseForm *f, const char *name)
{
    auto *b = f->findChild<QPushButton *>(QLatin1String(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// Each editor holds its mark and nothing else, unsaved.
void fillEditors(TReverseForm *f)
{
    for (int k = 0; k < 6; ++k) {
        RichPane *e = editor(f, k);
        e->clear();
        e->appendItem(kMarks[k], 0);
        e->setModified(true);
    }
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Font text of an ITRANS word, made by the forward conversions.
QByteArray devanagari(const char *itrans)
{
    return QByteArray::fromStdString(kvtest::devanagariChain(itrans, kvtest::ChainOptions{}));
}
QByteArray transliteration(const char *itrans)
{
    return QByteArray::fromStdString(kvtest::translitChain(itrans, kvtest::ChainOptions{}));
}

// The editor holds n lines (items) of the font text.
void setLines(RichPane *pane, const QByteArray &line, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += line.toStdString() + (i + 1 < n ? "\r\n" : "");
    kv::richtext::StyledDocument doc = kv::richtext::documentFromPlainText(text, 0);
    doc.styles = pane->textStyles()->styles();
    pane->setContent(doc);
}

} // namespace

class TestReverseButtons : public QObject {
    Q_OBJECT

private slots:
    void eachSaveButtonWritesItsOwnEditor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("editorIndex");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("rtf");
        QTest::addRow("btnSanskritSave1") << "btnSanskritSave1" << 0 << "Save Devanagari Text As" << "Devanagari Directory" << true;
        QTest::addRow("btnItransSave1") << "btnItransSave1" << 1 << "Save ITRANS Text As" << "Itrans Directory" << false;
        QTest::addRow("btnRomanSave") << "btnRomanSave" << 2 << "Save Transliteration As" << "Transliteration Directory" << true;
        QTest::addRow("btnItransSave2") << "btnItransSave2" << 3 << "Save ITRANS Text As" << "Itrans Directory" << false;
        QTest::addRow("btnSanskritSave2") << "btnSanskritSave2" << 4 << "Save Devanagari Text As" << "Devanagari Directory" << true;
        QTest::addRow("btnRomanSave2") << "btnRomanSave2" << 5 << "Save Transliteration As" << "Transliteration Directory" << true;
    }

    void eachSaveButtonWritesItsOwnEditor()
    {
        QFETCH(QString, name);
        QFETCH(int, editorIndex);
        QFETCH(QString, title);
        QFETCH(QString, setting);
        QFETCH(bool, rtf);
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        QVERIFY(f);
        fillEditors(f);
        QDir(h.temp.path()).mkdir(QStringLiteral("out"));
        const QString file = h.temp.filePath(QStringLiteral("out/saved.") + (rtf ? QStringLiteral("rtf") : QStringLiteral("txt")));
        h.picker.answers = {file};
        h.store.writeString(setting, h.temp.filePath(QStringLiteral("before")));

        button(f, name.toLatin1().constData())->click();

        QCOMPARE(h.picker.requests.size(), 1);
        QCOMPARE(h.picker.requests[0].title, title);
        QVERIFY(h.asker.asked.isEmpty());
        const QByteArray bytes = readBytes(file);
        if (rtf) {
            QVERIFY2(bytes.startsWith("{\\rtf"), bytes.left(40).constData());
            const kv::richtext::StyledDocument back =
                kv::richtext::readRtf(std::string_view(bytes.constData(), std::size_t(bytes.size())));
            QCOMPARE(int(back.itemCount()), 1);
            QCOMPARE(QByteArray::fromStdString(back.item(0).text), QByteArray(kMarks[editorIndex]));
        } else {
            QCOMPARE(bytes, QByteArray(kMarks[editorIndex])); // one line, no line end after it
        }
        // Saved: only that editor loses its mark; the folder is remembered.
        for (int k = 0; k < 6; ++k)
            QCOMPARE(editor(f, k)->isModified(), k != editorIndex);
        QCOMPARE(h.store.readString(setting, QString()), h.temp.filePath(QStringLiteral("out")));
    }

    void eachOpenButtonFillsItsTabsSource_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addRow("btnOpen1") << 0 << "btnOpen1" << "Open Devanagari File";
        QTest::addRow("btnOpen2") << 1 << "btnOpen2" << "Open Transliteration File";
        QTest::addRow("btnOpen3") << 2 << "btnOpen3" << "Open Devanagari File";
    }

    void eachOpenButtonFillsItsTabsSource()
    {
        QFETCH(int, tab);
        QFETCH(QString, name);
        QFETCH(QString, title);
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        fillEditors(f);
        // A Unicode text file (UTF-8, no mark) of two lines of plain letters.
        const QString file = h.temp.filePath(QStringLiteral("in.txt"));
        writeBytes(file, "opened one\r\nopened two\r\n");
        h.picker.answers = {file};
        f->PageControl1->setCurrentIndex(tab);

        button(f, name.toLatin1().constData())->click();

        QCOMPARE(h.picker.requests.size(), 1);
        QCOMPARE(h.picker.requests[0].title, title);
        QVERIFY(h.asker.asked.isEmpty());
        for (int k = 0; k < 6; ++k) {
            const std::vector<std::string> items = editor(f, k)->itemTexts();
            if (k == 2 * tab) {
                QVERIFY(items.size() >= 2);
                QCOMPARE(QByteArray::fromStdString(items[0]), QByteArray("opened one"));
                QCOMPARE(QByteArray::fromStdString(items[1]), QByteArray("opened two"));
            } else {
                QCOMPARE(items.size(), std::size_t(1));
                QCOMPARE(QByteArray::fromStdString(items[0]), QByteArray(kMarks[k]));
            }
        }
    }

    void eachClearButtonEmptiesOnlyItsTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::addRow("btnClearSanskrit1") << 0 << "btnClearSanskrit1";
        QTest::addRow("btnClearRoman") << 1 << "btnClearRoman";
        QTest::addRow("btnClearSanskrit2") << 2 << "btnClearSanskrit2";
    }

    void eachClearButtonEmptiesOnlyItsTab()
    {
        QFETCH(int, tab);
        QFETCH(QString, name);
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        fillEditors(f);
        f->PageControl1->setCurrentIndex(tab);

        button(f, name.toLatin1().constData())->click();

        for (int k = 0; k < 6; ++k) {
            const bool cleared = k / 2 == tab;
            QCOMPARE(editor(f, k)->itemCount() == 0 || editor(f, k)->itemTexts() == std::vector<std::string>{""},
                     cleared);
            QCOMPARE(editor(f, k)->isModified(), !cleared);
        }
        // Nothing is left to ask about on that tab: closing asks about the
        // four other editors only.
        h.asker.answers = {Asker::Cancel};
        button(f, "btnClose")->click();
        QCoreApplication::processEvents();
        QCOMPARE(h.asker.asked.size(), 1);
        QVERIFY(ReverseForm);
    }

    void eachConvertButtonFillsItsTabsResultAndItsBar_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("expected");
        // The font text of "raama" made by the forward conversions, back
        // into ITRANS, or (the third tab) into the transliteration's.
        QTest::addRow("btnConvert1") << 0 << "btnConvert1" << devanagari("raama") << QByteArray("raama");
        QTest::addRow("btnConvert2") << 1 << "btnConvert2" << transliteration("raama") << QByteArray("raama");
        QTest::addRow("btnConvert3") << 2 << "btnConvert3" << devanagari("raama") << transliteration("raama");
    }

    void eachConvertButtonFillsItsTabsResultAndItsBar()
    {
        QFETCH(int, tab);
        QFETCH(QString, name);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, expected);
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        f->PageControl1->setCurrentIndex(tab);
        // Three items: the bar shows 25, 50 and 75 and goes back to 0.
        RichPane *src = f->tab(tab).source;
        setLines(src, source, 3);
        QCOMPARE(src->itemCount(), 3);
        QProgressBar *bar = f->tab(tab).bar;
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
        QList<int> seen;
        for (int k = 0; k < 3; ++k)
            connect(f->tab(k).bar, &QProgressBar::valueChanged, f, [&seen, k](int v) { seen.append(k * 1000 + v); });

        button(f, name.toLatin1().constData())->click();
        QVERIFY(f->isConverting(tab));
        QVERIFY(!f->tab(tab).convert->isEnabled());
        waitUntil([f, tab] { return !f->isConverting(tab); });

        QCOMPARE(seen, (QList<int>{tab * 1000 + 25, tab * 1000 + 50, tab * 1000 + 75, tab * 1000 + 0}));
        QVERIFY(f->tab(tab).convert->isEnabled());
        const std::vector<std::string> items = f->tab(tab).result->itemTexts();
        QVERIFY2(items.size() >= 3, qPrintable(QString::number(items.size())));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(QByteArray::fromStdString(items[std::size_t(i)]), expected);
        for (int k = 0; k < 3; ++k) {
            if (k != tab)
                QCOMPARE(f->tab(k).result->itemCount(), 0);
        }
    }

    // Stop ends the run of a long source before its end; Convert is back on.
    void stopEndsTheRun()
    {
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        RichPane *src = f->tab(0).source;
        setLines(src, devanagari("raama"), 20000);
        const int count = src->itemCount();
        button(f, "btnConvert1")->click();
        QVERIFY(f->isConverting(0));
        waitUntil([f] { return f->tab(0).result->itemCount() > 0; });
        button(f, "btnStop1")->click();
        waitUntil([f] { return !f->isConverting(0); });
        QVERIFY2(f->tab(0).result->itemCount() < count, qPrintable(QString::number(f->tab(0).result->itemCount())));
        QVERIFY(f->tab(0).convert->isEnabled());
    }

    // Close with nothing unsaved: the window goes without a question and
    // the main window is given back.
    void closeClosesTheWindow()
    {
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        QVERIFY(h.form->isTakenOver());
        QPointer<TReverseForm> alive(f);
        button(f, "btnClose")->click();
        waitUntil([&alive] { return alive.isNull(); });
        QVERIFY(h.asker.asked.isEmpty());
        QVERIFY(!h.form->isTakenOver());
    }
};

QTEST_MAIN(TestReverseButtons)
#include "test_reverse_buttons.moc"
