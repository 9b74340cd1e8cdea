/*
 * Tests how a label job reaches its destination: a file, a FIFO, parallel and USB device nodes,
 * and a network printer. The PortOutput fixture supplies the context, the settings, a temporary
 * directory and Encoded, which gives the bytes a job should carry. Files must be written whole or
 * left as they were, while a FIFO is written in place. Port names are mapped into the device
 * folder, and USB devices are listed from a fake sysfs tree under sysRoot. The network tests check
 * the header and reply handling against a loopback printer.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <thread>

#include "printing/engine/DeviceLists.h"
#include "printing/engine/PortOutput.h"
#include "tests/printing/engine/PortTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

namespace port_output_test {

using namespace morvak;
using enginetest::Q;
using porttest::PortOutput;

namespace {

// Bytes as a string, so failures print readably and compare with what the readers received.
std::string Text(const std::vector<uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Parent folders are made first, so nested sysfs-like paths can be written. A failed open ends
// only this helper, not the test.
void WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

}  // namespace

TEST_F(PortOutput, FileTakesTheJobWithDefaultsAndReplacesWhatWasThere)
{
    const std::string path = Path("out.prn");
    // The old content is longer than the job, so a write that did not truncate would leave a tail
    // and fail the byte-for-byte check.
    WriteText(QString::fromStdString(path), QByteArray(100000, 'x'));
    const std::vector<uint8_t> expected = Encoded(true, "{}", 3);
    ASSERT_NE(Text(expected).find('D'), std::string::npos);  // the default value is in the job

    EXPECT_EQ(PrintToFile(context, "{}", 3, QString::fromStdString(path)), 0);
    EXPECT_EQ(context.Message(), Q("打印成功！"));
    EXPECT_EQ(qdktest::ReadFileBytes(path), expected);

    // A missing folder is not created, and the message ends with the system's reason.
    EXPECT_EQ(PrintToFile(context, "{}", 1, dir.filePath("missing/out.prn")), kFileWriteFailed);
    EXPECT_EQ(context.Message(), Q("打印失败：无法写入文件！No such file or directory"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));

    // An encoding failure is returned as it is.
    EXPECT_EQ(PrintToFile(context, "[1]", 1, QString::fromStdString(path)), VRLContext::kNotLabelData);
    EXPECT_EQ(qdktest::ReadFileBytes(path), expected);
}

// A stream the disk takes only in part fails with the system's reason and leaves the file that was
// there; a FIFO still gets the stream directly.
TEST_F(PortOutput, FileIsWrittenWholeOrKeptAndAFifoIsWrittenDirectly)
{
    const QString path = dir.filePath("out.prn");
    WriteText(path, QByteArray(100000, 'x'));
    const std::vector<uint8_t> expected = Encoded(true, "{}", 3);
    {
        // The size limit is half the job, so the write fails part way with the system's
        // file-too-large error.
        const qdktest::FileSizeLimit limit(expected.size() / 2);
        EXPECT_EQ(PrintToFile(context, "{}", 3, path), kFileWriteFailed);
    }
    EXPECT_EQ(context.Message(), Q("打印失败：无法写入文件！File too large"));
    EXPECT_EQ(qdktest::ReadFileBytes(path.toStdString()), std::vector<uint8_t>(100000, 'x'));
    // Hidden files are listed too, so a temporary file left beside out.prn would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.prn"});

    const QString fifo = dir.filePath("port");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    std::string received;
    // Opened without waiting for the writer; read until it has come and closed (10 s at most).
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::thread reader([&] {
        char buffer[4096];
        // A read of zero means the writer has closed. Ten seconds with no data also ends the loop,
        // so a hung writer cannot stall the test forever.
        for (pollfd entry{fd, POLLIN, 0}; ::poll(&entry, 1, 10000) > 0;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0) break;
            if (n > 0) received.append(buffer, static_cast<size_t>(n));
        }
        ::close(fd);
    });
    EXPECT_EQ(PrintToFile(context, "{}", 3, fifo), 0) << context.Message().toStdString();
    reader.join();
    EXPECT_EQ(received, Text(expected));
    // The FIFO is still there and still not a regular file, so it was written in place and not
    // replaced.
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

TEST_F(PortOutput, PortNamesLeadIntoTheDeviceFolder)
{
    settings.devRoot = QStringLiteral("/d");
    settings.serialPrefix = QStringLiteral("ttyUSB");
    const struct {
        const char* name;
        const char* path;
    } cases[] = {{"LPT1", "/d/lp0"},   {"lpt3", "/d/lp2"},         {"COM1", "/d/ttyUSB0"}, {"COM12", "/d/ttyUSB11"},
                 {"COM0", "COM0"},     {"/dev/ttyACM0", "/dev/ttyACM0"}, {"LPT", "LPT"}, {"COM1x", "COM1x"}};
    for (const auto& c : cases) EXPECT_EQ(ResolvePortPath(Q(c.name), settings), Q(c.path)) << c.name;
}

TEST_F(PortOutput, ParallelAndUsbPortsNeverCreateANode)
{
    ASSERT_TRUE(QDir().mkpath(settings.devRoot + "/usb"));
    // The nodes do not exist, and the checks below show that the failed open made no regular file
    // in their place.
    EXPECT_EQ(PrintToLpt(context, true, "{}", 1, Q("LPT1"), settings), kPortOpenFailed);
    EXPECT_EQ(context.Message(), Q("打印失败：无法打开LPT端口！"));
    EXPECT_EQ(PrintToUsb(context, true, "{}", 1, settings.devRoot + "/usb/lp0", settings), kUsbOpenFailed);
    EXPECT_EQ(context.Message(), Q("打印失败：无法打开USB端口！"));
    EXPECT_FALSE(QFileInfo::exists(settings.devRoot + "/lp0"));
    EXPECT_FALSE(QFileInfo::exists(settings.devRoot + "/usb/lp0"));
}

TEST_F(PortOutput, ParallelAndUsbNodesGetTheJob)
{
    ASSERT_TRUE(QDir().mkpath(settings.devRoot + "/usb"));
    for (const char* node : {"/lp1", "/usb/lp0"}) {
        const QByteArray path = QFile::encodeName(settings.devRoot + node);
        // FIFOs stand in for the device nodes, with the reader opened first so the writer's open
        // finds it. LPT2 maps to lp1.
        ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
        const int reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        const int32_t code = node[1] == 'l' ? PrintToLpt(context, true, "{\"n\":\"Z\"}", 2, Q("LPT2"), settings)
                                            : PrintToUsb(context, true, "{\"n\":\"Z\"}", 2, settings.devRoot + node, settings);
        EXPECT_EQ(code, 0) << node;
        EXPECT_EQ(context.Message(), Q("打印成功！"));
        EXPECT_EQ(porttest::Drain(reader), Text(Encoded(true, "{\"n\":\"Z\"}", 2))) << node;
        ::close(reader);
    }
}

TEST_F(PortOutput, UsbListFromSysfs)
{
    const QString devices = settings.sysRoot + "/bus/usb/devices/";
    // Class 09 is the USB hub class. 1-1 is the printer, whose interface holds usbmisc/lp3, so it
    // is listed by its device node. 1-2.4 has no product file, so its description is empty.
    WriteText(devices + "usb1/bDeviceClass", "09\n");
    WriteText(devices + "usb1/product", "xHCI Host Controller\n");
    WriteText(devices + "1-1/bDeviceClass", "00\n");
    WriteText(devices + "1-1/product", "标签打印机\n");
    ASSERT_TRUE(QDir().mkpath(devices + "1-1:1.0/usbmisc/lp3"));
    WriteText(devices + "1-2/bDeviceClass", "09\n");
    WriteText(devices + "1-2/product", "USB2.0 Hub\n");
    WriteText(devices + "1-2.4/bDeviceClass", "ef\n");  // no product string
    ASSERT_TRUE(QDir().mkpath(devices + "1-2.4:1.0"));

    // The stale entry must be gone afterwards: the list is replaced, not appended to.
    DeviceList list{{Q("stale"), Q("entry")}};
    EXPECT_TRUE(EnumUsbDevices(list, settings));
    const DeviceList expected{{settings.devRoot + "/usb/lp3", Q("标签打印机")},
                              {devices + "1-2", Q("USB2.0 Hub")},
                              {devices + "1-2.4", Q("")},
                              {devices + "1-2", Q("USB2.0 Hub")},
                              {devices + "usb1", Q("xHCI Host Controller")}};
    EXPECT_EQ(list, expected);
    // The devices that can print: no hubs, described by maker and product.
    WriteText(devices + "1-1/manufacturer", "Acme\n");
    EXPECT_TRUE(EnumUsbPrinters(list, settings));
    EXPECT_EQ(list, (DeviceList{{settings.devRoot + "/usb/lp3", Q("Acme 标签打印机")}, {devices + "1-2.4", Q("")}}));

    // No USB at all: true and empty. An unreadable sysfs: false.
    QDir(settings.sysRoot).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(settings.sysRoot));
    EXPECT_TRUE(EnumUsbDevices(list, settings));
    EXPECT_TRUE(list.empty());
    settings.sysRoot = dir.filePath("nowhere");
    EXPECT_FALSE(EnumUsbDevices(list, settings));
    EXPECT_FALSE(EnumUsbPrinters(list, settings));
}

TEST_F(PortOutput, NetworkProtocolAgainstALoopbackPrinter)
{
    using porttest::LoopbackPrinter;
    using porttest::ReadRequest;
    using porttest::Reply;
    const std::string text100(100, 'a');
    const std::vector<uint8_t> job(3000, 0x5A);

    // ReplyInPieces: 40 bytes every 30 ms; Trickle: a byte every 10 ms, beyond the 300 ms time-out.
    enum class Peer { Reply, ReplyInPieces, Trickle, CloseBeforeReply, Silent, CloseMidSend, None };
    // A reply's text has invalid bytes and the escape character turned into U+FFFD and CR LF into
    // spaces. A reply cut to 103 bytes counts as no reply, so a full one is longer. Trickled at 10
    // ms a byte, it takes over a second, well past the 300 ms time-out.
    const struct {
        const char* name;
        std::vector<uint8_t> data;
        Peer peer;
        std::string reply;
        const char* address;
        int32_t code;
        std::string message;
    } cases[] = {
        {"success", job, Peer::Reply, Reply(0, "打印成功"), "127.0.0.1", 0, "打印成功"},
        {"empty job", {}, Peer::Reply, Reply(0, "ok"), "127.0.0.1", 0, "ok"},
        {"out of paper", job, Peer::Reply, Reply(5, "缺纸"), "127.0.0.1", 5, "缺纸"},
        {"reply in three pieces", job, Peer::ReplyInPieces, Reply(-9, "分段"), "127.0.0.1", -9, "分段"},
        {"text of 100 bytes", job, Peer::Reply, Reply(1, text100), "127.0.0.1", 1, text100},
        {"invalid UTF-8", job, Peer::Reply, Reply(2, "a\xFF" "b"), "127.0.0.1", 2, "a\xEF\xBF\xBD" "b"},
        {"control characters", job, Peer::Reply, Reply(3, "\x1B[2Jjam\r\n!"), "127.0.0.1", 3,
         "\xEF\xBF\xBD[2Jjam  !"},
        {"trickled reply", job, Peer::Trickle, Reply(0, "OK"), "127.0.0.1", kNetNoReply, "获取打印结果异常！"},
        {"close before reply", job, Peer::CloseBeforeReply, {}, "127.0.0.1", kNetNoReply, "获取打印结果异常！"},
        {"short reply", job, Peer::Reply, Reply(0, "x").substr(0, 103), "127.0.0.1", kNetNoReply, "获取打印结果异常！"},
        {"silent peer", job, Peer::Silent, {}, "127.0.0.1", kNetNoReply, "获取打印结果异常！"},
        {"close mid-send", std::vector<uint8_t>(64 << 20, 1), Peer::CloseMidSend, {}, "127.0.0.1", kNetDataFailed,
         "打印数据传输失败！"},
        {"refused", job, Peer::None, {}, "127.0.0.1", kNetConnectFailed, "无法连接目标打印机！"},
        {"bad address", job, Peer::None, {}, "300.1.2.3", kNetBadAddress, "IP地址格式不正确！"},
        {"host name", job, Peer::None, {}, "localhost", kNetBadAddress, "IP地址格式不正确！"},
    };
    settings.receiveMs = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string received;
        LoopbackPrinter printer;
        const int port = printer.Port();
        switch (c.peer) {
        case Peer::Reply:
        case Peer::ReplyInPieces:
        case Peer::Trickle:
            printer.Serve([&](int s) {
                received = ReadRequest(s);
                // Reply sends everything at once, pieces go 40 bytes every 30 ms, and a trickle
                // goes one byte every 10 ms. A failed send stops the loop.
                const size_t step = c.peer == Peer::Reply ? c.reply.size() : c.peer == Peer::Trickle ? 1 : 40;
                const int gapMs = c.peer == Peer::Reply ? 0 : c.peer == Peer::Trickle ? 10 : 30;
                for (size_t at = 0; at < c.reply.size(); at += step) {
                    if (::send(s, c.reply.data() + at, std::min(step, c.reply.size() - at), MSG_NOSIGNAL) < 0) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
                }
            });
            break;
        case Peer::CloseBeforeReply: printer.Serve([&](int s) { received = ReadRequest(s); }); break;
        case Peer::Silent:
            printer.Serve([&](int s) {
                received = ReadRequest(s);
                // This read blocks until the client closes after its time-out.
                porttest::ReadExactly(s, 1);  // until the client gives up
            });
            break;
        case Peer::CloseMidSend:
            printer.Serve([&](int s) {
                received = porttest::ReadExactly(s, 16);
                // Linger on with a zero time makes the close reset the connection, so sending 64
                // MiB fails part way with kNetDataFailed.
                const linger reset{1, 0};
                ::setsockopt(s, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            });
            break;
        case Peer::None: break;
        }
        // The port of a listener closed at once, so the connection is refused.
        const int target = c.peer == Peer::None ? [] {
            LoopbackPrinter closed;  // a port that was just free
            return closed.Port();
        }() : port;

        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(SendNetwork(context, c.data.data(), c.data.size(), Q(c.address), target, settings), c.code);
        // Every case, the time-outs included, must end within 3 s.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_EQ(context.ResultCode(), c.code);
        EXPECT_EQ(context.Message().toStdString(), c.message);
        printer.Join();
        if (c.peer == Peer::Reply || c.peer == Peer::ReplyInPieces || c.peer == Peer::CloseBeforeReply) {
            // The header is four fixed bytes, then the job length in 4 bytes, low byte first: 3000
            // is B8 0B 00 00. Only peers that read the whole request are checked.
            std::string header("\x1B\x00\x10\x27", 4);
            for (int i = 0; i < 4; ++i) header += static_cast<char>(c.data.size() >> (8 * i));
            EXPECT_EQ(received.substr(0, 8), header);
            EXPECT_EQ(received.substr(8), std::string(c.data.begin(), c.data.end()));
        }
    }
}

TEST_F(PortOutput, NetworkJobCarriesTheEncodedBytes)
{
    porttest::LoopbackPrinter printer;
    std::string received;
    printer.Serve([&](int s) {
        received = porttest::ReadRequest(s);
        const std::string reply = porttest::Reply(0, "完成");
        ::send(s, reply.data(), reply.size(), MSG_NOSIGNAL);
    });
    // The context takes the printer's reply text as its message, and what follows the 8-byte
    // header is exactly the encoded job.
    EXPECT_EQ(PrintToNetwork(context, false, "{\"n\":\"Q\"}", 2, Q("127.0.0.1"), printer.Port(), settings), 0);
    printer.Join();
    EXPECT_EQ(context.Message(), Q("完成"));
    ASSERT_GE(received.size(), 8u);
    EXPECT_EQ(received.substr(8), Text(Encoded(false, "{\"n\":\"Q\"}", 2)));
}

}  // namespace port_output_test
