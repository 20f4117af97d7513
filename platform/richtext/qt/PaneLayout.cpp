/*
 * Lays out a QTextDocument paragraph by paragraph, on demand. Each paragraph keeps an estimated
 * height until it is drawn, hit-tested or reached by layOutAhead. A Fenwick tree of slot heights
 * (HeightSums) gives the paragraph at a y position and the height above any paragraph in
 * logarithmic time. documentChanged keeps the per-paragraph records and the sums in step with
 * edits, reusing estimates where it can; layOut replaces an estimate by the real height and feeds
 * the running means that later estimates use. When a laid-out height differs from its estimate,
 * what lies below is repainted and a size report is queued, while the anchor paragraph holds the
 * view's top in place.
 */
#include "PaneLayout.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kv::richtext::panedetail {

// --- sums of heights -------------------------------------------------------------

void HeightSums::assign(const std::vector<double> &heights)
{
    // Builds the tree in linear time: node i holds the heights (i - lowbit(i), i] and adds itself
    // into its parent i + lowbit(i). Since ~i + 1 is -i, i & (~i + 1) is the lowest set bit.
    // Example: with 8 heights, node 6 covers heights 5..6 and is added into node 8.
    values_ = heights;
    const std::size_t n = heights.size();
    tree_.assign(n + 1, 0);
    total_ = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        tree_[i] += heights[i - 1];
        total_ += heights[i - 1];
        if (const std::size_t up = i + (i & (~i + 1)); up <= n)
            tree_[up] += tree_[i];
    }
}

void HeightSums::replaceFrom(int n, const std::vector<double> &heights)
{
    // Keeps the first n heights (n clamped to 0..size()) and appends the new ones without touching
    // the tree below n; every removed height leaves the total first.
    const auto keep = static_cast<std::size_t>(std::clamp(n, 0, size()));
    for (std::size_t i = keep; i < values_.size(); ++i)
        total_ -= values_[i];
    values_.resize(keep);
    tree_.resize(keep + 1);
    for (const double h : heights) {
        // tree_[k] holds the heights (k - lowbit(k), k]
        values_.push_back(h);
        // A new node's sum comes from prefix sums already in the tree: h plus heights k - low + 1
        // .. k - 1. Example: k = 6, low = 2 gives h + before(5) - before(4), that is heights 5 and
        // 6.
        const std::size_t k = values_.size();
        const std::size_t low = k & (~k + 1);
        tree_.push_back(h + before(static_cast<int>(k - 1)) - before(static_cast<int>(k - low)));
        total_ += h;
    }
}

void HeightSums::set(int i, double height)
{
    const auto at = static_cast<std::size_t>(i);
    const double delta = height - values_[at];
    // An unchanged height leaves total and tree untouched, so a paragraph whose layout matches its
    // estimate costs nothing here.
    if (delta == 0)
        return;
    values_[at] = height;
    total_ += delta;
    // Adds the difference to every node covering this index, climbing by the lowest set bit.
    for (std::size_t k = at + 1; k < tree_.size(); k += k & (~k + 1))
        tree_[k] += delta;
}

double HeightSums::before(int i) const
{
    double sum = 0;
    // Sum of the first i heights, with i clamped to 0..size().
    for (auto k = static_cast<std::size_t>(std::clamp(i, 0, size())); k > 0; k -= k & (~k + 1))
        sum += tree_[k];
    return sum;
}

int HeightSums::find(double y) const
{
    const std::size_t n = values_.size();
    if (n == 0)
        return -1;
    // Descends by powers of two to the longest prefix whose sum is at most y; that prefix's length
    // is the index of the paragraph holding y. Example: heights 10, 20, 30 and y = 15: step 2 is
    // skipped (30 > 15) and step 1 takes 10, giving paragraph 1. A y on a boundary belongs to the
    // lower paragraph, a negative y gives 0, and a y past the total gives the last paragraph.
    std::size_t pos = 0, step = 1;
    while (step * 2 <= n)
        step *= 2;
    double rest = y;
    for (; step > 0; step /= 2)
        if (pos + step <= n && tree_[pos + step] <= rest) {
            pos += step;
            rest -= tree_[pos];
        }
    return static_cast<int>(std::min(pos, n - 1));
}

