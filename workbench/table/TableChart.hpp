// A chart of the character table: the pictures of its cells, drawn from the
// display fonts on the chart's grid, and the mouse over it.
#pragma once

#include "TableLogic.hpp"

#include <QPainterPath>
#include <QWidget>

#include <vector>

class TChartImage : public QWidget {
    Q_OBJECT
public:
    // size: the chart's size on its tab; columnWidth: 30, or 43 on the
    // transliteration ligature chart.
    TChartImage(kv::table::Chart chart, kv::table::Script script, QSize size, int columnWidth, QWidget *parent);

    kv::table::Chart chart() const { return chart_; }
    int columnWidth() const { return columnWidth_; }
    // The code under a position of the chart.
    std::string_view codeAt(QPoint pos) const;
    // The cell's rectangle on the grid: x from 30(c - 1) to 30c, so that its
    // inside is what the mouse finds in column c.
    QRect cellRect(int column, int row) const;

signals:
    void mouseDown(TChartImage *chart, Qt::MouseButton button, QPoint pos);
    void mouseMoved(TChartImage *chart, QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct Cell {
        QRect rect;
        QPainterPath glyphs; // placed in the cell
    };
    void buildCells(kv::table::Script script);

    const kv::table::Chart chart_;
    const int columnWidth_;
    std::vector<Cell> cells_;
};
