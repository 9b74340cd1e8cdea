/*
 * Runs one background thread that accepts connections on a loopback socket with a kernel-chosen
 * port, reads each request until its head and Content-Length body have arrived, records it under
 * the mutex, then answers as the mode says. An eventfd is the stop signal, and every poll in
 * Serve, Answer and Send also watches it. The destructor's write therefore wakes whatever wait the
 * thread is in, and the thread returns before any descriptor is closed. Connections are served one
 * after another, so a Silent or endless answer keeps later clients waiting in the listen backlog.
 * The counters are atomics that the test thread reads while the server runs.
 */
#include "tests/foundation/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qdktest {

namespace {

// The zero-initialised address has port 0, so bind lets the kernel pick a free port, and
// getsockname reads the chosen one back into port.
int BoundLoopbackSocket(uint16_t& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("bind");
    // sin_port is in network byte order; ntohs gives the host value the tests connect to.
    port = ntohs(address.sin_port);
    return fd;
}

std::string Lower(std::string text)
{
    // The cast to unsigned char keeps bytes at or above 0x80 from reaching tolower as negative
    // values, which is undefined.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Parses the request head; false until the whole head has arrived.
bool ParseHead(const std::string& data, RecordedRequest& request, size_t& bodyStart)
{
    // The head ends at the first blank line. Returning false here makes Answer call again once
    // more bytes have come.
    const size_t end = data.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    size_t lineStart = data.find("\r\n");
    const std::string first = data.substr(0, lineStart);
    request.method = first.substr(0, first.find(' '));
    // The target is the text between the first and the last space. For "GET /a?b HTTP/1.1" the
    // spaces sit at 3 and 8, so substr(4, 4) gives "/a?b".
    request.target = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
    // lineStart always points at the CRLF that ends the previous line, so each header's text
    // starts two bytes later. After the last header, next equals end and the loop stops.
    while (lineStart < end) {
        const size_t next = data.find("\r\n", lineStart + 2);
        const std::string line = data.substr(lineStart + 2, next - lineStart - 2);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            size_t valueStart = colon + 1;
            while (valueStart < line.size() && line[valueStart] == ' ') ++valueStart;
            // Lines without a colon are skipped. A repeated name keeps its last value, and only
            // leading spaces of the value are trimmed.
            request.headers[Lower(line.substr(0, colon))] = line.substr(valueStart);
        }
        lineStart = next;
    }
    // Skips the four bytes of the blank line.
    bodyStart = end + 4;
    return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(int status, std::string body, Mode mode)
    : status_(status), body_(std::move(body)), mode_(mode)
{
    listenFd_ = BoundLoopbackSocket(port_);
    // The port is known before listen, and the thread starts last, so Serve only ever sees both
    // descriptors set.
    if (listen(listenFd_, 8) != 0) throw std::runtime_error("listen");
    // The counter starts at 0, so stopFd_ stays unreadable until the destructor writes to it.
    stopFd_ = eventfd(0, EFD_CLOEXEC);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    const uint64_t one = 1;
    // Nothing ever reads the counter back, so stopFd_ stays readable and every later poll in the
    // thread sees it. The join comes before the closes, so the thread never polls a closed
    // descriptor.
    if (write(stopFd_, &one, sizeof one) < 0) {
        // the thread is then stopped by closing the sockets below
    }
    thread_.join();
    close(listenFd_);
    close(stopFd_);
}

std::vector<RecordedRequest> LoopbackHttpServer::Requests()
{
    std::lock_guard<std::mutex> guard(mutex_);
    // Returns a copy, taken under the lock, so a caller can keep it while the thread appends
    // further requests.
    return requests_;
}

uint16_t LoopbackHttpServer::ClosedPort()
{
    uint16_t port = 0;
    // The port is freed again at once, so a connect to it finds no listener while nothing else has
    // taken it.
    close(BoundLoopbackSocket(port));
    return port;
}

void LoopbackHttpServer::Serve()
{
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        // The stop is checked before accept, so a connection still pending at shutdown is not
        // served.
        if (fds[1].revents) return;
        const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // Counted before answering, so a test sees the connection even in Silent mode or when the
        // request never completes.
        ++connections_;
        Answer(client);
        close(client);
    }
}

void LoopbackHttpServer::Answer(int client)
{
    std::string data;
    RecordedRequest request;
    size_t bodyStart = 0;
    // wanted stays npos until the head is parsed, then becomes head plus Content-Length. A
    // 120-byte head with "Content-Length: 5" gives 125. Without the header it equals bodyStart and
    // the loop ends at once.
    size_t wanted = std::string::npos;
    while (wanted == std::string::npos || data.size() < wanted) {
        pollfd fds[2] = {{client, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        // After 5 s without data, a stop or a closed peer, the request is dropped without being
        // recorded.
        if (poll(fds, 2, 5000) <= 0 || fds[1].revents) return;
        char buffer[4096];
        const ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        data.append(buffer, static_cast<size_t>(got));
        if (wanted == std::string::npos && ParseHead(data, request, bodyStart)) {
            const auto length = request.headers.find("content-length");
            wanted = bodyStart + (length == request.headers.end() ? 0 : std::stoul(length->second));
        }
    }
    // Takes everything after the head, including any bytes the client sent beyond Content-Length
    // in the same reads.
    request.body = data.substr(bodyStart);
    {
        std::lock_guard<std::mutex> guard(mutex_);
        requests_.push_back(request);
    }
    switch (mode_) {
    case Mode::Silent: {
        pollfd stop{stopFd_, POLLIN, 0};
        // Holds the connection open without any reply until the destructor signals stop.
        poll(&stop, 1, -1);
        return;
    }
    case Mode::Reply:
        // The reason phrase is always "Status", whatever the status code.
        Send(client, "HTTP/1.1 " + std::to_string(status_) + " Status\r\nContent-Length: " +
                         std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
        return;
    case Mode::Endless:
        if (!Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 2147483648\r\nConnection: close\r\n\r\n")) return;
        // Repeats the body until Send fails, for example because the client has closed, or until
        // stop.
        while (!Stopping() && Send(client, body_)) {
        }
        return;
    case Mode::EndlessChunked: {
        if (!Send(client, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n")) return;
        char size[32];
        // A chunk-size line is hex: a 26-byte body gives "1a\r\n".
        std::snprintf(size, sizeof size, "%zx\r\n", body_.size());
        while (!Stopping() && Send(client, size + body_ + "\r\n")) {
        }
        return;
    }
    case Mode::Trickle:
        if (!Send(client, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                              "\r\nConnection: close\r\n\r\n"))
            return;
        for (char c : body_) {
            pollfd stop{stopFd_, POLLIN, 0};
            // The 100 ms poll on stopFd_ is the delay between bytes. A result of 0 means the time
            // passed; anything else means stop or a poll error.
            if (poll(&stop, 1, 100) != 0 || !Send(client, std::string(1, c))) return;
        }
        return;
    }
}

// Sends in non-blocking pieces, each after poll reports the socket writable. Gives up after a 5 s
// stall, on stop or on an error. MSG_NOSIGNAL turns a closed peer into a failed send instead of
// SIGPIPE.
bool LoopbackHttpServer::Send(int client, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        pollfd fds[2] = {{client, POLLOUT, 0}, {stopFd_, POLLIN, 0}};
        if (poll(fds, 2, 5000) <= 0 || fds[1].revents) return false;
        const ssize_t n = send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        // poll can report the socket writable while send still accepts nothing, so that case waits
        // again instead of failing.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
        // Counts only bytes the kernel accepted, so BytesSent shows how far a client read before
        // it left.
        bytesSent_ += static_cast<uint64_t>(n);
    }
    return true;
}

bool LoopbackHttpServer::Stopping()
{
    pollfd stop{stopFd_, POLLIN, 0};
    // A zero timeout checks the signal without blocking.
    return poll(&stop, 1, 0) > 0;
}

}  // namespace qdktest
