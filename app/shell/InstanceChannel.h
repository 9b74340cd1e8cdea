#pragma once
// The running designer's door for other processes of the same user: a local socket in
// $XDG_RUNTIME_DIR (else in a 0700 folder /tmp/qdkpro-<uid>). A message is a kind ("open": a
// label file to open) and a UTF-8 payload. Connections from another user id are closed unread.
//
// Wire form: "<kind>\n<payload length>\n<payload>"; the server answers "ok\n" once it has taken
// the message. Print data for a designer view has the kind "print <view token>": the server first
// answers "taken\n", then "ok\n" once the view has handled it (after its print window closed), so
// the sender waits as long as the user keeps that window open.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <sys/types.h>

class QLocalServer;
class QLocalSocket;

namespace morvak {

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxPayload = 64 * 1024 * 1024;
    static constexpr int kTimeoutMs = 5000;

    // Gives the user id of the process at the other end of a connected socket; false when unknown.
    using PeerUidReader = std::function<bool(qintptr socket, uid_t& uid)>;

    explicit InstanceChannel(QObject* parent = nullptr);
    ~InstanceChannel() override;

    // The socket's path; empty when no private folder for it can be had.
    static QString SocketPath();
    // Hands a message to the instance listening; true once it answered that it took it.
    static bool Send(const QString& kind, const QByteArray& payload, int timeoutMs = kTimeoutMs);

    // Print data for the view with this token; true once the view handled it. Only the wait for
    // "taken" is bounded.
    static bool SendPrintData(int32_t viewToken, const QByteArray& payload, int timeoutMs = kTimeoutMs);
    // Gets print data addressed to a view; it calls answer once the data was handled.
    using PrintHandler = std::function<void(int32_t viewToken, const QByteArray& payload, std::function<void()> answer)>;
    void SetPrintHandler(PrintHandler handler) { printHandler_ = std::move(handler); }

    // Starts listening. False when another instance is listening or no socket can be made.
    bool Listen();
    bool IsListening() const;
    // Tests stand in a reader that forges credentials.
    void SetPeerUidReader(PeerUidReader reader) { peerUid_ = std::move(reader); }

signals:
    void MessageReceived(const QString& kind, const QByteArray& payload);

private:
    void Accept();
    void ReadFrom(QLocalSocket* socket);

    QLocalServer* server_;
    PeerUidReader peerUid_;
    PrintHandler printHandler_;
};

}  // namespace morvak
