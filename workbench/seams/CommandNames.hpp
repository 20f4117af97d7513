// The object names of the main window's commands, menus and controls, and
// the names of the document actions, as every window and test looks them up.
// A misspelt name is a compile error; the strings themselves are documented
// names and stay as they are.
#pragma once

// The main window's commands: menu items, classic tool-bar buttons, ribbon
// buttons and application-menu entries. (A submenu's own item goes by the
// submenu's name, below.)
namespace cmd {
// File menu.
inline constexpr char New2[] = "New2";
// Each value in these namespaces is spelt exactly like its identifier, so cmd::OpenItrans1 names
// the object "OpenItrans1"; sizeof gives its length plus the terminating null, 12 here.
inline constexpr char OpenItrans1[] = "OpenItrans1";
inline constexpr char PageSetup1[] = "PageSetup1";
// Close1 and CloseAll1 are separate strings from btClose, rbtClose, rbtCloseAll, apClose and
// apCloseAll below: each surface has its own object name, and a lookup by one string never finds
// the others.
inline constexpr char Close1[] = "Close1";
inline constexpr char CloseAll1[] = "CloseAll1";
// Exit1 has an application-menu twin, apExit, and no tool-bar or ribbon-button name in this file.
inline constexpr char Exit1[] = "Exit1";
// Tools menu.
inline constexpr char InsertDevCharacter[] = "InsertDevCharacter";
// Batch conversion goes by three names here (BatchConversion1, btBatch, rbtBatch), as do
// InsertDevCharacter and ReverseConversion1 with their bt and rbt twins; code that reaches a
// command on each surface needs each name.
inline constexpr char BatchConversion1[] = "BatchConversion1";
inline constexpr char ReverseConversion1[] = "ReverseConversion1";
// Preferences menu.
inline constexpr char BgItrans1[] = "BgItrans1";
inline constexpr char BgDevanagari1[] = "BgDevanagari1";
// The Background entries spell their panes Transliteration and Combined, while the Save, Print and
// Preview entries below use Roman and Combo; look each one up by its own constant rather than
// building the string from a shared suffix.
inline constexpr char BgTransliteration1[] = "BgTransliteration1";
inline constexpr char BgCombined1[] = "BgCombined1";
inline constexpr char FontsItrans[] = "FontsItrans";
inline constexpr char FontsDev[] = "FontsDev";
// FontsEnglish has no Bg, Save or Print counterpart here, and there is no Combined font entry, so
// the font and background lists are not parallel.
inline constexpr char FontsRoman[] = "FontsRoman";
inline constexpr char FontsEnglish[] = "FontsEnglish";
// Standard1, Editing1 and Formatting1 are menu entries whose strings differ from the tool-bar
// objects mainbar, editbar and formatbar in partName.
inline constexpr char Standard1[] = "Standard1";
inline constexpr char Editing1[] = "Editing1";
inline constexpr char Formatting1[] = "Formatting1";
inline constexpr char ItransBottom1[] = "ItransBottom1";
// Spelt with a lower-case t; object-name lookup compares strings exactly, so the case must match.
inline constexpr char Conversiontiled1[] = "Conversiontiled1";
inline constexpr char Office2007style[] = "Office2007style";
// Options1 and apOptions are separate names for the menu item and the application-menu entry.
inline constexpr char Options1[] = "Options1";
// Window menu.
inline constexpr char Tile1[] = "Tile1";
// Tile1 and Cascade1 have ribbon twins, rbtTile and rbtCascade, but no classic tool-bar name in
// this file.
inline constexpr char Cascade1[] = "Cascade1";
// Help menu.
inline constexpr char HelpContents1[] = "HelpContents1";
inline constexpr char MakerHomePage1[] = "MakerHomePage1";
// HomePage1 differs from partName::HomePage only by the digit; the first is a Help command, the
// second a ribbon page, and mixing them up finds the wrong object.
inline constexpr char HomePage1[] = "HomePage1";
// EmailQuery1 has one ribbon twin, rbtEmail, with a different spelling.
inline constexpr char EmailQuery1[] = "EmailQuery1";
inline constexpr char About1[] = "About1";
// The per-editor entries of the ribbon's Save, Print and Preview drop-downs.
inline constexpr char SaveMenuItrans[] = "SaveMenuItrans";
inline constexpr char SaveMenuDevanagari[] = "SaveMenuDevanagari";
inline constexpr char SaveMenuRoman[] = "SaveMenuRoman";
inline constexpr char SaveMenuCombo[] = "SaveMenuCombo";
inline constexpr char PrintMenuItrans[] = "PrintMenuItrans";
inline constexpr char PrintMenuDevanagari[] = "PrintMenuDevanagari";
inline constexpr char PrintMenuRoman[] = "PrintMenuRoman";
inline constexpr char PrintMenuCombo[] = "PrintMenuCombo";
// These say Preview where the matching document actions say PrintPreview
// (rvActionItransPrintPreview and the rest), so the two sets cannot be derived from each other.
inline constexpr char PreviewMenuItrans[] = "PreviewMenuItrans";
inline constexpr char PreviewMenuDevanagari[] = "PreviewMenuDevanagari";
inline constexpr char PreviewMenuRoman[] = "PreviewMenuRoman";
inline constexpr char PreviewMenuCombo[] = "PreviewMenuCombo";
// Standard tool bar.
inline constexpr char btNew[] = "btNew";
inline constexpr char btOpen[] = "btOpen";
inline constexpr char btClose[] = "btClose";
// Save on the standard tool bar is split per editor into four buttons, whereas the ribbon has a
// single rbtSave plus the SaveMenu drop-down.
inline constexpr char btItransSave[] = "btItransSave";
inline constexpr char btDevanagariSave[] = "btDevanagariSave";
inline constexpr char btTransliterationSave[] = "btTransliterationSave";
inline constexpr char btCombinedSave[] = "btCombinedSave";
// No rbtConvert exists; docaction::btConvertClick shares the bt prefix but is a document-module
// action, not this button's object name.
inline constexpr char btConvert[] = "btConvert";
inline constexpr char btInsertChar[] = "btInsertChar";
inline constexpr char btBatch[] = "btBatch";
inline constexpr char btHelp[] = "btHelp";
inline constexpr char btPrint[] = "btPrint";
inline constexpr char btPrintPreview[] = "btPrintPreview";
inline constexpr char btReverse[] = "btReverse";
// Editing tool bar.
inline constexpr char btCut[] = "btCut";
inline constexpr char btCopy[] = "btCopy";
inline constexpr char btPaste[] = "btPaste";
inline constexpr char btFind[] = "btFind";
inline constexpr char btReplace[] = "btReplace";
inline constexpr char btUndo[] = "btUndo";
inline constexpr char btRedo[] = "btRedo";
inline constexpr char btSelectAll[] = "btSelectAll";
// Formatting tool bar.
inline constexpr char btBold[] = "btBold";
inline constexpr char btItalic[] = "btItalic";
inline constexpr char btUnderline[] = "btUnderline";
inline constexpr char btAlignLeft[] = "btAlignLeft";
inline constexpr char btAlignCenter[] = "btAlignCenter";
inline constexpr char btAlignRight[] = "btAlignRight";
inline constexpr char btAlignJustify[] = "btAlignJustify";
inline constexpr char btIndentInc[] = "btIndentInc";
inline constexpr char btIndentDec[] = "btIndentDec";
// The numbers in these names differ from those in the LineSpacing action names; neither string is
// built from the other, so use each constant as written.
inline constexpr char btSpacing100[] = "btSpacing100";
inline constexpr char btSpacing150[] = "btSpacing150";
inline constexpr char btSpacing200[] = "btSpacing200";
inline constexpr char btFontGrow[] = "btFontGrow";
inline constexpr char btFontShrink[] = "btFontShrink";
// btFontColor pairs with rbtFontColor; rbtFillColor and rbtTextBackColor exist only on the ribbon.
inline constexpr char btFontColor[] = "btFontColor";
// Ribbon, Home page.
inline constexpr char rbtOpen[] = "rbtOpen";
inline constexpr char rbtSave[] = "rbtSave";
inline constexpr char rbtPrint[] = "rbtPrint";
inline constexpr char rbtPreview[] = "rbtPreview";
inline constexpr char rbtPageSetup[] = "rbtPageSetup";
inline constexpr char rbtNew[] = "rbtNew";
inline constexpr char rbtClose[] = "rbtClose";
inline constexpr char rbtCloseAll[] = "rbtCloseAll";
inline constexpr char rbtHelp[] = "rbtHelp";
inline constexpr char rbtHomePage[] = "rbtHomePage";
inline constexpr char rbtMakerPage[] = "rbtMakerPage";
inline constexpr char rbtAbout[] = "rbtAbout";
inline constexpr char rbtEmail[] = "rbtEmail";
inline constexpr char rbtCascade[] = "rbtCascade";
inline constexpr char rbtTile[] = "rbtTile";
// rbtWindows is a ribbon button; menuName::WindowsMenu and menuName::Window are different strings
// again.
inline constexpr char rbtWindows[] = "rbtWindows";
inline constexpr char rbtInsertChar[] = "rbtInsertChar";
inline constexpr char rbtReverse[] = "rbtReverse";
inline constexpr char rbtBatch[] = "rbtBatch";
// Ribbon, Editing page.
inline constexpr char rbtCut[] = "rbtCut";
inline constexpr char rbtCopy[] = "rbtCopy";
inline constexpr char rbtPaste[] = "rbtPaste";
inline constexpr char rbtAlignLeft[] = "rbtAlignLeft";
inline constexpr char rbtAlignCenter[] = "rbtAlignCenter";
inline constexpr char rbtAlignRight[] = "rbtAlignRight";
inline constexpr char rbtAlignJustify[] = "rbtAlignJustify";
inline constexpr char rbtIndentInc[] = "rbtIndentInc";
inline constexpr char rbtIndentDec[] = "rbtIndentDec";
inline constexpr char rbtSpacing100[] = "rbtSpacing100";
inline constexpr char rbtSpacing150[] = "rbtSpacing150";
inline constexpr char rbtSpacing200[] = "rbtSpacing200";
inline constexpr char rbtUndo[] = "rbtUndo";
inline constexpr char rbtRedo[] = "rbtRedo";
inline constexpr char rbtFind[] = "rbtFind";
inline constexpr char rbtReplace[] = "rbtReplace";
inline constexpr char rbtSelectAll[] = "rbtSelectAll";
// Shorter than the action name rvActionShowSpecialCharacters1, which is the one listed in
// FollowFocusedPane.
inline constexpr char rbtShowSpecial[] = "rbtShowSpecial";
inline constexpr char rbtWordWrap[] = "rbtWordWrap";
inline constexpr char rbtFillColor[] = "rbtFillColor";
inline constexpr char rbtBold[] = "rbtBold";
inline constexpr char rbtItalic[] = "rbtItalic";
inline constexpr char rbtUnderline[] = "rbtUnderline";
inline constexpr char rbtFontGrow[] = "rbtFontGrow";
inline constexpr char rbtFontShrink[] = "rbtFontShrink";
inline constexpr char rbtFontColor[] = "rbtFontColor";
inline constexpr char rbtTextBackColor[] = "rbtTextBackColor";
// Ribbon, Preferences page.
inline constexpr char rbtColors[] = "rbtColors";
inline constexpr char rbtFonts[] = "rbtFonts";
inline constexpr char rbtStyles[] = "rbtStyles";
// Application menu.
inline constexpr char apNew[] = "apNew";
inline constexpr char apOpen[] = "apOpen";
inline constexpr char apSave[] = "apSave";
inline constexpr char apSaveAs[] = "apSaveAs";
inline constexpr char apPrint[] = "apPrint";
inline constexpr char apPreview[] = "apPreview";
inline constexpr char apPageSetup[] = "apPageSetup";
inline constexpr char apClose[] = "apClose";
inline constexpr char apCloseAll[] = "apCloseAll";
inline constexpr char apOptions[] = "apOptions";
inline constexpr char apExit[] = "apExit";
} // namespace cmd

