/*
 * Builds the discovery query and stop datagrams, recognizes printer replies, and packs a reply
 * with its sender's address into a fixed report that ReadPrinterFoundReport later unpacks into a
 * FoundPrinter. Offsets follow the reply layout: the magic at 0, the name at 4, the port at 204
 * and the address at 208.
 */
#include "printing/jobs/PrinterDiscoveryCodec.h"

#include <cstring>

#include "foundation/DisplayText.h"

namespace morvak {

namespace {

uint32_t ReadU32(const uint8_t* p)
{
    // Little-endian assembly: the bytes 10 12 15 20 give 0x20151210, whatever the host's byte
    // order.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// 224 - 208 = 16 bytes for the address after the reply.
constexpr size_t kAddressField = kPrinterFoundReportSize - kDiscoveryReplySize;

}  // namespace

std::array<uint8_t, kDiscoveryQuerySize> DiscoveryQuery()
{
    std::array<uint8_t, kDiscoveryQuerySize> query{};
    // Only the 15 characters are copied; the 16th byte stays 0 from the value-initialized array
    // and is the NUL.
    std::memcpy(query.data(), "QDKPrintService", 15);
    return query;
}

std::array<uint8_t, kDiscoveryStopSize> DiscoveryStop()
{
    return {'s', 't', 'o', 'p', 0};
}

bool IsDiscoveryReply(const uint8_t* data, size_t length)
{
    // The length check runs first, so a shorter datagram is never read for its magic.
    return length == kDiscoveryReplySize && ReadU32(data) == kDiscoveryMagic;
}

PrinterFoundReport MakePrinterFoundReport(const uint8_t* reply, const char* address)
{
    PrinterFoundReport report{};
    std::memcpy(report.data(), reply, kDiscoveryReplySize);
    // At most 15 characters, so the last of the 16 zeroed address bytes always stays a NUL.
    const size_t length = strnlen(address, kAddressField - 1);
    std::memcpy(report.data() + kDiscoveryReplySize, address, length);
    return report;
}

FoundPrinter ReadPrinterFoundReport(const PrinterFoundReport& report)
{
    FoundPrinter printer;
    printer.name = PrinterNameFromField(report.data() + 4, kDiscoveryNameSize);
    // The port follows the 200-byte name: offset 4 + 200 = 204.
    printer.port = static_cast<int32_t>(ReadU32(report.data() + 4 + kDiscoveryNameSize));
    const char* address = reinterpret_cast<const char*>(report.data() + kDiscoveryReplySize);
    // Also bounded by the field size, in case a report carries no NUL there.
    printer.address = QString::fromLatin1(address, static_cast<qsizetype>(strnlen(address, kAddressField)));
    return printer;
}

QString PrinterNameFromField(const uint8_t* field, size_t size)
{
    // A name filling all 200 bytes has no NUL, and then the whole field is used.
    const void* end = std::memchr(field, 0, size);
    const size_t length = end ? static_cast<size_t>(static_cast<const uint8_t*>(end) - field) : size;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(field), static_cast<qsizetype>(length));
    return DisplayText(text, text.size());
}

}  // namespace morvak
