/*
 * Accepts print jobs on loopback. A background thread takes one connection at a time, reads a
 * fixed-size header, throws away as many data bytes as the header announces, then sends the zeroed
 * reply and closes. The constructor opens the listener before starting the thread. The destructor
 * stops the thread before closing the listener.
 */
#pragma once
// A network printer on 127.0.0.1 for benchmarks: it reads each job and answers it with success at
// once.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "printing/engine/NetworkPrint.h"
#include "tests/support/LoopbackListener.h"

namespace benchsupport {

class SinkPrinter {
public:
    SinkPrinter()
    {
        const qdktest::LoopbackListener listener = qdktest::ListenOnLoopback(16);
        listener_ = listener.fd;
        port_ = listener.port;
        // Started last, after listener_ and port_ are set, since Run reads both.
        thread_ = std::thread([this] { Run(); });
    }
    ~SinkPrinter()
    {
        stop_ = true;
        // Joined before the listener is closed, so the thread never polls a closed descriptor.
        thread_.join();
        ::close(listener_);
    }
    uint16_t Port() const { return port_; }

private:
    void Run()
    {
        std::array<uint8_t, morvak::kNetworkReplySize> reply{};
        std::vector<char> buffer(1 << 16);
        while (!stop_) {
            pollfd entry{listener_, POLLIN, 0};
            if (::poll(&entry, 1, 20) <= 0) continue;
            const int peer = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0) continue;
            // Header and data: the length is in bytes 4 to 7.
            uint8_t header[morvak::kNetworkHeaderSize];
            size_t got = 0;
            while (got < sizeof header) {
                const ssize_t n = ::recv(peer, header + got, sizeof header - got, 0);
                if (n <= 0) break;
                got += static_cast<size_t>(n);
            }
            size_t left =
                got == sizeof header ? (header[4] | header[5] << 8 | header[6] << 16 | size_t{header[7]} << 24) : 0;
            while (left > 0) {
                const ssize_t n = ::recv(peer, buffer.data(), std::min(left, buffer.size()), 0);
                if (n <= 0) break;
                left -= static_cast<size_t>(n);
            }
            ::send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(peer);
        }
    }

    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace benchsupport