// --- the layout ------------------------------------------------------------------

namespace {

// Stands for an unbounded extent: the text width when there is no page width, and update
// rectangles reaching to the end.
constexpr qreal kEverything = 1e9;

} // namespace

PaneLayout::PaneLayout(QTextDocument *doc) : QAbstractTextDocumentLayout(doc)
{
    // refresh must run first, because rebuild's estimates read the metrics it fills.
    refresh();
    rebuild();
}

// The document's page, frame and default font, read once per change (the
// frame's format is looked up in the document each time it is read).
void PaneLayout::refresh()
{
    const QTextDocument *doc = document();
    const QTextFrameFormat f = doc->rootFrame()->frameFormat();
    Metrics &m = metrics_;
    // The root frame's border and padding count as margin on every side.
    const qreal edge = f.border() + f.padding();
    m.left = f.leftMargin() + edge;
    m.top = f.topMargin() + edge;
    m.right = f.rightMargin() + edge;
    m.bottom = f.bottomMargin() + edge;
    m.page = doc->pageSize();
    // A negative page width means no width limit: text is measured against kEverything and runs on
    // without wrapping.
    m.textWidth = m.page.width() < 0 ? kEverything : std::max<qreal>(0, m.page.width() - m.left - m.right);
    const QTextOption::WrapMode mode = doc->defaultTextOption().wrapMode();
    m.runsOn = mode == QTextOption::NoWrap || mode == QTextOption::ManualWrap || m.page.width() < 0;
    if (doc->defaultFont() != m.font) {
        m.font = doc->defaultFont();
        const QFontMetricsF font(m.font);
        m.charWidth = font.averageCharWidth();
        // The font metrics are read again only when the default font changed. They seed the
        // estimates until some paragraph has been laid out.
        m.lineHeight = std::ceil(font.ascent() + font.descent() + std::max<qreal>(font.leading(), 0));
    }
}

bool PaneLayout::hasPage() const { return !metrics_.page.isNull(); }

// (the first paragraph's top margin is left out, as Qt does)
double PaneLayout::gapOf(const QTextBlock &block) const
{
    const QTextBlock before = block.previous();
    // Vertical margins collapse: the gap above a paragraph is the larger of its top margin and the
    // previous paragraph's bottom margin.
    return before.isValid() ? std::max(block.blockFormat().topMargin(), before.blockFormat().bottomMargin()) : 0;
}

void PaneLayout::estimate(Paragraph &p, const QTextBlock &block) const
{
    const double width = std::max<double>(metrics_.textWidth, 1);
    const bool wraps = !metrics_.runsOn;
    // This branch reuses the measured natural width and line height. When wrapping, the line count
    // gets 5 % to spare. Example: natural width 950 at width 400 gives ceil(997.5 / 400) = 3
    // lines.
    if (p.lines > 0) {
        // Laid out before: as many lines as its text takes at this width.
        const int lines = wraps ? std::max(1, static_cast<int>(std::ceil(p.natural * 1.05 / width))) : p.lines;
        p.height = std::ceil(lines * p.lineHeight); // (whole pixels, as laid-out lines mostly are)
        return;
    }
    // Never laid out: the text's means over its length.
    double perChar = sumWidth_ / std::max(sumChars_, 1.0);
    double lineHeight = sumLineHeight_ / std::max(sumLines_, 1.0);
    // Until any paragraph has been laid out the sums are zero, so the default font's average
    // character width and line height are used instead.
    if (sumLines_ == 0) {
        perChar = metrics_.charWidth;
        lineHeight = metrics_.lineHeight;
    }
    // length() counts the paragraph separator, hence the - 1.
    const double natural = std::max(block.length() - 1, 0) * perChar;
    const int lines = wraps ? std::max(1, static_cast<int>(std::ceil(natural * 1.05 / width))) : 1;
    p.height = std::ceil(lines * lineHeight);
}

