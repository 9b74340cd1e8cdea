#pragma once
// A one-thread HTTP server on 127.0.0.1 (ephemeral port) for client tests: it records each
// request and answers it with a fixed status and body, or plays a hostile server: never
// answering, sending the body without end, or trickling it.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qdktest {

struct RecordedRequest {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

class LoopbackHttpServer {
public:
    enum class Mode {
        Reply,
        Silent,          // never answers
        Endless,         // announces 2 GB and repeats the body until the client leaves
        EndlessChunked,  // repeats the body in chunks, announcing no length, until the client leaves
        Trickle,         // announces the body's length and sends one byte every 100 ms
    };

    LoopbackHttpServer(int status, std::string body, Mode mode = Mode::Reply);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t Port() const { return port_; }
    int Connections() const { return connections_; }
    // Reply bytes (head and body) the server managed to send.
    uint64_t BytesSent() const { return bytesSent_; }
    std::vector<RecordedRequest> Requests();

    // A port on 127.0.0.1 that nothing listens on.
    static uint16_t ClosedPort();

private:
    void Serve();
    void Answer(int client);
    bool Send(int client, const std::string& data);
    bool Stopping();

    int status_;
    std::string body_;
    Mode mode_;
    int listenFd_ = -1;
    int stopFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<int> connections_{0};
    std::atomic<uint64_t> bytesSent_{0};
    std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
    std::thread thread_;
};

}  // namespace qdktest
