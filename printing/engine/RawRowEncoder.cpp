/*
 * Each element encoder first offers its element to the language's native operation where one
 * exists, and otherwise renders a picture for PlaceGraphic. PlaceGraphic turns the picture, places
 * it relative to the element corner passed through RotatePoint, cuts it to the sheet, packs it
 * into 1-bit rows and hands it to the language's AppendGraphic. NativeBarcodeOf, Native2DOf and
 * ResidentFontCorner decide whether an element can take a native command, and where it starts.
 * Text reaches out_ in the ANSI code page, after the language's escapes.
 */
#include "printing/engine/RawRowEncoder.h"

#include <algorithm>
#include <cstdlib>

#include "barcode/BarcodeRegistry.h"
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
#include "printing/engine/GridParts.h"
#include "printing/engine/RasterPictures.h"

namespace morvak {

void RawRowEncoder::TakeOutput(std::vector<uint8_t>& out)
{
    // The bytes are copied and out_ is left as it is, so a second call returns the same bytes
    // again.
    out.assign(out_.begin(), out_.end());
}

int32_t RawRowEncoder::NetAngle(int32_t elementRotation) const
{
    // The int64 sum avoids overflow, and the double remainder folds negatives. Element 300 with
    // label 90 gives 30, and element −90 with label 0 gives 270.
    return static_cast<int32_t>((int64_t{elementRotation} + rotation()) % 360 + 360) % 360;
}

void RawRowEncoder::AppendAnsi(const std::u16string& text)
{
    std::vector<uint8_t> bytes;
    // Empty text, or a failed conversion, appends nothing at all, not a partial string.
    if (text.empty() || !WideToAnsi(text.data(), static_cast<int64_t>(text.size()), bytes)) return;
    out_.append(bytes.begin(), bytes.end());
}

void RawRowEncoder::AppendEscaped(const char16_t* text, int64_t length, std::span<const TextEscape> escapes)
{
    std::u16string escaped;
    for (int64_t i = 0; i < length; ++i) {
        const auto escape =
            std::find_if(escapes.begin(), escapes.end(), [&](const TextEscape& e) { return e.character == text[i]; });
        if (escape == escapes.end())
            escaped += text[i];
        else
            escaped += escape->replacement;
    }
    AppendAnsi(escaped);
}

void RawRowEncoder::AppendQuotedEnd(const QString& content)
{
    Escape(content);
    out_ += "\"\r\n";
}

bool RawRowEncoder::NativeBarcodeOf(const KBarcode& barcode, std::span<const SymbologyCode> codes,
                                    NativeBarcode& native) const
{
    const int32_t angle = NetAngle(barcode.rotation);
    // Graphic-only barcodes, non-quarter angles and elements failing OnSheet go as graphics.
    if (barcode.printAsGraphic || angle % 90 != 0 || !OnSheet(barcode)) return false;
    const auto symbology = std::find_if(
        codes.begin(), codes.end(), [&](const SymbologyCode& s) { return barcode.typeName == QLatin1String(s.name); });
    if (symbology == codes.end()) return false;
    const Rect bars = BarsBox(barcode);
    const int32_t m = barcode.margin;  // the drawing puts the symbol inside it
    // Example: bars {0,0,100,40} with margin 10 give {10,10,90,30}. With margin 60 the clamps give
    // {60,60,60,60} rather than a negative size.
    const Rect inside{bars.left + m, bars.top + m, std::max(bars.left + m, bars.right - m),
                      std::max(bars.top + m, bars.bottom - m)};
    native.at = PivotOrigin(barcode, angle, inside);
    native.angle = angle;
    native.code = barcode.checkDigit ? symbology->checkedCode : symbology->code;
    // Here native is already partly filled even though the result is false.
    if (native.code == nullptr) return false;
    native.narrow = barcode.moduleWidth;
    native.wide = SymbologyWideWidth(barcode.typeName, barcode.moduleWidth, barcode.wideRatio);
    // A wide width of 0 means the symbology has no wide elements, so the narrow width is reused.
    if (native.wide == 0) native.wide = native.narrow;
    return true;
}

bool RawRowEncoder::Native2DOf(const KBarcode2D& code, Point& at, int32_t& angle) const
{
    angle = NetAngle(code.rotation);
    if (code.printAsGraphic || code.fixedSize || code.HasLogo() || angle % 90 != 0 || !OnSheet(code)) return false;
    const Size drawn = code.DrawnSize();
    const int32_t m = code.margin;
    at = PivotOrigin(code, angle, {m, m, std::max(m, drawn.cx - m), std::max(m, drawn.cy - m)});
    return true;
}

bool RawRowEncoder::ResidentFontCorner(const KLabel& text, int32_t angle, Point& at) const
{
    // The angle argument only has to be a quarter turn; the corner itself is pivoted on the text's
    // net angle.
    if (!text.singleLine || !text.autoSize || text.invert || text.shrinkToFit || angle % 90 != 0 || !OnSheet(text))
        return false;
    at = PivotOrigin(text, NetAngle(text.rotation));
    return true;
}

void RawRowEncoder::PlaceGraphic(const QImage& picture, int32_t angle, Point corner, Point offset, bool reverse)
{
    if (picture.isNull()) return;
    // At angle 0 RotateBitmap is skipped, so the offset stays as given.
    const QImage turned = angle == 0 ? picture : RotateBitmap(picture, angle, &offset);
    RotatePoint(corner);
    // The offset, already moved by RotateBitmap to the turned picture's corner, is added to the
    // corner after RotatePoint. The sum saturates at the int32 range instead of wrapping.
    Point at{SaturateToInt32(int64_t{corner.x} + offset.x), SaturateToInt32(int64_t{corner.y} + offset.y)};
    RawRows rows;
    // With setBitsAreBlack off, a dark dot is a 0 bit. If EncodeRawRows fails, nothing is
    // appended.
    if (EncodeRawRows(ToMonochrome(CutToLabel(turned, at, PrinterSheet()), false, reverse), rows))
        AppendGraphic(at.x, at.y, rows);
}

void RawRowEncoder::PlaceLineGraphic(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle)
{
    // A line picture turns only with the label, since lines have no rotation of their own.
    PlaceGraphic(LinePicture(x1, y1, x2, y2, width, lineStyle), rotation(), LinePictureCorner(x1, y1, x2, y2, width),
                 {});
}

Rect RawRowEncoder::LineRule(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width) const
{
    const Size sheet = PrinterSheet();
    return TurnedRect(LineInk(x1, y1, x2, y2, width)).Intersected({0, 0, sheet.cx, sheet.cy});
}

void RawRowEncoder::EncodeText(const KLabel& text)
{
    if (!EncodeNativeText(text)) EncodeTextGraphic(text);
}

void RawRowEncoder::EncodeTextGraphic(const KLabel& text)
{
    Point offset;
    QImage picture = TextPicture(text, &offset);
    // A reversed text prints its light columns black, so trimming them would cut printed area.
    if (!text.invert && !picture.isNull()) picture = TrimBitmapRight(picture, false);
    PlaceGraphic(picture, NetAngle(text.rotation), {text.X, text.Y}, offset, text.invert);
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
    // Diamonds and triangles carry a picture offset from their element corner; the other shapes
    // start at the corner itself.
    PlaceGraphic(DiamondPicture(diamond), NetAngle(diamond.rotation), {diamond.X, diamond.Y},
                 ShapePictureOffset(diamond));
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
    PlaceGraphic(TrianglePicture(triangle), NetAngle(triangle.rotation), {triangle.X, triangle.Y},
                 ShapePictureOffset(triangle));
}

void RawRowEncoder::EncodeGrid(const KGrid& grid)
{
    // Each grid part is placed at its own corner and turned only with the label.
    VisitGridParts(grid, *this,
                   [&](const QImage& picture, Point corner) { PlaceGraphic(picture, rotation(), corner, {}); });
}

}  // namespace morvak
