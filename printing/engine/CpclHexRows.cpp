#include "printing/engine/CpclHexRows.h"

#include <vector>

#include "foundation/TextConversion.h"

namespace morvak {

bool HexRowsFromMonochrome(const QImage& mono, int32_t& bytesPerRow, int32_t& rows, std::string& hex)
{
    if (mono.isNull() || mono.format() != QImage::Format_Mono || mono.width() < 1 || mono.height() < 1) return false;
    const int64_t stride = (int64_t{mono.width()} + 7) / 8;
    const int spare = static_cast<int>(stride * 8 - mono.width());
    const uint8_t lastMask = static_cast<uint8_t>(0xFF << spare);
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(stride * mono.height()));
    for (int y = 0; y < mono.height(); ++y) {
        const uint8_t* line = mono.constScanLine(y);
        bytes.insert(bytes.end(), line, line + stride);
        bytes.back() &= lastMask;
    }
    bytesPerRow = static_cast<int32_t>(stride);
    rows = mono.height();
    BytesToHex(bytes.data(), static_cast<int64_t>(bytes.size()), hex);
    return true;
}

}  // namespace morvak
