// The main window's layout commands on the active document, without a
// window: which layout step each runs.
#pragma once

#include "LayoutTypes.hpp"

#include <QList>
#include <QRect>
#include <QSize>

namespace kv::main {

// The menu items invert their check mark (set from the document when the
// menu opened) and apply the result.
LayoutStep ItransBottom1Step(bool checkedBefore);
LayoutStep Conversiontiled1Step(bool checkedBefore);
// The ribbon group moves only what differs from its two checks.
QList<LayoutStep> rbtWindowLayoutSteps(const LayoutArrangement &a, bool itransAtBottomChecked, bool tiledChecked);

// A document window after the workspace changed its size: moved, and where
// that is not enough shrunk down to its minimum, so that it lies inside the
// workspace; one that lies inside stays as it is. A window whose minimum is
// larger than the workspace keeps its top left corner at the workspace's
// and overhangs (the workspace scrolls).
QRect fitIntoWorkspace(const QRect &window, QSize workspace, QSize minimum);
// Tile: one row a window, each the workspace's full width and an equal
// share of its height, but never below the window's minimum; the rows
// follow each other from the top (and then reach below the workspace,
// which scrolls).
QList<QRect> tileRows(QSize workspace, const QList<QSize> &minimums);

} // namespace kv::main
