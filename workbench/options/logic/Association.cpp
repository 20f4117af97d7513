/*
 * Writes and removes the per-user association on disk. setExtensions is the one call that changes
 * anything. It reads the package and desktop entry already there and stops if either is not ours.
 * Then keepDefaults pins the current defaults in mimeapps.list, and the package, icons and entry
 * are written or removed in that order. When no extension is left, empty folders and caches are
 * tidied, and refreshDesktop runs the desktop's cache tools. Every path is joined from dataHome_
 * or configHome_, which the constructor sets once; the file texts come from the helpers in
 * AssociationEntries.cpp and AssociationDefaults.cpp.
 */
#include "Association.hpp"

#include "IconResources.hpp"
#include "kaveltor/richtext/atomicfile.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace kv::options {

namespace {

const QString OwnDesktopId = QStringLiteral("kaveltor.desktop");

} // namespace

// ------------------------------------------------------------ on disk

FileAssociation::FileAssociation(QString dataHome, QString programPath, TypeLookup lookup, QString configHome,
                                 DefaultLookup defaults)
    : dataHome_(std::move(dataHome)), programPath_(std::move(programPath)), lookup_(std::move(lookup)),
      configHome_(configHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                       : std::move(configHome)),
      defaults_(std::move(defaults))
{
}

// Each path is joined anew from its folder and relative name: a data folder ".../share" gives
// ".../share/mime/packages/kaveltor.xml".
QString FileAssociation::packagePath() const { return QDir(dataHome_).filePath(PackageFile); }

QString FileAssociation::desktopPath() const { return QDir(dataHome_).filePath(DesktopFile); }

// configHome_ was taken from the environment in the constructor when it was passed empty.
QString FileAssociation::defaultsPath() const { return QDir(configHome_).filePath(DefaultsFile); }

namespace {

// The icon files under the data folder and the pictures they are made of.
const std::pair<const char *, int> IconFiles[] = {
    {"icons/hicolor/scalable/apps/kaveltor.svg", 0},
    {"icons/hicolor/48x48/apps/kaveltor.png", 48},
};

} // namespace

// One path per IconFiles row, in that order; writeIcons depends on that order to pair each path
// with its size, where 0 stands for the scalable SVG.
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
    // A missing file gives std::nullopt, while a file that exists but cannot be read gives an
    // empty array and sets *error; callers tell the two apart by the error text.
    if (!QFileInfo::exists(path))
        return std::nullopt;
    std::string bytes, why;
    if (!kv::richtext::readFileBytes(QFile::encodeName(path).toStdString(), bytes, &why)) {
        *error = QStringLiteral("Could not read %1: %2").arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(why));
        return QByteArray();
    }
    return QByteArray::fromStdString(bytes);
}

// Unlike readExisting, a failure here is silent and reads as empty; in removeTraces an empty read
// just keeps the cache.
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

// Creates any missing parent folders first, then writes the bytes with saveFileAtomic; on either
// failure *error names the folder or file.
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

// A file that is already gone counts as removed, so removing what was never written succeeds.
bool removeFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists() || file.remove())
        return true;
    *error = QStringLiteral("Could not remove %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
}

} // namespace

