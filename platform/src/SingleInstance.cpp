#include "kaveltor/platform/SingleInstance.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

SingleInstance::SingleInstance(const QString &baseName, QObject *parent) : QObject(parent)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!dir.isEmpty() && QDir(dir).exists())
        name_ = QDir(dir).filePath(baseName);
    else
        name_ = QDir(QDir::tempPath()).filePath(baseName + QLatin1Char('-') + QString::number(getuid()));
}

SingleInstance::~SingleInstance() = default;

// A path may hold any byte but 00 (line breaks too): "%", CR and LF travel
// as %25, %0D and %0A, every other byte as it is.
QByteArray SingleInstance::openLine(const QString &path)
{
    QByteArray line = QByteArrayLiteral("OPEN ");
    for (const char c : QFile::encodeName(path)) {
        if (c == '%' || c == '\r' || c == '\n')
            line += '%' + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper();
        else
            line += c;
    }
    return line;
}

bool SingleInstance::canSend(const QByteArray &line) { return line.size() + 1 <= MaxLine && !line.contains('\n'); }

bool SingleInstance::handOver(const QByteArray &line, int timeoutMs)
{
    if (!canSend(line))
        return false;
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(line + '\n');
    bool sent = true;
    while (sent && socket.bytesToWrite() > 0)
        sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return sent;
}

bool SingleInstance::listen()
{
    if (server_)
        return server_->isListening();
    // Something may hold the name: a running instance, or a socket file left
    // by one that crashed. Only a failed connect proves the latter. (A
    // server with access options would replace the file without a word, so
    // the test comes first.)
    if (QFileInfo::exists(name_)) {
        QLocalSocket probe;
        probe.connectToServer(name_);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return false;
        }
        QLocalServer::removeServer(name_);
    }
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name_)) {
        delete server;
        return false;
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return true;
}

bool SingleInstance::isListening() const { return server_ && server_->isListening(); }

namespace {

void drop(QLocalSocket *socket)
{
    socket->abort();
    socket->deleteLater();
}

} // namespace

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        // A peer that connects and sends nothing would otherwise hold its
        // socket (and the buffer behind it) for as long as we run.
        if (pending_ >= MaxPending) {
            drop(socket);
            continue;
        }
        ++pending_;
        connect(socket, &QObject::destroyed, this, [this] { --pending_; });
        QTimer::singleShot(lineTimeoutMs_, socket, [socket] { drop(socket); });
        socket->setReadBufferSize(MaxLine);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void SingleInstance::onReadyRead(QLocalSocket *socket)
{
    // One line per connection; a line longer than the limit is dropped with
    // its connection.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= MaxLine)
            drop(socket);
        return;
    }
    QByteArray line = socket->readLine(MaxLine);
    socket->disconnectFromServer();
    socket->deleteLater();
    if (line.endsWith('\n'))
        line.chop(1);
    dispatch(line);
}

void SingleInstance::dispatch(const QByteArray &line)
{
    if (line == activateLine()) {
        emit activateRequested();
    } else if (line.startsWith("OPEN ")) {
        emit activateRequested();
        QString path = QFile::decodeName(QByteArray::fromPercentEncoding(line.mid(5)));
        if (!path.isEmpty())
            emit openRequested(path);
    }
}
