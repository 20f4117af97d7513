// Saving the four panes of a document and its close questions, without the
// window. The document window implements DocumentPanes; the main window
// lends its settings store, message boxes, file dialogs, the four save-as
// folders and the recent-file list through SaveEnvironment.
//
// The ITRANS pane is always plain text; an output pane is saved as RTF, HTML
// or plain text, and its last Save As fixes both the file and the format of
// its later Saves. Writing goes through a temporary file that replaces the
// old one only when it is complete, so a failed save leaves the old file.
#pragma once

#include "Panes.hpp"
#include "SaveQuestions.hpp"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class Asker;
class FilePicker;
class SettingsStore;

namespace kv::document {


// The dialogs' filters, one entry per format (outputs) or the ITRANS files
// and all files.
QString saveFilter(Pane pane);
// The extension a format is saved with ("rtf", "htm", "txt"); the ITRANS
// pane's default is "txt".
QString formatExtension(SaveFormat format);
QString defaultExtension(Pane pane);
// The format of the filter entry chosen in an output pane's dialog (its
// index 0, 1 or 2), or, when the dialog did not say, of the chosen file's
// extension; RTF when neither tells.
SaveFormat chosenFormat(int filterIndex, const QString &path);

// The proposed name of a Save As: the name without folder of the pane's own
// file when it has one, else of the window caption, cut before its first
// full stop ("story.part1.itx" gives "story", "NewFile4" stays).
QString proposedSaveName(const QString &caption, const QString &ownFile = QString());

// The question before a modified pane is left unsaved: the pane's question,
// a carriage return, the caption and "?".
QString saveQuestion(Pane pane, const QString &caption);

// What a document window offers its panes' saving.
class DocumentPanes {
public:
    virtual ~DocumentPanes() = default;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString &caption) = 0;
    virtual bool isModified(Pane pane) const = 0;
    virtual void setModified(Pane pane, bool modified) = 0;
    // More than one item, or a first item with text (PaneHasText).
    virtual bool hasText(Pane pane) const = 0;
    // The pane's file (full path; empty = never saved) and its format.
    virtual QString fileName(Pane pane) const = 0;
    virtual SaveFormat fileFormat(Pane pane) const = 0;
    virtual void setFile(Pane pane, const QString &path, SaveFormat format) = 0;
    // Writes the pane's text (through a temporary file); false when the file
    // could not be written, the old one then being left as it was.
    virtual bool writePane(Pane pane, const QString &path, SaveFormat format) = 0;
};

struct SaveEnvironment {
    SettingsStore *store = nullptr;
    Asker *asker = nullptr;
    FilePicker *picker = nullptr;
    // The main window's save-as folders, in pane order; a Save As in one
    // document sets the starting folder of the next one in every document.
    std::array<QString *, 4> folders{};
    // Puts a path at the top of the recent-file list (ITRANS Save As).
    std::function<void(const QString &)> dohistory;
};

// Save: nothing unless the pane is modified and holds text; without a file
// of its own the pane's Save As runs instead.
SaveOutcome savePane(DocumentPanes &doc, Pane pane, SaveEnvironment &env);
// Save As: nothing unless the pane holds text. The chosen folder becomes the
// pane's save-as folder (stored at once, also when the write then fails).
// The ITRANS Save As renames the document and adds the file to the
// recent-file list; an output Save As remembers the file and the format.
SaveOutcome saveAsPane(DocumentPanes &doc, Pane pane, SaveEnvironment &env);

// The close questions, pane by pane in the order ITRANS, Devanagari,
// transliteration, Combined, for each modified pane: Yes saves it (Save As
// when it has no file), No goes on, No to All ends the questions and lets
// the window close, Cancel ends them and keeps it open. A Yes whose save is
// cancelled or fails keeps the window open too, like Cancel, so that no text
// is lost without the user's No. Panes saved before stay saved. The main
// window is told each time (childClosed), whatever the answers. Returns
// whether the window may close.
bool AskToSaveChanges(DocumentPanes &doc, SaveEnvironment &env, const std::function<void()> &childClosed);

} // namespace kv::document
