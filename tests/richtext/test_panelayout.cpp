// The panes' own layout: paragraphs placed as Qt's layout places them, and
// the sums of heights it places them by.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <random>

#include "PaneLayout.hpp"

using kv::richtext::panedetail::HeightSums;
using kv::richtext::panedetail::PaneLayout;

namespace {

// The sum of the first n heights.
double sumOf(const std::vector<double> &heights, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += heights[static_cast<std::size_t>(i)];
    return sum;
}

void expectSums(const HeightSums &sums, const std::vector<double> &heights)
{
    ASSERT_EQ(sums.size(), static_cast<int>(heights.size()));
    EXPECT_NEAR(sums.total(), sumOf(heights, sums.size()), 1e-6);
    for (int i = 0; i <= sums.size(); ++i)
        ASSERT_NEAR(sums.before(i), sumOf(heights, i), 1e-6) << i;
    // the index at every height: the last whose sum before it is at most y
    for (int i = 0; i < sums.size(); ++i) {
        const double top = sumOf(heights, i);
        if (heights[static_cast<std::size_t>(i)] == 0)
            continue;
        EXPECT_EQ(sums.find(top), i) << "top of " << i;
        EXPECT_EQ(sums.find(top + heights[static_cast<std::size_t>(i)] / 2), i) << "middle of " << i;
    }
    if (sums.size() > 0) {
        EXPECT_EQ(sums.find(-5), 0);
        EXPECT_EQ(sums.find(sums.total() + 100), sums.size() - 1);
    }
}

} // namespace

TEST(HeightSums, AgreeWithPlainSumsThroughChanges)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> height(1, 60);
    for (const int n : {0, 1, 2, 7, 64, 100, 1000}) {
        SCOPED_TRACE(n);
        std::vector<double> heights;
        for (int i = 0; i < n; ++i)
            heights.push_back(height(random) + 0.25 * (i % 3));
        HeightSums sums;
        sums.assign(heights);
        expectSums(sums, heights);
        if (n == 0)
            continue;
        // single heights changed
        for (int k = 0; k < 20; ++k) {
            const int i = std::uniform_int_distribution<int>(0, n - 1)(random);
            heights[static_cast<std::size_t>(i)] = height(random);
            sums.set(i, heights[static_cast<std::size_t>(i)]);
        }
        expectSums(sums, heights);
        // the end replaced by more, by fewer, by none
        for (const int keep : {n - 1, n / 2, 0}) {
            heights.resize(static_cast<std::size_t>(keep));
            std::vector<double> added;
            for (int i = 0; i < (keep % 5) + 3; ++i)
                added.push_back(height(random));
            heights.insert(heights.end(), added.begin(), added.end());
            sums.replaceFrom(keep, added);
            expectSums(sums, heights);
        }
    }
}

namespace {

// A text with paragraphs of every kind of format the panes use.
void fill(QTextDocument &doc)
{
    QTextCursor c(&doc);
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog ");
    struct Paragraph {
        qreal top, bottom, left, right, indent;
        Qt::Alignment align;
        int lineHeight; // percent, 100 for single
        int size;       // points
        int repeat;     // of the words
    };
    const Paragraph paragraphs[] = {
        {6, 2, 0, 0, 0, Qt::AlignLeft, 100, 12, 1},  {0, 0, 0, 0, 0, Qt::AlignLeft, 100, 12, 9},
        {10, 4, 20, 10, 15, Qt::AlignJustify, 100, 14, 6}, {2, 12, 0, 0, -10, Qt::AlignHCenter, 150, 11, 4},
        {0, 0, 40, 40, 0, Qt::AlignRight, 80, 20, 3}, {0, 0, 0, 0, 0, Qt::AlignLeft, 100, 12, 0},
        {8, 8, 0, 0, 0, Qt::AlignLeft, 200, 9, 12},   {3, 5, 5, 5, 5, Qt::AlignLeft, 100, 24, 2},
    };
    bool first = true;
    for (const Paragraph &p : paragraphs) {
        QTextBlockFormat f;
        f.setTopMargin(p.top);
        f.setBottomMargin(p.bottom);
        f.setLeftMargin(p.left);
        f.setRightMargin(p.right);
        f.setTextIndent(p.indent);
        f.setAlignment(p.align);
        if (p.lineHeight != 100)
            f.setLineHeight(p.lineHeight, QTextBlockFormat::ProportionalHeight);
        QTextCharFormat text;
        text.setFontPointSize(p.size);
        if (first)
            c.setBlockFormat(f);
        else
            c.insertBlock(f);
        first = false;
        c.insertText(words.repeated(p.repeat), text);
    }
}

} // namespace

