// The reverse-conversion window in the main window (offscreen, real worker
// threads, the real event loop): each tab converts RTF files written by our
// exporter, by the batch writer and by LibreOffice; progress, Stop, runs and
// the commands they turn off; the result following the source.
#include "reverse_fixture.hpp"

#include "kaveltor/conversion/batchrun.hpp"
#include "kaveltor/conversion/batchwriter.hpp"
#include "kaveltor/richtext/rtfreader.hpp"

#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include <sstream>

using kv::richtext::RichPane;
using kv::richtext::StyledDocument;
using kv::richtext::TextStyle;

namespace {

// What a tab makes of the font text of an ITRANS text: the ITRANS again, or
// (from Devanagari) the transliteration chain's font text.
std::string converted(int tab, const std::string &itrans)
{
    return tab == 2 ? kvtest::translitChain(itrans, kvtest::ChainOptions{}) : itrans;
}

struct SilentReport : kv::conversion::BatchReport {
    void ShowMessage(std::string_view) override {}
    void AddReport(std::string_view, int) override {}
    void StepOverall() override {}
};

// The paragraphs as ITRANS lines.
std::vector<std::string> itransLines()
{
    std::vector<std::string> lines;
    for (const std::vector<int> &paragraph : kParagraphs) {
        std::string line;
        for (int i : paragraph)
            line += kItems[std::size_t(i)];
        lines.push_back(line);
    }
    return lines;
}

// The fixture as the batch conversion writes it from the ITRANS lines (one
// run per line).
QString writtenByBatchWriter(const QString &dir, int tab)
{
    using namespace kv::conversion;
    BatchRunState state;
    SilentReport report;
    BatchWriter writer(state, OutputNaming{dir.toStdString(), DestinationOption::Overwrite, nullptr, {}}, report);
    if (!writer.CreateRtfOutput((dir + QStringLiteral("/batch.rtf")).toStdString()))
        return {};
    BatchConverter converter(writer, state);
    std::string text;
    for (const std::string &line : itransLines())
        text += line + "\r\n";
    std::istringstream in(text);
    StreamLineReader reader(in);
    BatchFileSteps steps;
    ConvertInputFile(reader, tab == 1 ? ConversionType::Transliteration : ConversionType::Devanagari, converter, steps);
    writer.FinishOutputFile(false);
    return QString::fromStdString(writer.OutputPath());
}

// The source items and the result's lines of a run of a tab over these
// ITRANS items: one line per item, and the empty paragraph after the last
// line end.
QStringList sourceItems(int tab, const std::vector<std::string> &itrans)
{
    QStringList out;
    for (const std::string &s : itrans)
        out.append(latin1(fontText(tab, s)));
    return out;
}

QStringList resultLines(int tab, const std::vector<std::string> &itrans)
{
    QStringList out;
    for (const std::string &s : itrans)
        out.append(latin1(converted(tab, s)));
    out.append(QString());
    return out;
}

} // namespace

