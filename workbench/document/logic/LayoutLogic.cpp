/*
 * Pure layout arithmetic for the document window: the arrangement setters return changed copies of
 * a LayoutArrangement, FormResize turns the saved split ratio text and the client size into panel,
 * tiled-pane and button positions, Splitter1Moved turns a dragged split back into ratio text, and
 * newWindowPlace cascades new windows.
 */
#include "LayoutLogic.hpp"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace kv::document {

LayoutArrangement LayoutItransTop(LayoutArrangement a)
{
    a.itransAtBottom = false;
    return a;
}

LayoutArrangement LayoutItransBottom(LayoutArrangement a)
{
    a.itransAtBottom = true;
    return a;
}

LayoutArrangement LayoutTabbed(LayoutArrangement a)
{
    a.tiled = false;
    a.progressInTiledPanel = false;
    return a;
}

// A tiling not asked for by command keeps progressInTiledPanel as it was.
LayoutArrangement LayoutTiled(LayoutArrangement a, bool byCommand)
{
    a.tiled = true;
    if (byCommand)
        a.progressInTiledPanel = true;
    return a;
}

namespace {

int roundHalfEven(double x)
{
    // Ties round to even under the default rounding mode (2.5 gives 2, 3.5 gives 4); NaN fails the
    // test below and gives 0, and values past the int maximum are clamped to it.
    const double r = std::nearbyint(x);
    if (!(r > -2147483648.0))
        return 0;
    return r < 2147483647.0 ? int(r) : 2147483647;
}

} // namespace

double winRatio(const QString &ratioText)
{
    bool ok = false;
    double percent = ratioText.trimmed().toDouble(&ok);
    // Text that does not parse, or parses to an infinity, falls back to the new-document ratio;
    // "150" clamps to 1.0.
    if (!ok || !std::isfinite(percent))
        percent = NewDocumentRatio.toDouble();
    return std::clamp(percent, 0.0, 100.0) / 100.0;
}

TiledGeometry tiledGeometry(int containerWidth, int paneHeight)
{
    TiledGeometry g;
    // Each pane takes a third of the width and the next pane starts one pixel after it: width 900
    // gives panes of 300 at VertSplitterWidth, +301 and +602.
    g.paneWidth = roundHalfEven(std::max(containerWidth, 0) / 3.0);
    g.paneHeight = std::max(paneHeight, 0);
    g.sanskritLeft = VertSplitterWidth;
    g.romanLeft = g.sanskritLeft + g.paneWidth + 1;
    g.comboLeft = g.romanLeft + g.paneWidth + 1;
    g.lblDevanagariLeft = g.sanskritLeft + LabelInset;
    g.lblTransliterationLeft = g.romanLeft + LabelInset;
    g.lblCombinedLeft = g.comboLeft + LabelInset;
    return g;
}

LayoutGeometry FormResize(const LayoutInput &in)
{
    LayoutGeometry g;
    const int outer = std::max(in.outerHeight, 0);
    const int areas = std::max(in.clientHeight - SplitterHeight, 0);
    const int share = roundHalfEven(outer * winRatio(in.ratioText));
    // The share measures the lower area when "ITRANS Bottom" is set, so the
    // upper area gets what is left below the frame and the splitter.
    const int upper = in.itransBottomSetting ? areas - share : share;
    // With areas 800 and a share of 400, ITRANS Bottom leaves 400 above; a share larger than areas
    // leaves the upper panel at 0.
    g.panel2Height = std::clamp(upper, 0, areas);
    g.panel6Height = areas - g.panel2Height;

    const LayoutArrangement &a = in.arrangement;
    if (a.tiled) {
        const int outputArea = a.itransAtBottom ? g.panel2Height : g.panel6Height;
        const bool progressBelowPanes = a.progressInTiledPanel || !a.itransAtBottom;
        const int paneHeight =
            outputArea - HeaderHeight - (progressBelowPanes ? ProgressHeight : 0);
        // A negative height, from a panel smaller than header and progress, becomes 0 in
        // tiledGeometry.
        g.tiled = tiledGeometry(in.clientWidth, paneHeight);
    }
    g.btnConvertLeft = in.clientWidth - ConvertFromRight;
    g.btnCancelLeft = in.clientWidth - CancelFromRight;
    g.chkAutoConvertLeft = in.clientWidth - AutoConvertFromRight;
    return g;
}

QString Splitter1Moved(int outerHeight, int panel2Height, int panel6Height, bool itransBottomSetting,
                       const QString &currentRatioText)
{
    // A zero or negative height gives no percent, so the current ratio text is kept.
    if (outerHeight <= 0)
        return currentRatioText;
    const int measured = std::max(itransBottomSetting ? panel6Height : panel2Height, 0);
    const double percent = std::min(measured / double(outerHeight) * 100.0, 100.0);
    return QString::number(percent, 'g', QLocale::FloatingPointShortest);
}

QRect newWindowPlace(QSize workspace, QSize wanted, int index, int step)
{
    const QSize size = wanted.boundedTo(workspace).expandedTo(QSize(1, 1));
    const int room = std::max(std::min(workspace.width() - size.width(), workspace.height() - size.height()), 0);
    // Windows step diagonally until the smaller slack runs out, then start again: workspace
    // 800x600, wanted 600x400 and step 30 give 7 places, so index 8 sits at offset 30.
    const int places = step > 0 ? room / step + 1 : 1;
    const int offset = (std::max(index, 0) % places) * std::max(step, 0);
    return QRect(QPoint(offset, offset), size);
}

} // namespace kv::document
