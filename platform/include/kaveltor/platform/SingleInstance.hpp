// One running instance per user.
//
// The first instance listens on a local socket that only the current user can
// reach, named after the program file's base name. A second start connects,
// sends one line ("ACTIVATE", or "OPEN " + the whole path) and ends. A socket
// left behind by a crash is removed only after a connect to it has failed.
// A connection that sends no complete line in time is dropped, and only so
// many connections may wait for their line at once.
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
    // The most connections that wait for their line at a time; further ones
    // are closed at once.
    static constexpr int MaxPending = 64;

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

    // How long a connection may take to send its whole line, in
    // milliseconds, before it is dropped. Counts for connections accepted
    // after the change.
    void setLineTimeout(int ms) { lineTimeoutMs_ = ms; }
    int lineTimeout() const { return lineTimeoutMs_; }

    static QByteArray activateLine() { return QByteArrayLiteral("ACTIVATE"); }
    // "OPEN " + the path's bytes, its "%", CR and LF written as %25, %0D and
    // %0A, so that any path makes one line.
    static QByteArray openLine(const QString &path);
    // Whether the line can be handed over: one line within MaxLine.
    static bool canSend(const QByteArray &line);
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
    int lineTimeoutMs_ = 5000;
    int pending_ = 0; // accepted connections not yet deleted
};
