/*
 * Copies a 1-bit picture's scan lines into one byte string, stride bytes per row, and sets each
 * row's padding bits.
 */
#include "printing/engine/RawRows.h"

namespace morvak {

bool EncodeRawRows(const QImage& mono, RawRows& rows)
{
    if (mono.isNull() || mono.width() <= 0 || mono.height() <= 0 || mono.depth() != 1) return false;
    // Width 10 gives (10 + 7) / 8 = 2 bytes per row.
    const int64_t stride = (int64_t{mono.width()} + 7) / 8;
    rows.bytesPerRow = static_cast<int32_t>(stride);
    rows.rows = mono.height();
    rows.bytes.clear();
    rows.bytes.reserve(static_cast<size_t>(stride * mono.height()));
    // Bits past the width are white (1) whichever way the picture was packed.
    const auto tail = static_cast<uint8_t>(mono.width() % 8 == 0 ? 0 : 0xFF >> (mono.width() % 8));
    for (int32_t y = 0; y < mono.height(); ++y) {
        rows.bytes.append(reinterpret_cast<const char*>(mono.constScanLine(y)), static_cast<size_t>(stride));
        // Width 10 uses 2 bits of the last byte, so tail is 0xFF >> 2 = 0x3F, setting the other
        // six; a width divisible by 8 gives 0 and leaves the byte as copied.
        rows.bytes.back() = static_cast<char>(static_cast<uint8_t>(rows.bytes.back()) | tail);
    }
    return true;
}

}  // namespace morvak
