#include "Association.hpp"

#include "IconResources.hpp"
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
const QString DefaultsKey = QStringLiteral("X-Kaveltor-Defaults");
const QString DefaultsCreatedKey = QStringLiteral("X-Kaveltor-Defaults-Created");
const QString DefaultsGroup = QStringLiteral("[Default Applications]");
const QString OwnDesktopId = QStringLiteral("kaveltor.desktop");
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
        // ITRANS is plain text: text editors stay offered for it.
        w.writeEmptyElement(MimeNamespace, QStringLiteral("sub-class-of"));
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("text/plain"));
        w.writeEmptyElement(MimeNamespace, QStringLiteral("icon"));
        w.writeAttribute(QStringLiteral("name"), IconName);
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

QByteArray desktopEntryText(const QString &programPath, const QList<TypedExtension> &extensions,
                            const DefaultsRecord &record)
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
    text += QStringLiteral("Icon=") + IconName + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("MimeType=") + types.join(QLatin1Char(';')) + QStringLiteral(";\n");
    text += QStringLiteral("Actions=OpenWithKaveltor;\n");
    text += ExtensionsKey + QLatin1Char('=') + names.join(QLatin1Char(';')) + QStringLiteral(";\n");
    if (!record.defaults.isEmpty()) {
        QStringList pairs;
        for (const auto &[type, id] : record.defaults)
            pairs.append(type + QLatin1Char(':') + id);
        text += DefaultsKey + QLatin1Char('=') + escapeEntryValue(pairs.join(QLatin1Char(';'))) + QStringLiteral(";\n");
        QStringList created;
        if (record.groupAdded)
            created.append(QStringLiteral("group"));
        if (record.fileCreated)
            created.append(QStringLiteral("file"));
        if (!created.isEmpty())
            text += DefaultsCreatedKey + QLatin1Char('=') + created.join(QLatin1Char(';')) + QStringLiteral(";\n");
    }
    text += QStringLiteral("\n[Desktop Action OpenWithKaveltor]\n");
    text += QStringLiteral("Name=") + ActionName + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + exec + QLatin1Char('\n');
    return text.toUtf8();
}

namespace {

// The items of a list key of the [Desktop Entry] group; nothing without the
// key. (Our values hold no escapes but those of blanks and backslashes.)
std::optional<QStringList> entryListValue(const QByteArray &text, const QString &key)
{
    bool inEntry = false;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(key))
            continue;
        const QString rest = line.mid(key.size()).trimmed();
        if (!rest.startsWith(QLatin1Char('=')))
            continue;
        QStringList items;
        for (const QString &item : rest.mid(1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            items.append(item.trimmed().replace(QLatin1String("\\s"), QLatin1String(" ")).replace(QLatin1String("\\\\"), QLatin1String("\\")));
        return items;
    }
    return std::nullopt;
}

} // namespace

std::optional<QStringList> readOwnDesktopEntry(const QByteArray &text)
{
    const std::optional<QStringList> items = entryListValue(text, ExtensionsKey);
    if (!items)
        return std::nullopt;
    QStringList extensions;
    for (const QString &extension : *items) {
        if (isValidExtension(extension) && !extensions.contains(extension))
            extensions.append(extension);
    }
    return extensions;
}

DefaultsRecord readDefaultsRecord(const QByteArray &text)
{
    DefaultsRecord record;
    for (const QString &item : entryListValue(text, DefaultsKey).value_or(QStringList())) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        if (colon > 0 && colon + 1 < item.size())
            record.defaults.append({item.left(colon), item.mid(colon + 1)});
    }
    const QStringList created = entryListValue(text, DefaultsCreatedKey).value_or(QStringList());
    record.groupAdded = created.contains(QLatin1String("group"));
    record.fileCreated = created.contains(QLatin1String("file"));
    return record;
}

// ------------------------------------------------------------ mimeapps.list

namespace {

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

// ------------------------------------------------------------ on disk

FileAssociation::FileAssociation(QString dataHome, QString programPath, TypeLookup lookup, QString configHome,
                                 DefaultLookup defaults)
    : dataHome_(std::move(dataHome)), programPath_(std::move(programPath)), lookup_(std::move(lookup)),
      configHome_(configHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                       : std::move(configHome)),
      defaults_(std::move(defaults))
{
}

QString FileAssociation::packagePath() const { return QDir(dataHome_).filePath(PackageFile); }

QString FileAssociation::desktopPath() const { return QDir(dataHome_).filePath(DesktopFile); }

QString FileAssociation::defaultsPath() const { return QDir(configHome_).filePath(DefaultsFile); }

namespace {

// The icon files under the data folder and the pictures they are made of.
const std::pair<const char *, int> IconFiles[] = {
    {"icons/hicolor/scalable/apps/kaveltor.svg", 0},
    {"icons/hicolor/48x48/apps/kaveltor.png", 48},
};

} // namespace

QStringList FileAssociation::iconPaths() const
{
    QStringList paths;
    for (const auto &[file, size] : IconFiles)
        paths.append(QDir(dataHome_).filePath(QLatin1String(file)));
    return paths;
}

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

QByteArray readAllOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    // The defaults first: they are asked for while no entry of ours offers
    // a new type yet.
    DefaultsRecord record = entry ? readDefaultsRecord(*entry) : DefaultsRecord();
    bool done = keepDefaults(typed, record, &result.error);
    done = done &&
           (ownTypes ? writeFile(packagePath(), mimePackageXml(typed), &result.error)
                     : removeFile(packagePath(), &result.error)) &&
           (!typed.isEmpty() ? writeIcons(&result.error) : true) &&
           (!typed.isEmpty() ? writeFile(desktopPath(), desktopEntryText(programPath_, typed, record), &result.error)
                             : removeFile(desktopPath(), &result.error));
    if (done && typed.isEmpty()) {
        for (const QString &icon : iconPaths())
            done = done && removeFile(icon, &result.error);
    }
    const Result refreshed = refreshDesktop();
    if (done && typed.isEmpty())
        removeTraces();
    if (!done)
        result.ok = false;
    else if (!refreshed.ok)
        result = refreshed;
    return result;
}

