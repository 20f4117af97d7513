// How the main window reads its child windows: the component's name (which
// kind of window it is), the pane that has its focus, and the document in a
// child (none for the batch and reverse-conversion windows).
#pragma once

#include "DocumentSeam.hpp"

#include <QMdiSubWindow>
#include <QString>

inline QString componentName(const QMdiSubWindow *child)
{
    return child && child->widget() ? child->widget()->objectName() : QString();
}

// As the child window tells it; none for a window without panes.
inline std::optional<Pane> focusedPane(QMdiSubWindow *child)
{
    const auto *window = child ? dynamic_cast<const ChildWindow *>(child->widget()) : nullptr;
    return window ? window->focusedPane() : std::nullopt;
}

inline ChildWindow *documentOf(QMdiSubWindow *child)
{
    auto *window = child ? dynamic_cast<ChildWindow *>(child->widget()) : nullptr;
    return window && window->layoutArrangement() ? window : nullptr;
}
