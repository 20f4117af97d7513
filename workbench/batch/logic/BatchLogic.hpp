// The batch window without a window: its settings values, the file masks of
// the source list, the texts of its status label, and the three batch fonts
// of the font dialog.
#pragma once

#include "kaveltor/conversion/batchformat.hpp"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <string>
#include <string_view>

class SettingsStore;

namespace kv::batch {

// ------------------------------------------------------------ settings

inline const QString BatchSource = QStringLiteral("BatchSource");
inline const QString BatchDestination = QStringLiteral("BatchDestination");
inline const QString ConversionType = QStringLiteral("ConversionType");
inline const QString SaveOption = QStringLiteral("SaveOption");
inline const QString DestinationOption = QStringLiteral("DestinationOption");

struct BatchSettings {
    QString source, destination;
    int conversionType = 0, saveOption = 0, destinationOption = 0;
    bool operator==(const BatchSettings &) const = default;
};

// The window's values at its creation: each missing one written with its
// default first (the folders: defaultDirectory; the choices: 0), then read.
// A stored folder that does not exist reads as personalDir; a choice out of
// its range reads as 0.
BatchSettings readBatchSettings(SettingsStore &store, const QString &defaultDirectory, const QString &personalDir);
// What the window writes as it closes.
void writeBatchSettings(SettingsStore &store, const BatchSettings &settings);

// ------------------------------------------------------------ source list

struct FileFilter {
    QString caption;
    QString mask; // "*.itx;*.txt"
};
// "Itrans Files (*.itx,*.txt)" and "All files (*.*)".
const QList<FileFilter> &fileFilters();

// A file of a folder: its name as shown, and as the bytes the file system
// has (a name that is not valid UTF-8 is shown with replacement characters
// but keeps its bytes, so that the file can still be read).
struct FolderEntry {
    QString shown;
    QByteArray bytes;
};

// The regular files of folder (also through links) that match the mask
// (case-insensitive; "*.*" stands for every file, with or without an
// extension), sorted by the shown name; hidden files, folders and other
// kinds of file (FIFOs, devices) are not listed.
QList<FolderEntry> listFolderEntries(const QString &folder, const QString &mask);
// Their shown names.
QStringList listFolder(const QString &folder, const QString &mask);

// A path as the bytes the file system takes (what the batch thread opens
// and writes), and such bytes as shown in the window.
std::string fileSystemPath(const QString &path);
QString shownPath(std::string_view path);

// The full path of a file of the list: folder + separator + name.
QString joinPath(const QString &folder, const QString &name);
QByteArray joinPath(const QByteArray &folder, const QByteArray &name);

// ------------------------------------------------------------ status label

// "File 1 of " + count + ":" (after Add, and after Remove while entries
// remain).
QString listCountLabel(int count);
// "File " + (index + 1) + " of " + count + ": " + name, during a run.
QString runFileLabel(int index, int count, const QString &name);
// "Files to convert: " + count, as a run starts.
QString runStartLabel(int count);

// ------------------------------------------------------------ batch fonts

// One group of the font dialog: the font a batch text style names.
struct BatchFont {
    QString name;
    int size = 12;      // points
    quint32 colour = 0; // $00BBGGRR
    bool bold = false, italic = false;
    bool operator==(const BatchFont &) const = default;
};
using BatchFonts = std::array<BatchFont, 3>; // Devanagari, transliteration, English

// The first word of each group's five value names ("BatchDevanagari").
const std::array<QString, 3> &batchFontWords();
// "BatchDevanagari Font Name" and the same with Size, Color, Style Bold,
// Style Italic.
QStringList batchFontValueNames(int group);
// "Vedika One" 16, "URW Palladio IT" 14, "Times New Roman" 12; black, plain.
const BatchFonts &defaultBatchFonts();

// The dialog's values as it opens: each missing value written with its
// default, then read (a value of the wrong type reads as the default).
BatchFonts readBatchFonts(SettingsStore &store);
void writeBatchFonts(SettingsStore &store, const BatchFonts &fonts);

// The dialog's edit: name + " - " + size + " pts."
QString batchFontCaption(const BatchFont &font);

// The group as the text style of the batch window's style sheet; the name
// goes into the files as the bytes given.
kv::conversion::TextStyle toTextStyle(const BatchFont &font, std::string nameBytes);

} // namespace kv::batch
