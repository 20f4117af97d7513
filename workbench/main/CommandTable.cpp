// The main window's commands and where each one appears, in the order the
// window shows them.
#include "CommandTable.hpp"

#include <QtGlobal>

#include <cstring>
#include <vector>

// Returns a span over a function-local static array, so the rows are built once and the span stays
// valid for the program's life. Each row is found by its key: the id when it has one, otherwise
// the action, so every row must carry one of the two. Rows named by menu placements, such as
// "FileMenuOpens", need only an id and a handler, because joined copies nothing more onto a
// placement that isMenu counts as a menu. A command row reaches the window only through a
// placement that names its key.
std::span<const Command> commands()
{
    using I = Icon;
    using H = CommandHandler;
    // Short aliases for the Enabling values so that each row fits on a line; a row that omits
    // .enabling keeps the member's default, as does any other field a row leaves out.
    constexpr Enabling Later = Enabling::Later, Docs = Enabling::NeedsDocuments,
                       Reverse = Enabling::NeedsReverseWindow, Batch = Enabling::NeedsBatchWindow;

    // In the order of their first places.
    static const Command table[] = {
        {.id = "FileMenuOpens", .handler = H::FileMenuOpens},
        {.id = "NewDocument", .caption = "New", .icon = I::New, .keys = Qt::CTRL | Qt::Key_N, .enabling = Docs,
         .handler = H::NewDocument},
        {.id = "OpenDocument", .caption = "Open", .icon = I::Open, .keys = Qt::CTRL | Qt::Key_O, .enabling = Docs,
         .handler = H::OpenDocument},
        {.caption = "Pa&ge Setup", .icon = I::PageSetup, .enabling = Docs, .action = docaction::rvActionPageSetup1},
        {.id = "CloseChild", .caption = "&Close", .icon = I::Close, .handler = H::CloseChild},
        {.id = "CloseAllChildren", .caption = "Close &All", .icon = I::CloseAll, .handler = H::CloseAllChildren},
        {.id = "Exit", .caption = "E&xit", .handler = H::Exit},
        {.id = "ToolsMenuOpens", .handler = H::ToolsMenuOpens},
        {.id = commandId::InsertCharacter, .caption = "Insert Character", .icon = I::InsertChar, .enabling = Later},
        {.id = "BatchConversion", .caption = "Batch Conversion", .icon = I::Batch, .enabling = Batch,
         .handler = H::BatchConversion},
        {.id = "ReverseConversion", .caption = "Reverse Conversion", .icon = I::Reverse, .enabling = Reverse,
         .handler = H::ReverseConversion},
        {.id = "PreferencesMenuOpens", .handler = H::PreferencesMenuOpens},
        {.id = "BackgroundItrans", .caption = "&ITRANS", .enabling = Later},
        {.id = "BackgroundDevanagari", .caption = "&Devanagari", .enabling = Later},
        {.id = "BackgroundTransliteration", .caption = "&Transliteration", .enabling = Later},
        {.id = "BackgroundCombined", .caption = "&Combined", .enabling = Later},
        {.id = "FontItrans", .caption = "&ITRANS Text", .enabling = Later},
        {.id = "FontDevanagari", .caption = "&Devanagari Text", .enabling = Later},
        {.id = "FontTransliteration", .caption = "&Transliteration Text", .enabling = Later},
        {.id = "FontEnglish", .caption = "&English Text", .enabling = Later},
        {.id = "ToolbarsMenuOpens", .handler = H::ToolbarsMenuOpens},
        {.id = "FlipStandardBar", .caption = "Standard", .handler = H::FlipStandardBar, .checkable = true},
        {.id = "FlipEditingBar", .caption = "Editing", .handler = H::FlipEditingBar, .checkable = true},
        {.id = "FlipFormattingBar", .caption = "Formatting", .handler = H::FlipFormattingBar, .checkable = true},
        {.id = "ToolbarStylesMenuOpens", .handler = H::ToolbarStylesMenuOpens},
        {.id = "ItransAtBottom", .caption = "&ITRANS at Bottom", .handler = H::ItransAtBottom, .checkable = true},
        {.id = "ConversionTiled", .caption = "&Conversion Tiled", .handler = H::ConversionTiled, .checkable = true},
        {.id = "RibbonStyle", .caption = "Office 2007 &Style Ribbonbar", .handler = H::RibbonStyle, .checkable = true},
        {.id = commandId::Options, .caption = "&Options", .enabling = Later},
        {.id = "WindowMenuOpens", .handler = H::WindowMenuOpens},
        {.id = "Tile", .caption = "&Tile", .icon = I::Tile, .handler = H::Tile},
        {.id = "Cascade", .caption = "&Cascade", .icon = I::Cascade, .handler = H::Cascade},
        {.id = commandId::Help, .caption = "Kaveltor &Help", .icon = I::Help, .keys = Qt::Key_F1, .enabling = Later},
        {.id = "MakerPage", .caption = "&Velmora Haven Home Page", .icon = I::MakerPage, .handler = H::MakerPage},
        {.id = "HomePage", .caption = "&Kaveltor Home Page", .icon = I::HomePage, .handler = H::HomePage},
        {.id = "EmailQuery", .caption = "Send &Email Query", .icon = I::Email, .handler = H::EmailQuery},
        {.id = commandId::About, .caption = "&About", .icon = I::About, .enabling = Later},
        {.id = "ReopenDropDownOpens", .handler = H::ReopenDropDownOpens},
        {.caption = "Save ITRANS", .icon = I::Save, .enabling = Docs, .action = docaction::rvActionItransSave},
        {.caption = "Save Devanagari", .icon = I::Save, .enabling = Docs, .action = docaction::rvActionDevanagariSave},
        {.caption = "Save Transliteration", .icon = I::Save, .enabling = Docs, .action = docaction::rvActionRomanSave},
        {.caption = "Save Combined Conversion", .icon = I::Save, .enabling = Docs,
         .action = docaction::rvActionComboSave},
        {.caption = "Print ITRANS", .icon = I::Print, .enabling = Docs, .action = docaction::rvActionItransPrint},
        {.caption = "Print Devanagari", .icon = I::Print, .enabling = Docs,
         .action = docaction::rvActionDevanagariPrint},
        {.caption = "Print Transliteration", .icon = I::Print, .enabling = Docs,
         .action = docaction::rvActionRomanPrint},
        {.caption = "Print Combined Conversion", .icon = I::Print, .enabling = Docs,
         .action = docaction::rvActionComboPrint},
        {.caption = "Preview ITRANS", .icon = I::Preview, .enabling = Docs,
         .action = docaction::rvActionItransPrintPreview},
        {.caption = "Preview Devanagari", .icon = I::Preview, .enabling = Docs,
         .action = docaction::rvActionDevanagariPrintPreview},
        {.caption = "Preview Transliteration", .icon = I::Preview, .enabling = Docs,
         .action = docaction::rvActionRomanPrintPreview},
        {.caption = "Preview Combined Conversion", .icon = I::Preview, .enabling = Docs,
         .action = docaction::rvActionComboPrintPreview},
        {.id = "WindowsDropDownOpens", .handler = H::WindowsDropDownOpens},
        {.caption = "Convert (F2)", .icon = I::Convert, .enabling = Docs, .action = docaction::btConvertClick},
        {.id = "Print", .caption = "&Print...", .icon = I::Print, .enabling = Docs, .handler = H::Print},
        {.id = "Preview", .caption = "P&rint Preview...", .icon = I::Preview, .enabling = Docs, .handler = H::Preview},
        {.caption = "Cut", .icon = I::Cut, .enabling = Docs, .action = docaction::rvActionCut1},
        {.caption = "Copy", .icon = I::Copy, .enabling = Docs, .action = docaction::rvActionCopy1},
        {.caption = "Paste", .icon = I::Paste, .enabling = Docs, .action = docaction::rvActionPaste1},
        {.caption = "Find", .icon = I::Find, .enabling = Docs, .action = docaction::rvActionFind1},
        {.caption = "Replace", .icon = I::Replace, .enabling = Docs, .action = docaction::rvActionReplace1},
        {.caption = "Undo", .icon = I::Undo, .enabling = Docs, .action = docaction::rvActionUndo1},
        {.caption = "Redo", .icon = I::Redo, .enabling = Docs, .action = docaction::rvActionRedo1},
        {.caption = "Select All", .icon = I::SelectAll, .enabling = Docs, .action = docaction::rvActionSelectAll1},
        {.caption = "Bold", .icon = I::Bold, .enabling = Docs, .action = docaction::rvActionFontBold1},
        {.caption = "Italic", .icon = I::Italic, .enabling = Docs, .action = docaction::rvActionFontItalic1},
        {.caption = "Underline", .icon = I::Underline, .enabling = Docs, .action = docaction::rvActionFontUnderline1},
        {.caption = "Align Left", .icon = I::AlignLeft, .enabling = Docs, .action = docaction::rvActionAlignLeft1,
         .checkable = true},
        {.caption = "Center", .icon = I::AlignCenter, .enabling = Docs, .action = docaction::rvActionAlignCenter1,
         .checkable = true},
        {.caption = "Align Right", .icon = I::AlignRight, .enabling = Docs, .action = docaction::rvActionAlignRight1,
         .checkable = true},
        {.caption = "Justify", .icon = I::AlignJustify, .enabling = Docs, .action = docaction::rvActionAlignJustify1,
         .checkable = true},
        {.caption = "Increase Indent", .icon = I::IndentInc, .enabling = Docs, .action = docaction::rvActionIndentInc1},
        {.caption = "Decrease Indent", .icon = I::IndentDec, .enabling = Docs, .action = docaction::rvActionIndentDec1},
        {.caption = "Line Spacing 100%", .icon = I::Spacing100, .enabling = Docs,
         .action = docaction::rvActionLineSpacing1001, .checkable = true},
        {.caption = "Line Spacing 150%", .icon = I::Spacing150, .enabling = Docs,
         .action = docaction::rvActionLineSpacing1501, .checkable = true},
        {.caption = "Line Spacing 200%", .icon = I::Spacing200, .enabling = Docs,
         .action = docaction::rvActionLineSpacing2001, .checkable = true},
        {.caption = "Grow Font", .icon = I::FontGrow, .enabling = Docs, .action = docaction::rvActionFontGrowOnePoint1},
        {.caption = "Shrink Font", .icon = I::FontShrink, .enabling = Docs,
         .action = docaction::rvActionFontShrinkOnePoint1},
        {.caption = "Font Color", .icon = I::FontColor, .enabling = Docs, .action = docaction::rvActionFontColor1},
        {.id = "Save", .caption = "Save", .icon = I::Save, .enabling = Docs, .handler = H::Save},
        {.id = "WindowList", .caption = "Windows", .icon = I::Windows},
        {.caption = "Fill", .icon = I::FillColor, .enabling = Docs, .action = docaction::rvActionFillColor1},
        {.caption = "Special Characters", .icon = I::ShowSpecial, .enabling = Docs,
         .action = docaction::rvActionShowSpecialCharacters1, .checkable = true},
        {.caption = "Word Wrap", .icon = I::WordWrap, .enabling = Docs, .action = docaction::rvActionWordWrap1,
         .checkable = true},
        {.caption = "Background", .icon = I::TextBackColor, .enabling = Docs, .action = docaction::rvActionColor1},
        {.id = "BackgroundColours", .caption = "Colors", .icon = I::Colors, .enabling = Later},
        {.id = "Fonts", .caption = "Fonts", .icon = I::Fonts, .enabling = Later},
        {.id = "ShowStylesMenu", .caption = "Styles", .icon = I::Styles, .handler = H::ShowStylesMenu},
        {.id = "SaveAs", .caption = "Save As", .icon = I::SaveAs, .enabling = Docs, .handler = H::SaveAs},
        {.id = "PrintChoice", .caption = "Print", .icon = I::Print, .enabling = Docs},
        {.id = "PreviewChoice", .caption = "Print Preview", .icon = I::Preview, .enabling = Docs},
    };
    // The array converts to the span directly. Table order is the order commandById searches in,
    // so if two rows ever shared a key, the first one would always be found and the second would
    // never be reached from a placement.
    return table;
}

