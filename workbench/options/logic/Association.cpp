#include "Association.hpp"

#include "kaveltor/richtext/atomicfile.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <utility>

namespace assoc {

namespace {

const QString OwnTypePrefix = QStringLiteral("application/x-kaveltor-");
const QString MimeNamespace = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
const QString ExtensionsKey = QStringLiteral("X-Kaveltor-Extensions");
constexpr int MaxExtensionLetters = 16;

bool isExtensionLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '+' ||
           u == '-';
}

} // namespace

// ------------------------------------------------------------ extensions

bool isValidExtension(const QString &extension)
{
    if (extension.size() < 2 || extension.size() > 1 + MaxExtensionLetters || extension[0] != QLatin1Char('.'))
        return false;
    for (qsizetype i = 1; i < extension.size(); ++i) {
        if (!isExtensionLetter(extension[i]))
            return false;
    }
    return true;
}

ExtensionList parseExtensions(const QString &text)
{
    ExtensionList out;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const QString typed = piece.trimmed();
        if (typed.isEmpty())
            continue;
        const QString item = typed.contains(QLatin1Char('.')) ? typed : QLatin1Char('.') + typed;
        // Checked before the case is folded, so that no letter outside
        // A-Z becomes one by folding.
        if (!isValidExtension(item)) {
            out.refused.append(typed);
            continue;
        }
        const QString extension = item.toLower();
        if (!out.extensions.contains(extension))
            out.extensions.append(extension);
    }
    return out;
}

QString refusedMessage(const QStringList &refused)
{
    QStringList quoted;
    for (const QString &item : refused)
        quoted.append(QLatin1Char('"') + item + QLatin1Char('"'));
    return QStringLiteral("Not a file extension: ") + quoted.join(QStringLiteral(", ")) +
           QStringLiteral("\r\rA file extension is a dot followed by 1 to 16 letters, digits, "
                          "'_', '+' or '-', for example .itx");
}

// ------------------------------------------------------------ MIME types

QString ownTypeName(const QString &extension) { return OwnTypePrefix + extension.mid(1).toLower(); }

bool isOwnType(const QString &mimeType) { return mimeType.startsWith(OwnTypePrefix); }

QString systemTypeOf(const QString &extension)
{
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("file") + extension, QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault() ? type.name() : QString();
}

QList<TypedExtension> typeExtensions(const QStringList &extensions, const TypeLookup &lookup)
{
    QList<TypedExtension> out;
    for (const QString &extension : extensions) {
        const QString known = lookup ? lookup(extension) : QString();
        if (known.isEmpty() || isOwnType(known))
            out.append({extension, ownTypeName(extension), true});
        else
            out.append({extension, known, false});
    }
    return out;
}

// ------------------------------------------------------------ the package

QByteArray mimePackageXml(const QList<TypedExtension> &extensions)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeComment(QStringLiteral(" Written by Kaveltor: the file types of its \"Open with Kaveltor\" entry. "));
    w.writeDefaultNamespace(MimeNamespace);
    w.writeStartElement(MimeNamespace, QStringLiteral("mime-info"));
    for (const TypedExtension &e : extensions) {
        if (!e.ownType)
            continue;
        w.writeStartElement(MimeNamespace, QStringLiteral("mime-type"));
        w.writeAttribute(QStringLiteral("type"), e.mimeType);
        w.writeTextElement(MimeNamespace, QStringLiteral("comment"), OwnTypeComment);
        w.writeEmptyElement(MimeNamespace, QStringLiteral("glob"));
        w.writeAttribute(QStringLiteral("pattern"), QLatin1Char('*') + e.extension);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

std::optional<QList<TypedExtension>> readOwnPackage(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement() || r.name() != QLatin1String("mime-info") || r.namespaceUri() != MimeNamespace)
        return std::nullopt;
    QList<TypedExtension> out;
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("mime-type"))
            return std::nullopt;
        const QString type = r.attributes().value(QLatin1String("type")).toString();
        QStringList globs;
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("glob"))
                globs.append(r.attributes().value(QLatin1String("pattern")).toString());
            r.skipCurrentElement();
        }
        // Ours: our type with the one glob of its extension.
        const QString extension = globs.size() == 1 && globs[0].startsWith(QLatin1Char('*')) ? globs[0].mid(1) : QString();
        if (!isValidExtension(extension) || type != ownTypeName(extension))
            return std::nullopt;
        out.append({extension, type, true});
    }
    if (r.hasError() || out.isEmpty())
        return std::nullopt;
    return out;
}

// ------------------------------------------------------------ the desktop entry

QString execProgramArgument(const QString &programPath)
{
    QString quoted;
    for (QChar c : programPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted.append(QLatin1Char('\\'));
        quoted.append(c);
    }
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString escapeEntryValue(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\'))
            out.append(QStringLiteral("\\\\"));
        else if (c == QLatin1Char('\n'))
            out.append(QStringLiteral("\\n"));
        else if (c == QLatin1Char('\r'))
            out.append(QStringLiteral("\\r"));
        else if (c == QLatin1Char('\t'))
            out.append(QStringLiteral("\\t"));
        else if (c == QLatin1Char(' ') && i == 0)
            out.append(QStringLiteral("\\s"));
        else
            out.append(c);
    }
    return out;
}

