#pragma once
// One blocking-free TCP client connection to an IPv4 address: every connect, send and receive
// waits with poll for at most its time-out, and sends never raise SIGPIPE.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace morvak {

class TcpConnection {
public:
    enum class Connect { Connected, BadAddress, Failed };

    TcpConnection() = default;
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // address is a dotted IPv4 address ("192.168.1.9"); names are not looked up.
    Connect Open(const QString& address, int32_t port, int timeoutMs);
    void Close();

    // Every byte out; false on an error, a closed peer or timeoutMs without progress.
    bool SendAll(const void* bytes, size_t length, int timeoutMs);
    // Reads until size bytes arrived, the peer closed, an error or timeoutMs without data;
    // returns the count read.
    size_t ReceiveUpTo(void* buffer, size_t size, int timeoutMs);
    // As ReceiveUpTo, but totalMs bounds the whole read: a peer trickling bytes cannot stretch it.
    size_t ReceiveWithin(void* buffer, size_t size, int totalMs);

private:
    // Reads until size bytes, the peer closed or an error; waitMs(done) is the next wait for
    // data, a negative one ends the read.
    template <class WaitMs>
    size_t Receive(void* buffer, size_t size, WaitMs waitMs);

    int fd_ = -1;
};

}  // namespace morvak
