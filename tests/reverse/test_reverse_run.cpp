// A run of the reverse-conversion window as the user sees it: the bar and
// its buttons stay where they are, the hidden result is not laid out item by
// item, closing during a run stops it before asking anything, quitting stops
// every run and waits for it, and the ribbon comes back on its Home page.
// Offscreen, real worker threads.
#include "reverse_harness.hpp"

#include "chain.hpp"

#include "kaveltor/platform/Ribbon.hpp"
#include "kaveltor/richtext/RichPane.hpp"

#include <QAbstractTextDocumentLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <string>

using kv::richtext::RichPane;

namespace {

// n items of Devanagari font text, one a paragraph.
void fillSource(RichPane *source, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += kvtest::devanagariChain("dharmakShetre kurukShetre samavetA yuyutsavaH " + std::to_string(i),
                                        kvtest::ChainOptions{}) +
                (i + 1 < n ? "\r\n" : "");
    kv::richtext::StyledDocument doc = kv::richtext::documentFromPlainText(text, 0);
    doc.styles = source->textStyles()->styles();
    source->setContent(doc);
}

QRect placeIn(const QWidget *w, const QWidget *window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

} // namespace

class TestReverseRun : public QObject {
    Q_OBJECT

private slots:
    void theBarAndItsButtonsKeepTheirPlaceDuringARun()
    {
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        fillSource(f->SanskritMemo1, 200);
        QCoreApplication::processEvents();
        const TReverseForm::Tab &t = f->tab(0);
        const QList<QRect> before = {placeIn(t.bar, f), placeIn(t.convert, f), placeIn(t.stop, f),
                                     placeIn(t.saveResult, f)};
        QList<QRect> during;
        connect(t.bar, &QProgressBar::valueChanged, f, [&](int v) {
            if (v > 0 && during.isEmpty()) {
                // As the user would find them: after the window has been
                // laid out again with the result hidden.
                QTimer::singleShot(0, f, [&] {
                    for (QWidget *w : {static_cast<QWidget *>(t.bar), static_cast<QWidget *>(t.convert),
                                       static_cast<QWidget *>(t.stop), static_cast<QWidget *>(t.saveResult)})
                        during.append(placeIn(w, f));
                    QVERIFY(f->isConverting(0));
                    QVERIFY(t.result->isHidden());
                });
            }
        });
        f->PageControl1->setCurrentIndex(0);
        f->btnConvert1Click();
        waitUntil([f] { return !f->isConverting(0); });
        QCOMPARE(during, before);
        QCOMPARE(QList<QRect>({placeIn(t.bar, f), placeIn(t.convert, f), placeIn(t.stop, f), placeIn(t.saveResult, f)}),
                 before);
    }

    void theHiddenResultIsLaidOutOnceNotPerItem()
    {
        ReverseHarness h;
        TReverseForm *f = h.openReverse();
        const int n = 400;
        fillSource(f->SanskritMemo1, n);
        RichPane *result = f->ItransMemo1;
        int layouts = 0; // changes of the laid-out document's size while hidden
        int itemsAtEnd = 0;
        connect(result->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, f, [&] {
            if (result->isHidden())
                ++layouts;
        });
        f->PageControl1->setCurrentIndex(0);
        f->btnConvert1Click();
        waitUntil([f] { return !f->isConverting(0); });
        itemsAtEnd = result->itemCount();
        QCOMPARE(itemsAtEnd, n + 1);
        QVERIFY2(layouts <= 2, qPrintable(QStringLiteral("%1 layouts for %2 items").arg(layouts).arg(n)));
    }

    void closingDuringARunAsksOnlyWhenTheRunHasStopped()
    {
        ReverseHarness h;
        QPointer<TReverseForm> f = h.openReverse();
        fillSource(f->SanskritMemo1, 400);
        RichPane *result = f->ItransMemo1;
        int workersWhenAsked = -1, itemsWhenAsked = -1;
        bool hiddenWhenAsked = true;
        h.asker.whileShown = [&](const ScriptedAsker::Asked &) {
            workersWhenAsked = kv::reverse::runningWorkers();
            itemsWhenAsked = result->itemCount();
            hiddenWhenAsked = result->isHidden();
        };
        // Cancel: the window stays, and what the question was about is all
        // there is.
        h.asker.answers = {Asker::Cancel};
        bool requested = false;
        connect(f->ProgressBar1, &QProgressBar::valueChanged, f, [&](int v) {
            if (v == 0 || requested)
                return;
            requested = true;
            QTimer::singleShot(0, f, [&] { f->btnClose->click(); });
        });
        f->PageControl1->setCurrentIndex(0);
        f->btnConvert1Click();
        waitUntil([&] { return !h.asker.asked.isEmpty() && !f->isConverting(0); });
        QCoreApplication::processEvents();
        QCOMPARE(h.asker.texts(), QStringList{QStringLiteral("Do you want to save the ITRANS Text?")});
        QCOMPARE(workersWhenAsked, 0);
        QVERIFY(!hiddenWhenAsked);
        QVERIFY(f);
        QVERIFY(f->isEnabled());
        QVERIFY(itemsWhenAsked > 0);
        QVERIFY(itemsWhenAsked < 400); // stopped early
        QCOMPARE(result->itemCount(), itemsWhenAsked);
        QVERIFY(h.form->isTakenOver());
    }

    void quittingDuringRunsStopsEveryTabAndShowsWhatEachConverted()
    {
        ReverseHarness h;
        QPointer<TReverseForm> f = h.openReverse();
        const int n = 400;
        fillSource(f->SanskritMemo1, n);
        fillSource(f->SanskritMemo2, n);
        // Two tabs convert at once; the program quits once the first shows
        // progress. The runs wait for the main thread for each item, so
        // neither can end on its own meanwhile.
        bool progressed = false;
        connect(f->ProgressBar1, &QProgressBar::valueChanged, f, [&](int v) { progressed = progressed || v > 0; });
        f->PageControl1->setCurrentIndex(2);
        f->btnConvert1Click();
        f->PageControl1->setCurrentIndex(0);
        f->btnConvert1Click();
        waitUntil([&] { return progressed; });
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        QCOMPARE(kv::reverse::runningWorkers(), 0);
        // Each run's finish step was served: its result is in sight again,
        // with what it converted before the stop.
        for (RichPane *result : {f->ItransMemo1, f->RomanMemo2}) {
            QVERIFY(!result->isHidden());
            QVERIFY(result->itemCount() > 1);
            QVERIFY(result->itemCount() < n + 1);
        }
        QCOMPARE(f->ProgressBar1->value(), 0);
        QCOMPARE(f->ProgressBar3->value(), 0);
        QCoreApplication::processEvents();
        QVERIFY(!f->isConverting(0));
        QVERIFY(!f->isConverting(2));
    }

    void theRibbonShowsItsHomePageAfterTheWindowCloses()
    {
        ReverseHarness h(true);
        Ribbon *ribbon = h.form->ribbon();
        RibbonPage *other = nullptr;
        for (RibbonPage *page : ribbon->findChildren<RibbonPage *>())
            if (page != h.form->homePage())
                other = page;
        QVERIFY(other);
        ribbon->setActivePage(other);
        QCOMPARE(ribbon->activePage(), other);
        QPointer<TReverseForm> f = h.openReverse();
        QVERIFY(f);
        f->btnClose->click();
        waitUntil([&f] { return f.isNull(); });
        QVERIFY(ribbon->isVisible());
        QCOMPARE(ribbon->activePage(), h.form->homePage());
    }
};

QTEST_MAIN(TestReverseRun)
#include "test_reverse_run.moc"
