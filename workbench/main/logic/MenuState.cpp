/*
 * Turns the main window's current state into menu enable and check flags, shortcut choices and a
 * status panel width, each as a plain function. childKindOf classifies the active child first, and
 * the menu functions branch on that ChildKind. A document child turns most commands on and a batch
 * or reverse child turns them off. With no child, the file and application menus return the
 * caller's current flags with only the close and save ones cleared.
 */
#include "MenuState.hpp"

#include "CommandNames.hpp"

#include <Qt>

#include <cmath>

namespace kv::main {

ChildKind childKindOf(bool hasActiveChild, const QString &componentName)
{
    if (!hasActiveChild)
        return ChildKind::None;
    // Only the first five characters are compared, case-sensitively. "BatchForm" gives Batch and
    // "Reverse1" gives Reverse; "batch" or a name shorter than five gives Document.
    const QString head = componentName.left(5);
    if (head == QLatin1String("Batch"))
        return ChildKind::Batch;
    if (head == QLatin1String("Rever"))
        return ChildKind::Reverse;
    return ChildKind::Document;
}

FileMenuState fileMenuState(ChildKind kind, bool pageSetupEnabled, FileMenuState current)
{
    switch (kind) {
    case ChildKind::Document:
        // With a document, Close and Close All follow pageSetupEnabled, while New, Open and Reopen
        // are on.
        return {true, true, true, pageSetupEnabled, pageSetupEnabled};
    case ChildKind::Batch:
    case ChildKind::Reverse:
        return {false, false, false, false, false};
    case ChildKind::None:
        current.closeItem = false;
        current.closeAllItem = false;
        return current;
    }
    // Reached only for a value outside the enum's four.
    return current;
}

// Insert Character is on only for a document whose ITRANS pane has the focus. With no child the
// conversion tools stay available.
ToolsMenuState toolsMenuState(ChildKind kind, bool itransFocused)
{
    switch (kind) {
    case ChildKind::Document:
        return {itransFocused, true, true};
    case ChildKind::Batch:
    case ChildKind::Reverse:
        return {false, false, false};
    case ChildKind::None:
        break;
    }
    return {false, true, true};
}

PreferencesMenuState preferencesMenuState(ChildKind kind, bool itransInLowerPanel, bool tabPanelHidden,
                                          bool ribbonVisible)
{
    PreferencesMenuState s;
    // Only a document child enables the background, font style, ITRANS-at-bottom and tiled items
    // and sets their checks; otherwise they stay false. The ribbon check follows ribbonVisible
    // whatever the kind.
    if (kind == ChildKind::Document) {
        s.backgroundColour = s.fontStyle = true;
        s.itransBottomEnabled = s.tiledEnabled = true;
        s.itransBottomChecked = itransInLowerPanel;
        s.tiledChecked = tabPanelHidden;
    }
    s.ribbonChecked = ribbonVisible;
    return s;
}

bool windowCommandsEnabled(int childCount) { return childCount > 0; }

// A document turns on everything but others, which keeps its current value. Batch or reverse turns
// off all eight flags. With no child, new, open and others keep their current values.
ApplicationMenuState applicationMenuState(ChildKind kind, ApplicationMenuState current)
{
    switch (kind) {
    case ChildKind::Document:
        current.newEntry = current.openEntry = current.save = current.saveAs = true;
        current.close = current.closeAll = true;
        current.copyRecent = true;
        return current;
    case ChildKind::Batch:
    case ChildKind::Reverse:
        return {false, false, false, false, false, false, false, false};
    case ChildKind::None:
        current.save = current.saveAs = current.close = current.closeAll = false;
        current.copyRecent = false;
        return current;
    }
    return current;
}

ShortcutCommand shortcutCommand(int key, bool ctrlHeld, bool hasActiveChild)
{
    // Only the Ctrl flag is tested, so other modifiers held with it do not change the result. Save
    // and Print need an active child; Open and New do not.
    if (!ctrlHeld)
        return ShortcutCommand::None;
    if (hasActiveChild && key == Qt::Key_S)
        return ShortcutCommand::Save;
    if (hasActiveChild && key == Qt::Key_P)
        return ShortcutCommand::Print;
    if (key == Qt::Key_O)
        return ShortcutCommand::Open;
    if (key == Qt::Key_N)
        return ShortcutCommand::New;
    return ShortcutCommand::None;
}

std::optional<QString> editorAction(EditorCommand command, std::optional<Pane> focused)
{
    using namespace docaction;
    // Save, Save As, Print and Print Preview of each pane.
    static const char *const actions[4][4] = {
        {rvActionItransSave, rvActionItransSaveAs, rvActionItransPrint, rvActionItransPrintPreview},
        {rvActionDevanagariSave, rvActionDevanagariSaveAs, rvActionDevanagariPrint, rvActionDevanagariPrintPreview},
        {rvActionRomanSave, rvActionRomanSaveAs, rvActionRomanPrint, rvActionRomanPrintPreview},
        {rvActionComboSave, rvActionComboSaveAs, rvActionComboPrint, rvActionComboPrintPreview}};
    if (!focused)
        return std::nullopt;
    // The casts index the table directly, so Pane's values must be 0 to 3 in the row order above,
    // and EditorCommand's must follow the column order.
    return QLatin1String(actions[int(*focused)][int(command)]);
}

int statusPanelWidth(int statusBarWidth)
{
    // Rounds to the nearest integer: a 1000-wide bar gives 333 and a 500-wide one gives 167.
    return static_cast<int>(std::nearbyint(statusBarWidth / 3.0));
}

} // namespace kv::main
