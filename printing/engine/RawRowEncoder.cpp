#include "printing/engine/RawRowEncoder.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/TextConversion.h"
#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KDiamond.h"
#include "model/print/KGrid.h"
#include "model/print/KImage.h"
#include "model/print/KLabel.h"
#include "model/print/KPath.h"
#include "model/print/KTriangle.h"
#include "model/print/KWordArt.h"
#include "platform/Rounding.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/RasterPictures.h"

namespace morvak {

namespace {
constexpr int32_t kCentred = 1;
}

void RawRowEncoder::TakeOutput(std::vector<uint8_t>& out)
{
    out.assign(out_.begin(), out_.end());
}

int32_t RawRowEncoder::NetAngle(int32_t elementRotation) const
{
    return static_cast<int32_t>((int64_t{elementRotation} + rotation()) % 360 + 360) % 360;
}

void RawRowEncoder::AppendAnsi(const std::u16string& text)
{
    std::vector<uint8_t> bytes;
    if (text.empty() || !WideToAnsi(text.data(), static_cast<int64_t>(text.size()), bytes)) return;
    out_.append(bytes.begin(), bytes.end());
}

void RawRowEncoder::PlaceGraphic(const QImage& picture, int32_t angle, Point corner, Point offset, bool setBitsAreBlack)
{
    RawRows rows;
    if (!RowsFromPicture(picture, angle, setBitsAreBlack, rows, offset)) return;
    RotatePoint(corner);
    AppendGraphic(SaturateToInt32(int64_t{corner.x} + offset.x), SaturateToInt32(int64_t{corner.y} + offset.y), rows);
}

void RawRowEncoder::PlaceLineGraphic(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle)
{
    PlaceGraphic(LinePicture(x1, y1, x2, y2, width, lineStyle), rotation(), {std::min(x1, x2), std::min(y1, y2)}, {});
}

void RawRowEncoder::TurnedLineInk(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, Point& corner,
                                  Size& size) const
{
    const int32_t left = std::min(x1, x2), top = std::min(y1, y2);
    Point from{left, top};
    Point to{SaturateToInt32(left + std::max<int64_t>(std::abs(int64_t{x2} - x1), width)),
             SaturateToInt32(top + std::max<int64_t>(std::abs(int64_t{y2} - y1), width))};
    RotatePoint(from);
    RotatePoint(to);
    corner = {std::min(from.x, to.x), std::min(from.y, to.y)};
    size = {SaturateToInt32(std::abs(int64_t{to.x} - from.x)), SaturateToInt32(std::abs(int64_t{to.y} - from.y))};
}

void RawRowEncoder::OuterCorners(const KShape& shape, Point& a, Point& b) const
{
    const int64_t half = shape.lineWidth / 2;
    const int64_t left = int64_t{shape.X} - half, top = int64_t{shape.Y} - half;
    a = {SaturateToInt32(left), SaturateToInt32(top)};
    b = {SaturateToInt32(left + shape.W + shape.lineWidth), SaturateToInt32(top + shape.H + shape.lineWidth)};
    RotatePoint(a);
    RotatePoint(b);
}

void RawRowEncoder::EncodeText(const KLabel& text)
{
    if (!EncodeNativeText(text)) EncodeTextGraphic(text);
}

void RawRowEncoder::EncodeTextGraphic(const KLabel& text)
{
    QImage picture = TextPicture(text);
    if (!text.invert && !picture.isNull()) picture = TrimBitmapRight(picture, false);
    PlaceGraphic(picture, NetAngle(text.rotation), {text.X, text.Y}, {}, text.invert);
}

void RawRowEncoder::EncodeImage(const KImage& image)
{
    PlaceGraphic(ImagePicture(image), NetAngle(image.rotation), {image.X, image.Y}, {});
}

void RawRowEncoder::EncodeBarcode(const KBarcode& barcode)
{
    if (EncodeNativeBarcode(barcode)) return;
    PlaceGraphic(barcode.RenderSymbol(), NetAngle(barcode.rotation), {barcode.X, barcode.Y}, {});
}

void RawRowEncoder::EncodeBarcode2D(const KBarcode2D& code)
{
    if (EncodeNativeBarcode2D(code)) return;
    PlaceGraphic(code.RenderSymbol(), NetAngle(code.rotation), {code.X, code.Y}, {});
}

void RawRowEncoder::EncodeDiamond(const KDiamond& diamond)
{
    PlaceGraphic(DiamondPicture(diamond), NetAngle(diamond.rotation), {diamond.X, diamond.Y}, {});
}

void RawRowEncoder::EncodePath(const KPath& path)
{
    PlaceGraphic(PathPicture(path), NetAngle(path.rotation), {path.X, path.Y}, {});
}

void RawRowEncoder::EncodeWordArt(const KWordArt& art)
{
    PlaceGraphic(WordArtPicture(art), NetAngle(art.rotation), {art.X, art.Y}, {});
}

void RawRowEncoder::EncodeTriangle(const KTriangle& triangle)
{
    PlaceGraphic(TrianglePicture(triangle), NetAngle(triangle.rotation), {triangle.X, triangle.Y}, {});
}

void RawRowEncoder::EncodeGrid(const KGrid& grid)
{
    const std::vector<int32_t> widths = grid.ColumnWidths();
    if (grid.columns.empty() || widths.empty()) return;
    const int32_t shown = grid.RowCount();
    const int32_t pen = grid.lineWidth, style = grid.lineStyle;
    const auto rule = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        DrawLine(SaturateToInt32(x1), SaturateToInt32(y1), SaturateToInt32(x2), SaturateToInt32(y2), pen, style);
    };
    const int64_t x = grid.X, y = grid.Y, rowHeight = grid.H;
    rule(x, y, x + grid.W, y);
    rule(x, y, x, y + (int64_t{shown} + 1) * rowHeight);
    const GdiFont font = grid.Font();
    const int32_t textHeight = SaturateToInt32(rowHeight - pen);
    for (int32_t r = -1; r < shown; ++r) {
        const int64_t top = y + (int64_t{r} + 1) * rowHeight;
        int64_t left = x;
        for (size_t c = 0; c < widths.size(); ++c) {
            const KGridColumn& column = grid.columns[c];
            const int64_t right = left + widths[c];
            rule(left, top + rowHeight, right, top + rowHeight);
            rule(right, top, right, top + rowHeight);
            const QString text = r < 0 ? column.Name : grid.CellText(r, column);
            if (!text.isEmpty()) {
                const QImage picture =
                    r < 0 ? GridCellPicture(text, font, widths[c], textHeight, kCentred, false)
                          : GridCellPicture(text, font, widths[c], textHeight, column.Align, column.Multiline != 0);
                PlaceGraphic(picture, rotation(), {SaturateToInt32(left), SaturateToInt32(top + pen)}, {});
            }
            left = right;
        }
    }
}

}  // namespace morvak
