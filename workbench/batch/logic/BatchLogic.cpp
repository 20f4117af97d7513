/*
 * Keeps the batch window's settings and its three font groups in the settings store, lists the
 * files of a folder that match a mask, and turns paths into file-system bytes and back. Each read
 * writes every missing value with its default and only then reads, so the store always holds a
 * full set afterwards. Stored values that are out of range or name a missing folder are replaced
 * on the way out, not rewritten. The folder listing reads the directory through POSIX calls, so a
 * file keeps the bytes it is opened by beside the name shown for it.
 */
#include "BatchLogic.hpp"

#include "kaveltor/platform/SettingsStore.hpp"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace kv::batch {

namespace {

// Anything outside 0..count-1 reads as 0: choiceIn(5, 3) and choiceIn(-1, 3) both give 0.
int choiceIn(int value, int count) { return value >= 0 && value < count ? value : 0; }

QString existingFolderOr(const QString &folder, const QString &fallback)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

} // namespace

BatchSettings readBatchSettings(SettingsStore &store, const QString &defaultDirectory, const QString &personalDir)
{
    // A missing folder is stored as defaultDirectory, but a stored folder that no longer exists
    // reads as personalDir. For example, "/gone" reads as personalDir.
    store.writeIfMissing(BatchSource, defaultDirectory);
    store.writeIfMissing(BatchDestination, defaultDirectory);
    for (const QString &name : {ConversionType, SaveOption, DestinationOption})
        store.writeIfMissing(name, 0);
    BatchSettings s;
    s.source = existingFolderOr(store.readString(BatchSource, defaultDirectory), personalDir);
    s.destination = existingFolderOr(store.readString(BatchDestination, defaultDirectory), personalDir);
    s.conversionType = choiceIn(store.readInteger(ConversionType, 0), 3);
    s.saveOption = choiceIn(store.readInteger(SaveOption, 0), 3);
    s.destinationOption = choiceIn(store.readInteger(DestinationOption, 0), 3);
    return s;
}

void writeBatchSettings(SettingsStore &store, const BatchSettings &s)
{
    store.writeString(BatchSource, s.source);
    store.writeString(BatchDestination, s.destination);
    store.writeInteger(ConversionType, s.conversionType);
    store.writeInteger(SaveOption, s.saveOption);
    store.writeInteger(DestinationOption, s.destinationOption);
}

const QList<FileFilter> &fileFilters()
{
    static const QList<FileFilter> filters = {
        {QStringLiteral("Itrans Files (*.itx,*.txt)"), QStringLiteral("*.itx;*.txt")},
        {QStringLiteral("All files (*.*)"), QStringLiteral("*.*")},
    };
    return filters;
}

QList<FolderEntry> listFolderEntries(const QString &folder, const QString &mask)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    QList<QRegularExpression> patterns;
    // Parts are split at ';' with empty parts skipped. "*.*" becomes "*" so that names without a
    // dot match too. "*.itx;*.txt" gives two patterns, and "Notes.TXT" matches the second. An
    // empty mask gives no patterns and so lists nothing.
    for (const QString &p : mask.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = p.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : p.trimmed();
        patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                           QRegularExpression::CaseInsensitiveOption));
    }
    // Read here rather than through QDir, which leaves out names that are
    // not valid UTF-8.
    QList<FolderEntry> entries;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return {};
    const int dfd = ::dirfd(dir);
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray bytes(e->d_name);
        // Skips ".", ".." and every hidden name.
        if (bytes.startsWith('.'))
            continue;
        // Links and entries of unknown type are checked with fstatat relative to the open folder,
        // which follows links, and kept only if the target is regular. Folders, FIFOs and devices
        // are dropped without a stat.
        if (e->d_type != DT_REG) {
            struct stat sb {};
            if ((e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) || ::fstatat(dfd, e->d_name, &sb, 0) != 0 ||
                !S_ISREG(sb.st_mode))
                continue;
        }
        const QString shown = QFile::decodeName(bytes);
        if (std::any_of(patterns.begin(), patterns.end(),
                        [&](const QRegularExpression &re) { return re.match(shown).hasMatch(); }))
            entries.append({shown, bytes});
    }
    ::closedir(dir);
    // Ties under case-insensitive order are broken by the raw bytes, so "A.txt" and "a.txt" always
    // come out in the same order. The same holds for two undecodable names that show alike.
    std::sort(entries.begin(), entries.end(), [](const FolderEntry &a, const FolderEntry &b) {
        const int c = a.shown.compare(b.shown, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.bytes < b.bytes;
    });
    return entries;
}

