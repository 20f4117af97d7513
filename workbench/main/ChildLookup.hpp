// How the main window reads its child windows: the component's name (which
// kind of window it is), the name of its focused pane, and the document in
// a child (none for the batch and reverse-conversion windows).
#pragma once

#include "DocumentSeam.hpp"

#include <QMdiSubWindow>
#include <QString>

inline QString componentName(const QMdiSubWindow *child)
{
    return child && child->widget() ? child->widget()->objectName() : QString();
}

inline QString focusedName(const QMdiSubWindow *child)
{
    if (!child || !child->widget())
        return {};
    QWidget *focus = child->widget()->focusWidget();
    return focus ? focus->objectName() : QString();
}

inline ChildWindow *documentOf(QMdiSubWindow *child)
{
    auto *window = child ? dynamic_cast<ChildWindow *>(child->widget()) : nullptr;
    return window && window->layoutArrangement() ? window : nullptr;
}
