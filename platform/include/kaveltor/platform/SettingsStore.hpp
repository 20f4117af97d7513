// The settings key: one group of named values, kept per user.
//
// Values are strings or 32-bit integers; a Boolean is an integer, 1 or 0,
// and any non-zero number reads as true. Every reader follows the same rule:
// a value that is missing is first written with its default, then read.
// A value that is present but does not hold the type asked for reads as the
// default (it is left as it is; the next write replaces it).
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSettings;

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual bool valueExists(const QString &name) const = 0;
    // The stored value, or an invalid QVariant when it is missing.
    virtual QVariant readValue(const QString &name) const = 0;
    virtual void writeValue(const QString &name, const QVariant &value) = 0;
    // Pushes the values to permanent storage; false when that failed.
    virtual bool flush() = 0;

    QString readString(const QString &name, const QString &fallback) const;
    int readInteger(const QString &name, int fallback) const;
    bool readBool(const QString &name, bool fallback) const;

    void writeString(const QString &name, const QString &value) { writeValue(name, value); }
    void writeInteger(const QString &name, int value) { writeValue(name, value); }
    void writeBool(const QString &name, bool value) { writeValue(name, value ? 1 : 0); }

    // Default-on-missing: write the default when the value is missing, then read it.
    QString stringOrDefault(const QString &name, const QString &def);
    int integerOrDefault(const QString &name, int def);
    bool boolOrDefault(const QString &name, bool def);
    void writeIfMissing(const QString &name, const QVariant &def);
};

// The user's store: an INI file in the user's configuration folder, group
// "Software/Velmora Haven/Kaveltor/Version Nova Beta".
class FileSettingsStore final : public SettingsStore {
public:
    FileSettingsStore();
    explicit FileSettingsStore(const QString &iniPath);
    ~FileSettingsStore() override;

    static QString groupName();
    QString fileName() const;

    bool valueExists(const QString &name) const override;
    QVariant readValue(const QString &name) const override;
    void writeValue(const QString &name, const QVariant &value) override;
    bool flush() override;

private:
    std::unique_ptr<QSettings> settings_;
};

// A store in memory, for tests; counts the writes.
class MemorySettingsStore final : public SettingsStore {
public:
    bool valueExists(const QString &name) const override { return values_.contains(name); }
    QVariant readValue(const QString &name) const override { return values_.value(name); }
    void writeValue(const QString &name, const QVariant &value) override;
    bool flush() override { return !failFlush; }

    int writeCount() const { return writes_; }
    QStringList writtenNames() const { return written_; }
    void resetLog();
    QStringList names() const { return values_.keys(); }

    bool failFlush = false;

private:
    QMap<QString, QVariant> values_;
    QStringList written_;
    int writes_ = 0;
};