class TestReverseWindow : public QObject {
    Q_OBJECT

private slots:
    void eachTabConvertsTheFixturesOneLinePerItem_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("tab");
        for (const char *writer : {"exporter", "batch writer", "LibreOffice"}) {
            for (int tab = 0; tab < 3; ++tab)
                QTest::addRow("%s, tab %d", writer, tab + 1) << QString::fromLatin1(writer) << tab;
        }
    }

    void eachTabConvertsTheFixturesOneLinePerItem()
    {
        QFETCH(QString, writer);
        QFETCH(int, tab);
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        QVERIFY(f);
        const QString dir = h.temp.path();
        QString path;
        std::vector<std::string> items = kItems;
        if (writer == QLatin1String("exporter")) {
            path = writtenByExporter(dir, tab);
        } else if (writer == QLatin1String("batch writer")) {
            path = writtenByBatchWriter(dir, tab);
            items = itransLines(); // one run per line
        } else {
            path = QStringLiteral(KV_REVERSE_FIXTURES) +
                   (tab == 1 ? QStringLiteral("/transliteration.rtf") : QStringLiteral("/devanagari.rtf"));
        }
        QVERIFY(readBytes(path).startsWith("{\\rtf"));

        f->PageControl1->setCurrentIndex(tab);
        h.picker.answers = {path};
        f->tab(tab).open->click();
        RichPane *source = f->tab(tab).source;
        QCOMPARE(itemsOf(source), sourceItems(tab, items));
        QVERIFY(!source->isModified());

        // F2 converts the tab that shows.
        QTest::keyClick(source, Qt::Key_F2);
        QCOMPARE(f->tab(tab).runs, 1);
        waitUntil([f, tab] { return !f->isConverting(tab); });
        RichPane *result = f->tab(tab).result;
        QCOMPARE(itemsOf(result), resultLines(tab, items));
        QVERIFY(result->isVisible());
        QVERIFY(result->isModified());
        QCOMPARE(f->tab(tab).bar->value(), 0);
        QCOMPARE(result->verticalScrollBar()->value(), 0);
        // The transliteration result is in its own style; the ITRANS results
        // have the one style of their sheet.
        for (int i = 0; i + 1 < result->itemCount(); ++i) {
            if (!result->itemText(i).empty())
                QCOMPARE(result->itemStyle(i), tab == 2 ? 1 : 0);
        }
        // The other tabs are untouched.
        for (int other = 0; other < 3; ++other) {
            if (other != tab)
                QCOMPARE(f->tab(other).result->itemCount(), 0);
        }
    }

    void theBarShowsEachItemsShareRoundedHalvesToEven_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QList<int>>("values");
        QTest::addRow("one item") << 1 << QList<int>{50, 0};
        // 12.5, 37.5, 62.5 and 87.5 go to the even neighbour.
        QTest::addRow("seven items") << 7 << QList<int>{12, 25, 38, 50, 62, 75, 88, 0};
    }

    void theBarShowsEachItemsShareRoundedHalvesToEven()
    {
        QFETCH(int, items);
        QFETCH(QList<int>, values);
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        fillSource(f->SanskritMemo1, 0, items);
        QList<int> seen;
        connect(f->ProgressBar1, &QProgressBar::valueChanged, f, [&seen](int v) { seen.append(v); });
        convertAndWait(f, 0);
        QCOMPARE(seen, values);
        QCOMPARE(f->ItransMemo1->itemCount(), items + 1);
    }

    void anEmptySourceGivesAnEmptyResultAtOnce()
    {
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        f->ItransMemo1->appendItem("old", 0);
        QList<int> seen;
        connect(f->ProgressBar1, &QProgressBar::valueChanged, f, [&seen](int v) { seen.append(v); });
        convertAndWait(f, 0);
        QCOMPARE(f->ItransMemo1->itemCount(), 0);
        QVERIFY(f->ItransMemo1->isVisible());
        QVERIFY(seen.isEmpty());
    }

    void stopOnOneTabStopsEveryRunAfterTheItemInHand()
    {
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        const int n = 300;
        fillSource(f->SanskritMemo1, 0, n);
        // Fewer on the second tab, so that its first item moves its bar.
        fillSource(f->RomanMemo1, 1, n / 2);
        // Stop on the second tab as its first item is inserted (the bar moves
        // in the same step).
        bool stopped = false;
        connect(f->ProgressBar2, &QProgressBar::valueChanged, f, [&](int v) {
            if (v > 0 && !stopped) {
                stopped = true;
                f->tab(1).stop->click();
            }
        });
        f->PageControl1->setCurrentIndex(0);
        f->btnConvert1Click();
        f->PageControl1->setCurrentIndex(1);
        f->btnConvert1Click();
        QCOMPARE(f->tab(0).runs, 1);
        QCOMPARE(f->tab(1).runs, 1);
        waitUntil([f] { return !f->anyConverting(); });
        QVERIFY(stopped);
        // The item in hand was still converted, and nothing after it.
        QCOMPARE(itemsOf(f->ItransMemo2), (QStringList{QString::fromStdString(kItems.back()), QString()}));
        // The first tab stopped too, after the item it had in hand.
        const int done = f->ItransMemo1->itemCount() - 1;
        QVERIFY2(done >= 1 && done < n, qPrintable(QString::number(done)));
        for (int tab : {0, 1}) {
            QCOMPARE(f->tab(tab).bar->value(), 0);
            QVERIFY(!f->tab(tab).result->isHidden());
            QCOMPARE(f->tab(tab).result->verticalScrollBar()->value(), 0);
            QVERIFY(f->tab(tab).convert->isEnabled());
        }
        // A new run starts without the old stop.
        convertAndWait(f, 1);
        QCOMPARE(f->ItransMemo2->itemCount(), n / 2 + 1);
    }

    void convertOpenAndClearOfAConvertingTabAreOff()
    {
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        const int n = 50;
        fillSource(f->SanskritMemo1, 0, n);
        struct Seen {
            bool convert, open, clear, otherConvert, saveSource;
            int runsAfterF2;
            int sourceItemsAfterClear;
        };
        std::optional<Seen> seen;
        connect(f->ProgressBar1, &QProgressBar::valueChanged, f, [&](int v) {
            if (v == 0 || seen)
                return;
            const TReverseForm::Tab &t = f->tab(0);
            QTest::keyClick(t.source, Qt::Key_F2);
            f->btnClearSanskrit1Click();
            seen = Seen{t.convert->isEnabled(), t.open->isEnabled(), t.clear->isEnabled(),
                        f->tab(1).convert->isEnabled(), t.saveSource->isEnabled(), t.runs, t.source->itemCount()};
        });
        convertAndWait(f, 0);
        QVERIFY(seen);
        QVERIFY(!seen->convert);
        QVERIFY(!seen->open);
        QVERIFY(!seen->clear);
        QVERIFY(seen->otherConvert);
        QVERIFY(seen->saveSource);
        QCOMPARE(seen->runsAfterF2, 1);
        QCOMPARE(seen->sourceItemsAfterClear, n);
        // One run's lines only, and the commands are back.
        QCOMPARE(f->ItransMemo1->itemCount(), n + 1);
        QVERIFY(f->tab(0).convert->isEnabled() && f->tab(0).open->isEnabled() && f->tab(0).clear->isEnabled());
        // Clear empties both editors; nothing is left to ask about.
        f->tab(0).clear->click();
        QCOMPARE(f->SanskritMemo1->itemCount(), 0);
        QCOMPARE(f->ItransMemo1->itemCount(), 0);
        QVERIFY(!f->ItransMemo1->isModified());
    }

    void aSourceThatShrinksDuringARunStillEndsWithTheResultShown()
    {
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        fillSource(f->SanskritMemo1, 0, 40);
        bool cut = false;
        connect(f->ProgressBar1, &QProgressBar::valueChanged, f, [&](int v) {
            if (v > 0 && !cut) {
                cut = true;
                // The user deletes the text under the running conversion.
                QTextCursor c(f->SanskritMemo1->document());
                c.select(QTextCursor::Document);
                c.removeSelectedText();
            }
        });
        convertAndWait(f, 0);
        QVERIFY(cut);
        QVERIFY(f->ItransMemo1->isVisible());
        QCOMPARE(f->ProgressBar1->value(), 0);
        QCOMPARE(itemsOf(f->ItransMemo1), (QStringList{QString::fromStdString(kItems.back()), QString()}));
    }

    void theResultFollowsTheSourceWhenItScrolls()
    {
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        fillSource(f->SanskritMemo1, 0, 200);
        convertAndWait(f, 0);
        RichPane *source = f->SanskritMemo1, *result = f->ItransMemo1;
        source->verticalScrollBar()->setValue(source->itemTop(120));
        const int top = source->topItem();
        QVERIFY(top > 100);
        QCOMPARE(result->verticalScrollBar()->value(),
                 std::min(result->itemTop(top), result->verticalScrollBar()->maximum()));
        QVERIFY(result->verticalScrollBar()->value() > 0);

        // A result shorter than the source's first visible item stays put.
        result->clear();
        for (int i = 0; i < 5; ++i)
            result->appendItem("x\r\n", 0);
        result->verticalScrollBar()->setValue(0);
        source->verticalScrollBar()->setValue(source->itemTop(150));
        QCOMPARE(result->verticalScrollBar()->value(), 0);
    }
};

QTEST_MAIN(TestReverseWindow)
#include "test_reverse_window.moc"