void PaneLayout::setLaid(int i, bool laid) const
{
    // Keeps pendingCount_ equal to the number of paragraphs not laid out, and scanFrom_ at or
    // below the first of them; a call that changes nothing returns at once.
    Paragraph &p = paragraphs_[static_cast<std::size_t>(i)];
    if (p.laid == laid)
        return;
    p.laid = laid;
    pendingCount_ += laid ? -1 : 1;
    if (!laid)
        scanFrom_ = std::min(scanFrom_, i);
}

void PaneLayout::rebuild()
{
    const QTextDocument *doc = document();
    // restarts_ goes up when any paragraph had been laid out, since that work is thrown away here.
    if (pendingCount_ < static_cast<int>(paragraphs_.size()))
        ++restarts_;
    // Every paragraph starts again as a fresh record, estimated and pending, and the anchor goes
    // back to the top.
    paragraphs_.assign(static_cast<std::size_t>(doc->blockCount()), Paragraph{});
    std::vector<double> heights;
    heights.reserve(paragraphs_.size());
    int i = 0;
    for (QTextBlock b = doc->begin(); b.isValid() && i < static_cast<int>(paragraphs_.size()); b = b.next(), ++i) {
        Paragraph &p = paragraphs_[static_cast<std::size_t>(i)];
        p.gap = gapOf(b);
        estimate(p, b);
        heights.push_back(p.gap + p.height);
    }
    // Pads with zero heights should the block walk end before blockCount() paragraphs.
    heights.resize(paragraphs_.size(), 0);
    sums_.assign(heights);
    pendingCount_ = static_cast<int>(paragraphs_.size());
    scanFrom_ = 0;
    widest_ = 0;
    anchor_ = 0;
    anchorOffset_ = 0;
}

void PaneLayout::invalidateAll()
{
    // Unlike rebuild, this keeps each record's measured widths, line heights and gaps. A paragraph
    // laid out before is therefore re-estimated from its own text at the new width, and the anchor
    // stays.
    if (pendingCount_ < static_cast<int>(paragraphs_.size()))
        ++restarts_;
    std::vector<double> heights;
    heights.reserve(paragraphs_.size());
    int i = 0;
    for (QTextBlock b = document()->begin(); b.isValid() && i < static_cast<int>(paragraphs_.size());
         b = b.next(), ++i) {
        Paragraph &p = paragraphs_[static_cast<std::size_t>(i)];
        b.clearLayout();
        setLaid(i, false);
        estimate(p, b);
        heights.push_back(p.gap + p.height);
    }
    heights.resize(paragraphs_.size(), 0);
    sums_.assign(heights);
    scanFrom_ = 0;
    widest_ = 0;
}

bool PaneLayout::Setting::sameButFont(const Setting &o) const
{
    // Everything that shapes a layout except the default font, whose change alone is handled more
    // cheaply by invalidateEmpty.
    return page == o.page && option.wrapMode() == o.option.wrapMode() && option.alignment() == o.option.alignment() &&
           option.flags() == o.option.flags() && option.tabStopDistance() == o.option.tabStopDistance() &&
           option.textDirection() == o.option.textDirection() && option.tabs() == o.option.tabs() &&
           frame == o.frame && indentWidth == o.indentWidth;
}

PaneLayout::Setting PaneLayout::setting() const
{
    const QTextDocument *doc = document();
    return {doc->pageSize(), doc->defaultFont(), doc->defaultTextOption(), doc->rootFrame()->frameFormat(),
            doc->indentWidth()};
}

void PaneLayout::invalidateEmpty()
{
    int i = 0;
    for (QTextBlock b = document()->begin(); b.isValid() && i < static_cast<int>(paragraphs_.size());
         b = b.next(), ++i)
        if (b.length() <= 1) {
            b.clearLayout();
            setLaid(i, false);
        }
}

