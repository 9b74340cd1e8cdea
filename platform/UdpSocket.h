#pragma once
// One IPv4 UDP socket: datagrams to a dotted address, and when bound, datagrams received with a
// poll time-out so that a listener can look up from its wait.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace morvak {

class UdpSocket {
public:
    UdpSocket();  // unbound; IsOpen() tells whether the socket exists
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Binds to port on all local addresses (0: a free port); false when that fails.
    bool Bind(uint16_t port);
    // The bound port, 0 when unbound.
    uint16_t LocalPort() const;
    bool EnableBroadcast();
    // One datagram to a dotted IPv4 address; false when it could not be sent.
    bool SendTo(const QString& address, uint16_t port, const void* bytes, size_t length);
    // Waits up to timeoutMs for a datagram; true when one can be read.
    bool WaitReadable(int timeoutMs);
    // Reads one datagram, keeping at most size bytes; returns its full length (also when it was
    // longer than size), -1 when none could be read. sender gets the dotted source address.
    ptrdiff_t Receive(void* buffer, size_t size, char (&sender)[16]);

private:
    int fd_ = -1;
};

}  // namespace morvak
