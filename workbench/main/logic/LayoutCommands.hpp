// The main window's layout commands on the active document, without a
// window: which layout step each runs.
#pragma once

#include "LayoutTypes.hpp"

#include <QList>

// The menu items invert their check mark (set from the document when the
// menu opened) and apply the result.
LayoutStep ItransBottom1Step(bool checkedBefore);
LayoutStep Conversiontiled1Step(bool checkedBefore);
// The ribbon group moves only what differs from its two checks.
QList<LayoutStep> rbtWindowLayoutSteps(const LayoutArrangement &a, bool itransAtBottomChecked, bool tiledChecked);