// Errors are dropped here: a missing, unreadable or foreign entry all give an empty list.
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
    // Both reads share result.error, so a read failure at either place stops the call before any
    // write.
    if (!result.error.isEmpty()) {
        result.ok = false;
        return result;
    }
    // A text that is not a package, or declares a type not ours, stops the call with nothing
    // written.
    if (package && !readOwnPackage(*package))
        return {false, notOursMessage(packagePath())};
    if (entry && !readOwnDesktopEntry(*entry))
        return {false, notOursMessage(desktopPath())};

    const QList<TypedExtension> typed = typeExtensions(extensions, lookup_);
    const bool ownTypes = std::any_of(typed.begin(), typed.end(), [](const TypedExtension &e) { return e.ownType; });
    // The defaults first: they are asked for while no entry of ours offers
    // a new type yet.
    DefaultsRecord record = entry ? readDefaultsRecord(*entry) : DefaultsRecord();
    // keepDefaults updates record in place, and desktopEntryText below writes that updated record
    // into the entry, so the entry carries what mimeapps.list now holds for us.
    bool done = keepDefaults(typed, record, &result.error);
    // The && chain stops at the first failure and leaves the later files untouched. The package
    // that declares the types is written before the entry that lists them. Example: [.itx] with no
    // known type gives ownTypes true: package, icons, then entry are written; an empty list
    // removes package and entry.
    done = done &&
           (ownTypes ? writeFile(packagePath(), mimePackageXml(typed), &result.error)
                     : removeFile(packagePath(), &result.error)) &&
           (!typed.isEmpty() ? writeIcons(&result.error) : true) &&
           (!typed.isEmpty() ? writeFile(desktopPath(), desktopEntryText(programPath_, typed, record), &result.error)
                             : removeFile(desktopPath(), &result.error));
    // Icons are removed only after the entry is gone, and only when every earlier step worked.
    if (done && typed.isEmpty()) {
        for (const QString &icon : iconPaths())
            done = done && removeFile(icon, &result.error);
    }
    // The caches are refreshed even after a failed step, so they follow whatever did change on
    // disk.
    const Result refreshed = refreshDesktop();
    // removeTraces runs after the tools so that it sees the cache files they left.
    if (done && typed.isEmpty())
        removeTraces();
    // A file error takes precedence; only when every file step worked does a tool failure become
    // the result.
    if (!done)
        result.ok = false;
    else if (!refreshed.ok)
        result = refreshed;
    return result;
}

// Edits the whole mimeapps.list text in memory and writes it at most once at the end; record is
// updated in place to list the defaults we now hold there.
bool FileAssociation::keepDefaults(const QList<TypedExtension> &typed, DefaultsRecord &record, QString *error) const
{
    const std::optional<QByteArray> before = readExisting(defaultsPath(), error);
    // A read failure returns before text or record change.
    if (!error->isEmpty())
        return false;
    QByteArray text = before.value_or(QByteArray());
    // Our own types open with us: their default is our entry, written so
    // that the default of text/plain, their parent, does not take them.
    QStringList types;
    for (const TypedExtension &e : typed)
        types.append(e.mimeType);
    // A copy of the record as the entry held it, so its created flags survive when record's list
    // is emptied and refilled below.
    const DefaultsRecord written = record;
    // Defaults of types no longer ours go back, where still as written.
    for (qsizetype i = record.defaults.size() - 1; i >= 0; --i) {
        // Walked backwards so that removeAt(i) shifts only entries already visited.
        const auto &[type, id] = record.defaults[i];
        if (types.contains(type))
            continue;
        // withoutDefault keeps the line if it no longer names the id we wrote, and drops the group
        // only when we added it.
        text = withoutDefault(text, type, id, record.groupAdded);
        record.defaults.removeAt(i);
    }
    // The default of each new type stays the default.
    for (const TypedExtension &e : typed) {
        const bool recorded = std::any_of(record.defaults.begin(), record.defaults.end(),
                                          [&](const auto &d) { return d.first == e.mimeType; });
        // A type already in our record is left alone. So is a type with any line in the file, even
        // an empty one, since listedDefault returns a non-null string for it.
        if (recorded || !listedDefault(text, e.mimeType).isNull())
            continue;
        // Our own types get our entry; any other type gets what the desktop names now, through
        // defaults_. Example: .txt as text/plain with the desktop answering "editor.desktop" pins
        // text/plain=editor.desktop.
        const QString current = e.ownType ? OwnDesktopId : defaults_ ? defaults_(e.mimeType) : QString();
        // No current default means nothing to keep; a foreign type whose current default is
        // already our entry is not pinned either.
        if (current.isEmpty() || (current == OwnDesktopId && !e.ownType))
            continue;
        // The created flags are set once, when the first default of this call goes into an empty
        // record.
        if (record.defaults.isEmpty()) {
            // What this call gave back may have taken the group or the
            // file's whole text: what was ours stays ours.
            record.groupAdded = written.groupAdded || !hasDefaultsGroup(text);
            record.fileCreated = written.fileCreated || !before.has_value();
        }
        text = withDefault(text, e.mimeType, current);
        record.defaults.append({e.mimeType, current});
    }
    // In the order of the types, so that the same extensions give the same entry.
    std::stable_sort(record.defaults.begin(), record.defaults.end(),
                     [&types](const auto &a, const auto &b) { return types.indexOf(a.first) < types.indexOf(b.first); });
    // Unchanged text is not rewritten, and no file is created when there is nothing to write.
    if (before.has_value() && text == *before)
        return true;
    if (!before.has_value() && text.isEmpty())
        return true;
    // A file made only for our defaults goes with them.
    if (record.defaults.isEmpty() && record.fileCreated && text.trimmed().isEmpty()) {
        // Reset so that the entry no longer claims a created file or group.
        record = DefaultsRecord();
        return removeFile(defaultsPath(), error);
    }
    // With no defaults left the created flags go too, since nothing of ours remains there to take
    // out later.
    if (record.defaults.isEmpty())
        record = DefaultsRecord();
    return writeFile(defaultsPath(), text, error);
}

