#pragma once
// A loaded IPL label and a temporary folder for the output tests, plus a loopback printer that
// plays one connection of the network print protocol.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/support/LoopbackListener.h"
#include "platform/PortSettings.h"
#include "printing/engine/VRLContext.h"

namespace porttest {

class PortOutput : public testing::Test {
protected:
    void SetUp() override
    {
        morvak::PaperRecord paper = enginetest::Paper254();
        paper.language = "IPL";
        const std::vector<uint8_t> bytes = enginetest::LabelBytes(paper, {morvak::PackRecord(enginetest::TextAt(0, 0, "D", "n"))});
        ASSERT_EQ(context.LoadLabelBytes(bytes.data(), bytes.size(), 0, 1), 0) << context.Message().toStdString();
        ASSERT_TRUE(dir.isValid());
        settings.devRoot = dir.filePath("dev");
        settings.sysRoot = dir.filePath("sys");
        settings.connectMs = 1000;
        settings.sendMs = 1000;
        settings.receiveMs = 1000;
    }
    // The job's bytes as EncodeJob gives them.
    std::vector<uint8_t> Encoded(bool useDefaults, const std::string& records, int32_t copies = 1)
    {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(context.EncodeJob(useDefaults, copies, records, bytes), 0);
        return bytes;
    }
    std::string Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }

    morvak::VRLContext context;
    QTemporaryDir dir;
    morvak::PortSettings settings;
};

// Reads from fd until nothing more arrives for quietMs.
inline std::string Drain(int fd, int quietMs = 200)
{
    std::string got;
    char buffer[65536];
    for (;;) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, quietMs) <= 0 || (entry.revents & POLLIN) == 0) return got;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return got;
        got.append(buffer, static_cast<size_t>(n));
    }
}

// A listener on 127.0.0.1 that accepts one connection and runs the peer on it in a thread.
class LoopbackPrinter {
public:
    using Peer = std::function<void(int socket)>;

    LoopbackPrinter()
    {
        const qdktest::LoopbackListener listener = qdktest::ListenOnLoopback(4);
        EXPECT_GE(listener.fd, 0);
        listener_ = listener.fd;
        port_ = listener.port;
    }
    ~LoopbackPrinter()
    {
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    int Port() const { return port_; }

    void Serve(Peer peer)
    {
        thread_ = std::thread([this, peer] {
            pollfd entry{listener_, POLLIN, 0};
            if (::poll(&entry, 1, 5000) <= 0) return;
            const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (socket < 0) return;
            peer(socket);
            ::close(socket);
        });
    }
    void Join()
    {
        if (thread_.joinable()) thread_.join();
    }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Reads exactly n bytes (less on EOF or 5 s without data).
inline std::string ReadExactly(int socket, size_t n)
{
    std::string got;
    char buffer[65536];
    while (got.size() < n) {
        pollfd entry{socket, POLLIN, 0};
        if (::poll(&entry, 1, 5000) <= 0) break;
        const ssize_t r = ::recv(socket, buffer, std::min(sizeof buffer, n - got.size()), 0);
        if (r <= 0) break;
        got.append(buffer, static_cast<size_t>(r));
    }
    return got;
}

// The header and the data of one request.
inline std::string ReadRequest(int socket)
{
    std::string request = ReadExactly(socket, 8);
    if (request.size() < 8) return request;
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<uint32_t>(static_cast<uint8_t>(request[4 + i])) << (8 * i);
    return request + ReadExactly(socket, length);
}

// A 104-byte reply with the code and the text (cut or zero-padded to 100 bytes).
inline std::string Reply(int32_t code, const std::string& text)
{
    std::string reply(104, '\0');
    for (int i = 0; i < 4; ++i) reply[i] = static_cast<char>(static_cast<uint32_t>(code) >> (8 * i));
    reply.replace(4, std::min<size_t>(text.size(), 100), text.substr(0, 100));
    return reply;
}

}  // namespace porttest
