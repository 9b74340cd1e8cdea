/*
 * Connects, sends the identify header and classifies the outcome by how far the exchange got. The
 * result starts as ConnectFailed, so a failed Open needs no assignment.
 */
#include "printing/jobs/PrinterIdentification.h"

#include <array>

#include "platform/TcpConnection.h"
#include "printing/engine/NetworkPrint.h"
#include "printing/jobs/PrinterDiscoveryCodec.h"

namespace morvak {

PrinterIdentity IdentifyPrinter(const QString& address, uint16_t port, int timeoutMs)
{
    PrinterIdentity identity;
    TcpConnection connection;
    if (connection.Open(address, port, timeoutMs) != TcpConnection::Connect::Connected) return identity;
    const auto request = NetworkPrintHeader(kNetworkIdentifyCommand, 0);
    if (!connection.SendAll(request.data(), request.size(), timeoutMs)) {
        identity.result = PrinterIdentity::Result::SendFailed;
        return identity;
    }
    std::array<uint8_t, kNetworkReplySize> reply{};
    // Set before reading, so a short or timed-out reply and a non-zero code both return
    // NotPrinter.
    identity.result = PrinterIdentity::Result::NotPrinter;
    if (connection.ReceiveWithin(reply.data(), reply.size(), timeoutMs) < reply.size()) return identity;
    if (ParseNetworkPrintReply(reply).code != 0) return identity;
    identity.result = PrinterIdentity::Result::Printer;
    // The name field is everything after the reply's first 4 bytes, cut at its first NUL.
    identity.name = PrinterNameFromField(reply.data() + 4, reply.size() - 4);
    return identity;
}

}  // namespace morvak