void PaneLayout::documentChanged(int from, int removed, int added)
{
    QTextDocument *doc = document();
    refresh();
    const int n0 = static_cast<int>(paragraphs_.size());
    const int n1 = doc->blockCount();
    int first = 0, last = -1;
    if (from == 0 && removed == 0 && added == doc->characterCount() && n0 == n1 && n0 > 0) {
        // The same text anew: a page, a default font, a text option.
        if (!hasPage())
            return;
        const Setting now = setting();
        // laidWith_ holds the setting of the last such pass. Without one, or when anything besides
        // the font differs, every paragraph is re-estimated and laid out again.
        if (!laidWith_ || !now.sameButFont(*laidWith_))
            invalidateAll();
        else if (now.font != laidWith_->font)
            invalidateEmpty();
        laidWith_ = now;
    } else {
        QTextBlock start = doc->findBlock(from);
        if (!start.isValid())
            start = doc->lastBlock();
        first = start.blockNumber();
        // The last paragraph touched: the one holding the last added character, or the one at from
        // when nothing was added.
        const QTextBlock end = doc->findBlock(std::max(from, from + added - 1));
        const int delta = n1 - n0;
        // The changed range covers at least as many new paragraphs as were added. Example: Enter
        // inside paragraph 3 of 10 gives n1 = 11 and delta 1, and end is paragraph 3, so last =
        // max(3, 4) = 4 and oldLast = 3.
        last = std::clamp(std::max(end.isValid() ? end.blockNumber() : n1 - 1, first + std::max(delta, 0)), first,
                          n1 - 1);
        const int oldLast = last - delta; // paragraphs [first, oldLast] became [first, last]
        // With no records yet, or a range that cannot map onto the old records, everything is
        // rebuilt and the whole text counts as changed.
        if (n0 == 0 || oldLast < first - 1 || oldLast >= n0) {
            rebuild();
            first = 0;
            last = n1 - 1;
        } else {
            QTextBlock b = start;
            if (delta == 0) {
                // (most of a laid-out text: it is laid out again as a whole)
                const QTextBlock end = doc->findBlockByNumber(last);
                // The changed range here spans more than half the document's characters.
                if (pendingCount_ < n1 && 2 * (end.position() + end.length() - start.position()) > doc->characterCount())
                    ++restarts_;
                // The same paragraphs: each keeps its height until laid out.
                for (int i = first; i <= last && b.isValid(); ++i, b = b.next()) {
                    b.clearLayout();
                    setLaid(i, false);
                    Paragraph &p = paragraphs_[static_cast<std::size_t>(i)];
                    p.gap = gapOf(b);
                    sums_.set(i, p.gap + p.height);
                }
            } else {
                // Marking the old range as laid takes it out of pendingCount_ before its records
                // are erased; the fresh records are counted back in below.
                for (int i = first; i <= oldLast; ++i)
                    setLaid(i, true); // (leaving the count)
                std::vector<Paragraph> fresh(static_cast<std::size_t>(last - first + 1));
                for (Paragraph &p : fresh) {
                    b.clearLayout();
                    p.gap = gapOf(b);
                    estimate(p, b);
                    b = b.next();
                }
                paragraphs_.erase(paragraphs_.begin() + first, paragraphs_.begin() + oldLast + 1);
                paragraphs_.insert(paragraphs_.begin() + first, fresh.begin(), fresh.end());
                pendingCount_ += static_cast<int>(fresh.size());
                scanFrom_ = std::min(scanFrom_, first);
                // An anchor after the range follows it by delta; an anchor inside the range falls
                // back to the range's first paragraph, at its top.
                if (anchor_ > oldLast)
                    anchor_ += delta;
                else if (anchor_ >= first)
                    anchor_ = first, anchorOffset_ = 0;
                // (a text filled at its end changes only the sums there)
                const bool nearEnd = n1 - first < n1 / 4;
                std::vector<double> heights;
                for (std::size_t i = nearEnd ? static_cast<std::size_t>(first) : 0; i < paragraphs_.size(); ++i)
                    heights.push_back(paragraphs_[i].gap + paragraphs_[i].height);
                if (nearEnd)
                    sums_.replaceFrom(first, heights);
                else
                    sums_.assign(heights);
            }
            // The paragraph after: its margin above follows this one's.
            if (last + 1 < n1) {
                Paragraph &next = paragraphs_[static_cast<std::size_t>(last + 1)];
                next.gap = gapOf(doc->findBlockByNumber(last + 1));
                sums_.set(last + 1, next.gap + next.height);
            }
        }
    }
    if (!hasPage())
        return;
    // (a change made while the pane is drawn is drawn with it)
    if (drawing_) {
        scheduleReport();
        return;
    }
    // When everything was rebuilt (last < 0) the repaint starts at the top. With a changed
    // paragraph count it runs from the first changed slot to the end; otherwise it covers only the
    // changed slots.
    if (last < 0 || n1 != n0)
        emit update(QRectF(0, last < 0 ? 0 : slotTop(first), kEverything, kEverything));
    else
        emit update(QRectF(0, slotTop(first), kEverything, slotTop(last + 1) - slotTop(first)));
    // Reported directly, not queued, so the view's size follows the edit at once.
    reportSize();
}

