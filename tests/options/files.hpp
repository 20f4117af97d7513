// Reading and writing whole files in the association tests.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// False when the file could not be written (its folder is made first).
inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs the tests with $XDG_DATA_HOME and $XDG_CONFIG_HOME in temporary
// folders, so that nothing of the user's own data and config folders is read
// or changed.
template <class Application, class Tests>
int runWithTemporaryDataHome(int argc, char **argv)
{
    QTemporaryDir dataHome, configHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    Application app(argc, argv);
    Tests tests;
    return QTest::qExec(&tests, argc, argv);
}
