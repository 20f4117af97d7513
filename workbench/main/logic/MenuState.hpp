// What the menu-open handlers enable and check, and the other small
// decisions of the main window, as plain functions of the current state.
#pragma once

#include "Panes.hpp"

#include <QString>

#include <optional>

namespace kv::main {

enum class ChildKind { None, Document, Batch, Reverse };

// A child counts as a document unless its name begins with "Batch" or "Rever".
ChildKind childKindOf(bool hasActiveChild, const QString &componentName);

struct FileMenuState {
    bool newItem = true, openItem = true, reopenItem = true, closeItem = true, closeAllItem = true;
    bool operator==(const FileMenuState &) const = default;
};
FileMenuState fileMenuState(ChildKind kind, bool pageSetupEnabled, FileMenuState current);

struct ToolsMenuState {
    bool insertCharacter = false, batchConversion = true, reverseConversion = true;
    bool operator==(const ToolsMenuState &) const = default;
};
ToolsMenuState toolsMenuState(ChildKind kind, bool itransFocused);

struct PreferencesMenuState {
    bool backgroundColour = false, fontStyle = false;
    bool itransBottomEnabled = false, itransBottomChecked = false;
    bool tiledEnabled = false, tiledChecked = false;
    bool ribbonChecked = false;
    bool operator==(const PreferencesMenuState &) const = default;
};
PreferencesMenuState preferencesMenuState(ChildKind kind, bool itransInLowerPanel, bool tabPanelHidden,
                                          bool ribbonVisible);

// Tile and Cascade.
bool windowCommandsEnabled(int childCount);

struct ApplicationMenuState {
    bool newEntry = true, openEntry = true, save = true, saveAs = true, close = true, closeAll = true;
    bool others = true;        // print, preview, page setup
    bool copyRecent = false;   // the recent-document entries are refreshed from the Reopen slots
    bool operator==(const ApplicationMenuState &) const = default;
};
ApplicationMenuState applicationMenuState(ChildKind kind, ApplicationMenuState current);

// The main window's own shortcuts, before menus and controls see a key.
enum class ShortcutCommand { None, Save, Print, Open, New };
ShortcutCommand shortcutCommand(int key, bool ctrlHeld, bool hasActiveChild);

// The Save / Save As / Print / Print Preview dispatch by the pane that has
// the focus in the active document: the action to run, or none when the
// focus is on no pane.
enum class EditorCommand { Save, SaveAs, Print, PrintPreview };
std::optional<QString> editorAction(EditorCommand command, std::optional<Pane> focused);

// Width of each of the three status panels: Round(width / 3), halves to even.
int statusPanelWidth(int statusBarWidth);

} // namespace kv::main
