#include "TableChart.hpp"

#include "StyleFacts.hpp"
#include "kaveltor/richtext/Codec8.hpp"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using kv::richtext::Codec8;
using namespace kv::table;

namespace {

// The font of a script's pictures: the display font of its text style.
QFont pictureFont(Script script)
{
    const FontGroupFacts &group = FontGroupTable[script == Script::Devanagari ? 1 : 2];
    QFont font(QLatin1String(group.family));
    font.setPixelSize(script == Script::Devanagari ? 24 : 16);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

constexpr int CellPadding = 3;

} // namespace

TChartImage::TChartImage(Chart chart, Script script, QSize size, int columnWidth, QWidget *parent)
    : QWidget(parent), chart_(chart), columnWidth_(columnWidth)
{
    setFixedSize(size);
    setMouseTracking(true);
    buildCells(script);
}

std::string_view TChartImage::codeAt(QPoint pos) const { return kv::table::codeAt(chart_, pos.x(), pos.y(), columnWidth_); }

QRect TChartImage::cellRect(int column, int row) const
{
    return QRect((column - 1) * columnWidth_, (row - 1) * CellSize, columnWidth_, CellSize);
}

// Each cell's font text as a path. The cells of a chart share one baseline,
// placed so that the ink of all of them fits the cell height; each is
// centred across by its ink (a sign drawn left of its origin counts with
// its ink, not its advance) and made smaller where it is too wide.
void TChartImage::buildCells(Script script)
{
    const QFont font = pictureFont(script);
    const Codec8::Table chars = Codec8::tableForFont(font);
    qreal top = 0, bottom = 0;
    for (int row = 1; row <= chartRows(chart_); ++row) {
        for (int column = 1; column <= chartColumns(chart_); ++column) {
            const std::string_view code = cellCode(chart_, column, row);
            if (code.empty())
                continue;
            Cell cell;
            cell.rect = cellRect(column, row);
            cell.glyphs.addText(0, 0, font, Codec8::toUnicode(pictureBytes(chart_, code, script), chars));
            const QRectF ink = cell.glyphs.boundingRect();
            top = std::min(top, ink.top());
            bottom = std::max(bottom, ink.bottom());
            cells_.push_back(std::move(cell));
        }
    }
    const qreal roomWidth = columnWidth_ - 2 * CellPadding;
    const qreal roomHeight = CellSize - 2 * CellPadding;
    const qreal scale = bottom > top ? std::min<qreal>(1.0, roomHeight / (bottom - top)) : 1.0;
    const qreal baseline = CellPadding + (roomHeight - scale * (bottom - top)) / 2 - scale * top;
    for (Cell &cell : cells_) {
        const QRectF ink = cell.glyphs.boundingRect();
        const qreal s = ink.width() > 0 ? std::min(scale, roomWidth / ink.width()) : scale;
        QTransform place;
        place.translate(cell.rect.x() + columnWidth_ / 2.0, cell.rect.y() + baseline);
        place.scale(s, s);
        place.translate(-ink.center().x(), 0);
        cell.glyphs = place.map(cell.glyphs);
    }
}

void TChartImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Cell &cell : cells_) {
        // The cell's edges lie on the grid lines (multiples of the cell
        // size); a line past the chart's edge is drawn on its last pixel.
        QRectF edge = QRectF(cell.rect).adjusted(0.5, 0.5, 0.5, 0.5);
        edge.setRight(std::min(edge.right(), width() - 0.5));
        edge.setBottom(std::min(edge.bottom(), height() - 0.5));
        p.fillRect(cell.rect, Qt::white);
        p.setPen(QPen(QColor(0x9A, 0xA6, 0xB8), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(edge);
        p.fillPath(cell.glyphs, Qt::black);
    }
}

void TChartImage::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(this, event->button(), event->position().toPoint());
}

void TChartImage::mouseMoveEvent(QMouseEvent *event) { emit mouseMoved(this, event->position().toPoint()); }
