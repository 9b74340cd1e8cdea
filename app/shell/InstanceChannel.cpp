#include "app/shell/InstanceChannel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvak {

namespace {

const QString kSocketName = QStringLiteral("qdkpro.socket");

bool ReadPeerUid(qintptr socket, uid_t& uid)
{
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (getsockopt(static_cast<int>(socket), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
    uid = credentials.uid;
    return true;
}

// A folder only this user may enter: it must be ours and 0700.
bool IsPrivateFolder(const QString& path)
{
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// One parsed message: "<kind>\n<length>\n<payload>". Empty kind while incomplete; error on a
// malformed or oversized header.
struct Parsed {
    QString kind;
    QByteArray payload;
    bool error = false;
};

Parsed Parse(const QByteArray& data)
{
    Parsed parsed;
    const qsizetype kindEnd = data.indexOf('\n');
    if (kindEnd < 0) {
        parsed.error = data.size() > 64;
        return parsed;
    }
    const qsizetype lengthEnd = data.indexOf('\n', kindEnd + 1);
    if (lengthEnd < 0) {
        parsed.error = data.size() - kindEnd > 24;
        return parsed;
    }
    bool ok = false;
    const qint64 length = data.mid(kindEnd + 1, lengthEnd - kindEnd - 1).toLongLong(&ok);
    if (!ok || length < 0 || length > InstanceChannel::kMaxPayload || kindEnd == 0) {
        parsed.error = true;
        return parsed;
    }
    if (data.size() - lengthEnd - 1 < length) return parsed;
    parsed.kind = QString::fromUtf8(data.left(kindEnd));
    parsed.payload = data.mid(lengthEnd + 1, length);
    return parsed;
}

}  // namespace

InstanceChannel::InstanceChannel(QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), peerUid_(ReadPeerUid)
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceChannel::Accept);
}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::SocketPath()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !IsPrivateFolder(folder)) {
        folder = QStringLiteral("/tmp/qdkpro-%1").arg(geteuid());
        mkdir(QFile::encodeName(folder).constData(), 0700);
        if (!IsPrivateFolder(folder)) return {};
    }
    return folder + QLatin1Char('/') + kSocketName;
}

bool InstanceChannel::Send(const QString& kind, const QByteArray& payload, int timeoutMs)
{
    const QString path = SocketPath();
    if (path.isEmpty() || payload.size() > kMaxPayload) return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs)) return false;
    QByteArray message = kind.toUtf8() + '\n' + QByteArray::number(payload.size()) + '\n' + payload;
    socket.write(message);
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (socket.bytesToWrite() > 0) {
            if (!socket.waitForBytesWritten(timeoutMs)) return false;
            continue;
        }
        if (!socket.waitForReadyRead(timeoutMs)) return false;
        answer += socket.readAll();
    }
    return answer == "ok\n";
}

bool InstanceChannel::Listen()
{
    const QString path = SocketPath();
    if (path.isEmpty()) return false;
    // Listening would replace the socket of an instance that runs: ask first. A socket file
    // nobody answers on was left by an instance that ended.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(1000)) return false;
    QLocalServer::removeServer(path);
    return server_->listen(path);
}

bool InstanceChannel::IsListening() const
{
    return server_->isListening();
}

void InstanceChannel::Accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        uid_t uid = 0;
        if (!peerUid_(socket->socketDescriptor(), uid) || uid != geteuid()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A peer that stops sending is dropped.
        QTimer::singleShot(kTimeoutMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        if (socket->bytesAvailable() > 0) ReadFrom(socket);
    }
}

void InstanceChannel::ReadFrom(QLocalSocket* socket)
{
    QByteArray data = socket->property("received").toByteArray() + socket->readAll();
    const Parsed parsed = Parse(data);
    if (parsed.error) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (parsed.kind.isEmpty()) {
        socket->setProperty("received", data);
        return;
    }
    socket->setProperty("received", QByteArray());
    socket->write("ok\n");
    socket->flush();
    emit MessageReceived(parsed.kind, parsed.payload);
}

}  // namespace morvak