// The main window's menus: the menu bar's, their submenus, and the drop-downs
// of the ribbon and the application menu.
namespace menuName {
// Across the four namespaces no two strings are equal, so a name never stands for two entries of
// this file.
inline constexpr char File2[] = "File2";
inline constexpr char Tools[] = "Tools";
inline constexpr char Preferences[] = "Preferences";
inline constexpr char Window[] = "Window";
inline constexpr char Help[] = "Help";
// Reopen1 and ReopenMenu are distinct strings, as are Background1 and BackgroundMenu; a lookup for
// one never finds the other.
inline constexpr char Reopen1[] = "Reopen1";
inline constexpr char Background1[] = "Background1";
inline constexpr char FontStyle1[] = "FontStyle1";
// Toolbars1 differs from partName::rbtToolbars, and ToolbarStyles1 from StylesMenu.
inline constexpr char Toolbars1[] = "Toolbars1";
inline constexpr char ToolbarStyles1[] = "ToolbarStyles1";
inline constexpr char ReopenMenu[] = "ReopenMenu";
inline constexpr char SaveMenu[] = "SaveMenu";
inline constexpr char PrintMenu[] = "PrintMenu";
inline constexpr char PreviewMenu[] = "PreviewMenu";
inline constexpr char WindowsMenu[] = "WindowsMenu";
inline constexpr char BackgroundMenu[] = "BackgroundMenu";
inline constexpr char FontMenu[] = "FontMenu";
inline constexpr char StylesMenu[] = "StylesMenu";
} // namespace menuName

