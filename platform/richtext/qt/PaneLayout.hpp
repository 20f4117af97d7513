// PaneLayout: the rich-text panes' own document layout.
//
// Qt's layout lays a text out from its top: a view in the middle of a long
// text waits until everything above it is laid out, after every change of
// a font or of the width. This layout lays out a paragraph when it is first
// wanted (drawn, hit, asked for its place) and the others in the background,
// in order, in steps. A paragraph not laid out yet stands in with an
// estimate of its height: the height it had before (scaled to a new width)
// or one made from its length, and every top below it follows from those
// heights through a tree of sums, so a paragraph's place is found in log time
// whatever is laid out.
//
// The view keeps its place while the estimates above it turn into real
// heights: the pane marks the paragraph at the top of its view (setAnchor)
// and scrolls by what changed above it (anchorY) before each new size is
// reported.
//
// The paragraphs are placed as Qt places them in a text without frames:
// the root frame's margins around the text; between two paragraphs the
// larger of the one's bottom and the other's top margin (none above the
// first, none below the last); left and right
// margins, first-line indent, alignment, line height as the block formats
// say.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextFormat>
#include <QTextOption>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace kv::richtext::panedetail {

// Sums of heights: the sum before an index and the index at a height in log
// time, one changed height in log time (a Fenwick tree).
class HeightSums {
public:
    void assign(const std::vector<double> &heights);
    // Keeps the first n heights and adds these after them: in log time per
    // height added (a change at the end of a long text).
    void replaceFrom(int n, const std::vector<double> &heights);
    void set(int i, double height);
    double operator[](int i) const { return values_[static_cast<std::size_t>(i)]; }
    // The sum of the heights before i.
    double before(int i) const;
    double total() const { return total_; }
    int size() const { return static_cast<int>(values_.size()); }
    // The last index whose sum before it is at most y (0 for y below 0);
    // -1 when empty.
    int find(double y) const;

private:
    std::vector<double> tree_, values_;
    double total_ = 0;
};

class PaneLayout final : public QAbstractTextDocumentLayout {
public:
    explicit PaneLayout(QTextDocument *doc);

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // Whether a paragraph waits for its layout (never while there is no page).
    bool pending() const;
    // The first paragraph that waits; the paragraph count when none does.
    int firstPending() const;
    // Lays out the paragraphs that wait, from the first on, until `chars`
    // characters are laid out (at least one paragraph); the characters.
    int layOutAhead(int chars);

    // The pane's drawing, from the first paragraph it lays out for it (also
    // outside draw) to the bottom of the area drawn: nothing laid out or
    // changed meanwhile asks for another drawing of what is drawn.
    void beginDrawing();
    void endDrawing(qreal bottom);

    // The paragraph at a height of the document (the first or the last one
    // beyond the text); -1 without paragraphs.
    int paragraphAt(qreal y) const;

    // The view's anchor: the paragraph at a height and how far into it the
    // height is; anchorY gives that height again after the heights above
    // it changed (within the paragraph when it got shorter). An edit before the anchor moves it with its
    // paragraph.
    void setAnchor(qreal y);
    qreal anchorY() const;

    // Reports a new document size (documentSizeChanged), once `beforeReport`
    // has run. A change reports at once; a paragraph laid out while the
    // text is drawn or asked for its place reports from the event loop.
    void reportSize();
    std::function<void()> beforeReport;

    // The work done: how often most of a laid-out text was sent back to be
    // laid out again (a new width, page or font), and the characters laid
    // out.
    int restarts() const { return restarts_; }
    qint64 charactersLaidOut() const { return charactersLaidOut_; }

protected:
    void documentChanged(int from, int removed, int added) override;

private:
    struct Paragraph {
        double gap = 0;    // margin above it
        double height = 0; // of its lines
        double lineHeight = 0;
        double natural = 0; // the width of its text on its lines
        int lines = 0;      // 0: never laid out, the height is a guess
        bool laid = false;  // laid out at the present width and formats
    };

    // What lays out every paragraph alike: when a change of the whole text
    // leaves it as it was (a page taken away and given back), only the
    // paragraphs changed meanwhile are laid out again; when only the
    // default font changed, only the empty ones (the others' runs all
    // carry their fonts).
    struct Setting {
        QSizeF page;
        QFont font;
        QTextOption option;
        QTextFrameFormat frame;
        qreal indentWidth = 0;
        bool sameButFont(const Setting &other) const;
    };
    Setting setting() const;
    void invalidateEmpty();

    bool hasPage() const;
    // The text's area in the root frame, what wraps it, the default font's
    // width and line height.
    struct Metrics {
        qreal left = 0, top = 0, right = 0, bottom = 0;
        QSizeF page;
        qreal textWidth = 0;
        bool runsOn = false;
        QFont font;
        qreal charWidth = 0, lineHeight = 0;
    };
    void refresh();
    qreal slotTop(int i) const { return metrics_.top + sums_.before(i); }
    qreal paragraphTop(int i) const { return slotTop(i) + paragraphs_[static_cast<std::size_t>(i)].gap; }

    double gapOf(const QTextBlock &block) const;
    // A height for a paragraph that is not laid out.
    void estimate(Paragraph &p, const QTextBlock &block) const;
    // Lays out the paragraph when it waits.
    void ensure(int i, const QTextBlock &block) const;
    void layOut(int i, const QTextBlock &block) const;
    void setLaid(int i, bool laid) const;
    void rebuild();
    void invalidateAll();
    void scheduleReport() const;


    Metrics metrics_;
    mutable std::vector<Paragraph> paragraphs_;
    mutable HeightSums sums_;
    mutable int pendingCount_ = 0;
    mutable int scanFrom_ = 0; // every paragraph before it is laid out
    mutable qreal widest_ = 0; // the widest line, for a text that runs on
    // Means of the laid-out text, for the guesses.
    mutable double sumChars_ = 0, sumWidth_ = 0, sumLines_ = 0, sumLineHeight_ = 0;
    mutable bool reportDue_ = false;
    mutable bool drawing_ = false;
    mutable bool movedWhileDrawing_ = false;
    bool stepping_ = false;
    // The first paragraph at or below the anchor that a step moved.
    mutable int movedFrom_ = std::numeric_limits<int>::max();
    QSizeF reported_{-1, -1};
    std::optional<Setting> laidWith_;
    int anchor_ = 0;
    double anchorOffset_ = 0; // from the anchor paragraph's top
    int restarts_ = 0;
    mutable qint64 charactersLaidOut_ = 0;
};

} // namespace kv::richtext::panedetail