void PaneLayout::layOut(int i, const QTextBlock &block) const
{
    QTextDocument *doc = document();
    Paragraph &p = paragraphs_[static_cast<std::size_t>(i)];
    QTextLayout *layout = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    // The document's default option, adjusted per paragraph: its direction and tab stops, its own
    // alignment when set (mirrored for right-to-left), and no wrapping for non-breakable lines or
    // an unbounded page.
    QTextOption option = doc->defaultTextOption();
    const Qt::LayoutDirection direction = block.textDirection();
    option.setTextDirection(direction);
    option.setTabs(format.tabPositions());
    Qt::Alignment align = option.alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment))
        align = format.alignment();
    option.setAlignment(QStyle::visualAlignment(direction, align));
    if (format.nonBreakableLines() || metrics_.page.width() < 0)
        option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);

    const bool ltr = direction != Qt::RightToLeft;
    // The indent level, in units of indentWidth, widens the margin on the side the text starts
    // from.
    const qreal indent = format.indent() * doc->indentWidth();
    const qreal leftEdge = format.leftMargin() + (ltr ? indent : 0);
    const qreal rightEdge = metrics_.textWidth - format.rightMargin() - (ltr ? 0 : indent);
    qreal y = 0, bottom = 0, natural = 0, widest = 0;
    int lines = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        qreal l = leftEdge, r = rightEdge;
        if (lines == 0)
            (ltr ? l : r) += ltr ? format.textIndent() : -format.textIndent();
        line.setLineWidth(r - l);
        // The line heights as the paragraph's format asks.
        const qreal raw = std::ceil(line.ascent() + line.descent() + line.leading());
        const qreal height = format.lineHeight(raw, 1);
        const qreal lineBottom = format.lineHeight(line.height(), 1);
        qreal adjust = 0;
        // A fixed height places the point ascent plus leading below the line's top at four fifths
        // of the slot. A minimum height taller than the line puts the line at the slot's bottom.
        // Example: minimum 30 with line height 20 gives adjust -10, so the line sits 10 lower.
        if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
            adjust = line.ascent() + std::max<qreal>(line.leading(), 0) - height * 4 / 5;
        else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
            adjust = line.height() - height;
        line.setPosition(QPointF(l, y - adjust));
        // bottom is where the last line ends by its own height; the paragraph ends at the later of
        // that and the summed slots.
        bottom = y + lineBottom;
        y += height;
        natural += line.naturalTextWidth();
        widest = std::max(widest, line.x() + line.naturalTextWidth() + format.rightMargin());
        ++lines;
    }
    layout->endLayout();
    y = std::max(y, bottom);

    // Running sums behind the estimates of paragraphs not yet laid out; a paragraph without lines
    // adds nothing.
    if (lines > 0) {
        sumChars_ += std::max(block.length() - 1, 0);
        sumWidth_ += natural;
        sumLines_ += lines;
        sumLineHeight_ += y;
    }
    // At least one line, so lineHeight is defined and a later re-estimate takes the path for
    // laid-out paragraphs.
    p.lines = std::max(lines, 1);
    p.lineHeight = y / p.lines;
    p.natural = natural;
    p.height = y;
    p.gap = gapOf(block);
    setLaid(i, true);
    charactersLaidOut_ += block.length();
    // Without wrapping the document's width follows the widest line, so a wider line needs a size
    // report.
    if (widest > widest_) {
        widest_ = widest;
        if (metrics_.runsOn)
            scheduleReport();
    }
    const double slot = p.gap + p.height;
    // A height that differs from the stored slot moves everything below it.
    if (slot != sums_[i]) {
        sums_.set(i, slot);
        scheduleReport();
        // What stands below it moved: in view, it is drawn again (above the
        // view the pane keeps its place by its anchor instead).
        if (drawing_)
            movedWhileDrawing_ = true;
        else if (!stepping_ && i >= anchor_)
            emit const_cast<PaneLayout *>(this)->update(QRectF(0, slotTop(i), kEverything, kEverything));
        // While layOutAhead steps, the repaint is gathered in movedFrom_ and issued by the next
        // report.
        if (stepping_ && i >= anchor_)
            movedFrom_ = std::min(movedFrom_, i);
    }
}

