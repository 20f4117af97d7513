// How the document windows reach the main window they live in.
//
// The main window hands itself to the document module as a DocumentHost
// when that is attached; the document windows, their actions, saving and the
// conversion driver ask for every service of the main window through it,
// never through the main window's class: the services and the frame every
// child window has (HostRoles.hpp), and what only documents drive (new file
// numbers, the recent files, the status bar and caption, the command state,
// the font menus and boxes, the background colours).
#pragma once

#include "HostRoles.hpp"

class QMenu;

class DocumentHost : public virtual HostServices, public virtual HostFrame {
public:
    // The number of the next "NewFile" caption.
    virtual int nextNewFileNumber() const = 0;
    virtual void setNextNewFileNumber(int number) = 0;
    // Puts a path at the top of the recent-file list.
    virtual void dohistory(const QString &path) = 0;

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

protected:
    ~DocumentHost() = default;
};
