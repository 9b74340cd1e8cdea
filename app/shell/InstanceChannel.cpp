/*
 * Lets instances of the program run by the same user pass messages over a local socket in a
 * private runtime folder. A sender connects, writes "<kind>\n<length>\n<payload>" and waits for
 * "ok\n"; the listening instance gathers the bytes in a socket property until Parse sees a whole
 * message, then answers and emits MessageReceived. Print messages get a two-step answer: "taken\n"
 * at once, and "ok\n" once the print handler calls back, or at once when no handler is set. Peers
 * of another user, malformed headers and peers that stop sending are dropped.
 */
#include "app/shell/InstanceChannel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvak {

namespace {

const QString kSocketName = QStringLiteral("qdkpro.socket");
const QString kPrintPrefix = QStringLiteral("print ");

// The view token of a print message's kind; false for other kinds.
bool PrintToken(const QString& kind, int32_t& token)
{
    if (!kind.startsWith(kPrintPrefix)) return false;
    bool ok = false;
    // "print 12" gives token 12; "print x" fails toInt and is handled as an ordinary message.
    token = kind.mid(kPrintPrefix.size()).toInt(&ok);
    return ok;
}

// Reads until a whole answer line came; false on a time-out (-1 waits for ever) or a closed socket.
bool ReadAnswer(QLocalSocket& socket, QByteArray& answer, int timeoutMs)
{
    while (!answer.contains('\n')) {
        if (socket.bytesToWrite() > 0) {
            if (!socket.waitForBytesWritten(timeoutMs)) return false;
            continue;
        }
        if (!socket.waitForReadyRead(timeoutMs)) return false;
        answer += socket.readAll();
    }
    return true;
}

bool Connect(QLocalSocket& socket, const QString& kind, const QByteArray& payload, int timeoutMs)
{
    const QString path = InstanceChannel::SocketPath();
    // An oversized payload fails before connecting, since the server would reject its header
    // anyway.
    if (path.isEmpty() || payload.size() > InstanceChannel::kMaxPayload) return false;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs)) return false;
    // Example: kind "open" with a 5-byte payload writes "open\n5\n" followed by the 5 bytes.
    socket.write(kind.toUtf8() + '\n' + QByteArray::number(payload.size()) + '\n' + payload);
    return true;
}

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
    // lstat does not follow links, so a symlink to a folder is not a directory here and is
    // refused.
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
        // More than 64 bytes without a newline means the kind line is malformed.
        parsed.error = data.size() > 64;
        return parsed;
    }
    const qsizetype lengthEnd = data.indexOf('\n', kindEnd + 1);
    if (lengthEnd < 0) {
        // Likewise the bytes from the kind's newline onward may reach only 24 before the length
        // line must end.
        parsed.error = data.size() - kindEnd > 24;
        return parsed;
    }
    bool ok = false;
    const qint64 length = data.mid(kindEnd + 1, lengthEnd - kindEnd - 1).toLongLong(&ok);
    if (!ok || length < 0 || length > InstanceChannel::kMaxPayload || kindEnd == 0) {
        parsed.error = true;
        return parsed;
    }
    // Example: "open\n5\nhel" has kindEnd 4, lengthEnd 6 and 10-7=3 of 5 payload bytes, so it
    // stays incomplete; bytes past the payload are ignored.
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
        // mkdir's failure is ignored, as the folder may exist already; the check below decides.
        mkdir(QFile::encodeName(folder).constData(), 0700);
        if (!IsPrivateFolder(folder)) return {};
    }
    return folder + QLatin1Char('/') + kSocketName;
}

bool InstanceChannel::Send(const QString& kind, const QByteArray& payload, int timeoutMs)
{
    QLocalSocket socket;
    if (!Connect(socket, kind, payload, timeoutMs)) return false;
    QByteArray answer;
    return ReadAnswer(socket, answer, timeoutMs) && answer == "ok\n";
}

bool InstanceChannel::SendPrintData(int32_t viewToken, const QByteArray& payload, int timeoutMs)
{
    QLocalSocket socket;
    if (!Connect(socket, kPrintPrefix + QString::number(viewToken), payload, timeoutMs)) return false;
    QByteArray answer;
    if (!ReadAnswer(socket, answer, timeoutMs) || !answer.startsWith("taken\n")) return false;
    answer.remove(0, 6);
    // No time limit for the second answer: it comes only when the receiving view has handled the
    // data.
    return ReadAnswer(socket, answer, -1) && answer == "ok\n";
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
        // peerUid_ is set to ReadPeerUid in the constructor; a peer whose uid can't be read or
        // differs from ours is cut off.
        if (!peerUid_(socket->socketDescriptor(), uid) || uid != geteuid()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A peer that stops sending is dropped.
        auto* idle = new QTimer(socket);
        idle->setObjectName(QStringLiteral("idle"));
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        // Named and parented to the socket so ReadFrom can find and stop it and it is deleted with
        // the socket.
        idle->start(kTimeoutMs);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        // Data that arrived before readyRead was connected would otherwise never be read.
        if (socket->bytesAvailable() > 0) ReadFrom(socket);
    }
}

void InstanceChannel::ReadFrom(QLocalSocket* socket)
{
    // Bytes of earlier readyRead calls are kept in the "received" property until a message is
    // complete.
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
    // Cleared after one message; any bytes after it are dropped.
    socket->setProperty("received", QByteArray());
    int32_t token = 0;
    if (PrintToken(parsed.kind, token)) {
        // Handled on this thread once the event loop runs again; the answer waits for the view.
        if (auto* idle = socket->findChild<QTimer*>(QStringLiteral("idle"))) idle->stop();
        // Further data from this peer is ignored; the socket now only waits for the answer.
        disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
        socket->write("taken\n");
        socket->flush();
        // The peer may disconnect and be deleted before the handler answers; the QPointer then
        // makes the answer do nothing.
        QPointer<QLocalSocket> peer(socket);
        auto answer = [peer] {
            if (!peer) return;
            peer->write("ok\n");
            peer->flush();
        };
        if (!printHandler_) {
            answer();
            return;
        }
        // Deferred with a zero timer so the handler runs outside this read slot; the payload is
        // captured by value.
        QTimer::singleShot(0, this, [this, token, payload = parsed.payload, answer] {
            printHandler_(token, payload, answer);
        });
        return;
    }
    // Answered before the signal, so the sender's ok does not depend on what the receivers do.
    socket->write("ok\n");
    socket->flush();
    emit MessageReceived(parsed.kind, parsed.payload);
}

}  // namespace morvak
