#pragma once
// 1-bit pictures as the uncompressed rows that PPLE's GW and TSPL's BITMAP carry: rows top to
// bottom, ceil(width / 8) bytes each, the leftmost dot in the most significant bit.
#include <QImage>
#include <cstdint>
#include <string>

#include "platform/Geometry.h"

namespace morvak {

struct RawRows {
    int32_t bytesPerRow = 0;
    int32_t rows = 0;
    std::string bytes;
};

// The rows of a 1-bit picture (ToMonochrome's form), the bits past the width set (white on the
// printer). False for a null or empty picture.
bool EncodeRawRows(const QImage& mono, RawRows& rows);

}  // namespace morvak
