/*
 * Writes a Format_Mono image as a PCX file and builds the PcxGraphic that the PPL encoders store
 * in the printer. EncodePcx writes the 128-byte header, then run-length codes each scan line
 * separately through AppendRow. PcxFromBitmap first converts any picture with ToMonochrome and
 * passes it on.
 */
#include "printing/engine/PcxPicture.h"


#include "printing/engine/RasterPictures.h"

namespace morvak {

namespace {

void PutWord(std::string& out, size_t at, int64_t value)
{
    // PCX header words are little-endian: 300 is stored as 0x2C then 0x01.
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void AppendRow(std::string& out, const uchar* row, int64_t length)
{
    for (int64_t i = 0; i < length;) {
        const uchar value = row[i];
        int64_t run = 1;
        while (run < 63 && i + run < length && row[i + run] == value) ++run;
        // A single byte of 0xC0 or above would be read as a count, so it is written as a run of
        // one: 0xD0 becomes 0xC1 0xD0.
        if (run > 1 || value >= 0xC0) out.push_back(static_cast<char>(0xC0 + run));
        out.push_back(static_cast<char>(value));
        i += run;
    }
}

}  // namespace

std::string EncodePcx(const QImage& mono)
{
    if (mono.isNull() || mono.format() != QImage::Format_Mono) return {};
    // The header's words hold at most 65,535; working pictures stay far below.
    const int64_t pitch = mono.bytesPerLine();
    // Width and height are stored minus one, so 0x10000 is still the largest size that fits in a
    // word.
    if (mono.width() > 0x10000 || mono.height() > 0x10000 || pitch > 0xFFFF) return {};
    std::string out(128, '\0');
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = 1;
    PutWord(out, 8, mono.width() - 1);
    PutWord(out, 10, mono.height() - 1);
    PutWord(out, 12, 96);
    PutWord(out, 14, 96);
    out[65] = 1;
    PutWord(out, 66, pitch);
    PutWord(out, 68, 1);
    // The whole bytesPerLine is encoded, padding included, matching the bytes-per-line word in the
    // header.
    for (int y = 0; y < mono.height(); ++y) AppendRow(out, mono.constScanLine(y), pitch);
    return out;
}

std::optional<PcxGraphic> PcxFromBitmap(const QImage& picture, bool reverse)
{
    const QImage mono = ToMonochrome(picture, false, reverse);
    std::string bytes = EncodePcx(mono);
    // A null or failed conversion makes EncodePcx return empty, which becomes nullopt here.
    if (bytes.empty()) return std::nullopt;
    return PcxGraphic{std::move(bytes), mono.width(), mono.height()};
}

}  // namespace morvak
