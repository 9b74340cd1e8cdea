#include "printing/engine/NetworkPrint.h"

#include <cstring>

#include "foundation/DisplayText.h"

namespace morvak {

std::array<uint8_t, kNetworkHeaderSize> NetworkPrintHeader(uint16_t command, uint32_t length)
{
    return {0x1B,
            0,
            static_cast<uint8_t>(command),
            static_cast<uint8_t>(command >> 8),
            static_cast<uint8_t>(length),
            static_cast<uint8_t>(length >> 8),
            static_cast<uint8_t>(length >> 16),
            static_cast<uint8_t>(length >> 24)};
}

NetworkPrintReply ParseNetworkPrintReply(const std::array<uint8_t, kNetworkReplySize>& bytes)
{
    NetworkPrintReply reply;
    const uint32_t code = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                          static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    reply.code = static_cast<int32_t>(code);
    const char* text = reinterpret_cast<const char*>(bytes.data() + 4);
    const size_t field = kNetworkReplySize - 4;
    const void* end = std::memchr(text, 0, field);
    const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - text) : field;
    reply.message = DisplayText(QString::fromUtf8(text, static_cast<qsizetype>(length)), kShownOutsideChars);
    return reply;
}

}  // namespace morvak
