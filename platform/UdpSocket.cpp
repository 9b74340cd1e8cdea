/*
 * Wraps one IPv4 datagram socket descriptor, opened on construction and closed on destruction.
 * Every call checks the descriptor first and fails when the socket could not be created.
 */
#include "platform/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/DevicePort.h"

namespace morvak {

// SOCK_CLOEXEC keeps the descriptor out of programs started by exec.
UdpSocket::UdpSocket() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}

UdpSocket::~UdpSocket()
{
    if (fd_ >= 0) ::close(fd_);
}

bool UdpSocket::Bind(uint16_t port)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // Port 0 lets the system pick a free port, which LocalPort then reads back.
    local.sin_port = htons(port);
    return fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

uint16_t UdpSocket::LocalPort() const
{
    sockaddr_in local{};
    socklen_t size = sizeof local;
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &size) != 0) return 0;
    return ntohs(local.sin_port);
}

bool UdpSocket::EnableBroadcast()
{
    const int on = 1;
    return fd_ >= 0 && ::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0;
}

bool UdpSocket::SendTo(const QString& address, uint16_t port, const void* bytes, size_t length)
{
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    // inet_pton accepts only a dotted IPv4 address, so host names fail here.
    if (fd_ < 0 || ::inet_pton(AF_INET, address.toLatin1().constData(), &peer.sin_addr) != 1) return false;
    // MSG_NOSIGNAL keeps a failed send from raising SIGPIPE; a partial send counts as failure.
    return ::sendto(fd_, bytes, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) ==
           static_cast<ssize_t>(length);
}

bool UdpSocket::WaitReadable(int timeoutMs)
{
    return fd_ >= 0 && WaitForFd(fd_, POLLIN, timeoutMs);
}

ptrdiff_t UdpSocket::Receive(void* buffer, size_t size, char (&sender)[16])
{
    sender[0] = 0;
    if (fd_ < 0) return -1;
    sockaddr_in peer{};
    socklen_t peerSize = sizeof peer;
    ssize_t n;
    do {
        // MSG_TRUNC makes the call return the datagram's full length even when the buffer was
        // smaller. MSG_DONTWAIT returns at once when nothing is queued, which leaves waiting to
        // WaitReadable. Interrupted calls are retried.
        n = ::recvfrom(fd_, buffer, size, MSG_TRUNC | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&peer), &peerSize);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return -1;
    // 16 bytes hold the longest dotted address (15 characters) plus its NUL. sender stays empty
    // when the source is not IPv4.
    if (peer.sin_family != AF_INET || !::inet_ntop(AF_INET, &peer.sin_addr, sender, sizeof sender)) sender[0] = 0;
    return n;
}

}  // namespace morvak
