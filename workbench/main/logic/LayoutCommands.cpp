#include "LayoutCommands.hpp"

LayoutStep ItransBottom1Step(bool checkedBefore)
{
    return checkedBefore ? LayoutStep::ItransTop : LayoutStep::ItransBottom;
}

LayoutStep Conversiontiled1Step(bool checkedBefore)
{
    return checkedBefore ? LayoutStep::Tabbed : LayoutStep::Tiled;
}

QList<LayoutStep> rbtWindowLayoutSteps(const LayoutArrangement &a, bool itransAtBottomChecked, bool tiledChecked)
{
    QList<LayoutStep> steps;
    if (itransAtBottomChecked != a.itransAtBottom)
        steps.append(itransAtBottomChecked ? LayoutStep::ItransBottom : LayoutStep::ItransTop);
    if (tiledChecked != a.tiled)
        steps.append(tiledChecked ? LayoutStep::Tiled : LayoutStep::Tabbed);
    return steps;
}
