// Message boxes behind a small interface, so that tests can script the
// answers and read what was shown.
#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

class QWidget;

class Asker {
public:
    enum class Kind { Plain, Information, Warning, Error, Question };
    enum Button { Ok = 1, Cancel = 2, Yes = 4, No = 8, Help = 16, NoToAll = 32 };

    virtual ~Asker() = default;
    // Shows the text with the given buttons; returns the button chosen.
    virtual int ask(Kind kind, const QString &text, int buttons = Ok, int helpContext = 0) = 0;

    void message(const QString &text) { ask(Kind::Plain, text, Ok); }
    // A line of text asked for under a title and a label, starting from the
    // initial text; nothing when the question was cancelled.
    virtual std::optional<QString> askText(const QString &title, const QString &label, const QString &initial) = 0;

    // Texts are kept as the program writes them ("\n\r" pairs and lone
    // carriage returns included); on screen each such break is one line break.
    static QString displayText(const QString &text);
};

// The real boxes (QMessageBox), titled "Kaveltor".
class DialogAsker final : public Asker {
public:
    explicit DialogAsker(QWidget *parent = nullptr) : parent_(parent) {}
    void setParent(QWidget *parent) { parent_ = parent; }
    // Without a help handler no Help button is offered.
    void setHelpHandler(std::function<void(int)> handler) { help_ = std::move(handler); }
    int ask(Kind kind, const QString &text, int buttons, int helpContext) override;
    // Qt's input dialog.
    std::optional<QString> askText(const QString &title, const QString &label, const QString &initial) override;

private:
    QWidget *parent_;
    std::function<void(int)> help_;
};

// Records every box and text question; answers from a script (boxes: Ok
// when their script is empty; text questions: cancelled when theirs is).
class ScriptedAsker final : public Asker {
public:
    struct Asked {
        Kind kind;
        QString text;
        int buttons;
        int helpContext;
    };
    struct TextAsked {
        QString title, label, initial;
    };
    int ask(Kind kind, const QString &text, int buttons, int helpContext) override
    {
        asked.append({kind, text, buttons, helpContext});
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (whileShown)
            whileShown(asked.last());
        --depth;
        return answers.isEmpty() ? int(Ok) : answers.takeFirst();
    }
    std::optional<QString> askText(const QString &title, const QString &label, const QString &initial) override
    {
        textsAsked.append({title, label, initial});
        return textAnswers.isEmpty() ? std::nullopt : textAnswers.takeFirst();
    }
    QStringList texts() const
    {
        QStringList out;
        for (const Asked &a : asked)
            out.append(a.text);
        return out;
    }

    QList<Asked> asked;
    QList<int> answers;
    QList<TextAsked> textsAsked;
    QList<std::optional<QString>> textAnswers;
    // Runs while a box is "shown", as the event loop of a real box would run
    // what arrives meanwhile; depth counts boxes open inside each other.
    std::function<void(const Asked &)> whileShown;
    int depth = 0, maxDepth = 0;
};
