// Network printer discovery and identification against in-process printers on 127.0.0.1.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <mutex>

#include "platform/UdpSocket.h"
#include "printing/jobs/PrinterDiscovery.h"
#include "printing/jobs/PrinterIdentification.h"
#include "tests/printing/jobs/FakeNetworkPrinter.h"

namespace printer_discovery_test {

using namespace morvak;
using qdktest::DiscoveryReply;
using qdktest::IdentifyReply;

namespace {

// Copies any byte container with data() and size() into a QByteArray, so it can be compared with
// literals.
QByteArray Bytes(const auto& array)
{
    return QByteArray(reinterpret_cast<const char*>(array.data()), static_cast<qsizetype>(array.size()));
}

// Turns a raw reply into the report the reply thread builds, then reads it back.
FoundPrinter Decode(const QByteArray& reply, const char* address)
{
    return ReadPrinterFoundReport(MakePrinterFoundReport(reinterpret_cast<const uint8_t*>(reply.constData()), address));
}

// Reports collected from the reply thread.
struct Collected {
    // Guards printers, because the handler runs on the discovery reply thread while the test
    // thread calls Count.
    std::mutex mutex;
    std::vector<FoundPrinter> printers;
    PrinterDiscovery::ReportHandler Handler()
    {
        // Captures this, so the Collected must outlive every listener given this handler.
        return [this](const PrinterFoundReport& report) {
            std::lock_guard lock(mutex);
            printers.push_back(ReadPrinterFoundReport(report));
        };
    }
    size_t Count()
    {
        std::lock_guard lock(mutex);
        return printers.size();
    }
};

// Polls every 5 ms and returns false once ms have passed without done becoming true.
bool WaitFor(const std::function<bool()>& done, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace

TEST(PrinterDiscoveryCodec, DatagramsOnTheWire)
{
    EXPECT_EQ(Bytes(DiscoveryQuery()), QByteArray("QDKPrintService\0", 16));
    EXPECT_EQ(Bytes(DiscoveryStop()), QByteArray("stop\0", 5));

    // The magic is little-endian on the wire: 10 12 15 20.
    const QByteArray reply = DiscoveryReply("标签打印机", 9100);
    EXPECT_EQ(reply.left(4), QByteArray("\x10\x12\x15\x20", 4));
    const PrinterFoundReport report =
        MakePrinterFoundReport(reinterpret_cast<const uint8_t*>(reply.constData()), "192.168.10.200");
    // A report is the 208-byte reply followed by a 16-byte address field padded with NULs.
    EXPECT_EQ(Bytes(report).left(208), reply);
    EXPECT_EQ(Bytes(report).mid(208), QByteArray("192.168.10.200\0\0", 16));
    EXPECT_EQ(ReadPrinterFoundReport(report), (FoundPrinter{"标签打印机", "192.168.10.200", 9100}));

    // A name filling its 200 bytes without a NUL ends at the field, not in the port behind it.
    EXPECT_EQ(Decode(DiscoveryReply(QByteArray(200, 'N'), 1), "10.0.0.1").name, QString(200, 'N'));

    // Only a datagram of exactly 208 bytes with the magic in wire order counts. 207 or 209 bytes,
    // the byte-reversed magic and the stop datagram are all rejected.
    const struct {
        QByteArray datagram;
        bool reply;
    } lengths[] = {{reply, true},
                   {DiscoveryReply("a", 1, 0x20151210, 207), false},
                   {DiscoveryReply("a", 1, 0x20151210, 209), false},
                   {DiscoveryReply("a", 1, 0x10121520), false},
                   {QByteArray("stop\0", 5), false}};
    for (const auto& row : lengths)
        EXPECT_EQ(IsDiscoveryReply(reinterpret_cast<const uint8_t*>(row.datagram.constData()),
                                   static_cast<size_t>(row.datagram.size())),
                  row.reply)
            << row.datagram.size();
}

// Names are shown in the list and go into the settings file: cut at the NUL or the field's end,
// invalid UTF-8 and control characters replaced, line breaks made spaces.
TEST(PrinterDiscoveryCodec, NamesAreSafeIniValues)
{
    const QString bad(QChar(0xFFFD));
    const struct {
        QByteArray field;
        QString name;
    } cases[] = {{QByteArray("abc\0xyz", 7), "abc"},
                 {QByteArray("a\r\n[DEFAULT]\r\nPrintPort=x"), "a  [DEFAULT]  PrintPort=x"},
                 {QByteArray("\xff打印\x7f\xc2\x85\t!"), bad + "打印" + bad + bad + " !"},
                 {QByteArray("\x1b[2J\x1b]0;pwned\x07HP"), bad + "[2J" + bad + "]0;pwned" + bad + "HP"},
                 {QByteArray("\xe2\x80\xaeRTL"), bad + "RTL"},
                 {QByteArray(100, 'n') + "beyond the field", QString(100, 'n')},
                 {QByteArray(), ""}};
    // Each \r and each \n becomes its own space, so CRLF turns into two spaces. A tab also becomes
    // a space, while DEL, the C1 control \xc2\x85 and the right-to-left override each become one
    // U+FFFD.
    for (const auto& c : cases) {
        QByteArray field = c.field;
        // Short fields are padded with NULs to 100 bytes, and longer ones keep their length. The
        // reader is given 100, so text past the field is never read.
        field.resize(std::max<qsizetype>(field.size(), 100), '\0');
        EXPECT_EQ(PrinterNameFromField(reinterpret_cast<const uint8_t*>(field.constData()), 100), c.name) << c.field.toHex().toStdString();
    }
}

TEST(PrinterDiscovery, ListensForValidRepliesUntilStopped)
{
    // Of these four replies only the last is valid. The 207- and 209-byte replies and the
    // byte-reversed magic must be dropped.
    qdktest::FakeUdpResponder printer({DiscoveryReply("a", 1, 0x20151210, 207), DiscoveryReply("b", 2, 0x20151210, 209),
                                       DiscoveryReply("c", 3, 0x10121520), DiscoveryReply("标签机", 9100)});
    // ReplyPort() afterwards gives the port actually listened on, and the responder is told to
    // answer there.
    PrinterDiscovery discovery("127.0.0.1", printer.Port(), 0);
    Collected collected;
    ASSERT_TRUE(discovery.Start(collected.Handler()));
    EXPECT_TRUE(discovery.Running());
    // A second Start while running returns false.
    EXPECT_FALSE(discovery.Start(collected.Handler()));
    printer.ReplyTo(discovery.ReplyPort());

    // A second listener cannot take the same reply port.
    PrinterDiscovery rival("127.0.0.1", printer.Port(), discovery.ReplyPort());
    EXPECT_FALSE(rival.Start(collected.Handler()));
    EXPECT_FALSE(rival.Running());

    ASSERT_TRUE(discovery.Broadcast());
    ASSERT_TRUE(WaitFor([&] { return collected.Count() >= 1; }, 3000));
    // The extra 100 ms lets the invalid replies arrive too, so a count of exactly one shows they
    // were dropped.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(printer.LastQuery(), QByteArray("QDKPrintService\0", 16));
    ASSERT_EQ(collected.Count(), 1u);
    EXPECT_EQ(collected.printers[0], (FoundPrinter{"标签机", "127.0.0.1", 9100}));

    QElapsedTimer clock;
    clock.start();
    discovery.Stop();
    EXPECT_FALSE(discovery.Running());
    // Stop must return within a second, so it does not sit out a pending receive.
    EXPECT_LT(clock.elapsed(), 1000);
    // Started again after a stop.
    ASSERT_TRUE(discovery.Start(collected.Handler()));
    // The reply port is read again after the restart and handed to the responder.
    printer.ReplyTo(discovery.ReplyPort());
    ASSERT_TRUE(discovery.Broadcast());
    EXPECT_TRUE(WaitFor([&] { return collected.Count() >= 2; }, 3000));
}

// The identification exchange: header 1B 00 11 27 00 00 00 00, then the 104-byte answer.
TEST(PrinterIdentification, AnswersOfPrintersAndOtherHosts)
{
    using Result = PrinterIdentity::Result;
    // Answer code 0 with a name identifies a printer. Code 1, a closed connection, a 103-byte
    // answer, silence or a trickle all give NotPrinter.
    const QByteArray good = IdentifyReply(0, "标签机");
    const struct {
        const char* what;
        std::vector<QByteArray> pieces;
        int gapMs;
        bool silent;
        Result result;
    } cases[] = {{"whole", {good}, 0, false, Result::Printer},
                 {"split", qdktest::Split(good, 30), 40, false, Result::Printer},
                 {"code 1", {IdentifyReply(1, "x")}, 0, false, Result::NotPrinter},
                 {"closed", {}, 0, false, Result::NotPrinter},
                 {"short", {good.left(103)}, 0, false, Result::NotPrinter},
                 {"silent", {}, 0, true, Result::NotPrinter},
                 // One byte every 100 ms would take 10 s; the read ends at the time-out.
                 {"trickle", qdktest::Split(good, 1), 100, false, Result::NotPrinter}};
    for (const auto& c : cases) {
        qdktest::FakeTcpPrinter printer(c.pieces, c.gapMs, c.silent);
        QElapsedTimer clock;
        clock.start();
        const PrinterIdentity identity = IdentifyPrinter("127.0.0.1", printer.Port(), 400);
        // With a 400 ms time-out, every case must end within 1500 ms.
        EXPECT_LT(clock.elapsed(), 1500) << c.what;
        EXPECT_EQ(identity.result, c.result) << c.what;
        EXPECT_EQ(identity.name, c.result == Result::Printer ? "标签机" : "") << c.what;
        // The eight-byte request is sent in every case, whatever the answer turns out to be.
        EXPECT_EQ(printer.LastRequest(), QByteArray("\x1b\x00\x11\x27\x00\x00\x00\x00", 8)) << c.what;
    }
    // Nothing listening gives ConnectFailed, which is kept apart from NotPrinter.
    EXPECT_EQ(IdentifyPrinter("127.0.0.1", qdktest::UnusedTcpPort(), 400).result, Result::ConnectFailed);
    // The default time-out is 5000 ms; the cases above pass 400 to stay quick.
    EXPECT_EQ(kIdentifyTimeoutMs, 5000);
}

}  // namespace printer_discovery_test