void PaneLayout::ensure(int i, const QTextBlock &block) const
{
    // Lays a paragraph out only on first use, and never without a page.
    if (!paragraphs_[static_cast<std::size_t>(i)].laid && hasPage())
        layOut(i, block);
}

bool PaneLayout::pending() const { return hasPage() && pendingCount_ > 0; }

int PaneLayout::firstPending() const
{
    const int n = static_cast<int>(paragraphs_.size());
    // scanFrom_ only moves forward here; setLaid lowers it whenever a paragraph becomes pending,
    // so skipping the laid ones stays valid.
    while (scanFrom_ < n && paragraphs_[static_cast<std::size_t>(scanFrom_)].laid)
        ++scanFrom_;
    return scanFrom_;
}

int PaneLayout::layOutAhead(int chars)
{
    // Lays out pending paragraphs in order until at least chars characters (separators included)
    // are laid. The last paragraph may overshoot, and chars of 0 or less lays nothing. Returns the
    // count laid.
    if (!pending())
        return 0;
    int i = firstPending();
    const int n = static_cast<int>(paragraphs_.size());
    int laid = 0;
    // stepping_ makes layOut defer its repaints to movedFrom_ instead of emitting them one by one.
    stepping_ = true;
    for (QTextBlock b = document()->findBlockByNumber(i); b.isValid() && i < n; b = b.next(), ++i) {
        if (paragraphs_[static_cast<std::size_t>(i)].laid)
            continue;
        if (laid >= chars)
            break;
        layOut(i, b);
        laid += b.length();
    }
    stepping_ = false;
    return laid;
}

// y is in document coordinates, while the sums start below the top margin.
int PaneLayout::paragraphAt(qreal y) const { return sums_.find(y - metrics_.top); }

// The paragraph whose text starts at the top of the view holds it; when
// the top cuts into a paragraph, the next one holds its place further down
// (the cut one may come out of another height).
void PaneLayout::setAnchor(qreal y)
{
    anchor_ = std::max(paragraphAt(y), 0);
    anchorOffset_ = 0;
    if (sums_.size() == 0)
        return;
    anchorOffset_ = std::max<double>(y - slotTop(anchor_), 0);
    const double start = paragraphs_[static_cast<std::size_t>(anchor_)].gap;
    // Half a pixel of tolerance applies, and the next paragraph then gets a negative offset.
    // Example: paragraph 4 with its slot at 100..160, a gap of 6 and y = 130: offset 30 > 6.5, so
    // paragraph 5 holds the place with offset -30.
    if (anchorOffset_ > start + 0.5 && anchor_ + 1 < sums_.size()) {
        ++anchor_;
        anchorOffset_ = y - slotTop(anchor_);
    }
}

qreal PaneLayout::anchorY() const
{
    if (sums_.size() == 0)
        return 0;
    // An anchor past the end, after paragraphs were removed, falls back to the last paragraph. The
    // offset is capped one pixel short of the slot's height, while a negative offset passes
    // unchanged.
    const int a = std::min(anchor_, sums_.size() - 1);
    // (within the paragraph as it is now)
    return slotTop(a) + std::min(anchorOffset_, std::max(sums_[a] - 1, 0.0));
}

