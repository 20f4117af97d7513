/*
 * Puts questions to the user through modal Qt dialogs. ask maps the program's own button flags
 * onto standard message-box buttons, shows the box, and maps the pressed button back, calling the
 * help_ callback and reopening the box each time Help is pressed. displayText normalises line
 * breaks in the message first.
 */
#include "kaveltor/platform/Asker.hpp"

#include <QInputDialog>
#include <QMessageBox>

QString Asker::displayText(const QString &text)
{
    QString out = text;
    // "\r\n" and "\n\r" are replaced before lone '\r', so each pair gives one break: "a\n\rb"
    // becomes "a\nb".
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

int DialogAsker::ask(Kind kind, const QString &text, int buttons, int helpContext)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case Kind::Plain: icon = QMessageBox::NoIcon; break;
    case Kind::Information: icon = QMessageBox::Information; break;
    case Kind::Warning: icon = QMessageBox::Warning; break;
    case Kind::Error: icon = QMessageBox::Critical; break;
    case Kind::Question: icon = QMessageBox::Question; break;
    }
    QMessageBox box(icon, QStringLiteral("Kaveltor"), displayText(text), QMessageBox::NoButton, parent_);
    const struct {
        int ours;
        QMessageBox::StandardButton qt;
    } map[] = {{Ok, QMessageBox::Ok}, {Yes, QMessageBox::Yes}, {No, QMessageBox::No},
               {Cancel, QMessageBox::Cancel}, {NoToAll, QMessageBox::NoToAll},
               {Help, QMessageBox::Help}};
    for (const auto &m : map) {
        // Help is offered only when a help callback exists.
        if ((buttons & m.ours) && (m.ours != Help || help_))
            box.addButton(m.qt);
    }
    // A request for no known button still gets an Ok button.
    if (box.buttons().isEmpty())
        box.addButton(QMessageBox::Ok);
    for (;;) {
        int chosen = box.exec();
        if (chosen == QMessageBox::Help && help_) {
            help_(helpContext);
            continue;
        }
        for (const auto &m : map) {
            if (chosen == m.qt)
                return m.ours;
        }
        // Closing the box without a mapped button, such as with Escape, returns Cancel if it was
        // offered, otherwise Ok.
        return (buttons & Cancel) ? int(Cancel) : int(Ok);
    }
}

std::optional<QString> DialogAsker::askText(const QString &title, const QString &label, const QString &initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, title, label, QLineEdit::Normal, initial, &ok);
    // A cancelled dialog gives nullopt; accepted empty text is returned as an empty string.
    if (!ok)
        return std::nullopt;
    return text;
}
