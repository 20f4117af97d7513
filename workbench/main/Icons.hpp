// The command icons: the name of each Icon in the shipped icon set (the
// freedesktop icon names) and the pictures compiled into the program, at
// ":/icons/<size>/<name>.png" (resources/icons). The desktop's icon theme
// is never read.
#pragma once

#include "CommandTable.hpp"
#include "IconResources.hpp"
#include "Panes.hpp"

#include <QIcon>
#include <QString>

#include <array>

// The sizes shipped: small ribbon buttons and classic tool bars, the
// application menu, large ribbon buttons.
inline constexpr std::array<int, 4> IconSizes{16, 22, 24, 32};

// The icon's freedesktop name; null for Icon::None.
const char *iconName(Icon icon);
// The icon in every shipped size; a null icon for Icon::None.
QIcon commandIcon(Icon icon);
// The program's own icon in every shipped size: every window's icon.
QIcon applicationIcon();
// The colour that marks a pane's commands: its default background.
QColor paneMarkColour(Pane pane);
// The icon with a mark in the pane's colour at its lower right, so that the
// Save, Print and Preview commands of the four panes are told apart.
QIcon paneMarkedIcon(const QIcon &base, Pane pane);
