// One running instance per user.
//
// The first instance listens on a local socket that only the current user can
// reach, named after the program file's base name. A second start connects,
// sends one line ("ACTIVATE", or "OPEN " + the whole path) and ends. A socket
// left behind by a crash is removed only after a connect to it has failed.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The longest line accepted, terminator included.
    static constexpr qsizetype MaxLine = 64 * 1024;

    explicit SingleInstance(const QString &baseName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Where the socket lives: a full path in the user's runtime folder
    // (private to the user), else in the temporary folder with the user id.
    QString serverName() const { return name_; }

    // Second instance: hands the message over to a running instance.
    // False when none answers.
    bool handOver(const QByteArray &line, int timeoutMs = 2000);

    // First instance: starts listening. When the socket name is taken, it
    // is removed only when nothing answers on it; false when another
    // instance is running (or the socket cannot be made).
    bool listen();
    bool isListening() const;

    static QByteArray activateLine() { return QByteArrayLiteral("ACTIVATE"); }
    static QByteArray openLine(const QString &path);
    // Parses one received line; emits the matching signal. Lines of another
    // shape are ignored.
    void dispatch(const QByteArray &line);

signals:
    void activateRequested();
    void openRequested(const QString &path);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);

    QString name_;
    QLocalServer *server_ = nullptr;
};
