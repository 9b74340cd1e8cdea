#pragma once
// The network print protocol: per item one TCP connection carrying an 8-byte header
// (0x1B, 0, command as u16 LE, data length as u32 LE) and the data; the printer answers with
// one 104-byte reply (result code as i32 LE, then a 100-byte UTF-8 text ended by a NUL inside the
// field).

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

namespace morvak {

constexpr uint16_t kNetworkPrintCommand = 10000;
constexpr uint16_t kNetworkIdentifyCommand = 10001;
constexpr size_t kNetworkHeaderSize = 8;
constexpr size_t kNetworkReplySize = 104;

std::array<uint8_t, kNetworkHeaderSize> NetworkPrintHeader(uint16_t command, uint32_t length);

struct NetworkPrintReply {
    int32_t code = 0;
    QString message;  // the text up to its first NUL, invalid UTF-8 and control characters replaced
};

NetworkPrintReply ParseNetworkPrintReply(const std::array<uint8_t, kNetworkReplySize>& bytes);

}  // namespace morvak
