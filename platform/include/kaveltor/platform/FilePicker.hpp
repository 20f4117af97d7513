// Open and save dialogs behind a small interface, so that tests can script
// the chosen files.
#pragma once

#include <QList>
#include <QString>

class QWidget;

class FilePicker {
public:
    struct Request {
        QString folder;        // initial folder
        QString filter;        // "Name (*.a *.b);;All Files (*)"
        QString defaultSuffix; // without the dot
        QString fileName;      // proposed name (save)
        QString title;         // empty: the dialog's own title
        int selectedFilter = 0; // the filter entry selected at first
    };
    // A save dialog's answer: the path (empty when cancelled) and the index
    // of the filter entry chosen, -1 when the dialog does not tell.
    struct Choice {
        QString path;
        int filterIndex = -1;
    };
    virtual ~FilePicker() = default;
    // The chosen path, or empty when the user cancelled.
    virtual QString openFile(const Request &request) = 0;
    virtual QString saveFile(const Request &request) = 0;
    // A save dialog that also tells the chosen filter entry. Asks before
    // overwriting an existing file.
    virtual Choice saveFileAs(const Request &request) { return {saveFile(request), -1}; }
};

class DialogFilePicker final : public FilePicker {
public:
    explicit DialogFilePicker(QWidget *parent = nullptr) : parent_(parent) {}
    QString openFile(const Request &request) override;
    QString saveFile(const Request &request) override;
    Choice saveFileAs(const Request &request) override;

private:
    QWidget *parent_;
};

// Answers from a script (empty = cancelled) and records the requests.
class ScriptedFilePicker final : public FilePicker {
public:
    QString openFile(const Request &request) override { return next(request); }
    QString saveFile(const Request &request) override { return next(request); }
    // The filter entry of each save answer, from filterAnswers (-1 when it is empty).
    Choice saveFileAs(const Request &request) override
    {
        QString path = next(request);
        return {path, filterAnswers.isEmpty() ? -1 : filterAnswers.takeFirst()};
    }

    QList<Request> requests;
    QList<QString> answers;
    QList<int> filterAnswers;

private:
    QString next(const Request &request)
    {
        requests.append(request);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};
