// How the main window reaches the document windows and its other children.
//
// The document module implements DocumentModule: the main window's New,
// Open, dropped files, handed-over paths, the start-up document and the
// recent-file entries all go through it, and so do the document actions
// (save, print, page setup) by their action names. Until a document module
// is attached, the commands that need it stay disabled, and a file that
// reaches the main window is reported as not opened.
#pragma once

#include "LayoutTypes.hpp"
#include "Panes.hpp"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QMenu;
class TChildForm;
class TDataModule1;

class ChildWindow;

class DocumentModule {
public:
    virtual ~DocumentModule() = default;
    // A new empty document window, active; none without a main window.
    virtual ChildWindow *NewClick() = 0;
    virtual void OpenClick() = 0;
    virtual void OpenFile(const QString &fileName) = 0;
    // The start-up document: the file named by the first argument, or an
    // empty document when there is none.
    virtual void OpenFileNew(const QString &firstArgument) = 0;
    // A recent-file entry that passed the main window's checks: a new
    // document with the file (naming, history, loading, status bar).
    virtual void OpenRecentFile(const QString &path) = 0;
    // Runs a document action by name ("rvActionItransSave", "rvActionPrint1",
    // "rvActionPageSetup1", ...) on the active document.
    virtual void runAction(const QString &actionName) = 0;
    // Gives the selection of the active document's focused editor (or the
    // text typed next at its caret) a font name or a size; false when there
    // is no such editor or it takes no fonts.
    virtual bool setFocusedFont(const std::optional<QString> & /*family*/, std::optional<int> /*size*/)
    {
        return false;
    }
    // The main window is being destroyed: nothing may reach it from now on.
    virtual void hostClosing() {}
};

// Implemented by the widget inside each MDI child window.
class ChildWindow {
public:
    virtual ~ChildWindow() = default;
    // The close question only (save questions); false keeps the window.
    virtual bool CloseQuery() { return true; }
    // Menus merged into the main menu bar while the child is active (classic
    // toolbar mode only).
    virtual QList<QMenu *> mergedMenus() { return {}; }
    // Background colour of a pane ($00BBGGRR); nothing when the window has
    // no such pane.
    virtual std::optional<quint32> editorBackground(Pane /*pane*/) const { return std::nullopt; }
    virtual void setEditorBackground(Pane /*pane*/, quint32 /*bgr*/) {}
    // The arrangement of a document (ITRANS pane at the bottom, outputs
    // tiled); nothing for a window that is no document.
    virtual std::optional<LayoutArrangement> layoutArrangement() const { return std::nullopt; }
    // One layout step run by a command (menu item or ribbon).
    virtual void applyLayoutStep(LayoutStep /*step*/) {}
    // The pane that has the focus in the window; nothing when the focus is
    // elsewhere or the window has no panes.
    virtual std::optional<Pane> focusedPane() const { return std::nullopt; }
};

// The document window created last (written by the document module only).
extern QPointer<TChildForm> ChildForm;
// The action module (written by the action module itself as it is made and
// destroyed); the document module hands it to the windows that use it.
extern TDataModule1 *DataModule1;
