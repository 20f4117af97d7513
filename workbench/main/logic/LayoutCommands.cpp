/*
 * Pure helpers behind the layout commands: they turn menu check states into layout steps and
 * compute window rectangles from sizes, without touching any widget.
 */
#include "LayoutCommands.hpp"

#include <algorithm>

namespace kv::main {

LayoutStep ItransBottom1Step(bool checkedBefore)
{
    // The command toggles, so its state before the click chooses the opposite arrangement.
    return checkedBefore ? LayoutStep::ItransTop : LayoutStep::ItransBottom;
}

LayoutStep Conversiontiled1Step(bool checkedBefore)
{
    return checkedBefore ? LayoutStep::Tabbed : LayoutStep::Tiled;
}

QList<LayoutStep> rbtWindowLayoutSteps(const LayoutArrangement &a, bool itransAtBottomChecked, bool tiledChecked)
{
    QList<LayoutStep> steps;
    // Only differences give steps. For example, with the arrangement at bottom and tiled, and the
    // checks "not bottom, tiled", the result is just [ItransTop]; when nothing differs, the list
    // is empty.
    if (itransAtBottomChecked != a.itransAtBottom)
        steps.append(itransAtBottomChecked ? LayoutStep::ItransBottom : LayoutStep::ItransTop);
    if (tiledChecked != a.tiled)
        steps.append(tiledChecked ? LayoutStep::Tiled : LayoutStep::Tabbed);
    return steps;
}

QRect fitIntoWorkspace(const QRect &window, QSize workspace, QSize minimum)
{
    QRect r = window;
    // The minimum is applied after the workspace limit, so it wins. For example, a 900 minimum in
    // an 800-wide workspace gives width 900, and the next line then clamps left to max(min(left,
    // -100), 0) = 0.
    r.setWidth(std::max(std::min(r.width(), workspace.width()), minimum.width()));
    r.setHeight(std::max(std::min(r.height(), workspace.height()), minimum.height()));
    r.moveLeft(std::max(std::min(r.left(), workspace.width() - r.width()), 0));
    r.moveTop(std::max(std::min(r.top(), workspace.height() - r.height()), 0));
    return r;
}

QList<QRect> tileRows(QSize workspace, const QList<QSize> &minimums)
{
    QList<QRect> rows;
    const int n = int(minimums.size());
    int top = 0;
    for (int i = 0; i < n; ++i) {
        // Integer boundaries give rows that sum exactly to the workspace height. For example, a
        // height of 100 with n = 3 gives 33, 33 and 34. A larger minimum pushes the later rows
        // down past the workspace, and n = 0 returns an empty list.
        const int share = workspace.height() * (i + 1) / n - workspace.height() * i / n;
        const QSize size(std::max(workspace.width(), minimums[i].width()), std::max(share, minimums[i].height()));
        rows.append(QRect(QPoint(0, top), size));
        top += size.height();
    }
    return rows;
}

} // namespace kv::main
