#include "tests/printing/readers/PcxFile.h"

#include <cstdint>

namespace printout {

namespace {

int Word(std::string_view s, size_t at)
{
    return static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8);
}

PcxFile Refused(std::string why)
{
    PcxFile file;
    file.error = std::move(why);
    return file;
}

}  // namespace

PcxFile ReadPcx(std::string_view bytes)
{
    if (bytes.size() < 128) return Refused("PCX header cut short");
    if (bytes[0] != 0x0A) return Refused("not a PCX file (manufacturer byte)");
    if (bytes[2] != 1) return Refused("PCX without run-length encoding");
    if (bytes[3] != 1 || bytes[65] != 1) return Refused("PCX not of one plane of 1 bit a pixel");
    const int width = Word(bytes, 8) - Word(bytes, 4) + 1, height = Word(bytes, 10) - Word(bytes, 6) + 1;
    const int pitch = Word(bytes, 66);
    if (width <= 0 || height <= 0) return Refused("PCX of no size");
    if (pitch < (width + 7) / 8) return Refused("PCX lines shorter than its width");

    PcxFile file;
    file.picture = QImage(width, height, QImage::Format_Grayscale8);
    std::string line(static_cast<size_t>(pitch), '\0');
    size_t at = 128;
    for (int y = 0; y < height; ++y) {
        for (int filled = 0; filled < pitch;) {
            if (at >= bytes.size()) return Refused("PCX data cut short");
            const uint8_t code = static_cast<uint8_t>(bytes[at++]);
            int count = 1;
            uint8_t value = code;
            if ((code & 0xC0) == 0xC0) {
                if (at >= bytes.size()) return Refused("PCX data cut short");
                count = code & 0x3F;
                value = static_cast<uint8_t>(bytes[at++]);
            }
            if (filled + count > pitch) return Refused("PCX run past the end of its line");
            line.replace(static_cast<size_t>(filled), static_cast<size_t>(count), static_cast<size_t>(count),
                         static_cast<char>(value));
            filled += count;
        }
        uchar* row = file.picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const bool set = (static_cast<uint8_t>(line[static_cast<size_t>(x / 8)]) >> (7 - x % 8)) & 1;
            row[x] = set ? 255 : 0;
        }
    }
    file.length = at;
    return file;
}

}  // namespace printout