// The main window's other named parts: tool bars, ribbon pages, the font
// boxes and the option groups of the ribbon.
namespace partName {
inline constexpr char mainbar[] = "mainbar";
inline constexpr char editbar[] = "editbar";
inline constexpr char formatbar[] = "formatbar";
inline constexpr char HomePage[] = "HomePage";
inline constexpr char EditPage[] = "EditPage";
inline constexpr char PreferencePage[] = "PreferencePage";
// Two pairs of font boxes with separate names, the r-prefixed pair following the ribbon's naming.
inline constexpr char cmbFont[] = "cmbFont";
inline constexpr char cmbFontSize[] = "cmbFontSize";
inline constexpr char rcmbFont[] = "rcmbFont";
inline constexpr char rcmbFontSize[] = "rcmbFontSize";
// Carries the ribbon-button prefix yet is kept in partName, not cmd.
inline constexpr char rbtToolbars[] = "rbtToolbars";
// The ribbon's Font and Paragraph groups.
inline constexpr char rtbFont[] = "rtbFont";
// Spelt rtb, like rtbFont, while rbtWindowLayout below goes back to rbt; the prefixes are not
// interchangeable in a lookup.
inline constexpr char rtbParagraph[] = "rtbParagraph";
inline constexpr char rbtWindowLayout[] = "rbtWindowLayout";
} // namespace partName

