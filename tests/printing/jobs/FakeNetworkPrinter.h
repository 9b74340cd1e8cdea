#pragma once
// An in-process network printer on 127.0.0.1: a UDP responder that answers every discovery query
// with the datagrams it is given, and a TCP server that reads the 8-byte request and answers with
// the given pieces (or closes, or stays silent). Both run on their own threads and stop in their
// destructors.

#include <QByteArray>
#include <QString>
#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/UdpSocket.h"
#include "tests/support/LoopbackListener.h"

namespace qdktest {

// A 208-byte discovery reply (size and magic may be changed to make bad ones).
inline QByteArray DiscoveryReply(const QByteArray& name, int32_t port, uint32_t magic = 0x20151210, int size = 208)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < 4 && i < size; ++i) bytes[i] = static_cast<char>(magic >> (8 * i));
    std::memcpy(bytes.data() + 4, name.constData(), static_cast<size_t>(std::min<qsizetype>(name.size(), 200)));
    for (int i = 0; i < 4 && 204 + i < size; ++i) bytes[204 + i] = static_cast<char>(static_cast<uint32_t>(port) >> (8 * i));
    return bytes;
}

// A 104-byte identification reply.
inline QByteArray IdentifyReply(int32_t code, const QByteArray& name)
{
    QByteArray bytes(104, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(static_cast<uint32_t>(code) >> (8 * i));
    std::memcpy(bytes.data() + 4, name.constData(), static_cast<size_t>(std::min<qsizetype>(name.size(), 100)));
    return bytes;
}

class FakeUdpResponder {
public:
    explicit FakeUdpResponder(std::vector<QByteArray> answers) : answers_(std::move(answers))
    {
        socket_.Bind(0);
        thread_ = std::thread([this] { Run(); });
    }
    ~FakeUdpResponder()
    {
        stop_ = true;
        thread_.join();
    }
    uint16_t Port() const { return socket_.LocalPort(); }
    void ReplyTo(uint16_t port) { replyPort_ = port; }
    int Queries() const { return queries_; }
    QByteArray LastQuery()
    {
        std::lock_guard lock(mutex_);
        return lastQuery_;
    }

private:
    void Run()
    {
        char buffer[256];
        char sender[16];
        while (!stop_) {
            if (!socket_.WaitReadable(20)) continue;
            const ptrdiff_t n = socket_.Receive(buffer, sizeof buffer, sender);
            if (n < 0) continue;
            {
                std::lock_guard lock(mutex_);
                lastQuery_ = QByteArray(buffer, static_cast<qsizetype>(std::min<ptrdiff_t>(n, sizeof buffer)));
            }
            ++queries_;
            morvak::UdpSocket out;
            for (const QByteArray& answer : answers_)
                out.SendTo(QStringLiteral("127.0.0.1"), replyPort_, answer.constData(), static_cast<size_t>(answer.size()));
        }
    }

    std::vector<QByteArray> answers_;
    morvak::UdpSocket socket_;
    std::atomic<uint16_t> replyPort_{0};
    std::atomic<int> queries_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    QByteArray lastQuery_;
    std::thread thread_;
};

class FakeTcpPrinter {
public:
    // pieces: the answer, sent piece by piece gapMs apart; none closes at once. silent: read the
    // request, then answer nothing until destroyed.
    FakeTcpPrinter(std::vector<QByteArray> pieces, int gapMs = 0, bool silent = false)
        : pieces_(std::move(pieces)), gapMs_(gapMs), silent_(silent)
    {
        const LoopbackListener listener = ListenOnLoopback(4);
        fd_ = listener.fd;
        port_ = listener.port;
        thread_ = std::thread([this] { Run(); });
    }
    ~FakeTcpPrinter()
    {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    uint16_t Port() const { return port_; }
    QByteArray LastRequest()
    {
        std::lock_guard lock(mutex_);
        return request_;
    }

private:
    bool Wait(int fd) const
    {
        pollfd entry{fd, POLLIN, 0};
        return ::poll(&entry, 1, 20) > 0;
    }
    void Run()
    {
        while (!stop_) {
            if (!Wait(fd_)) continue;
            const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0) continue;
            QByteArray request;
            for (int i = 0; i < 100 && request.size() < 8 && !stop_; ++i) {
                char buffer[8];
                if (!Wait(peer)) continue;
                const ssize_t n = ::recv(peer, buffer, 8 - static_cast<size_t>(request.size()), 0);
                if (n <= 0) break;
                request.append(buffer, n);
            }
            {
                std::lock_guard lock(mutex_);
                request_ = request;
            }
            for (const QByteArray& piece : pieces_) {
                if (stop_) break;
                ::send(peer, piece.constData(), static_cast<size_t>(piece.size()), MSG_NOSIGNAL);
                if (gapMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(gapMs_));
            }
            while (silent_ && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::close(peer);
        }
    }

    std::vector<QByteArray> pieces_;
    int gapMs_;
    bool silent_;
    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    QByteArray request_;
    std::thread thread_;
};

// A TCP port on 127.0.0.1 that nobody listens on.
inline uint16_t UnusedTcpPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    socklen_t size = sizeof local;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size);
    ::close(fd);
    return ntohs(local.sin_port);
}

// Pieces of bytes, each `size` long (the last one shorter).
inline std::vector<QByteArray> Split(const QByteArray& bytes, int size)
{
    std::vector<QByteArray> pieces;
    for (int at = 0; at < bytes.size(); at += size) pieces.push_back(bytes.mid(at, size));
    return pieces;
}

}  // namespace qdktest