void PaneLayout::scheduleReport() const
{
    // Only one queued report at a time: requests while one is due fold into it, and a direct
    // reportSize before it runs turns the queued call into a no-op.
    if (std::exchange(reportDue_, true))
        return;
    auto *self = const_cast<PaneLayout *>(this);
    QMetaObject::invokeMethod(
        self, [self] { if (self->reportDue_) self->reportSize(); }, Qt::QueuedConnection);
}

void PaneLayout::reportSize()
{
    reportDue_ = false;
    // beforeReport is an optional hook run at the start of each report.
    if (beforeReport)
        beforeReport();
    // What the steps moved below the view, where the view stands now that
    // it has its text back.
    if (movedFrom_ < static_cast<int>(paragraphs_.size()))
        emit update(QRectF(0, slotTop(movedFrom_), kEverything, kEverything));
    movedFrom_ = std::numeric_limits<int>::max();
    const QSizeF size = documentSize();
    // documentSizeChanged goes out only when the size differs from the last one reported.
    if (size != reported_) {
        reported_ = size;
        emit documentSizeChanged(size);
    }
}

QSizeF PaneLayout::documentSize() const
{
    // (the last paragraph's bottom margin is left out, as Qt does)
    const qreal height = metrics_.top + sums_.total() + metrics_.bottom;
    // Without a page width the width starts at 0. When lines run on, the widest laid-out line plus
    // the margins can widen it.
    qreal width = std::max<qreal>(metrics_.page.width(), 0);
    if (metrics_.runsOn)
        width = std::max(width, metrics_.left + widest_ + metrics_.right);
    return {width, height};
}

QRectF PaneLayout::frameBoundingRect(QTextFrame *frame) const
{
    // Only the root frame has a rectangle; any other frame gets an empty one.
    return frame == document()->rootFrame() ? QRectF(QPointF(0, 0), documentSize()) : QRectF();
}

QRectF PaneLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (!hasPage() || !block.isValid() || !block.isVisible() || block.document() != document())
        return {};
    const int i = block.blockNumber();
    if (i < 0 || i >= static_cast<int>(paragraphs_.size()))
        return {};
    // Laying the paragraph out here may change its height, and with it every position below.
    ensure(i, block);
    QTextLayout *layout = block.layout();
    const QPointF at(metrics_.left, paragraphTop(i));
    layout->setPosition(at);
    // The layout's position is set to the paragraph's place before its rectangle is read.
    return {at, layout->boundingRect().size()};
}

int PaneLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    // A miss gives -1 for an exact hit and position 0 otherwise.
    const int miss = accuracy == Qt::ExactHit ? -1 : 0;
    const int n = static_cast<int>(paragraphs_.size());
    if (!hasPage() || n == 0)
        return miss;
    int i = std::max(paragraphAt(point.y()), 0);
    QTextBlock block = document()->findBlockByNumber(i);
    ensure(i, block);
    // (laid out, a paragraph may have come out shorter than its estimate)
    while (i + 1 < n && point.y() >= slotTop(i + 1)) {
        ++i;
        block = block.next();
        ensure(i, block);
    }
    const QTextLayout *layout = block.layout();
    if (!block.isVisible() || layout->lineCount() == 0)
        return accuracy == Qt::ExactHit ? -1 : block.position();
    const QPointF local = point - QPointF(metrics_.left, paragraphTop(i));
    // Takes the first line whose bottom lies below the point, or the last line for a point below
    // them all.
    QTextLine line = layout->lineAt(layout->lineCount() - 1);
    for (int l = 0; l < layout->lineCount(); ++l)
        if (local.y() < layout->lineAt(l).y() + layout->lineAt(l).height()) {
            line = layout->lineAt(l);
            break;
        }
    if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(local))
        return -1;
    const int at = block.position() + line.xToCursor(local.x());
    // Kept within the document's character positions.
    return std::clamp(at, 0, std::max(document()->characterCount() - 1, 0));
}

