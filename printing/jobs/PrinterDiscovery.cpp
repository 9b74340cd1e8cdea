/*
 * Searches for network printers over UDP: Start binds a reply socket and runs Listen on its own
 * thread, which hands each valid reply to the handler, while Broadcast sends queries from a
 * separate socket.
 */
#include "printing/jobs/PrinterDiscovery.h"

#include "platform/UdpSocket.h"

namespace morvak {

namespace {

constexpr int kWakeMs = 50;

}  // namespace

PrinterDiscovery::PrinterDiscovery(const QString& targetAddress, uint16_t queryPort, uint16_t replyPort)
    : targetAddress_(targetAddress), queryPort_(queryPort), replyPort_(replyPort)
{
}

PrinterDiscovery::~PrinterDiscovery()
{
    Stop();
}

bool PrinterDiscovery::Start(ReportHandler handler)
{
    if (Running()) return false;
    auto socket = std::make_unique<UdpSocket>();
    // A failed bind returns before any member changes, so Running() stays false.
    if (!socket->Bind(replyPort_)) return false;
    // Read back from the socket, so a replyPort of 0 reports the port actually chosen.
    boundPort_ = socket->LocalPort();
    socket_ = std::move(socket);
    stop_ = false;
    thread_ = std::thread([this, handler = std::move(handler)] { Listen(handler); });
    return true;
}

bool PrinterDiscovery::Broadcast() const
{
    UdpSocket socket;
    const auto query = DiscoveryQuery();
    return socket.EnableBroadcast() && socket.SendTo(targetAddress_, queryPort_, query.data(), query.size());
}

void PrinterDiscovery::Stop()
{
    if (!Running()) return;
    stop_ = true;
    UdpSocket waker;
    const auto stop = DiscoveryStop();
    waker.SendTo(QStringLiteral("127.0.0.1"), boundPort_, stop.data(), stop.size());
    // Joined before socket_ is reset, since Listen still reads it.
    thread_.join();
    socket_.reset();
    boundPort_ = 0;
}

void PrinterDiscovery::Listen(const ReportHandler& handler)
{
    uint8_t reply[kDiscoveryReplySize];
    char sender[16];
    while (!stop_) {
        if (!socket_->WaitReadable(kWakeMs)) continue;
        const ptrdiff_t length = socket_->Receive(reply, sizeof reply, sender);
        // stop_ is checked again so the stop datagram itself is never reported.
        if (length < 0 || stop_ || !IsDiscoveryReply(reply, static_cast<size_t>(length))) continue;
        handler(MakePrinterFoundReport(reply, sender));
    }
}

}  // namespace morvak