// Copies the program's icons from the resources into the data folder; paths[i] and IconFiles[i]
// are the same file, and size 0 picks the SVG resource.
bool FileAssociation::writeIcons(QString *error) const
{
    const QStringList paths = iconPaths();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const int size = IconFiles[i].second;
        QFile picture(size == 0 ? appIconSvgResource() : appIconResource(size));
        // A missing resource stops here, before the remaining icons are written.
        if (!picture.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("The program's icon is missing (%1)").arg(picture.fileName());
            return false;
        }
        if (!writeFile(paths[i], picture.readAll(), error))
            return false;
    }
    return true;
}

// Results of rmdir and remove are ignored: each succeeds only on what is empty or present, and a
// failure leaves that item in place.
void FileAssociation::removeTraces() const
{
    const QDir home(dataHome_);
    // Folders the icon files were alone in.
    for (const QString &path : iconPaths()) {
        QString folder = QFileInfo(path).absolutePath();
        // Climbs from each icon's folder toward dataHome_, stopping at the first folder rmdir
        // cannot remove or when the next would be dataHome_ itself. Example:
        // .../icons/hicolor/48x48/apps, then 48x48, hicolor and icons, each only if empty.
        while (folder.startsWith(home.absolutePath() + QLatin1Char('/')) && QDir().rmdir(folder))
            folder = QFileInfo(folder).absolutePath();
    }
    // A MIME database that describes no package, made from an empty folder.
    const QString packages = home.filePath(QStringLiteral("mime/packages"));
    // Only when mime/packages holds no entry at all, hidden ones included, so that any other
    // package keeps the database.
    if (QDir(packages).exists() && QDir(packages).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        static const char *const Generated[] = {"aliases", "generic-icons", "globs",      "globs2",
                                                "icons",   "magic",         "mime.cache", "subclasses",
                                                "treemagic", "types",       "version",    "XMLnamespaces"};
        for (const char *name : Generated)
            QFile::remove(home.filePath(QStringLiteral("mime/") + QLatin1String(name)));
        QDir().rmdir(packages);
        // Its type folders, left empty.
        const QDir mime(home.filePath(QStringLiteral("mime")));
        // rmdir removes only empty folders, so a type folder holding anything stays.
        for (const QString &folder : mime.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            mime.rmdir(folder);
        QDir().rmdir(mime.absolutePath());
    }
    // An applications folder with nothing but an empty cache.
    const QDir applications(home.filePath(QStringLiteral("applications")));
    const QStringList left = applications.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QString cache = applications.filePath(QStringLiteral("mimeinfo.cache"));
    // The applications folder goes only when its sole entry is a mimeinfo.cache whose trimmed text
    // is just the header line.
    if (left == QStringList{QStringLiteral("mimeinfo.cache")} && readAllOf(cache).trimmed() == "[MIME Cache]") {
        QFile::remove(cache);
        QDir().rmdir(applications.absolutePath());
    }
}

// Runs each tool on its folder, skipping a tool that is not installed or a folder that does not
// exist. A failure does not stop the other tool; the failures are gathered into one message.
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
        // Waits up to 120000 ms, two minutes; a tool that has not finished by then is killed and
        // counts as failed.
        const bool finished = process.waitForFinished(120000);
        if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            continue;
        if (!finished)
            process.kill();
        result.ok = false;
        const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
        // Each failure adds "tool failed" with ": output" when there is output, then a \r; the
        // last \r is trimmed below.
        result.error += QStringLiteral("%1 failed%2\r").arg(QLatin1String(tool), output.isEmpty() ? QString() : QStringLiteral(": ") + output);
    }
    result.error = result.error.trimmed();
    return result;
}

} // namespace kv::options
