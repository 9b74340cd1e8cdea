/*
 * Shares between the PPLA and PPLB encoders the handling of elements with no native command: each
 * is drawn as a QImage, turned by its own angle plus the label's, and cut to the sheet. It is then
 * encoded as PCX and handed to WritePicture. Solid level and upright lines are turned, clipped and
 * passed to WriteRule instead. NetAngle and RotatePoint keep the pictures and their corners in the
 * printer's turned frame.
 */
#include "printing/engine/PplEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KBox.h"
#include "model/print/KDiamond.h"
#include "model/print/KEllipse.h"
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
#include "printing/engine/SheetLayout.h"

namespace morvak {

void PplEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle)
{
    // A line with both ends equal is neither level nor upright, so it goes as a picture.
    const bool level = y1 == y2 && x1 != x2, upright = x1 == x2 && y1 != y2;
    if ((level || upright) && lineStyle == 0) {
        const Size sheet = PrinterSheet();
        // The ink is turned into printer dots and then clipped, so a line partly off the sheet
        // keeps only its on-sheet part, and one wholly off writes nothing.
        const Rect rule = TurnedRect(LineInk(x1, y1, x2, y2, width)).Intersected({0, 0, sheet.cx, sheet.cy});
        if (!rule.IsEmpty()) WriteRule(rule);
        return;
    }
    // The line's picture already holds its slant, so only the label's turn is added.
    PlacePicture(LinePicture(x1, y1, x2, y2, width, lineStyle), 0, LinePictureCorner(x1, y1, x2, y2, width));
}

void PplEncoder::EncodeEllipse(const KEllipse& ellipse)
{
    PlacePicture(EllipsePicture(ellipse), ellipse.rotation, {ellipse.X, ellipse.Y}, ShapePictureOffset(ellipse));
}

void PplEncoder::EncodeText(const KLabel& text)
{
    Point offset;
    const QImage picture = TextPicture(text, &offset);
    // invert is passed as reverse, so an inverted text prints its light pixels.
    PlacePicture(picture, text.rotation, {text.X, text.Y}, offset, text.invert);
}

void PplEncoder::EncodeImage(const KImage& image)
{
    PlacePicture(ImagePicture(image), image.rotation, {image.X, image.Y});
}

void PplEncoder::EncodeDiamond(const KDiamond& diamond)
{
    PlacePicture(DiamondPicture(diamond), diamond.rotation, {diamond.X, diamond.Y}, ShapePictureOffset(diamond));
}

void PplEncoder::EncodePath(const KPath& path)
{
    PlacePicture(PathPicture(path), path.rotation, {path.X, path.Y});
}

void PplEncoder::EncodeWordArt(const KWordArt& wordArt)
{
    PlacePicture(WordArtPicture(wordArt), wordArt.rotation, {wordArt.X, wordArt.Y});
}

void PplEncoder::EncodeTriangle(const KTriangle& triangle)
{
    PlacePicture(TrianglePicture(triangle), triangle.rotation, {triangle.X, triangle.Y}, ShapePictureOffset(triangle));
}

void PplEncoder::EncodeGrid(const KGrid& grid)
{
    // Each grid part is placed with element rotation 0, so it turns only with the label.
    VisitGridParts(grid, *this, [&](const QImage& picture, Point corner) { PlacePicture(picture, 0, corner); });
}

bool PplEncoder::IsNativeQr(const KBarcode2D& code, const std::string& utf8) const
{
    // The cheap flag tests run before OnSheet and the byte scan, so most rejected codes stop
    // early.
    return !code.printAsGraphic && !code.fixedSize && !code.HasLogo() && code.rotation == 0 && rotation() == 0 &&
           code.typeName == QStringLiteral("QR Code") && OnSheet(code) && !HasControlBytes(utf8);
}

void PplEncoder::PlacePicture(const QImage& picture, int32_t elementRotation, Point corner, Point offset, bool reverse)
{
    if (picture.isNull()) return;
    const int32_t angle = NetAngle(elementRotation);
    // RotateBitmap also moves offset, so the turned picture's corner stays where the element's
    // corner lands.
    const QImage turned = angle == 0 ? picture : RotateBitmap(picture, angle, &offset);
    RotatePoint(corner);
    // The sum is done in 64 bits and saturated: a corner of 2147483000 plus an offset of 1000
    // gives INT32_MAX instead of wrapping negative.
    Point at{SaturateToInt32(int64_t{corner.x} + offset.x), SaturateToInt32(int64_t{corner.y} + offset.y)};
    // CutToLabel trims the part off the sheet; when nothing is left to encode, no picture is
    // written.
    const std::optional<PcxGraphic> graphic = PcxFromBitmap(CutToLabel(turned, at, PrinterSheet()), reverse);
    if (graphic) WritePicture(*graphic, at);
}

void PplEncoder::PlaceSymbol(const KRectElement& code, const QImage& symbol)
{
    PlacePicture(symbol, code.rotation, {code.X, code.Y});
}

int32_t PplEncoder::NetAngle(int32_t elementRotation) const
{
    // The 64-bit sum avoids overflow; element -90 on an unturned label gives 270, and element 300
    // on a label turned by 90 gives 30.
    return static_cast<int32_t>(((int64_t{elementRotation} + rotation()) % 360 + 360) % 360);
}

int32_t PplEncoder::WideBarDots(const KBarcode& barcode)
{
    // The product is formed in float, then widened to double before rounding; a NaN ratio falls
    // back to the module width, and the clamp keeps the rounded value within int32.
    const double wide = static_cast<double>(static_cast<float>(barcode.moduleWidth) * barcode.wideRatio);
    return std::isnan(wide) ? barcode.moduleWidth : RoundToIntD(std::clamp(wide, -2147483647.0, 2147483647.0));
}

bool PplEncoder::HasControlBytes(const std::string& utf8)
{
    // Bytes are compared as unsigned, so UTF-8 bytes of 0x80 and above are never taken for control
    // bytes.
    return std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace morvak
