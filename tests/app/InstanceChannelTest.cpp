// One designer per user: a second start hands its file over the local socket.
#include "ScratchUser.h"
#include "app/shell/CQDKProApp.h"
#include "app/shell/InstanceChannel.h"
#include "ui/FeedbackRecorder.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace instance_channel_test {

using namespace morvak;
using qdktest::ScratchUser;

namespace {

// A listener of our own at the program's socket path: takes one connection, reads until the
// peer stops sending (or sent `expected` bytes), answers "ok\n".
std::string SpyOnce(const std::string& path, size_t expected)
{
    // SpyOnce binds a Unix stream socket at the program's own path, so the handing-over start
    // finds a listener there. If a file already sits at the path, bind fails and the "listen
    // failed" text can never equal the expected frame, so the test fails in plain view.
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(server, 1) != 0) {
        close(server);
        return "listen failed";
    }
    // The 10-second receive timeout makes a peer that sends fewer bytes than expected, yet keeps
    // the connection open, end the read loop instead of blocking the worker thread for good.
    timeval timeout{10, 0};
    const int client = accept(server, nullptr, nullptr);
    std::string received;
    if (client >= 0) {
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        char buffer[4096];
        // Reading stops at `expected` bytes rather than at end of stream, so the "ok\n" reply can
        // go out while the peer still holds the connection open.
        while (received.size() < expected) {
            const ssize_t got = read(client, buffer, sizeof buffer);
            if (got <= 0) break;
            received.append(buffer, static_cast<size_t>(got));
        }
        // The reply is written even when nothing arrived, and its result is ignored.
        [[maybe_unused]] const ssize_t sent = write(client, "ok\n", 3);
        close(client);
    }
    close(server);
    return received;
}

}  // namespace

TEST(InstanceChannel, SecondStartHandsItsFileToTheFirst)
{
    ScratchUser user;
    // The socket path must lie under the scratch user's data root, so parallel or earlier runs
    // never share a socket.
    const QString socketPath = InstanceChannel::SocketPath();
    ASSERT_EQ(socketPath, user.Path("run/qdkpro.socket"));
    const QString file = QFileInfo(user.Path("label.vrl")).absoluteFilePath();
    // The frame is "open\n", then the UTF-8 byte length of the path in decimal, then "\n", then
    // the path bytes. For example, a 16-byte path "/tmp/u/label.vrl" gives
    // "open\n16\n/tmp/u/label.vrl".
    const QByteArray expected = "open\n" + QByteArray::number(file.toUtf8().size()) + "\n" + file.toUtf8();

    // The spy starts first on its own thread, and QTRY_VERIFY polls until bind has made the socket
    // file, so the app below meets a running first instance.
    auto spy = std::async(std::launch::async, SpyOnce, socketPath.toStdString(), size_t(expected.size()));
    QTRY_VERIFY(QFileInfo::exists(socketPath));

    FeedbackRecorder feedback;
    CQDKProApp app;
    // A relative file is made absolute: the first instance may run in another folder.
    QDir::setCurrent(user.Path(""));
    // InitInstance returns false because this start only hands its file over and does not go on
    // starting. Exit code 0 with no feedback texts means the handover counts as success.
    EXPECT_FALSE(app.InitInstance({"QDKPro", "--open", "label.vrl"}));
    EXPECT_EQ(app.ExitCode(), 0);
    EXPECT_EQ(spy.get(), expected.toStdString());
    EXPECT_TRUE(feedback.Texts().isEmpty());
    // The test expects a start that only hands over to leave no data root on disk.
    EXPECT_FALSE(QFileInfo::exists(user.Root()));
}

TEST(InstanceChannel, ListenerTakesMessagesFromItsOwnUserOnly)
{
    // The test runs twice with the same steps, once with the real peer uid and once with a forged
    // one.
    for (const bool forged : {false, true}) {
        SCOPED_TRACE(forged ? "another uid" : "same uid");
        ScratchUser user;
        // A socket file left behind by an instance that ended is taken over.
        QFile stale(InstanceChannel::SocketPath());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();

        InstanceChannel channel;
        if (forged) {
            // The injected reader reports a uid one above this process's effective uid, so the
            // listener sees a peer of another user.
            channel.SetPeerUidReader([](qintptr, uid_t& uid) {
                uid = geteuid() + 1;
                return true;
            });
        }
        ASSERT_TRUE(channel.Listen());
        InstanceChannel second;
        EXPECT_FALSE(second.Listen());  // one listener per user

        QSignalSpy received(&channel, &InstanceChannel::MessageReceived);
        // The payload holds non-ASCII text and a space, which checks that the bytes arrive
        // unchanged.
        const QByteArray payload = QStringLiteral("/标签/a b.vrl").toUtf8();
        // Send blocks until answered. It therefore runs on another thread while this thread keeps
        // its event loop turning with qWait, which the listener living on this thread needs in
        // order to accept and answer.
        auto sent = std::async(std::launch::async, [payload] { return InstanceChannel::Send("open", payload, 3000); });
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) QTest::qWait(10);
        // Send reports success only when the listener took the message, so it is false for the
        // forged uid.
        EXPECT_EQ(sent.get(), !forged);
        // The short wait lets any queued MessageReceived signal be delivered before the counts are
        // read.
        QTest::qWait(50);
        if (forged) {
            EXPECT_EQ(received.count(), 0);
        } else {
            ASSERT_EQ(received.count(), 1);
            EXPECT_EQ(received[0][0].toString(), "open");
            EXPECT_EQ(received[0][1].toByteArray(), payload);
        }
    }
}

}  // namespace instance_channel_test