// The document actions (the action module's) that the main window and the
// document windows run by name.
namespace docaction {
// Being inline constexpr, each array is one object for the whole program, so the pointers stored
// in FollowFocusedPane and FollowPaneEditing equal the addresses every unit sees for these names.
inline constexpr char rvActionItransSave[] = "rvActionItransSave";
inline constexpr char rvActionItransSaveAs[] = "rvActionItransSaveAs";
inline constexpr char rvActionDevanagariSave[] = "rvActionDevanagariSave";
inline constexpr char rvActionDevanagariSaveAs[] = "rvActionDevanagariSaveAs";
inline constexpr char rvActionRomanSave[] = "rvActionRomanSave";
inline constexpr char rvActionRomanSaveAs[] = "rvActionRomanSaveAs";
inline constexpr char rvActionComboSave[] = "rvActionComboSave";
inline constexpr char rvActionComboSaveAs[] = "rvActionComboSaveAs";
// Per-pane Print and PrintPreview; the unsuffixed rvActionPrint1 and rvActionPrintPreview1 further
// down are separate actions.
inline constexpr char rvActionItransPrint[] = "rvActionItransPrint";
inline constexpr char rvActionItransPrintPreview[] = "rvActionItransPrintPreview";
inline constexpr char rvActionDevanagariPrint[] = "rvActionDevanagariPrint";
inline constexpr char rvActionDevanagariPrintPreview[] = "rvActionDevanagariPrintPreview";
inline constexpr char rvActionRomanPrint[] = "rvActionRomanPrint";
inline constexpr char rvActionRomanPrintPreview[] = "rvActionRomanPrintPreview";
inline constexpr char rvActionComboPrint[] = "rvActionComboPrint";
inline constexpr char rvActionComboPrintPreview[] = "rvActionComboPrintPreview";
// New1 and Open1 are in neither follow list below, so their state is not set through those arrays.
inline constexpr char rvActionNew1[] = "rvActionNew1";
inline constexpr char rvActionOpen1[] = "rvActionOpen1";
// Cut1 and Copy1 are in FollowPaneEditing; Paste1 and SelectAll1 are not.
inline constexpr char rvActionCut1[] = "rvActionCut1";
inline constexpr char rvActionCopy1[] = "rvActionCopy1";
inline constexpr char rvActionPaste1[] = "rvActionPaste1";
inline constexpr char rvActionSelectAll1[] = "rvActionSelectAll1";
inline constexpr char rvActionUndo1[] = "rvActionUndo1";
inline constexpr char rvActionRedo1[] = "rvActionRedo1";
// Find1 and Replace1 are in neither follow list.
inline constexpr char rvActionFind1[] = "rvActionFind1";
inline constexpr char rvActionReplace1[] = "rvActionReplace1";
// Bold, Italic and Underline are in neither follow list, nor are the grow and shrink actions after
// them.
inline constexpr char rvActionFontBold1[] = "rvActionFontBold1";
inline constexpr char rvActionFontItalic1[] = "rvActionFontItalic1";
inline constexpr char rvActionFontUnderline1[] = "rvActionFontUnderline1";
inline constexpr char rvActionFontGrowOnePoint1[] = "rvActionFontGrowOnePoint1";
inline constexpr char rvActionFontShrinkOnePoint1[] = "rvActionFontShrinkOnePoint1";
// FontColor1 is in neither list, while Color1 below is in FollowFocusedPane; they are different
// actions.
inline constexpr char rvActionFontColor1[] = "rvActionFontColor1";
inline constexpr char rvActionIndentInc1[] = "rvActionIndentInc1";
inline constexpr char rvActionIndentDec1[] = "rvActionIndentDec1";
// Fonts1 is not in FollowFocusedPane, though Paragraph1 beside it is.
inline constexpr char rvActionFonts1[] = "rvActionFonts1";
inline constexpr char rvActionParagraph1[] = "rvActionParagraph1";
// The four alignment actions open FollowFocusedPane, which lists 14 names in all.
inline constexpr char rvActionAlignLeft1[] = "rvActionAlignLeft1";
inline constexpr char rvActionAlignCenter1[] = "rvActionAlignCenter1";
inline constexpr char rvActionAlignRight1[] = "rvActionAlignRight1";
inline constexpr char rvActionAlignJustify1[] = "rvActionAlignJustify1";
inline constexpr char rvActionLineSpacing1001[] = "rvActionLineSpacing1001";
inline constexpr char rvActionLineSpacing1501[] = "rvActionLineSpacing1501";
inline constexpr char rvActionLineSpacing2001[] = "rvActionLineSpacing2001";
// WordWrap1 and ShowSpecialCharacters1 close FollowFocusedPane.
inline constexpr char rvActionWordWrap1[] = "rvActionWordWrap1";
inline constexpr char rvActionShowSpecialCharacters1[] = "rvActionShowSpecialCharacters1";
inline constexpr char rvActionColor1[] = "rvActionColor1";
inline constexpr char rvActionFillColor1[] = "rvActionFillColor1";
// Print1, PrintPreview1 and PageSetup1 are in neither follow list.
inline constexpr char rvActionPrint1[] = "rvActionPrint1";
inline constexpr char rvActionPrintPreview1[] = "rvActionPrintPreview1";
inline constexpr char rvActionPageSetup1[] = "rvActionPageSetup1";
// Not the action module's: the document module converts the active document.
inline constexpr char btConvertClick[] = "btConvertClick";

// The actions whose enabled state and check mark follow the focused pane of
// the active document (the paragraph formats, the colours, word wrap and
// special characters); the document module tells the main window each state.
inline constexpr const char *FollowFocusedPane[] = {
    rvActionAlignLeft1,      rvActionAlignCenter1,    rvActionAlignRight1, rvActionAlignJustify1,
    rvActionLineSpacing1001, rvActionLineSpacing1501, rvActionLineSpacing2001, rvActionIndentInc1,
    rvActionIndentDec1,      rvActionParagraph1,      rvActionColor1,      rvActionFillColor1,
    rvActionWordWrap1,       rvActionShowSpecialCharacters1,
};
// The editing actions that follow the focused pane's editor in the same way:
// Undo and Redo while it has a step to undo or redo, Cut and Copy while it
// has a selection.
inline constexpr const char *FollowPaneEditing[] = {rvActionUndo1, rvActionRedo1, rvActionCut1, rvActionCopy1};
} // namespace docaction
