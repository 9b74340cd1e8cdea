#pragma once
// Network printer discovery on the wire. A query (16 bytes: "QDKPrintService" and its NUL) goes
// to the printers' discovery port; each printer answers the sender's reply port with a 208-byte
// reply (u32 LE magic 0x20151210, a 200-byte UTF-8 name ended by a NUL inside the field, the i32
// LE TCP port it prints on). A 5-byte "stop" datagram only wakes the listener. The listener
// hands each reply on as a 224-byte report: the reply and the sender's dotted address,
// NUL-terminated in a 16-byte field.

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

namespace morvak {

inline constexpr char kLimitedBroadcast[] = "255.255.255.255";
inline constexpr uint16_t kDiscoveryQueryPort = 52000;
inline constexpr uint16_t kDiscoveryReplyPort = 52001;
inline constexpr uint32_t kDiscoveryMagic = 0x20151210;
inline constexpr size_t kDiscoveryQuerySize = 16;
inline constexpr size_t kDiscoveryReplySize = 208;
inline constexpr size_t kDiscoveryNameSize = 200;
inline constexpr size_t kDiscoveryStopSize = 5;
inline constexpr size_t kPrinterFoundReportSize = 224;

using PrinterFoundReport = std::array<uint8_t, kPrinterFoundReportSize>;

struct FoundPrinter {
    QString name;
    QString address;  // dotted IPv4
    int32_t port = 0;
    bool operator==(const FoundPrinter&) const = default;
};

std::array<uint8_t, kDiscoveryQuerySize> DiscoveryQuery();
std::array<uint8_t, kDiscoveryStopSize> DiscoveryStop();

// A datagram is a reply when it is exactly 208 bytes and starts with the magic.
bool IsDiscoveryReply(const uint8_t* data, size_t length);
// The reply (208 bytes) followed by the sender's address (at most 15 characters are kept).
PrinterFoundReport MakePrinterFoundReport(const uint8_t* reply, const char* address);
FoundPrinter ReadPrinterFoundReport(const PrinterFoundReport& report);

// A printer's name from its fixed-size field: up to the first NUL (or the whole field), invalid
// UTF-8 replaced by U+FFFD, control characters replaced (DisplayText), so that it shows as plain
// text and is safe as an ini value.
QString PrinterNameFromField(const uint8_t* field, size_t size);

}  // namespace morvak