// One row for each place a command appears: a menu-bar menu, a submenu, a drop-down menu, a menu
// item, a classic tool-bar button, a large or small ribbon button, or an application-menu entry or
// button. .in names the container: the menu for an item, the tool bar for a button, the group for
// a ribbon button, whose page is in .page. .command is a key into commands(); a row without one,
// such as the Reopen submenu or the Help menu in the menu bar, is a container only. .menu attaches
// a drop-down, by name, to a button or entry.
std::span<const Placement> placements()
{
    using P = Place;

    // Same lifetime as the commands table. commandTable emits these rows in the order they are
    // written here, and in that order each menu's own row comes before its items. The drop-down
    // menus are declared here by name, and isDropDown reads them back to decide whether a menu
    // item shows keys or an icon.
    static const Placement table[] = {
        // ------------------------------------------------------------ menu bar
        {.name = menuName::File2, .place = P::MenuBar, .command = "FileMenuOpens", .caption = "&File"},
        {.name = cmd::New2, .place = P::MenuItem, .command = "NewDocument", .caption = "&New", .in = menuName::File2},
        {.name = cmd::OpenItrans1, .place = P::MenuItem, .command = "OpenDocument", .caption = "&Open",
         .in = menuName::File2},
        {.name = menuName::Reopen1, .place = P::Submenu, .caption = "&Reopen", .in = menuName::File2},
        {.name = cmd::PageSetup1, .place = P::MenuItem, .command = docaction::rvActionPageSetup1,
         .in = menuName::File2},
        {.name = cmd::Close1, .place = P::MenuItem, .command = "CloseChild", .in = menuName::File2},
        {.name = cmd::CloseAll1, .place = P::MenuItem, .command = "CloseAllChildren", .in = menuName::File2},
        {.name = cmd::Exit1, .place = P::MenuItem, .command = "Exit", .in = menuName::File2, .separatorBefore = true},
        {.name = menuName::Tools, .place = P::MenuBar, .command = "ToolsMenuOpens", .caption = "Too&ls"},
        {.name = cmd::InsertDevCharacter, .place = P::MenuItem, .command = commandId::InsertCharacter,
         .caption = "&Insert Devanagari Character", .in = menuName::Tools},
        {.name = cmd::BatchConversion1, .place = P::MenuItem, .command = "BatchConversion",
         .caption = "&Batch Conversion", .in = menuName::Tools},
        {.name = cmd::ReverseConversion1, .place = P::MenuItem, .command = "ReverseConversion",
         .caption = "&Reverse Conversion", .in = menuName::Tools},
        {.name = menuName::Preferences, .place = P::MenuBar, .command = "PreferencesMenuOpens",
         .caption = "&Preferences"},
        {.name = menuName::Background1, .place = P::Submenu, .caption = "&Background Color",
         .in = menuName::Preferences},
        // The background and font items are wired with the fonts and colours.
        {.name = cmd::BgItrans1, .place = P::MenuItem, .command = "BackgroundItrans", .in = menuName::Background1},
        {.name = cmd::BgDevanagari1, .place = P::MenuItem, .command = "BackgroundDevanagari",
         .in = menuName::Background1},
        {.name = cmd::BgTransliteration1, .place = P::MenuItem, .command = "BackgroundTransliteration",
         .in = menuName::Background1},
        {.name = cmd::BgCombined1, .place = P::MenuItem, .command = "BackgroundCombined", .in = menuName::Background1},
        {.name = menuName::FontStyle1, .place = P::Submenu, .caption = "&Font Size / Style / Color",
         .in = menuName::Preferences},
        {.name = cmd::FontsItrans, .place = P::MenuItem, .command = "FontItrans", .in = menuName::FontStyle1},
        {.name = cmd::FontsDev, .place = P::MenuItem, .command = "FontDevanagari", .in = menuName::FontStyle1},
        {.name = cmd::FontsRoman, .place = P::MenuItem, .command = "FontTransliteration", .in = menuName::FontStyle1},
        {.name = cmd::FontsEnglish, .place = P::MenuItem, .command = "FontEnglish", .in = menuName::FontStyle1},
        {.name = menuName::Toolbars1, .place = P::Submenu, .command = "ToolbarsMenuOpens", .caption = "Toolbars",
         .in = menuName::Preferences},
        {.name = cmd::Standard1, .place = P::MenuItem, .command = "FlipStandardBar", .in = menuName::Toolbars1},
        {.name = cmd::Editing1, .place = P::MenuItem, .command = "FlipEditingBar", .in = menuName::Toolbars1},
        {.name = cmd::Formatting1, .place = P::MenuItem, .command = "FlipFormattingBar", .in = menuName::Toolbars1},
        // Its items are the colour styles.
        {.name = menuName::ToolbarStyles1, .place = P::Submenu, .command = "ToolbarStylesMenuOpens",
         .caption = "Toolbar Styles", .in = menuName::Preferences},
        // The click has toggled the check mark already.
        {.name = cmd::ItransBottom1, .place = P::MenuItem, .command = "ItransAtBottom", .in = menuName::Preferences},
        {.name = cmd::Conversiontiled1, .place = P::MenuItem, .command = "ConversionTiled",
         .in = menuName::Preferences},
        {.name = cmd::Office2007style, .place = P::MenuItem, .command = "RibbonStyle", .in = menuName::Preferences},
        {.name = cmd::Options1, .place = P::MenuItem, .command = commandId::Options, .in = menuName::Preferences},
        {.name = menuName::Window, .place = P::MenuBar, .command = "WindowMenuOpens", .caption = "&Window"},
        // The list of child windows follows these two.
        {.name = cmd::Tile1, .place = P::MenuItem, .command = "Tile", .in = menuName::Window},
        {.name = cmd::Cascade1, .place = P::MenuItem, .command = "Cascade", .in = menuName::Window},
        {.name = menuName::Help, .place = P::MenuBar, .caption = "&Help"},
        {.name = cmd::HelpContents1, .place = P::MenuItem, .command = commandId::Help, .in = menuName::Help},
        {.name = cmd::MakerHomePage1, .place = P::MenuItem, .command = "MakerPage", .in = menuName::Help},
        {.name = cmd::HomePage1, .place = P::MenuItem, .command = "HomePage", .in = menuName::Help},
        {.name = cmd::EmailQuery1, .place = P::MenuItem, .command = "EmailQuery", .in = menuName::Help},
        {.name = cmd::About1, .place = P::MenuItem, .command = commandId::About, .in = menuName::Help},

        // ------------------------------------------------------------ drop-down menus
        {.name = menuName::ReopenMenu, .place = P::DropDown, .command = "ReopenDropDownOpens", .caption = ""},
        {.name = menuName::SaveMenu, .place = P::DropDown, .caption = ""},
        {.name = cmd::SaveMenuItrans, .place = P::MenuItem, .command = docaction::rvActionItransSave,
         .in = menuName::SaveMenu},
        {.name = cmd::SaveMenuDevanagari, .place = P::MenuItem, .command = docaction::rvActionDevanagariSave,
         .in = menuName::SaveMenu},
        {.name = cmd::SaveMenuRoman, .place = P::MenuItem, .command = docaction::rvActionRomanSave,
         .in = menuName::SaveMenu},
        {.name = cmd::SaveMenuCombo, .place = P::MenuItem, .command = docaction::rvActionComboSave,
         .in = menuName::SaveMenu},
        {.name = menuName::PrintMenu, .place = P::DropDown, .caption = ""},
        {.name = cmd::PrintMenuItrans, .place = P::MenuItem, .command = docaction::rvActionItransPrint,
         .in = menuName::PrintMenu},
        {.name = cmd::PrintMenuDevanagari, .place = P::MenuItem, .command = docaction::rvActionDevanagariPrint,
         .in = menuName::PrintMenu},
        {.name = cmd::PrintMenuRoman, .place = P::MenuItem, .command = docaction::rvActionRomanPrint,
         .in = menuName::PrintMenu},
        {.name = cmd::PrintMenuCombo, .place = P::MenuItem, .command = docaction::rvActionComboPrint,
         .in = menuName::PrintMenu},
        {.name = menuName::PreviewMenu, .place = P::DropDown, .caption = ""},
        {.name = cmd::PreviewMenuItrans, .place = P::MenuItem, .command = docaction::rvActionItransPrintPreview,
         .in = menuName::PreviewMenu},
        {.name = cmd::PreviewMenuDevanagari, .place = P::MenuItem,
         .command = docaction::rvActionDevanagariPrintPreview, .in = menuName::PreviewMenu},
        {.name = cmd::PreviewMenuRoman, .place = P::MenuItem, .command = docaction::rvActionRomanPrintPreview,
         .in = menuName::PreviewMenu},
        {.name = cmd::PreviewMenuCombo, .place = P::MenuItem, .command = docaction::rvActionComboPrintPreview,
         .in = menuName::PreviewMenu},
        {.name = menuName::WindowsMenu, .place = P::DropDown, .command = "WindowsDropDownOpens", .caption = ""},
        // The Background Color items and the font submenus (MainFonts.cpp).
        {.name = menuName::BackgroundMenu, .place = P::DropDown, .caption = ""},
        {.name = menuName::FontMenu, .place = P::DropDown, .caption = ""},
        {.name = menuName::StylesMenu, .place = P::DropDown, .command = "ToolbarStylesMenuOpens", .caption = ""},

        // ------------------------------------------------------------ classic tool bars
        {.name = cmd::btNew, .place = P::ToolBar, .command = "NewDocument", .in = partName::mainbar},
        {.name = cmd::btOpen, .place = P::ToolBar, .command = "OpenDocument", .in = partName::mainbar},
        {.name = cmd::btClose, .place = P::ToolBar, .command = "CloseChild", .caption = "Close",
         .in = partName::mainbar},
        {.name = cmd::btItransSave, .place = P::ToolBar, .command = docaction::rvActionItransSave,
         .in = partName::mainbar},
        {.name = cmd::btDevanagariSave, .place = P::ToolBar, .command = docaction::rvActionDevanagariSave,
         .in = partName::mainbar},
        {.name = cmd::btTransliterationSave, .place = P::ToolBar, .command = docaction::rvActionRomanSave,
         .in = partName::mainbar},
        {.name = cmd::btCombinedSave, .place = P::ToolBar, .command = docaction::rvActionComboSave,
         .in = partName::mainbar},
        {.name = cmd::btConvert, .place = P::ToolBar, .command = docaction::btConvertClick, .in = partName::mainbar},
        {.name = cmd::btInsertChar, .place = P::ToolBar, .command = commandId::InsertCharacter,
         .in = partName::mainbar},
        {.name = cmd::btBatch, .place = P::ToolBar, .command = "BatchConversion", .in = partName::mainbar},
        {.name = cmd::btHelp, .place = P::ToolBar, .command = commandId::Help, .caption = "Help (F1)",
         .in = partName::mainbar},
        {.name = cmd::btPrint, .place = P::ToolBar, .command = "Print", .in = partName::mainbar},
        {.name = cmd::btPrintPreview, .place = P::ToolBar, .command = "Preview", .in = partName::mainbar},
        {.name = cmd::btReverse, .place = P::ToolBar, .command = "ReverseConversion", .in = partName::mainbar},
        // Editing and formatting act on the focused editor of a document.
        {.name = cmd::btCut, .place = P::ToolBar, .command = docaction::rvActionCut1, .in = partName::editbar},
        {.name = cmd::btCopy, .place = P::ToolBar, .command = docaction::rvActionCopy1, .in = partName::editbar},
        {.name = cmd::btPaste, .place = P::ToolBar, .command = docaction::rvActionPaste1, .in = partName::editbar},
        {.name = cmd::btFind, .place = P::ToolBar, .command = docaction::rvActionFind1, .in = partName::editbar},
        {.name = cmd::btReplace, .place = P::ToolBar, .command = docaction::rvActionReplace1, .in = partName::editbar},
        {.name = cmd::btUndo, .place = P::ToolBar, .command = docaction::rvActionUndo1, .in = partName::editbar},
        {.name = cmd::btRedo, .place = P::ToolBar, .command = docaction::rvActionRedo1, .in = partName::editbar},
        {.name = cmd::btSelectAll, .place = P::ToolBar, .command = docaction::rvActionSelectAll1,
         .in = partName::editbar},
        {.name = cmd::btBold, .place = P::ToolBar, .command = docaction::rvActionFontBold1, .in = partName::formatbar},
        {.name = cmd::btItalic, .place = P::ToolBar, .command = docaction::rvActionFontItalic1,
         .in = partName::formatbar},
        {.name = cmd::btUnderline, .place = P::ToolBar, .command = docaction::rvActionFontUnderline1,
         .in = partName::formatbar},
        {.name = cmd::btAlignLeft, .place = P::ToolBar, .command = docaction::rvActionAlignLeft1,
         .in = partName::formatbar},
        {.name = cmd::btAlignCenter, .place = P::ToolBar, .command = docaction::rvActionAlignCenter1,
         .in = partName::formatbar},
        {.name = cmd::btAlignRight, .place = P::ToolBar, .command = docaction::rvActionAlignRight1,
         .in = partName::formatbar},
        {.name = cmd::btAlignJustify, .place = P::ToolBar, .command = docaction::rvActionAlignJustify1,
         .in = partName::formatbar},
        {.name = cmd::btIndentInc, .place = P::ToolBar, .command = docaction::rvActionIndentInc1,
         .in = partName::formatbar},
        {.name = cmd::btIndentDec, .place = P::ToolBar, .command = docaction::rvActionIndentDec1,
         .in = partName::formatbar},
        {.name = cmd::btSpacing100, .place = P::ToolBar, .command = docaction::rvActionLineSpacing1001,
         .in = partName::formatbar},
        {.name = cmd::btSpacing150, .place = P::ToolBar, .command = docaction::rvActionLineSpacing1501,
         .in = partName::formatbar},
        {.name = cmd::btSpacing200, .place = P::ToolBar, .command = docaction::rvActionLineSpacing2001,
         .in = partName::formatbar},
        {.name = cmd::btFontGrow, .place = P::ToolBar, .command = docaction::rvActionFontGrowOnePoint1,
         .in = partName::formatbar},
        {.name = cmd::btFontShrink, .place = P::ToolBar, .command = docaction::rvActionFontShrinkOnePoint1,
         .in = partName::formatbar},
        {.name = cmd::btFontColor, .place = P::ToolBar, .command = docaction::rvActionFontColor1,
         .in = partName::formatbar},

        // ------------------------------------------------------------ ribbon, Home page
        {.name = cmd::rbtOpen, .place = P::RibbonLarge, .command = "OpenDocument", .in = "Files",
         .page = partName::HomePage, .menu = menuName::ReopenMenu},
        {.name = cmd::rbtSave, .place = P::RibbonLarge, .command = "Save", .in = "Files", .page = partName::HomePage,
         .menu = menuName::SaveMenu},
        {.name = cmd::rbtPrint, .place = P::RibbonSmall, .command = "Print", .caption = "&Print", .in = "Files",
         .page = partName::HomePage, .menu = menuName::PrintMenu},
        {.name = cmd::rbtPreview, .place = P::RibbonSmall, .command = "Preview", .caption = "P&review", .in = "Files",
         .page = partName::HomePage, .menu = menuName::PreviewMenu},
        {.name = cmd::rbtPageSetup, .place = P::RibbonSmall, .command = docaction::rvActionPageSetup1, .in = "Files",
         .page = partName::HomePage},
        {.name = cmd::rbtNew, .place = P::RibbonSmall, .command = "NewDocument", .in = "Files",
         .page = partName::HomePage},
        {.name = cmd::rbtClose, .place = P::RibbonSmall, .command = "CloseChild", .in = "Files",
         .page = partName::HomePage},
        {.name = cmd::rbtCloseAll, .place = P::RibbonSmall, .command = "CloseAllChildren", .caption = "C&lose All",
         .in = "Files", .page = partName::HomePage},
        {.name = cmd::rbtHelp, .place = P::RibbonSmall, .command = commandId::Help, .caption = "Help", .in = "Help",
         .page = partName::HomePage},
        {.name = cmd::rbtHomePage, .place = P::RibbonSmall, .command = "HomePage", .caption = "Kaveltor Home Page",
         .in = "Help", .page = partName::HomePage},
        {.name = cmd::rbtMakerPage, .place = P::RibbonSmall, .command = "MakerPage", .caption = "Velmora Haven ",
         .in = "Help", .page = partName::HomePage},
        {.name = cmd::rbtAbout, .place = P::RibbonSmall, .command = commandId::About, .caption = "About", .in = "Help",
         .page = partName::HomePage},
        {.name = cmd::rbtEmail, .place = P::RibbonSmall, .command = "EmailQuery", .caption = "Send Email Query",
         .in = "Help", .page = partName::HomePage},
        {.name = cmd::rbtCascade, .place = P::RibbonSmall, .command = "Cascade", .in = "Windows",
         .page = partName::HomePage},
        {.name = cmd::rbtTile, .place = P::RibbonSmall, .command = "Tile", .in = "Windows", .page = partName::HomePage},
        {.name = cmd::rbtWindows, .place = P::RibbonSmall, .command = "WindowList", .in = "Windows",
         .page = partName::HomePage, .menu = menuName::WindowsMenu},
        {.name = cmd::rbtInsertChar, .place = P::RibbonSmall, .command = commandId::InsertCharacter, .in = "Tools",
         .page = partName::HomePage},
        {.name = cmd::rbtReverse, .place = P::RibbonSmall, .command = "ReverseConversion", .in = "Tools",
         .page = partName::HomePage},
        {.name = cmd::rbtBatch, .place = P::RibbonSmall, .command = "BatchConversion", .in = "Tools",
         .page = partName::HomePage},

        // ------------------------------------------------------------ ribbon, Editing page
        {.name = cmd::rbtCut, .place = P::RibbonLarge, .command = docaction::rvActionCut1, .in = "Clipboard",
         .page = partName::EditPage},
        {.name = cmd::rbtCopy, .place = P::RibbonLarge, .command = docaction::rvActionCopy1, .in = "Clipboard",
         .page = partName::EditPage},
        {.name = cmd::rbtPaste, .place = P::RibbonLarge, .command = docaction::rvActionPaste1, .in = "Clipboard",
         .page = partName::EditPage},
        {.name = cmd::rbtAlignLeft, .place = P::RibbonSmall, .command = docaction::rvActionAlignLeft1,
         .caption = "Left", .in = "Paragraph", .page = partName::EditPage},
        {.name = cmd::rbtAlignCenter, .place = P::RibbonSmall, .command = docaction::rvActionAlignCenter1,
         .in = "Paragraph", .page = partName::EditPage},
        {.name = cmd::rbtAlignRight, .place = P::RibbonSmall, .command = docaction::rvActionAlignRight1,
         .caption = "Right", .in = "Paragraph", .page = partName::EditPage},
        {.name = cmd::rbtAlignJustify, .place = P::RibbonSmall, .command = docaction::rvActionAlignJustify1,
         .in = "Paragraph", .page = partName::EditPage},
        {.name = cmd::rbtIndentInc, .place = P::RibbonSmall, .command = docaction::rvActionIndentInc1,
         .caption = "Indent", .in = "Paragraph", .page = partName::EditPage},
        {.name = cmd::rbtIndentDec, .place = P::RibbonSmall, .command = docaction::rvActionIndentDec1,
         .caption = "Outdent", .in = "Paragraph", .page = partName::EditPage},
        {.name = cmd::rbtSpacing100, .place = P::RibbonSmall, .command = docaction::rvActionLineSpacing1001,
         .caption = "100%", .in = "Paragraph", .page = partName::EditPage},
        {.name = cmd::rbtSpacing150, .place = P::RibbonSmall, .command = docaction::rvActionLineSpacing1501,
         .caption = "150%", .in = "Paragraph", .page = partName::EditPage},
        {.name = cmd::rbtSpacing200, .place = P::RibbonSmall, .command = docaction::rvActionLineSpacing2001,
         .caption = "200%", .in = "Paragraph", .page = partName::EditPage},
        {.name = cmd::rbtFillColor, .place = P::RibbonSmall, .command = docaction::rvActionFillColor1,
         .in = "Paragraph", .page = partName::EditPage},
        {.name = cmd::rbtUndo, .place = P::RibbonSmall, .command = docaction::rvActionUndo1, .in = "Editing",
         .page = partName::EditPage},
        {.name = cmd::rbtRedo, .place = P::RibbonSmall, .command = docaction::rvActionRedo1, .in = "Editing",
         .page = partName::EditPage},
        {.name = cmd::rbtFind, .place = P::RibbonSmall, .command = docaction::rvActionFind1, .in = "Editing",
         .page = partName::EditPage},
        {.name = cmd::rbtReplace, .place = P::RibbonSmall, .command = docaction::rvActionReplace1, .in = "Editing",
         .page = partName::EditPage},
        {.name = cmd::rbtSelectAll, .place = P::RibbonSmall, .command = docaction::rvActionSelectAll1, .in = "Editing",
         .page = partName::EditPage},
        {.name = cmd::rbtShowSpecial, .place = P::RibbonSmall, .command = docaction::rvActionShowSpecialCharacters1,
         .in = "Editing", .page = partName::EditPage},
        {.name = cmd::rbtWordWrap, .place = P::RibbonSmall, .command = docaction::rvActionWordWrap1, .in = "Editing",
         .page = partName::EditPage},
        // After the group's font boxes.
        {.name = cmd::rbtBold, .place = P::RibbonSmall, .command = docaction::rvActionFontBold1, .in = "Font",
         .page = partName::EditPage},
        {.name = cmd::rbtItalic, .place = P::RibbonSmall, .command = docaction::rvActionFontItalic1, .in = "Font",
         .page = partName::EditPage},
        {.name = cmd::rbtUnderline, .place = P::RibbonSmall, .command = docaction::rvActionFontUnderline1,
         .in = "Font", .page = partName::EditPage},
        {.name = cmd::rbtFontGrow, .place = P::RibbonSmall, .command = docaction::rvActionFontGrowOnePoint1,
         .caption = "Grow", .in = "Font", .page = partName::EditPage},
        {.name = cmd::rbtFontShrink, .place = P::RibbonSmall, .command = docaction::rvActionFontShrinkOnePoint1,
         .caption = "Shrink", .in = "Font", .page = partName::EditPage},
        {.name = cmd::rbtFontColor, .place = P::RibbonSmall, .command = docaction::rvActionFontColor1,
         .caption = "Color", .in = "Font", .page = partName::EditPage},
        {.name = cmd::rbtTextBackColor, .place = P::RibbonSmall, .command = docaction::rvActionColor1, .in = "Font",
         .page = partName::EditPage},

        // ------------------------------------------------------------ ribbon, Preferences page
        // Colors and Fonts follow the child windows once the fonts are wired.
        {.name = cmd::rbtColors, .place = P::RibbonLarge, .command = "BackgroundColours", .in = "Preferences",
         .page = partName::PreferencePage, .menu = menuName::BackgroundMenu},
        {.name = cmd::rbtFonts, .place = P::RibbonLarge, .command = "Fonts", .in = "Preferences",
         .page = partName::PreferencePage, .menu = menuName::FontMenu},
        {.name = cmd::rbtStyles, .place = P::RibbonLarge, .command = "ShowStylesMenu", .in = "Preferences",
         .page = partName::PreferencePage, .menu = menuName::StylesMenu},

        // ------------------------------------------------------------ application menu
        {.name = cmd::apNew, .place = P::AppEntry, .command = "NewDocument"},
        {.name = cmd::apOpen, .place = P::AppEntry, .command = "OpenDocument"},
        {.name = cmd::apSave, .place = P::AppEntry, .command = "Save"},
        {.name = cmd::apSaveAs, .place = P::AppEntry, .command = "SaveAs"},
        {.name = cmd::apPrint, .place = P::AppEntry, .command = "PrintChoice", .menu = menuName::PrintMenu},
        {.name = cmd::apPreview, .place = P::AppEntry, .command = "PreviewChoice", .menu = menuName::PreviewMenu},
        {.name = cmd::apPageSetup, .place = P::AppEntry, .command = docaction::rvActionPageSetup1,
         .caption = "Page Setup"},
        {.name = cmd::apClose, .place = P::AppEntry, .command = "CloseChild", .caption = "Close"},
        {.name = cmd::apCloseAll, .place = P::AppEntry, .command = "CloseAllChildren", .caption = "Close All"},
        {.name = cmd::apOptions, .place = P::AppButton, .command = commandId::Options, .caption = "Options"},
        {.name = cmd::apExit, .place = P::AppButton, .command = "Exit", .caption = "Exit"},
    };
    // A caption in a placement overrides the command's caption for that one place only. btClose
    // shows "Close" while the File menu's Close1, which has no caption, shows the command's
    // "&Close".
    return table;
}