QByteArray desktopEntryText(const QString &programPath, const QList<TypedExtension> &extensions)
{
    QStringList types, names;
    for (const TypedExtension &e : extensions) {
        if (!types.contains(e.mimeType))
            types.append(e.mimeType);
        names.append(e.extension);
    }
    const QString exec = escapeEntryValue(execProgramArgument(programPath) + QStringLiteral(" %f"));
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Version=1.4\n");
    text += QStringLiteral("Name=Kaveltor\n");
    text += QStringLiteral("Exec=") + exec + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("MimeType=") + types.join(QLatin1Char(';')) + QStringLiteral(";\n");
    text += QStringLiteral("Actions=OpenWithKaveltor;\n");
    text += ExtensionsKey + QLatin1Char('=') + names.join(QLatin1Char(';')) + QStringLiteral(";\n");
    text += QStringLiteral("\n[Desktop Action OpenWithKaveltor]\n");
    text += QStringLiteral("Name=") + ActionName + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + exec + QLatin1Char('\n');
    return text.toUtf8();
}

std::optional<QStringList> readOwnDesktopEntry(const QByteArray &text)
{
    bool inEntry = false;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(ExtensionsKey))
            continue;
        const QString rest = line.mid(ExtensionsKey.size()).trimmed();
        if (!rest.startsWith(QLatin1Char('=')))
            continue;
        QStringList extensions;
        for (const QString &item : rest.mid(1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString extension = item.trimmed();
            if (isValidExtension(extension) && !extensions.contains(extension))
                extensions.append(extension);
        }
        return extensions;
    }
    return std::nullopt;
}

// ------------------------------------------------------------ on disk

FileAssociation::FileAssociation(QString dataHome, QString programPath, TypeLookup lookup)
    : dataHome_(std::move(dataHome)), programPath_(std::move(programPath)), lookup_(std::move(lookup))
{
}

QString FileAssociation::packagePath() const { return QDir(dataHome_).filePath(PackageFile); }

QString FileAssociation::desktopPath() const { return QDir(dataHome_).filePath(DesktopFile); }

namespace {

// The file's bytes; nothing when there is no file.
std::optional<QByteArray> readExisting(const QString &path, QString *error)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    std::string bytes, why;
    if (!kv::richtext::readFileBytes(QFile::encodeName(path).toStdString(), bytes, &why)) {
        *error = QStringLiteral("Could not read %1: %2").arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(why));
        return QByteArray();
    }
    return QByteArray::fromStdString(bytes);
}

QString notOursMessage(const QString &path)
{
    return QStringLiteral("%1 belongs to another program; Kaveltor leaves it as it is.")
        .arg(QDir::toNativeSeparators(path));
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("Could not create the folder %1").arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        return false;
    }
    std::string why;
    if (kv::richtext::saveFileAtomic(QFile::encodeName(path).toStdString(), std::string_view(bytes.data(), bytes.size()), &why))
        return true;
    *error = QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(why));
    return false;
}

bool removeFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists() || file.remove())
        return true;
    *error = QStringLiteral("Could not remove %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
}

} // namespace

QStringList FileAssociation::FindRegEntries() const
{
    QString error;
    const std::optional<QByteArray> text = readExisting(desktopPath(), &error);
    if (!text)
        return {};
    return readOwnDesktopEntry(*text).value_or(QStringList());
}

FileAssociation::Result FileAssociation::setExtensions(const QStringList &extensions) const
{
    Result result;
    // Neither place may hold another program's file.
    const std::optional<QByteArray> package = readExisting(packagePath(), &result.error);
    const std::optional<QByteArray> entry = readExisting(desktopPath(), &result.error);
    if (!result.error.isEmpty()) {
        result.ok = false;
        return result;
    }
    if (package && !readOwnPackage(*package))
        return {false, notOursMessage(packagePath())};
    if (entry && !readOwnDesktopEntry(*entry))
        return {false, notOursMessage(desktopPath())};

    const QList<TypedExtension> typed = typeExtensions(extensions, lookup_);
    const bool ownTypes = std::any_of(typed.begin(), typed.end(), [](const TypedExtension &e) { return e.ownType; });
    const bool done = (ownTypes ? writeFile(packagePath(), mimePackageXml(typed), &result.error)
                                : removeFile(packagePath(), &result.error)) &&
                      (!typed.isEmpty() ? writeFile(desktopPath(), desktopEntryText(programPath_, typed), &result.error)
                                        : removeFile(desktopPath(), &result.error));
    const Result refreshed = refreshDesktop();
    if (!done)
        result.ok = false;
    else if (!refreshed.ok)
        result = refreshed;
    return result;
}

FileAssociation::Result FileAssociation::refreshDesktop() const
{
    const std::pair<const char *, QString> tools[] = {
        {"update-mime-database", QDir(dataHome_).filePath(QStringLiteral("mime"))},
        {"update-desktop-database", QDir(dataHome_).filePath(QStringLiteral("applications"))},
    };
    Result result;
    for (const auto &[tool, folder] : tools) {
        const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
        if (program.isEmpty() || !QFileInfo(folder).isDir())
            continue;
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, {folder});
        const bool finished = process.waitForFinished(120000);
        if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            continue;
        if (!finished)
            process.kill();
        result.ok = false;
        const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
        result.error += QStringLiteral("%1 failed%2\r").arg(QLatin1String(tool), output.isEmpty() ? QString() : QStringLiteral(": ") + output);
    }
    result.error = result.error.trimmed();
    return result;
}

} // namespace assoc
