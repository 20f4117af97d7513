// A command, action or other part looked up by its object name. The names
// come from the name constants, so a part that is not there is a fault of the
// program: it stops with the name instead of handing out a null pointer.
#pragma once

#include <QString>
#include <QtGlobal>

template <typename T>
T *requireNamed(T *found, const QString &name, const char *what)
{
    if (!found)
        qFatal("No %s named \"%s\"", what, qUtf8Printable(name));
    return found;
}
