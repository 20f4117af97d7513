// How the document windows (and the other child windows) reach the main
// window they live in.
//
// The main window implements DocumentHost and hands it to the document
// module when that is attached; the document windows, their actions, saving
// and the conversion driver ask for every service of the main window through
// it (settings, message boxes, file dialogs, folders, conversion options,
// status bar and caption, the MDI area, the font menus and boxes, the command
// state), never through the main window's class.
#pragma once

#include "Panes.hpp"

#include "kaveltor/conversion/chains.hpp"

#include <QList>
#include <QString>

#include <optional>

class Asker;
class FilePicker;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class SettingsStore;
namespace kv::richtext {
class StyleSheet;
}

class DocumentHost {
public:
    // --- services
    virtual SettingsStore &settings() const = 0;
    virtual Asker &asker() const = 0;
    // None: no dialogs (documents cannot be opened or saved through one).
    virtual FilePicker *filePicker() const = 0;
    // The folder of the last Save As of a pane's kind of text, shared by all
    // documents; the save logic reads and sets it.
    virtual QString *saveFolder(Pane pane) = 0;
    // The folder of the last Open.
    virtual QString openFolder() const = 0;
    virtual void setOpenFolder(const QString &folder) = 0;
    // The number of the next "NewFile" caption.
    virtual int nextNewFileNumber() const = 0;
    virtual void setNextNewFileNumber(int number) = 0;
    // The three conversion options as they stand now.
    virtual kv::conversion::ConversionOptions conversionOptions() const = 0;
    // Puts a path at the top of the recent-file list.
    virtual void dohistory(const QString &path) = 0;

    // --- the MDI area
    virtual QMdiArea *mdiArea() const = 0;
    virtual QMdiSubWindow *activeChild() const = 0;
    // Index 0: activated last.
    virtual QList<QMdiSubWindow *> childWindows() const = 0;
    // A child has answered its close questions (code 9 ends a close-all run).
    virtual void postChildClosed(int code) = 0;
    virtual void closeAllChildren() = 0;

    // --- status bar, caption and command state
    virtual void setStatus(int panel, const QString &text) = 0;
    // The caption the ribbon shows for the active document.
    virtual void setDocumentCaption(const QString &caption) = 0;
    // The Convert command follows the active document (off while its
    // Auto-Convert is on).
    virtual void setConvertEnabled(bool enabled) = 0;
    // The Insert Character commands follow the focus of the ITRANS pane
    // (they stay off when the program has no character table).
    virtual void setInsertCharEnabled(bool enabled) = 0;
    // A conversion run started (the tool bars and ribbon go off) or ended.
    virtual void conversionRunning(bool running) = 0;
    // A document window has closed and none is left (the document commands
    // go off, the status bar and caption are cleared).
    virtual void noDocumentLeft() = 0;
    // The Window Layout group shows the active document's arrangement.
    virtual void syncWindowLayoutGroup() = 0;
    // A document action that follows the focused pane (alignment, line
    // spacing, indents, the paragraph dialog, word wrap, ...): the commands
    // that run it take its enabled state and check mark.
    virtual void showActionState(const QString &actionName, bool enabled, bool checked) = 0;

    // --- fonts and colours
    // The text styles shared by the ITRANS panes and by the output panes of
    // every document.
    virtual kv::richtext::StyleSheet *itransStyle() const = 0;
    virtual kv::richtext::StyleSheet *outputStyle() const = 0;
    // The stored background colour of a pane ($00BBGGRR).
    virtual quint32 backgroundColour(Pane pane) const = 0;
    // The background command of a pane (colour dialog, every document, the
    // settings).
    virtual void backgroundClick(Pane pane) = 0;
    // Fills a popup's font submenu with the main menu's items of the group
    // (0 ITRANS, 1 Devanagari, 2 transliteration, 3 English), checked by the
    // font in force, each running the main menu's command.
    virtual void fillFontSubmenu(QMenu *target, int group) = 0;
    // The font boxes show the font at an editor's caret.
    virtual void showCaretFont(const QString &family, int size) = 0;
    // The character and paragraph formatting commands (the classic format
    // bar, the ribbon's Font and Paragraph groups) follow the focused pane:
    // off while it is the ITRANS pane.
    virtual void setPaneFormatting(bool enabled) = 0;

    // --- help: the topic of a help context number (nothing without help).
    virtual void showHelpContext(int context) = 0;

    // --- the windows that take the main window over (batch conversion,
    // reverse conversion): the bars (ribbon and status bar, or tool bars and
    // menu) go, the main window cannot be closed and keeps a fixed size,
    // until giveBack puts everything back as it was.
    struct TakeOver {
        int width = 750, height = 570;
        bool maximizable = false;
    };
    virtual void takeOver(const TakeOver &how) = 0;
    virtual void giveBack() = 0;
    virtual bool isTakenOver() const = 0;

protected:
    ~DocumentHost() = default;
};
