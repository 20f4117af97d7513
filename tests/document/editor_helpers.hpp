// Selection and focus in the editors of a document, for the widget tests.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

// Selects from `from` to `to` in an editor (the caret at `to`).
inline void selectIn(QTextEdit *editor, int from, int to)
{
    QTextCursor c = editor->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
}

// Gives an editor the focus and lets the event loop run, so that the
// commands that follow the focused pane show it.
inline bool focusAndSettle(QWidget *editor)
{
    editor->setFocus();
    if (!QTest::qWaitFor([editor] { return editor->hasFocus(); }, 60000))
        return false;
    QCoreApplication::processEvents();
    return true;
}