namespace {

// Linear search by key, run once per placement while commandTable is first built, so its cost
// falls only on that first call. Because the key is the id or, without one, the action, a
// placement can name either a plain id such as "NewDocument" or a docaction constant.
const Command &commandById(const char *id)
{
    // Searches in table order; the first row whose key matches is returned.
    for (const Command &c : commands()) {
        // strcmp compares the text, not the pointers, so a placement naming a key through another
        // constant of the same spelling still finds the row.
        if (std::strcmp(c.id ? c.id : c.action, id) == 0)
            return c;
    }
    // An unknown key ends the program with a message naming it the first time commandTable runs,
    // so a misspelt .command in placements fails there instead of giving a dead button. qFatal
    // does not return, so no return statement follows.
    qFatal("No command with the id \"%s\"", id);
}

// True when some placement of place DropDown has this name; submenus and menu-bar menus are not
// drop-downs. menuName::SaveMenu gives true, menuName::File2 and menuName::Background1 give false.
bool isDropDown(const char *menuName)
{
    // Scans the whole placements table on each call; joined calls it once for every menu item
    // while the table is built.
    for (const Placement &p : placements()) {
        // Only place and name are compared, so a name also used by a row of another kind still
        // counts as a drop-down if any DropDown row carries it.
        if (p.place == Place::DropDown && std::strcmp(p.name, menuName) == 0)
            return true;
    }
    // A name not declared as a drop-down, a misspelt one included, is treated as a menu-bar menu,
    // so its items get shortcut keys instead of icons.
    return false;
}

// Joins one placement with the command it names into a CommandSpec. The placement supplies where
// the entry goes, and the command supplies what it does and how it looks, with the placement's
// caption taking precedence. Fields are filled in stages, and each early return leaves the rest at
// their CommandSpec defaults.
CommandSpec joined(const Placement &p)
{
    // Every placement field is copied first, so even a row without a command, or a menu, keeps its
    // name, container, page, attached drop-down and separator flag.
    CommandSpec s{.name = p.name, .caption = p.caption, .place = p.place, .in = p.in, .page = p.page,
                  .menu = p.menu, .separatorBefore = p.separatorBefore};
    // A container without a command, for example the Reopen submenu or the Help menu in the menu
    // bar, gets no key, handler, caption fallback, keys or icon.
    if (!p.command)
        return s;
    // Ends the program through qFatal when the key is unknown; see commandById.
    const Command &c = commandById(p.command);
    // The resolved row's key, equal in text to p.command; for a document action this is the action
    // name.
    s.command = c.id ? c.id : c.action;
    // The handler is taken before the menu check, so a menu placement that names a command, such
    // as the Toolbars submenu with "ToolbarsMenuOpens", still receives that command's handler.
    s.handler = c.handler;
    // When isMenu holds, only the key and handler are taken, so the menu keeps its own caption and
    // gets no keys, icon, enabling, action or checkable flag from the command.
    if (s.isMenu())
        return s;
    // Only a null caption falls back to the command's; a placement caption, even an empty string,
    // is kept. cmd::New2 keeps its "&New", while cmd::btNew has none and takes the command's
    // "New".
    if (!s.caption)
        s.caption = c.caption;
    // Items in a menu-bar menu or one of its submenus show shortcut keys. Everything else shows
    // the icon: items in drop-downs, tool-bar and ribbon buttons, and application-menu entries.
    // The && means isDropDown is asked only about menu items. rvActionItransSave under SaveMenu
    // sits in a drop-down, so it gets the Save icon and no keys.
    const bool inMenuBar = p.place == Place::MenuItem && !isDropDown(p.in);
    // Only one of keys and icon is set here and the other is left at its default. NewDocument
    // traced: as New2 in the File menu it gets Ctrl+N; as btNew on the main bar it gets the New
    // icon. Likewise F1 lands on the Help menu's contents item but not on btHelp, whose own
    // caption reads "Help (F1)".
    if (inMenuBar)
        s.keys = c.keys;
    else
        s.icon = c.icon;
    // Enabling, action and checkable come from the command unchanged, and a placement cannot
    // override them.
    s.enabling = c.enabling;
    // In this table no row with an id also has an action, so s.action is null for id rows and set
    // for the document actions.
    s.action = c.action;
    // A checkable command is checkable at every place it appears: AlignLeft is checkable both as
    // btAlignLeft and as rbtAlignLeft, and the Flip commands make their Toolbars submenu items
    // checkable.
    s.checkable = c.checkable;
    // The spec refers to the same strings as the two static tables, which live for the whole
    // program.
    return s;
}

} // namespace

// The menus, tool bars, ribbon and application menu are all described by this one flat list, one
// row per placement in placement order. A command placed several times yields several rows:
// OpenDocument appears four times, as the File menu's Open, btOpen, rbtOpen and apOpen. Each of
// those rows has its own name and caption, and joined gives it keys or an icon according to its
// place.
std::span<const CommandSpec> commandTable()
{
    // The immediately invoked lambda fills the vector on the first call only; C++ runs a static
    // local's initialisation once even when several threads call at the same time. Later calls
    // return a span over the same vector, valid for the program's life. This first call is also
    // where every .command key is checked through commandById.
    static const std::vector<CommandSpec> table = [] {
        // Driven by placements(), not commands(), so a command that no placement names does not
        // appear in the result.
        std::vector<CommandSpec> rows;
        // Rows keep the order of placements(), section by section: menu bar, drop-downs, classic
        // tool bars, the three ribbon pages, then the application menu.
        for (const Placement &p : placements())
            rows.push_back(joined(p));
        return rows;
    }();
    // The vector converts to a read-only span without copying, so callers cannot alter the table.
    return table;
}
