/*
 * Turns a label into an ESC/POS raster stream. EncodeEscRasterJob draws the label for the records,
 * turns it by the paper's rotation, thresholds it to 1-bit rows through EncodeEscRaster and packs
 * the rows in bands through AppendEscRasterRows, then repeats the stream once per copy. Results
 * and their messages are set on the context, and the output is written only on success.
 */
#include "printing/engine/EscPosRaster.h"

#include <algorithm>

#include "printing/engine/BaseEncoder.h"
#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/LabelRendering.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/VRLContext.h"

namespace morvak {

namespace {

// Rows per GS v 0 band; being under 256, the band's row count fits the header's low byte alone.
constexpr size_t kBandRows = 24;
constexpr int32_t kEscFailed = -4;
// Upper bound on the whole job's bytes, 2^31, checked before any copies are made.
constexpr int64_t kMaxJobBytes = int64_t{1} << 31;

// One band as GS v 0, which feeds the paper by the band's rows itself; a blank band too, so that
// the label keeps its length without a feed whose unit the printer chooses.
void AppendBand(std::span<const uint8_t> bits, size_t stride, size_t rowBytes, size_t first, size_t rows,
                std::vector<uint8_t>& out)
{
    const auto row = [&](size_t y) { return bits.begin() + static_cast<std::ptrdiff_t>(y * stride); };
    // GS v 0 with mode 0, the row width in bytes low byte first (72 gives 0x48, 0x00), then the
    // band's rows, high byte 0.
    out.insert(out.end(), {0x1D, 0x76, 0x30, 0x00, static_cast<uint8_t>(rowBytes & 0xFF),
                           static_cast<uint8_t>(rowBytes >> 8), static_cast<uint8_t>(rows), 0x00});
    // Only rowBytes of each row are sent, leaving out the padding up to the stride.
    for (size_t y = first; y < first + rows; ++y)
        out.insert(out.end(), row(y), row(y) + static_cast<std::ptrdiff_t>(rowBytes));
}

}  // namespace

bool AppendEscRasterRows(std::span<const uint8_t> bits, size_t stride, size_t rowBytes, size_t rows,
                         std::vector<uint8_t>& out)
{
    // rowBytes has to fit the header's two width bytes and lie inside one row.
    if (rowBytes == 0 || rowBytes > stride || rowBytes > 0xFFFF) return false;
    // The last row starts at (rows − 1) × stride and needs rowBytes bytes; the test divides so it
    // cannot overflow: with stride 8, rowBytes 6 and 30 bytes, (30 − 6) / 8 = 3, so up to 4 rows
    // pass.
    if (rows > 0 && (bits.size() < rowBytes || rows - 1 > (bits.size() - rowBytes) / stride)) return false;
    std::vector<uint8_t> stream = {0x1B, 0x40};
    for (size_t first = 0; first < rows; first += kBandRows)
        AppendBand(bits, stride, rowBytes, first, std::min(kBandRows, rows - first), stream);
    // ESC d 1 prints and feeds one line, ESC r 0 selects the first colour, ESC @ resets the
    // printer; zero rows give only the resets and this tail.
    stream.insert(stream.end(), {0x1B, 0x64, 0x01, 0x1B, 0x72, 0x00, 0x1B, 0x40});
    out.insert(out.end(), stream.begin(), stream.end());
    return true;
}

bool EncodeEscRaster(const QImage& bitmap, std::vector<uint8_t>& out)
{
    const QImage mono = ToMonochrome(bitmap, true);
    if (mono.isNull()) return false;
    const auto stride = static_cast<size_t>(mono.bytesPerLine());
    const std::span<const uint8_t> bits(mono.constBits(), static_cast<size_t>(mono.sizeInBytes()));
    // Bytes per row rounded up: a width of 203 pixels gives 26.
    return AppendEscRasterRows(bits, stride, (static_cast<size_t>(mono.width()) + 7) / 8,
                               static_cast<size_t>(mono.height()), out);
}

int32_t EncodeEscRasterJob(VRLContext& context, bool useDefaults, int32_t copies, std::string_view records,
                           std::vector<uint8_t>& out)
{
    QImage label;
    const int32_t drawn = RenderLabelBitmap(context, useDefaults, records, label);
    // A refused job goes back unchanged, with no new result set here.
    if (drawn == VRLContext::kCodeRefused) return drawn;
    if (drawn != 0) return context.SetResult(kEscFailed, QStringLiteral("转位图失败"));
    // The paper's rotation turns the label on the printer, as in every language.
    const int32_t turn = BaseEncoder::RotationOf(context.Paper().rotation);
    if (turn != 0) label = RotateBitmap(label, turn);
    std::vector<uint8_t> stream;
    // Copies of 0 or less count as one; a 300,000-byte stream times 8,000 copies is 2.4 × 10^9
    // bytes, over the limit, so the job fails before any copy is made.
    if (!EncodeEscRaster(label, stream) || static_cast<int64_t>(stream.size()) * std::max(copies, 1) > kMaxJobBytes)
        return context.SetResult(kEscFailed, QStringLiteral("ESC编码失败"));
    std::vector<uint8_t> job;
    job.reserve(stream.size() * static_cast<size_t>(std::max(copies, 1)));
    for (int32_t i = 0; i < std::max(copies, 1); ++i) job.insert(job.end(), stream.begin(), stream.end());
    // out is replaced only now, after every check has passed.
    out = std::move(job);
    return context.SetResult(0, QStringLiteral("成功"));
}

}  // namespace morvak
