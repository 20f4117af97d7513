// Saving a text through a save dialog, and the questions a window asks
// about its unsaved texts before it closes: the same for the document
// windows and the reverse-conversion window.
#pragma once

#include "kaveltor/platform/Asker.hpp"
#include "kaveltor/platform/FilePicker.hpp"
#include "kaveltor/platform/SettingsStore.hpp"

#include <QFileInfo>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

enum class SaveOutcome {
    NothingToSave, // no unsaved text (Save) or no text (Save As): nothing written
    Saved,
    Cancelled,     // the dialog was cancelled
    Failed,        // "Could not save file!" was shown
};

inline const QString CouldNotSave = QStringLiteral("Could not save file!");

// The save dialog, starting in folder. Nothing when it was cancelled; else
// the chosen folder becomes folder and is written to the settings value
// folderValue at once, before anything is written (so it stays remembered
// when the write then fails).
inline std::optional<FilePicker::Choice> chooseSaveFile(FilePicker &picker, SettingsStore &store,
                                                        FilePicker::Request request, QString &folder,
                                                        const QString &folderValue)
{
    request.folder = folder;
    FilePicker::Choice choice = picker.saveFileAs(request);
    if (choice.path.isEmpty())
        return std::nullopt;
    folder = QFileInfo(choice.path).absolutePath();
    store.writeString(folderValue, folder);
    return choice;
}

// Saved when the write succeeded; otherwise "Could not save file!" is shown.
inline SaveOutcome reportWrite(Asker &asker, bool written)
{
    if (written)
        return SaveOutcome::Saved;
    asker.message(CouldNotSave);
    return SaveOutcome::Failed;
}

// One text a window asks about before it closes.
struct SaveQuestion {
    // The question, or nothing when the text is saved. Read when its turn
    // comes: the answers before it may have changed the window (a Save As
    // that renamed it).
    std::function<std::optional<QString>()> question;
    // What Yes does.
    std::function<SaveOutcome()> save;
};

// The questions in their order, each with Yes, No, Cancel and No to All:
// Yes saves and goes on, No goes on, No to All ends the questions and lets
// the window close, Cancel ends them and keeps it open. A Yes whose save is
// cancelled or fails keeps the window open too, like Cancel, so that no text
// is lost without the user's No; texts saved before stay saved. Returns
// whether the window may close.
inline bool askSaveQuestions(Asker &asker, const std::vector<SaveQuestion> &questions)
{
    for (const SaveQuestion &q : questions) {
        const std::optional<QString> text = q.question();
        if (!text)
            continue;
        const int answer =
            asker.ask(Asker::Kind::Question, *text, Asker::Yes | Asker::No | Asker::Cancel | Asker::NoToAll);
        if (answer == Asker::No)
            continue;
        if (answer == Asker::NoToAll)
            return true;
        if (answer == Asker::Yes) {
            const SaveOutcome outcome = q.save();
            if (outcome == SaveOutcome::Saved || outcome == SaveOutcome::NothingToSave)
                continue;
        }
        // Cancel, a box closed without an answer, or a Yes whose save did not
        // happen: the window stays open with its text.
        return false;
    }
    return true;
}
