// The main window's commands as data. A command is what runs (a handler of
// the window, named by its id, or a document action) with its caption,
// picture, keys and how it is enabled at first; a placement puts a command
// (or a menu) in a menu, on a tool bar, in a ribbon group or in the
// application menu under an object name of its own, in the order listed. The
// window builds its menus, classic tool bars, ribbon and application menu
// from the placements and binds the handlers by their ids.
#pragma once

#include "CommandNames.hpp"

#include <QKeyCombination>

#include <span>

// Where a row appears; `in` names the container.
enum class Place {
    MenuBar,     // a menu of the menu bar
    Submenu,     // a submenu of menu `in`
    DropDown,    // a menu of its own: a drop-down of the ribbon or the application menu
    MenuItem,    // an item of menu `in`
    ToolBar,     // a button of classic tool bar `in`
    RibbonLarge, // a large button of group `in` of ribbon page `page`
    RibbonSmall, // a small one
    AppEntry,    // an entry of the application menu's column
    AppButton,   // a button of the application menu's bottom row
};

// How a command is enabled when the window is built. The menu-open handlers
// and the child-window updates leave a Later command disabled.
enum class Enabling {
    Always,
    // Shown with its caption, disabled and wired to nothing: its window or
    // action comes with a later part of the program, which wires it (the font
    // and background items are wired right after the table).
    Later,
    // Disabled while the window has no document module.
    NeedsDocuments,
    // Disabled while the window has no reverse-conversion window to open.
    NeedsReverseWindow,
    // Disabled while the window has no batch window to open.
    NeedsBatchWindow,
};

// The pictures of the tool-bar and ribbon buttons (Icons.hpp: their names
// in the shipped icon set).
enum class Icon {
    None, New, Open, Save, SaveAs, Close, CloseAll, Help, Print, Preview, PageSetup, Convert, InsertChar, Batch, Reverse,
    Cut, Copy, Paste, Find, Replace, Undo, Redo, SelectAll, Bold, Italic, Underline,
    AlignLeft, AlignCenter, AlignRight, AlignJustify, IndentInc, IndentDec, Spacing100, Spacing150, Spacing200,
    FontGrow, FontShrink, FontColor, ShowSpecial, Cascade, Tile, Windows, HomePage, MakerPage, Email, About,
    Colors, Fonts, Styles, WordWrap, TextBackColor, FillColor,
};

// What a command runs in the main window, bound to the window's code there.
// For a menu, what runs when it opens.
enum class CommandHandler {
    None,
    NewDocument, OpenDocument, Save, SaveAs, Print, Preview, CloseChild, CloseAllChildren, Exit,
    Tile, Cascade, HomePage, MakerPage, EmailQuery, ReverseConversion, BatchConversion,
    FlipStandardBar, FlipEditingBar, FlipFormattingBar, ItransAtBottom, ConversionTiled, RibbonStyle, ShowStylesMenu,
    FileMenuOpens, ToolsMenuOpens, PreferencesMenuOpens, WindowMenuOpens, ToolbarsMenuOpens, ToolbarStylesMenuOpens,
    ReopenDropDownOpens, WindowsDropDownOpens,
};

// The commands the main window wires once it has their windows (Enabling::Later).
namespace commandId {
inline constexpr char Options[] = "Options";
inline constexpr char Help[] = "Help";
inline constexpr char About[] = "About";
inline constexpr char InsertCharacter[] = "InsertCharacter";
} // namespace commandId

// One command, whatever its places.
struct Command {
    const char *id = nullptr;      // none: a document action's command goes by the action's name
    const char *caption = nullptr; // UTF-8; a placement may give its own
    // The picture and keys: the items of the menu bar's menus show the keys
    // and no picture, every other place the picture and no keys.
    Icon icon = Icon::None;
    QKeyCombination keys = QKeyCombination::fromCombined(0);
    Enabling enabling = Enabling::Always;
    CommandHandler handler = CommandHandler::None;
    // Or the document action it runs (it needs the document module).
    const char *action = nullptr;
    bool checkable = false;
};

// One place of a command, or a menu.
struct Placement {
    const char *name;              // object name (the placed command's, or the menu's)
    Place place;
    const char *command = nullptr; // the command's id; for a menu, what runs when it opens
    const char *caption = nullptr; // UTF-8; none: the command's
    const char *in = nullptr;      // menu, tool bar or ribbon group caption
    const char *page = nullptr;    // ribbon page object name
    const char *menu = nullptr;    // drop-down of a ribbon button, submenu of an application-menu entry
    bool separatorBefore = false;
};

// A placement with its command's parts: what the window shows there.
struct CommandSpec {
    const char *name;
    const char *caption;
    Place place;
    const char *command = nullptr; // the command's id
    const char *in = nullptr;
    const char *page = nullptr;
    const char *menu = nullptr;
    Icon icon = Icon::None;
    QKeyCombination keys = QKeyCombination::fromCombined(0);
    Enabling enabling = Enabling::Always;
    CommandHandler handler = CommandHandler::None;
    const char *action = nullptr;
    bool checkable = false;
    bool separatorBefore = false;

    bool isMenu() const { return place == Place::MenuBar || place == Place::Submenu || place == Place::DropDown; }
    bool inRibbon() const { return place == Place::RibbonLarge || place == Place::RibbonSmall; }
};

// The commands and their placements (CommandTable.cpp).
std::span<const Command> commands();
std::span<const Placement> placements();
// Every placement joined with its command, in the placements' order.
std::span<const CommandSpec> commandTable();