void PaneLayout::draw(QPainter *painter, const PaintContext &context)
{
    const int n = static_cast<int>(paragraphs_.size());
    if (!hasPage() || n == 0)
        return;
    // An invalid clip means everything is drawn.
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(0, 0, kEverything, kEverything);
    const qreal x = metrics_.left;
    const bool wraps = !metrics_.runsOn;
    const qreal fullWidth = documentSize().width();
    // The cursor width comes from a dynamic property, 1 pixel when unset.
    const QVariant width = property("cursorWidth");
    const int cursorWidth = width.isValid() ? width.toInt() : 1;
    // A draw nested inside beginDrawing/endDrawing leaves the ending to its caller.
    const bool own = !drawing_;
    if (own)
        beginDrawing();
    int i = std::max(paragraphAt(clip.top()), 0);
    for (QTextBlock block = document()->findBlockByNumber(i); block.isValid() && i < n; block = block.next(), ++i) {
        // Slots are estimates until laid out, so the walk stops at the first slot top past the
        // clip and skips boxes that come out above it.
        if (slotTop(i) > clip.bottom())
            break;
        ensure(i, block);
        if (!block.isVisible())
            continue;
        QTextLayout *layout = block.layout();
        const QPointF at(x, paragraphTop(i));
        layout->setPosition(at);
        QRectF box = layout->boundingRect();
        box.moveTopLeft(at);
        if (box.bottom() < clip.top())
            continue;
        const QTextBlockFormat format = block.blockFormat();
        if (const QBrush fill = format.background(); fill.style() != Qt::NoBrush) {
            QRectF area = box;
            // Without wrapping, the fill reaches the document's full width rather than the text's
            // box.
            if (!wraps)
                area.setRight(fullWidth - metrics_.right);
            painter->fillRect(area, fill);
        }
        // The selections in this paragraph.
        QList<QTextLayout::FormatRange> selections;
        const int start = block.position(), length = block.length();
        for (const Selection &s : context.selections) {
            // Selections are made relative to the paragraph and kept only where they overlap it.
            const int from = s.cursor.selectionStart() - start, to = s.cursor.selectionEnd() - start;
            if (from < length && to > 0 && to > from) {
                selections.append({from, to - from, s.format});
            } else if (!s.cursor.hasSelection() && s.format.hasProperty(QTextFormat::FullWidthSelection) &&
                       block.contains(s.cursor.position())) {
                const QTextLine line = layout->lineForTextPosition(s.cursor.position() - start);
                QTextLayout::FormatRange range{line.textStart(), line.textLength(), s.format};
                // A current-line highlight on the line that ends the paragraph's text also covers
                // the separator.
                if (range.start + range.length == length - 1)
                    ++range.length;
                selections.append(range);
            }
        }
        const QPen pen = painter->pen();
        painter->setPen(context.palette.color(QPalette::Text));
        layout->draw(painter, QPointF(), selections, clip);
        if (context.cursorPosition >= start && context.cursorPosition < start + length)
            layout->drawCursor(painter, QPointF(), context.cursorPosition - start, cursorWidth);
        else if (context.cursorPosition < -1 && !layout->preeditAreaText().isEmpty())
            layout->drawCursor(painter, QPointF(), layout->preeditAreaPosition() - (context.cursorPosition + 2),
                               cursorWidth);
        painter->setPen(pen);
    }
    if (own)
        endDrawing(clip.bottom());
}

void PaneLayout::beginDrawing()
{
    drawing_ = true;
    // Clears any earlier flag, so endDrawing reports only moves made during this drawing.
    movedWhileDrawing_ = false;
}

// What was drawn is in its place; what stands below the drawn area moved
// when a paragraph laid out for the drawing came out of another height
// than its estimate.
void PaneLayout::endDrawing(qreal bottom)
{
    drawing_ = false;
    if (std::exchange(movedWhileDrawing_, false))
        emit update(QRectF(0, bottom, kEverything, kEverything));
}

} // namespace kv::richtext::panedetail