QStringList listFolder(const QString &folder, const QString &mask)
{
    QStringList names;
    for (const FolderEntry &e : listFolderEntries(folder, mask))
        names.append(e.shown);
    return names;
}

std::string fileSystemPath(const QString &path) { return QFile::encodeName(path).toStdString(); }

QString shownPath(std::string_view path) { return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size()))); }

// Adds a separator only when the folder lacks one: "/data" and "/data/" both give "/data/a.txt".
// An empty folder gives "/a.txt".
QByteArray joinPath(const QByteArray &folder, const QByteArray &name)
{
    if (folder.endsWith('/'))
        return folder + name;
    return folder + '/' + name;
}

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString listCountLabel(int count) { return QStringLiteral("File 1 of %1:").arg(count); }

QString runFileLabel(int index, int count, const QString &name)
{
    // index counts from 0: runFileLabel(0, 5, "a.itx") gives "File 1 of 5: a.itx".
    return QStringLiteral("File %1 of %2: %3").arg(index + 1).arg(count).arg(name);
}

QString runStartLabel(int count) { return QStringLiteral("Files to convert: %1").arg(count); }

const std::array<QString, 3> &batchFontWords()
{
    static const std::array<QString, 3> words = {QStringLiteral("BatchDevanagari"),
                                                 QStringLiteral("BatchTransliteration"),
                                                 QStringLiteral("BatchEnglish")};
    return words;
}

QStringList batchFontValueNames(int group)
{
    // at() throws std::out_of_range for a group outside 0..2.
    const QString &w = batchFontWords().at(group);
    return {w + QStringLiteral(" Font Name"), w + QStringLiteral(" Font Size"), w + QStringLiteral(" Font Color"),
            w + QStringLiteral(" Font Style Bold"), w + QStringLiteral(" Font Style Italic")};
}

const BatchFonts &defaultBatchFonts()
{
    static const BatchFonts fonts = {BatchFont{QStringLiteral("Vedika One"), 16, 0, false, false},
                                     BatchFont{QStringLiteral("URW Palladio IT"), 14, 0, false, false},
                                     BatchFont{QStringLiteral("Times New Roman"), 12, 0, false, false}};
    return fonts;
}

BatchFonts readBatchFonts(SettingsStore &store)
{
    BatchFonts fonts;
    for (int g = 0; g < 3; ++g) {
        const QStringList names = batchFontValueNames(g);
        const BatchFont &def = defaultBatchFonts()[g];
        store.writeIfMissing(names[0], def.name);
        store.writeIfMissing(names[1], def.size);
        store.writeIfMissing(names[2], int(def.colour));
        store.writeIfMissing(names[3], def.bold ? 1 : 0);
        store.writeIfMissing(names[4], def.italic ? 1 : 0);
        BatchFont &f = fonts[g];
        f.name = store.readString(names[0], def.name);
        f.size = store.readInteger(names[1], def.size);
        // The colour goes through the store as an int and is cast back, so the bit pattern is
        // kept.
        f.colour = quint32(store.readInteger(names[2], int(def.colour)));
        f.bold = store.readBool(names[3], def.bold);
        f.italic = store.readBool(names[4], def.italic);
    }
    return fonts;
}

// All fifteen values are written every time, whether they changed or not.
void writeBatchFonts(SettingsStore &store, const BatchFonts &fonts)
{
    for (int g = 0; g < 3; ++g) {
        const QStringList names = batchFontValueNames(g);
        store.writeString(names[0], fonts[g].name);
        store.writeInteger(names[1], fonts[g].size);
        store.writeInteger(names[2], int(fonts[g].colour));
        store.writeBool(names[3], fonts[g].bold);
        store.writeBool(names[4], fonts[g].italic);
    }
}

QString batchFontCaption(const BatchFont &font)
{
    // {"Times New Roman", 12} gives "Times New Roman - 12 pts.".
    return font.name + QStringLiteral(" - ") + QString::number(font.size) + QStringLiteral(" pts.");
}

kv::conversion::TextStyle toTextStyle(const BatchFont &font, std::string nameBytes)
{
    kv::conversion::TextStyle style;
    // The name comes from nameBytes, not font.name, so the caller decides the bytes written into
    // the files.
    style.FontName = std::move(nameBytes);
    style.FontSize = font.size;
    style.FontColor = font.colour;
    style.Bold = font.bold;
    style.Italic = font.italic;
    return style;
}

} // namespace kv::batch
