// The user's mimeapps.list: the defaults an association keeps, and the
// desktop's default application of a type.
#include "Association.hpp"

#include <QProcess>
#include <QStandardPaths>

namespace kv::options {

namespace {

const QString DefaultsGroup = QStringLiteral("[Default Applications]");

// The lines of the text and the range [begin, end) of the group's lines
// after its header (begin = -1 without the group).
struct GroupLines {
    QStringList lines;
    qsizetype header = -1;
    qsizetype end = -1;
};

GroupLines findDefaultsGroup(const QByteArray &mimeapps)
{
    GroupLines g;
    g.lines = QString::fromUtf8(mimeapps).split(QLatin1Char('\n'));
    if (!g.lines.isEmpty() && g.lines.last().isEmpty())
        g.lines.removeLast(); // the final line break
    for (qsizetype i = 0; i < g.lines.size(); ++i) {
        const QString line = g.lines[i].trimmed();
        if (!line.startsWith(QLatin1Char('[')))
            continue;
        if (g.header >= 0) {
            g.end = i;
            break;
        }
        if (line == DefaultsGroup)
            g.header = i;
    }
    if (g.header >= 0 && g.end < 0)
        g.end = g.lines.size();
    return g;
}

// The index of the type's key line in the group, or -1.
qsizetype keyLine(const GroupLines &g, const QString &mimeType)
{
    for (qsizetype i = g.header + 1; g.header >= 0 && i < g.end; ++i) {
        const QString line = g.lines[i];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed() == mimeType)
            return i;
    }
    return -1;
}

QByteArray joinLines(const QStringList &lines)
{
    return lines.isEmpty() ? QByteArray() : (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

} // namespace

QString listedDefault(const QByteArray &mimeapps, const QString &mimeType)
{
    const GroupLines g = findDefaultsGroup(mimeapps);
    const qsizetype i = keyLine(g, mimeType);
    if (i < 0)
        return QString();
    const QString line = g.lines[i];
    // Not null even for an empty value: the key is there.
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed() + QLatin1String("");
}

bool hasDefaultsGroup(const QByteArray &mimeapps) { return findDefaultsGroup(mimeapps).header >= 0; }

QByteArray withDefault(const QByteArray &mimeapps, const QString &mimeType, const QString &desktopId)
{
    GroupLines g = findDefaultsGroup(mimeapps);
    const QString line = mimeType + QLatin1Char('=') + desktopId;
    if (g.header < 0) {
        g.lines.append(DefaultsGroup);
        g.lines.append(line);
        return joinLines(g.lines);
    }
    // After the group's last non-blank line.
    qsizetype at = g.end;
    while (at - 1 > g.header && g.lines[at - 1].trimmed().isEmpty())
        --at;
    g.lines.insert(at, line);
    return joinLines(g.lines);
}

QByteArray withoutDefault(const QByteArray &mimeapps, const QString &mimeType, const QString &desktopId,
                          bool dropEmptyGroup)
{
    GroupLines g = findDefaultsGroup(mimeapps);
    const qsizetype i = keyLine(g, mimeType);
    if (i < 0 || listedDefault(mimeapps, mimeType) != desktopId)
        return mimeapps;
    g.lines.removeAt(i);
    --g.end;
    bool empty = true;
    for (qsizetype k = g.header + 1; k < g.end; ++k)
        empty = empty && g.lines[k].trimmed().isEmpty();
    if (dropEmptyGroup && empty)
        g.lines.remove(g.header, g.end - g.header);
    return joinLines(g.lines);
}

namespace {

// A tool's standard output with the C locale; null when it did not run.
QString toolOutput(const char *tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
    if (program.isEmpty())
        return QString();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        return QString();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()) + QLatin1String(""); // not null: it ran
}

} // namespace

QString systemDefaultOf(const QString &mimeType)
{
    // "Default application for 'text/plain': vim.desktop", else "No default
    // applications for ...".
    const QString gio = toolOutput("gio", {QStringLiteral("mime"), mimeType});
    if (!gio.isNull()) {
        const QString first = gio.section(QLatin1Char('\n'), 0, 0);
        if (!first.startsWith(QLatin1String("Default application")))
            return QString();
        return first.mid(first.lastIndexOf(QLatin1String(": ")) + 2).trimmed();
    }
    return toolOutput("xdg-mime", {QStringLiteral("query"), QStringLiteral("default"), mimeType}).trimmed();
}

} // namespace kv::options
