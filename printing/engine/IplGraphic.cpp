/*
 * Turns a picture into one IPL graphic. It first checks that the position numbers fit the
 * printer's range, then thresholds the picture to one bit a pixel. Each pixel column, flipped so
 * that cell 0 is the picture's bottom row, goes to an IplGraphicsStream. The stream's pending
 * repeat count is flushed last, and its bytes are appended to out.
 */
#include "printing/engine/IplGraphic.h"

#include <vector>

#include "printing/engine/IplGraphicsStream.h"
#include "printing/engine/RasterPictures.h"

namespace morvak {

bool IplGraphic(const QImage& picture, std::string& out, bool invert, int64_t x, int64_t y)
{
    if (picture.isNull()) return false;
    const int64_t height = picture.height();
    // Height 10 gives h8 16: rows 0..9 fill cells 15 down to 6, and cells 0..5 are never written,
    // so they stay zero (white) below the picture in every column.
    const int64_t h8 = (height + 7) / 8 * 8;
    const int64_t base = y + h8 - 1;  // the row of every column's first cell
    using Stream = IplGraphicsStream;
    if (!Stream::Encodable(x) || !Stream::Encodable(y) || !Stream::Encodable(base)) return false;
    // Set bits are dark pixels, or light ones with invert.
    const QImage mono = ToMonochrome(picture, true, invert);
    if (mono.isNull()) return false;

    Stream stream;
    stream.bytes() += '\x21';
    stream.WriteNumber(x);
    stream.WriteNumber(base);
    std::vector<uint8_t> cells(static_cast<size_t>(h8));
    for (int column = 0; column < mono.width(); ++column) {
        const int byte = column / 8;
        const uint8_t bit = static_cast<uint8_t>(0x80u >> (column % 8));
        for (int64_t row = 0; row < height; ++row)
            cells[static_cast<size_t>(h8 - 1 - row)] = (mono.constScanLine(static_cast<int>(row))[byte] & bit) != 0;
        stream.AddColumn(cells);
    }
    // Without this flush, a run of equal columns at the picture's right edge would go uncounted
    // and be dropped from the graphic.
    stream.WriteRepeat();
    out += stream.bytes();
    return true;
}

}  // namespace morvak