// Every paragraph where Qt's own layout puts it: its box, its lines, and the
// height of the whole text, at a few widths.
TEST(PaneLayout, PlacesParagraphsAsQtDoes)
{
    for (const qreal width : {180.0, 320.0, 700.0}) {
        SCOPED_TRACE(width);
        QTextDocument qt, own;
        own.setDocumentLayout(new PaneLayout(&own));
        for (QTextDocument *doc : {&qt, &own}) {
            fill(*doc);
            doc->setPageSize(QSizeF(width, -1));
        }
        ASSERT_EQ(qt.blockCount(), own.blockCount());
        QTextBlock a = qt.begin(), b = own.begin();
        for (; a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
            SCOPED_TRACE(a.blockNumber());
            const QRectF ra = qt.documentLayout()->blockBoundingRect(a);
            const QRectF rb = own.documentLayout()->blockBoundingRect(b);
            EXPECT_NEAR(ra.top(), rb.top(), 1);
            EXPECT_NEAR(ra.left(), rb.left(), 0.5);
            EXPECT_NEAR(ra.height(), rb.height(), 1);
            ASSERT_EQ(a.layout()->lineCount(), b.layout()->lineCount());
            for (int l = 0; l < a.layout()->lineCount(); ++l) {
                const QTextLine la = a.layout()->lineAt(l), lb = b.layout()->lineAt(l);
                EXPECT_EQ(la.textStart(), lb.textStart());
                EXPECT_NEAR(la.x(), lb.x(), 0.5);
                EXPECT_NEAR(la.y(), lb.y(), 1);
            }
        }
        EXPECT_NEAR(qt.documentLayout()->documentSize().height(), own.documentLayout()->documentSize().height(), 1);
        // and the positions under points of the text
        for (const QPointF at : {QPointF(30, 10), QPointF(100, 60), QPointF(width / 2, 200), QPointF(5, 400)})
            EXPECT_EQ(qt.documentLayout()->hitTest(at, Qt::FuzzyHit), own.documentLayout()->hitTest(at, Qt::FuzzyHit))
                << at.x() << "," << at.y();
    }
}

// A paragraph far down is placed and laid out alone, where the estimated
// heights above it put it; the text above it waits, and the rest of the
// text then follows in steps.
TEST(PaneLayout, LaysOutAParagraphAloneAndTheRestInSteps)
{
    QTextDocument doc;
    auto *layout = new PaneLayout(&doc);
    doc.setDocumentLayout(layout);
    QTextCursor c(&doc);
    for (int i = 0; i < 3000; ++i) {
        if (i > 0)
            c.insertBlock();
        c.insertText(QStringLiteral("paragraph %1 of a text laid out where it is wanted").arg(i));
    }
    doc.setPageSize(QSizeF(260, -1));
    ASSERT_TRUE(layout->pending());
    const qint64 before = layout->charactersLaidOut();
    const QTextBlock far = doc.findBlockByNumber(2500);
    const QRectF box = layout->blockBoundingRect(far);
    EXPECT_GT(far.layout()->lineCount(), 0);
    EXPECT_EQ(layout->charactersLaidOut() - before, far.length());
    EXPECT_FALSE(doc.findBlockByNumber(1000).layout()->lineCount() > 0);
    EXPECT_EQ(layout->paragraphAt(box.top() + 1), 2500);
    EXPECT_EQ(layout->firstPending(), 0);
    // the rest in steps of about the characters asked for
    int steps = 0;
    while (layout->pending()) {
        const int laid = layout->layOutAhead(4000);
        ASSERT_GT(laid, 0);
        EXPECT_LT(laid, 4000 + 100);
        ++steps;
    }
    EXPECT_GT(steps, 10);
    EXPECT_EQ(layout->charactersLaidOut() - before, doc.characterCount());
    // every paragraph in its place: right below the one before (lines
    // take whole pixels)
    qreal bottom = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QRectF r = layout->blockBoundingRect(b);
        if (b != doc.begin()) {
            ASSERT_GE(r.top(), bottom - 0.01) << b.blockNumber();
            ASSERT_LT(r.top(), bottom + 1) << b.blockNumber();
        }
        bottom = r.bottom();
    }
}
