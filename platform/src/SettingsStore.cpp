/*
 * Reads typed settings on top of three primitives a store supplies: valueExists, readValue and
 * writeValue. FileSettingsStore backs them with an INI-format QSettings that is opened inside one
 * fixed group, while MemorySettingsStore keeps values in memory and logs each write. The OrDefault
 * methods first write the default when the name is missing, then read the value back through the
 * matching typed reader. Booleans are stored as the integers 1 and 0, and any non-zero integer
 * reads back as true.
 */
#include "kaveltor/platform/SettingsStore.hpp"

#include <QSettings>

#include <limits>

namespace {

// An integer as the store keeps it: a number, or the decimal text of one
// (an INI file keeps everything as text). Anything else is not an integer.
bool toInteger(const QVariant &v, int &out)
{
    if (!v.isValid())
        return false;
    bool ok = false;
    qlonglong n = 0;
    // Text is trimmed before it is parsed, so " 42 " reads as 42; a value that is already a number
    // takes the other branch.
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
        n = v.toString().trimmed().toLongLong(&ok);
    else
        n = v.toLongLong(&ok);
    // A value outside int's range, such as 3000000000, counts as not an integer rather than being
    // truncated.
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(n);
    return true;
}

} // namespace

QString SettingsStore::readString(const QString &name, const QString &fallback) const
{
    QVariant v = readValue(name);
    // A list is never flattened into text; the fallback comes back instead.
    if (!v.isValid() || v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList)
        return fallback;
    return v.toString();
}

int SettingsStore::readInteger(const QString &name, int fallback) const
{
    int n = 0;
    return toInteger(readValue(name), n) ? n : fallback;
}

bool SettingsStore::readBool(const QString &name, bool fallback) const
{
    int n = 0;
    // Booleans go through the integer parse, so "1", 7 and -1 read as true and 0 as false, while
    // text such as "true" yields the fallback.
    return toInteger(readValue(name), n) ? n != 0 : fallback;
}

void SettingsStore::writeIfMissing(const QString &name, const QVariant &def)
{
    if (!valueExists(name))
        writeValue(name, def);
}

QString SettingsStore::stringOrDefault(const QString &name, const QString &def)
{
    // A value that already exists is never overwritten, so if it has the wrong kind the default is
    // returned but not stored.
    writeIfMissing(name, def);
    return readString(name, def);
}

int SettingsStore::integerOrDefault(const QString &name, int def)
{
    writeIfMissing(name, def);
    return readInteger(name, def);
}

bool SettingsStore::boolOrDefault(const QString &name, bool def)
{
    // The default is stored as 1 or 0 so that an INI file holds a number that readBool's integer
    // parse accepts.
    writeIfMissing(name, def ? 1 : 0);
    return readBool(name, def);
}

// ---------------------------------------------------------------------------

FileSettingsStore::FileSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Velmora Haven"), QStringLiteral("Kaveltor")))
{
    // Every key that this store reads or writes stays under this group for the store's lifetime.
    settings_->beginGroup(groupName());
}

FileSettingsStore::FileSettingsStore(const QString &iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
    settings_->beginGroup(groupName());
}

FileSettingsStore::~FileSettingsStore() = default;

QString FileSettingsStore::groupName()
{
    return QStringLiteral("Software/Velmora Haven/Kaveltor/Version Nova Beta");
}

QString FileSettingsStore::fileName() const { return settings_->fileName(); }

bool FileSettingsStore::valueExists(const QString &name) const { return settings_->contains(name); }

QVariant FileSettingsStore::readValue(const QString &name) const { return settings_->value(name); }

void FileSettingsStore::writeValue(const QString &name, const QVariant &value)
{
    settings_->setValue(name, value);
}

bool FileSettingsStore::flush()
{
    settings_->sync();
    // sync writes pending changes to the file and rereads it; the status reports whether that step
    // failed.
    return settings_->status() == QSettings::NoError;
}

// ---------------------------------------------------------------------------

void MemorySettingsStore::writeValue(const QString &name, const QVariant &value)
{
    // written_ records each name in write order, repeats included, and writes_ counts them;
    // resetLog clears both but leaves the stored values.
    values_.insert(name, value);
    written_.append(name);
    ++writes_;
}

void MemorySettingsStore::resetLog()
{
    written_.clear();
    writes_ = 0;
}