bool FileAssociation::keepDefaults(const QList<TypedExtension> &typed, DefaultsRecord &record, QString *error) const
{
    const std::optional<QByteArray> before = readExisting(defaultsPath(), error);
    if (!error->isEmpty())
        return false;
    QByteArray text = before.value_or(QByteArray());
    // Our own types open with us: their default is our entry, written so
    // that the default of text/plain, their parent, does not take them.
    QStringList types;
    for (const TypedExtension &e : typed)
        types.append(e.mimeType);
    const DefaultsRecord written = record;
    // Defaults of types no longer ours go back, where still as written.
    for (qsizetype i = record.defaults.size() - 1; i >= 0; --i) {
        const auto &[type, id] = record.defaults[i];
        if (types.contains(type))
            continue;
        text = withoutDefault(text, type, id, record.groupAdded);
        record.defaults.removeAt(i);
    }
    // The default of each new type stays the default.
    for (const TypedExtension &e : typed) {
        const bool recorded = std::any_of(record.defaults.begin(), record.defaults.end(),
                                          [&](const auto &d) { return d.first == e.mimeType; });
        if (recorded || !listedDefault(text, e.mimeType).isNull())
            continue;
        const QString current = e.ownType ? OwnDesktopId : defaults_ ? defaults_(e.mimeType) : QString();
        if (current.isEmpty() || (current == OwnDesktopId && !e.ownType))
            continue;
        if (record.defaults.isEmpty()) {
            // What this call gave back may have taken the group or the
            // file's whole text: what was ours stays ours.
            record.groupAdded = written.groupAdded || findDefaultsGroup(text).header < 0;
            record.fileCreated = written.fileCreated || !before.has_value();
        }
        text = withDefault(text, e.mimeType, current);
        record.defaults.append({e.mimeType, current});
    }
    // In the order of the types, so that the same extensions give the same entry.
    std::stable_sort(record.defaults.begin(), record.defaults.end(),
                     [&types](const auto &a, const auto &b) { return types.indexOf(a.first) < types.indexOf(b.first); });
    if (before.has_value() && text == *before)
        return true;
    if (!before.has_value() && text.isEmpty())
        return true;
    // A file made only for our defaults goes with them.
    if (record.defaults.isEmpty() && record.fileCreated && text.trimmed().isEmpty()) {
        record = DefaultsRecord();
        return removeFile(defaultsPath(), error);
    }
    if (record.defaults.isEmpty())
        record = DefaultsRecord();
    return writeFile(defaultsPath(), text, error);
}

bool FileAssociation::writeIcons(QString *error) const
{
    const QStringList paths = iconPaths();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const int size = IconFiles[i].second;
        QFile picture(size == 0 ? appIconSvgResource() : appIconResource(size));
        if (!picture.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("The program's icon is missing (%1)").arg(picture.fileName());
            return false;
        }
        if (!writeFile(paths[i], picture.readAll(), error))
            return false;
    }
    return true;
}

void FileAssociation::removeTraces() const
{
    const QDir home(dataHome_);
    // Folders the icon files were alone in.
    for (const QString &path : iconPaths()) {
        QString folder = QFileInfo(path).absolutePath();
        while (folder.startsWith(home.absolutePath() + QLatin1Char('/')) && QDir().rmdir(folder))
            folder = QFileInfo(folder).absolutePath();
    }
    // A MIME database that describes no package, made from an empty folder.
    const QString packages = home.filePath(QStringLiteral("mime/packages"));
    if (QDir(packages).exists() && QDir(packages).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        static const char *const Generated[] = {"aliases", "generic-icons", "globs",      "globs2",
                                                "icons",   "magic",         "mime.cache", "subclasses",
                                                "treemagic", "types",       "version",    "XMLnamespaces"};
        for (const char *name : Generated)
            QFile::remove(home.filePath(QStringLiteral("mime/") + QLatin1String(name)));
        QDir().rmdir(packages);
        // Its type folders, left empty.
        const QDir mime(home.filePath(QStringLiteral("mime")));
        for (const QString &folder : mime.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            mime.rmdir(folder);
        QDir().rmdir(mime.absolutePath());
    }
    // An applications folder with nothing but an empty cache.
    const QDir applications(home.filePath(QStringLiteral("applications")));
    const QStringList left = applications.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QString cache = applications.filePath(QStringLiteral("mimeinfo.cache"));
    if (left == QStringList{QStringLiteral("mimeinfo.cache")} && readAllOf(cache).trimmed() == "[MIME Cache]") {
        QFile::remove(cache);
        QDir().rmdir(applications.absolutePath());
    }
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
