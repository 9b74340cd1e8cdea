#include "platform/TcpConnection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/DevicePort.h"

namespace morvak {

TcpConnection::~TcpConnection()
{
    Close();
}

void TcpConnection::Close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

TcpConnection::Connect TcpConnection::Open(const QString& address, int32_t port, int timeoutMs)
{
    Close();
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    if (port < 0 || port > 65535 || ::inet_pton(AF_INET, address.toLatin1().constData(), &peer.sin_addr) != 1)
        return Connect::BadAddress;
    peer.sin_port = htons(static_cast<uint16_t>(port));

    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) return Connect::Failed;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return Connect::Connected;
    if (errno != EINPROGRESS || !WaitForFd(fd_, POLLOUT, timeoutMs)) {
        Close();
        return Connect::Failed;
    }
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
        Close();
        return Connect::Failed;
    }
    return Connect::Connected;
}

bool TcpConnection::SendAll(const void* bytes, size_t length, int timeoutMs)
{
    if (fd_ < 0) return false;
    const auto* data = static_cast<const uint8_t*>(bytes);
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::send(fd_, data + done, length - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
        if (!WaitForFd(fd_, POLLOUT, timeoutMs)) return false;
    }
    return true;
}

template <class WaitMs>
size_t TcpConnection::Receive(void* buffer, size_t size, WaitMs waitMs)
{
    if (fd_ < 0) return 0;
    auto* data = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::recv(fd_, data + done, size - done, 0);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n == 0) break;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) break;
        const int wait = waitMs();
        if (wait < 0 || !WaitForFd(fd_, POLLIN, wait)) break;
    }
    return done;
}

size_t TcpConnection::ReceiveUpTo(void* buffer, size_t size, int timeoutMs)
{
    return Receive(buffer, size, [timeoutMs] { return timeoutMs; });
}

size_t TcpConnection::ReceiveWithin(void* buffer, size_t size, int totalMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(totalMs);
    return Receive(buffer, size, [deadline] {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        return left.count() > 0 ? static_cast<int>(left.count()) : -1;
    });
}

}  // namespace morvak
