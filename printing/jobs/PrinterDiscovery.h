#pragma once
// Finds network printers: Broadcast() sends the discovery query to the target address's query
// port; a reply thread listens on the reply port and hands each valid reply, as a found-printer
// report, to a handler. The thread looks up from its wait every 50 ms, so Stop() never depends on
// a datagram arriving; the destructor stops and joins it.
//
//   PrinterDiscovery discovery;                       // 255.255.255.255, 52000, 52001
//   discovery.Start([&](const PrinterFoundReport& r) { bridge.post([r] { ... }); });
//   discovery.Broadcast();                            // again every few seconds
//   discovery.Stop();

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "printing/jobs/PrinterDiscoveryCodec.h"

namespace morvak {

class UdpSocket;

class PrinterDiscovery {
public:
    // Runs on the reply thread; it must not wait for the thread that calls Stop().
    using ReportHandler = std::function<void(const PrinterFoundReport&)>;

    // replyPort 0 listens on a free port (ReplyPort() names it once started).
    explicit PrinterDiscovery(const QString& targetAddress = QString::fromLatin1(kLimitedBroadcast),
                              uint16_t queryPort = kDiscoveryQueryPort, uint16_t replyPort = kDiscoveryReplyPort);
    ~PrinterDiscovery();
    PrinterDiscovery(const PrinterDiscovery&) = delete;
    PrinterDiscovery& operator=(const PrinterDiscovery&) = delete;

    // Binds the reply port and starts the reply thread. False, nothing started, when it runs
    // already or the port cannot be bound (another search holds it).
    bool Start(ReportHandler handler);
    // Sends one query; false when it could not be sent.
    bool Broadcast() const;
    // Wakes the reply thread with the stop datagram and joins it. Nothing when it is not running.
    void Stop();

    bool Running() const { return thread_.joinable(); }
    uint16_t ReplyPort() const { return boundPort_; }

private:
    void Listen(const ReportHandler& handler);

    QString targetAddress_;
    uint16_t queryPort_;
    uint16_t replyPort_;
    uint16_t boundPort_ = 0;
    std::unique_ptr<UdpSocket> socket_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace morvak
