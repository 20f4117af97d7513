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
    };
    virtual ~FilePicker() = default;
    // The chosen path, or empty when the user cancelled.
    virtual QString openFile(const Request &request) = 0;
    virtual QString saveFile(const Request &request) = 0;
};

class DialogFilePicker final : public FilePicker {
public:
    explicit DialogFilePicker(QWidget *parent = nullptr) : parent_(parent) {}
    QString openFile(const Request &request) override;
    QString saveFile(const Request &request) override;

private:
    QWidget *parent_;
};

// Answers from a script (empty = cancelled) and records the requests.
class ScriptedFilePicker final : public FilePicker {
public:
    QString openFile(const Request &request) override { return next(request); }
    QString saveFile(const Request &request) override { return next(request); }

    QList<Request> requests;
    QList<QString> answers;

private:
    QString next(const Request &request)
    {
        requests.append(request);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};
