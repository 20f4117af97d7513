// The "Open with Kaveltor" file association of the desktop, per user.
//
// Two files of our own under the user's data folder ($XDG_DATA_HOME) carry
// it: a MIME package (mime/packages/kaveltor.xml) that declares a type for
// each chosen extension the desktop knows no type for, and a desktop entry
// (applications/kaveltor.desktop) "Kaveltor" with the action "Open with
// Kaveltor", whose MimeType= lists the types of the chosen extensions and
// which records the extensions themselves (X-Kaveltor-Extensions=). A file
// at either place that is not ours (no such record, or a type that is not
// ours) is never written over nor removed. The program's icon goes into the
// user's hicolor icon folder (icons/hicolor/.../apps/kaveltor.*), and both
// files name it.
//
// Listing a type in MimeType= makes the entry a candidate opener of that
// type; where the user has no explicit default, the desktop would pick the
// entry from the user's own folder first and make it the default. So, for
// a type that has a default now, that default is first written into the
// user's mimeapps.list ([Default Applications]), and the entry records what
// it wrote there (X-Kaveltor-Defaults=); on removal, a recorded default is
// taken out again only when it still says what was written.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace kv::options {

// ------------------------------------------------------------ extensions

// A dot and 1 to 16 of A-Z a-z 0-9 _ + -.
bool isValidExtension(const QString &extension);

struct ExtensionList {
    QStringList extensions; // valid, lower case, each once, in the order typed
    QStringList refused;    // the items that are no extension, as typed
};

// The edit's text cut at each ","; each item without blanks around it, with
// a "." put in front when it holds none, in lower case. Empty items are
// skipped. «itx, TXT» gives «.itx» and «.txt»; «a.b» is refused.
ExtensionList parseExtensions(const QString &text);

// The message that refuses the items.
QString refusedMessage(const QStringList &refused);

// ------------------------------------------------------------ MIME types

// Our own types are "application/x-kaveltor-" and the extension without its
// dot ("application/x-kaveltor-itx").
QString ownTypeName(const QString &extension);
bool isOwnType(const QString &mimeType);

// The type a name with the extension has in the desktop's MIME database
// (by its extension only), or "" when it has none (application/octet-stream).
QString systemTypeOf(const QString &extension);
using TypeLookup = std::function<QString(const QString &extension)>;

struct TypedExtension {
    QString extension;
    QString mimeType;
    bool ownType = false; // declared by our package
    bool operator==(const TypedExtension &) const = default;
};

// Each extension with the type it is opened as: the type the database knows
// for it, or our own when it knows none or only ours (from an earlier
// association).
QList<TypedExtension> typeExtensions(const QStringList &extensions, const TypeLookup &lookup);

// ------------------------------------------------------------ the two files

inline const QString PackageFile = QStringLiteral("mime/packages/kaveltor.xml");
inline const QString DesktopFile = QStringLiteral("applications/kaveltor.desktop");
inline const QString OwnTypeComment = QStringLiteral("Kaveltor File");
inline const QString ActionName = QStringLiteral("Open with Kaveltor");

// The MIME package declaring our own types (comment "Kaveltor File", one
// glob "*.ext" each).
QByteArray mimePackageXml(const QList<TypedExtension> &extensions);
// The types of our package, or nothing when the text is not our package
// (not a package, or a type in it that is not ours).
std::optional<QList<TypedExtension>> readOwnPackage(const QByteArray &xml);

// The program as the first argument of an Exec key: in double quotes, with
// " ` $ and \ escaped by a backslash and % doubled (before the key's own
// string escapes).
QString execProgramArgument(const QString &programPath);
// A desktop entry value: \ " \\", line breaks and tabs as \n \r \t, a
// leading blank as \s.
QString escapeEntryValue(const QString &value);
inline const QString IconName = QStringLiteral("kaveltor");
inline const QString DefaultsFile = QStringLiteral("mimeapps.list");

// What an association wrote into the user's mimeapps.list.
struct DefaultsRecord {
    QList<std::pair<QString, QString>> defaults; // MIME type, desktop file id
    bool groupAdded = false;                     // [Default Applications] was not there
    bool fileCreated = false;                    // nor was the file
    bool operator==(const DefaultsRecord &) const = default;
};

// The desktop entry: Exec runs the program with the file (%f); it carries
// the icon and the record.
QByteArray desktopEntryText(const QString &programPath, const QList<TypedExtension> &extensions,
                            const DefaultsRecord &record = {});
// The extensions our desktop entry records, or nothing when the text is no
// entry of ours.
std::optional<QStringList> readOwnDesktopEntry(const QByteArray &text);
// The record of our desktop entry (empty when there is none).
DefaultsRecord readDefaultsRecord(const QByteArray &text);

// ------------------------------------------------------------ mimeapps.list

// The default a mimeapps.list text names for the type in [Default
// Applications]; a null string when it names none.
QString listedDefault(const QByteArray &mimeapps, const QString &mimeType);
// Whether the text has a [Default Applications] group.
bool hasDefaultsGroup(const QByteArray &mimeapps);
// The text with "type=id" added at the end of [Default Applications] (the
// group added at the end when missing); every other line as it was.
QByteArray withDefault(const QByteArray &mimeapps, const QString &mimeType, const QString &desktopId);
// The text without the type's line in [Default Applications] when it says
// exactly desktopId; otherwise unchanged. dropEmptyGroup: a group left
// without lines goes too.
QByteArray withoutDefault(const QByteArray &mimeapps, const QString &mimeType, const QString &desktopId,
                          bool dropEmptyGroup);

// The desktop's default application (desktop file id) for a MIME type, as
// gio (else xdg-mime) tells it; "" when it has none or there is no tool.
QString systemDefaultOf(const QString &mimeType);
using DefaultLookup = std::function<QString(const QString &mimeType)>;

// ------------------------------------------------------------ on disk

class FileAssociation {
public:
    // dataHome: the user's data folder ($XDG_DATA_HOME or ~/.local/share);
    // configHome: the user's config folder ($XDG_CONFIG_HOME or ~/.config),
    // by default the one of the environment.
    FileAssociation(QString dataHome, QString programPath, TypeLookup lookup = systemTypeOf,
                    QString configHome = QString(), DefaultLookup defaults = systemDefaultOf);

    QString packagePath() const;
    QString desktopPath() const;
    QString defaultsPath() const;
    // The icon files written beside the two files (scalable SVG, 48 px PNG).
    QStringList iconPaths() const;

    // The extensions associated now, in the order our desktop entry lists
    // them (none without an entry of ours).
    QStringList FindRegEntries() const;

    struct Result {
        bool ok = true;
        QString error; // what failed, for the user
    };
    // Makes exactly these extensions ours: both files and the icon written
    // (each through a temporary file and a rename; always, so that Exec
    // follows a program that moved) or, for no extension, removed together
    // with the folders and desktop caches that held nothing else; the
    // defaults kept as described above; then
    // update-mime-database and update-desktop-database run on the two
    // folders when the system has them. A file of another program at either
    // place stops it before anything is written.
    Result setExtensions(const QStringList &extensions) const;

private:
    Result refreshDesktop() const;
    bool keepDefaults(const QList<TypedExtension> &typed, DefaultsRecord &record, QString *error) const;
    bool writeIcons(QString *error) const;
    void removeTraces() const;

    QString dataHome_;
    QString programPath_;
    TypeLookup lookup_;
    QString configHome_;
    DefaultLookup defaults_;
};

} // namespace kv::options
