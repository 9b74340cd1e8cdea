#pragma once
// A whole label as an ESC/POS raster: the label bitmap packed into 1-bit rows and sent in bands of
// 24 rows with GS v 0, for receipt and label printers that print only pictures.

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace morvak {

class VRLContext;

// The stream of 1-bit rows (a set bit is black, the leftmost pixel in the high bit), each stride
// bytes apart, of which rowBytes are sent: ESC @; each band of up to 24 rows as GS v 0 (normal
// mode, rowBytes and the band's rows in the header), which feeds the paper by its rows itself, a
// band without ink too, so that the label keeps its length; then ESC d 1, ESC r 0 and ESC @.
// Appended to out; false, out untouched, when rowBytes is 0, above the stride or 65,535, or bits
// is shorter than the rows.
bool AppendEscRasterRows(std::span<const uint8_t> bits, size_t stride, size_t rowBytes, size_t rows,
                         std::vector<uint8_t>& out);

// The label bitmap thresholded by ToMonochrome and appended to out as above; false, out untouched,
// for a null bitmap.
bool EncodeEscRaster(const QImage& bitmap, std::vector<uint8_t>& out);

// The job of the "ESC" language: the label drawn for the first record (RenderLabelBitmap), turned
// by the paper's rotation, and its raster stream once per copy into out (replaced on success). 0 "成功"; −4
// "转位图失败" when the label cannot be drawn, −4 "ESC编码失败" when it cannot be encoded or the copies would pass 2
// GiB.
int32_t EncodeEscRasterJob(VRLContext& context, bool useDefaults, int32_t copies, std::string_view records,
                           std::vector<uint8_t>& out);

}  // namespace morvak
