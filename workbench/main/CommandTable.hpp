// The main window's commands as data: each menu, menu item, tool-bar button,
// ribbon button and application-menu entry with its caption, icon, keys,
// place, how it is enabled at first and what it runs. The window builds its
// menus, classic tool bars, ribbon and application menu from this table, in
// the table's order.
#pragma once

#include "CommandNames.hpp"

#include <QKeyCombination>

#include <span>

class TKaveltorForm;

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

struct CommandSpec {
    using Handler = void (*)(TKaveltorForm &);

    const char *name;            // object name (the command's, or the menu's)
    const char *caption;         // UTF-8
    Place place;
    const char *in = nullptr;    // menu, tool bar or ribbon group caption
    const char *page = nullptr;  // ribbon page object name
    const char *menu = nullptr;  // drop-down of a ribbon button, submenu of an application-menu entry
    Icon icon = Icon::None;
    QKeyCombination keys = QKeyCombination::fromCombined(0);
    Enabling enabling = Enabling::Always;
    // What a command runs when triggered; for a menu, what runs when it opens.
    Handler handler = nullptr;
    // Or the document action a command runs (it needs the document module).
    const char *action = nullptr;
    bool checkable = false;
    bool separatorBefore = false;

    bool isMenu() const { return place == Place::MenuBar || place == Place::Submenu || place == Place::DropDown; }
    bool inRibbon() const { return place == Place::RibbonLarge || place == Place::RibbonSmall; }
};

// The whole table (CommandTable.cpp).
std::span<const CommandSpec> commandTable();
