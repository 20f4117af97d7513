// The two files of the association as text: the extensions typed, their
// MIME types, the MIME package and the desktop entry.
#include "Association.hpp"

#include <QMimeDatabase>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace kv::options {

namespace {

// isOwnType treats every type that starts with this prefix as ours; ownTypeName builds one from
// the prefix and the extension without its dot, in lower case.
const QString OwnTypePrefix = QStringLiteral("application/x-kaveltor-");
const QString MimeNamespace = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
// The entry's private keys; the desktop entry format leaves keys starting with X- to their
// programs.
const QString ExtensionsKey = QStringLiteral("X-Kaveltor-Extensions");
const QString DefaultsKey = QStringLiteral("X-Kaveltor-Defaults");
// Its items are "group" and "file", the two created flags of a DefaultsRecord.
const QString DefaultsCreatedKey = QStringLiteral("X-Kaveltor-Defaults-Created");
// Letters after the dot: ".itx" has 3, so a valid extension is at most 17 characters with its dot.
constexpr int MaxExtensionLetters = 16;

// ASCII only, compared by code unit, so a letter outside A-Z such as é is refused.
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
    // Example: "." is too short, and ".a.b" fails in the loop below because '.' is not an
    // extension letter.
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
        // A dot goes in front only when none was typed, so "itx" becomes ".itx" while "a.b" keeps
        // its form and is refused.
        const QString item = typed.contains(QLatin1Char('.')) ? typed : QLatin1Char('.') + typed;
        // Checked before the case is folded, so that no letter outside
        // A-Z becomes one by folding.
        if (!isValidExtension(item)) {
            out.refused.append(typed);
            continue;
        }
        // Duplicates are found after folding, so "ITX, itx" keeps one ".itx", in the place of the
        // first.
        const QString extension = item.toLower();
        if (!out.extensions.contains(extension))
            out.extensions.append(extension);
    }
    return out;
}

// Quotes each refused item as typed and joins them with ", "; the \r\r leaves an empty line before
// the rule.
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

// Any type with the prefix counts, whatever follows it.
bool isOwnType(const QString &mimeType) { return mimeType.startsWith(OwnTypePrefix); }

QString systemTypeOf(const QString &extension)
{
    // Asks by name only, "file" plus the extension, so no file has to exist; the default type,
    // application/octet-stream, means unknown and gives "".
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("file") + extension, QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault() ? type.name() : QString();
}

QList<TypedExtension> typeExtensions(const QStringList &extensions, const TypeLookup &lookup)
{
    QList<TypedExtension> out;
    for (const QString &extension : extensions) {
        // Without a lookup every extension gets our own type. A type that is already ours, left by
        // an earlier package, is rebuilt with ownTypeName, so ".itx" maps to
        // application/x-kaveltor-itx.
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
    // Only own-type entries get a mime-type element; with none the result is an empty mime-info.
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeComment(QStringLiteral(" Written by Kaveltor: the file types of its \"Open with Kaveltor\" entry. "));
    w.writeDefaultNamespace(MimeNamespace);
    // Every element is in the shared-mime-info namespace, which readOwnPackage requires of the
    // root.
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
        // Closes the mime-type element.
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// Accepts only the shape mimePackageXml writes: a mime-info root in our namespace, mime-type
// children only, each with exactly one glob "*.ext" and the type ownTypeName gives for it.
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
        // Child elements other than glob (comment, sub-class-of, icon) are read past with
        // skipCurrentElement.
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
    // A parse error, or a package without a single type, is not ours either.
    if (r.hasError() || out.isEmpty())
        return std::nullopt;
    return out;
}

// ------------------------------------------------------------ the desktop entry

QString execProgramArgument(const QString &programPath)
{
    // Example: a path with "a$b" gives "a\$b" inside the quotes.
    QString quoted;
    for (QChar c : programPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted.append(QLatin1Char('\\'));
        quoted.append(c);
    }
    // Done after the loop, which adds no %; a % left single would read as a field code such as %f.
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
    // Each type is listed once even when two extensions share it, as .txt and .text both as
    // text/plain; every extension still goes into X-Kaveltor-Extensions.
    QStringList types, names;
    for (const TypedExtension &e : extensions) {
        if (!types.contains(e.mimeType))
            types.append(e.mimeType);
        names.append(e.extension);
    }
    // Escaped twice: a backslash in the path becomes two after quoting and four in the file.
    const QString exec = escapeEntryValue(execProgramArgument(programPath) + QStringLiteral(" %f"));
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Version=1.4\n");
    text += QStringLiteral("Name=Kaveltor\n");
    text += QStringLiteral("Exec=") + exec + QLatin1Char('\n');
    text += QStringLiteral("Icon=") + IconName + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    // Each list value ends with ';', as the format's lists do.
    text += QStringLiteral("MimeType=") + types.join(QLatin1Char(';')) + QStringLiteral(";\n");
    text += QStringLiteral("Actions=OpenWithKaveltor;\n");
    text += ExtensionsKey + QLatin1Char('=') + names.join(QLatin1Char(';')) + QStringLiteral(";\n");
    // The defaults keys are written only when the record holds a default; readDefaultsRecord reads
    // absent keys as an empty record.
    if (!record.defaults.isEmpty()) {
        QStringList pairs;
        for (const auto &[type, id] : record.defaults)
            pairs.append(type + QLatin1Char(':') + id);
        // Each pair is "type:id"; readDefaultsRecord splits it at the first colon.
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
    // Only lines inside [Desktop Entry] count, and the first matching line wins. The '=' test
    // after the key keeps X-Kaveltor-Defaults from matching X-Kaveltor-Defaults-Created.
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

// A key with no valid item still marks the entry as ours and gives an empty list; invalid and
// repeated items are dropped.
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
    // Without the key, value_or gives an empty list and the loop does nothing.
    for (const QString &item : entryListValue(text, DefaultsKey).value_or(QStringList())) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        // Items without a colon, or with an empty type or id, are skipped. Example:
        // "text/plain:editor.desktop" gives (text/plain, editor.desktop).
        if (colon > 0 && colon + 1 < item.size())
            record.defaults.append({item.left(colon), item.mid(colon + 1)});
    }
    // Missing key: both flags stay false.
    const QStringList created = entryListValue(text, DefaultsCreatedKey).value_or(QStringList());
    record.groupAdded = created.contains(QLatin1String("group"));
    record.fileCreated = created.contains(QLatin1String("file"));
    return record;
}

} // namespace kv::options
