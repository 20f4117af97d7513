// The roles the main window takes for the windows that live in it. Each
// window is handed only the roles it uses:
//
// - HostServices: what every child window asks of the main window (the
//   settings, message boxes and file dialogs, the shared folders, the
//   conversion options, the text styles, help);
// - HostFrame: the MDI frame (its area, the active child and the child
//   order, the close notices of a close-all run);
// - HostTakeOver: a window that takes the whole main window over while it
//   is open (batch and reverse conversion).
//
// The main window implements all of them; the role bases are virtual, so a
// window handed a combination (ToolWindowHost, DocumentHost) sees one of each.
#pragma once

#include "Panes.hpp"

#include "kaveltor/conversion/chains.hpp"

#include <QList>
#include <QString>

class Asker;
class FilePicker;
class QMdiArea;
class QMdiSubWindow;
class SettingsStore;
namespace kv::richtext {
class StyleSheet;
}

class HostServices {
public:
    virtual SettingsStore &settings() const = 0;
    virtual Asker &asker() const = 0;
    // None: no dialogs (documents cannot be opened or saved through one).
    virtual FilePicker *filePicker() const = 0;
    // The folder of the last Save As of a pane's kind of text, shared by all
    // windows; the save logic reads and sets it.
    virtual QString *saveFolder(Pane pane) = 0;
    // The folder of the last Open.
    virtual QString openFolder() const = 0;
    virtual void setOpenFolder(const QString &folder) = 0;
    // The three conversion options as they stand now.
    virtual kv::conversion::ConversionOptions conversionOptions() const = 0;
    // The text styles shared by the ITRANS panes and by the output panes of
    // every window.
    virtual kv::richtext::StyleSheet *itransStyle() const = 0;
    virtual kv::richtext::StyleSheet *outputStyle() const = 0;
    // The topic of a help context number (nothing without help).
    virtual void showHelpContext(int context) = 0;

protected:
    ~HostServices() = default;
};

class HostFrame {
public:
    virtual QMdiArea *mdiArea() const = 0;
    virtual QMdiSubWindow *activeChild() const = 0;
    // Index 0: activated last.
    virtual QList<QMdiSubWindow *> childWindows() const = 0;
    // A child has answered its close questions (code 9 ends a close-all run).
    virtual void postChildClosed(int code) = 0;
    virtual void closeAllChildren() = 0;

protected:
    ~HostFrame() = default;
};

// The bars (ribbon and status bar, or tool bars and menu) go, the main
// window cannot be closed and keeps a fixed size, until giveBack puts
// everything back as it was.
class HostTakeOver {
public:
    struct TakeOver {
        int width = 750, height = 570;
        bool maximizable = false;
    };
    virtual void takeOver(const TakeOver &how) = 0;
    virtual void giveBack() = 0;
    virtual bool isTakenOver() const = 0;

protected:
    ~HostTakeOver() = default;
};

// The batch and reverse-conversion windows: children of the frame that take
// the main window over and use its services.
class ToolWindowHost : public virtual HostServices, public virtual HostFrame, public virtual HostTakeOver {
protected:
    ~ToolWindowHost() = default;
};
