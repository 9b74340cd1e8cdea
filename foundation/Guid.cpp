#include "foundation/Guid.h"

#include <sys/random.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace morvak {

namespace {

// Fills the buffer from the kernel's cryptographic generator.
bool RandomBytes(uint8_t* bytes, size_t count)
{
    while (count > 0) {
        const ssize_t got = getrandom(bytes, count, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        count -= static_cast<size_t>(got);
    }
    return true;
}

// A new version-4 GUID formatted with its third group in lower case; false without random bytes.
bool FormatNewGuid(char (&text)[100])
{
    uint8_t b[16];
    if (!RandomBytes(b, sizeof b)) return false;
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    const uint32_t data1 = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    const unsigned data2 = unsigned(b[4]) << 8 | b[5];
    const unsigned data3 = unsigned(b[6]) << 8 | b[7];
    std::snprintf(text, sizeof text, "%08X-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X", unsigned(data1), data2, data3,
                  b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return true;
}

}  // namespace

bool NewGuidString(QString& out)
{
    return NewGuidStringW(out);
}

bool NewGuidStringA(std::string& out)
{
    char text[100];
    if (!FormatNewGuid(text)) return false;
    out = text;
    return true;
}

bool NewGuidStringW(QString& out)
{
    char text[100];
    if (!FormatNewGuid(text)) return false;
    out = QString::fromLatin1(text);
    return true;
}

}  // namespace morvak
