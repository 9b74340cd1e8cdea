#include "printing/engine/PplEncoder.h"

#include <algorithm>
#include <cstdlib>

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

namespace morvak {

void PplEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle)
{
    const bool level = y1 == y2 && x1 != x2, upright = x1 == x2 && y1 != y2;
    if ((level || upright) && lineStyle == 0) {
        const int32_t left = std::min(x1, x2), top = std::min(y1, y2);
        const int32_t thick = std::max(width, 0);
        const Rect ink = level ? Rect{left, top, std::max(x1, x2), SaturateToInt32(int64_t{top} + thick)}
                               : Rect{left, top, SaturateToInt32(int64_t{left} + thick), std::max(y1, y2)};
        WriteRule(TurnedRect(ink), level == (rotation() == 0 || rotation() == 180));
        return;
    }
    PlacePicture(LinePicture(x1, y1, x2, y2, width, lineStyle), 0, {std::min(x1, x2), std::min(y1, y2)});
}

void PplEncoder::EncodeEllipse(const KEllipse& ellipse)
{
    PlacePicture(EllipsePicture(ellipse), ellipse.rotation, {ellipse.X, ellipse.Y}, ShapePictureOffset(ellipse));
}

void PplEncoder::EncodeText(const KLabel& text)
{
    PlacePicture(TextPicture(text), text.rotation, {text.X, text.Y}, {}, text.invert);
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
    VisitGridParts(grid, *this, [&](const QImage& picture, Point corner) { PlacePicture(picture, 0, corner); });
}

bool PplEncoder::IsNativeQr(const KBarcode2D& code, const std::string& utf8) const
{
    return !code.printAsGraphic && !code.fixedSize && !code.HasLogo() && code.rotation == 0 && rotation() == 0 &&
           code.typeName == QStringLiteral("QR Code") && !HasControlBytes(utf8);
}

void PplEncoder::PlacePicture(const QImage& picture, int32_t elementRotation, Point corner, Point offset,
                              bool setBitsAreBlack)
{
    if (picture.isNull()) return;
    const std::optional<PcxGraphic> graphic =
        PcxFromBitmap(picture, NetAngle(elementRotation), offset, setBitsAreBlack);
    if (!graphic) return;
    RotatePoint(corner);
    WritePicture(*graphic, {SaturateToInt32(int64_t{corner.x} + graphic->offset.x),
                            SaturateToInt32(int64_t{corner.y} + graphic->offset.y)});
}

void PplEncoder::PlaceSymbol(const KRectElement& code, const QImage& symbol)
{
    PlacePicture(symbol, code.rotation, {code.X, code.Y});
}

Rect PplEncoder::TurnedRect(const Rect& rect) const
{
    Point a{rect.left, rect.top}, b{rect.right, rect.bottom};
    RotatePoint(a);
    RotatePoint(b);
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int32_t PplEncoder::NetAngle(int32_t elementRotation) const
{
    return static_cast<int32_t>(((int64_t{elementRotation} + rotation()) % 360 + 360) % 360);
}

bool PplEncoder::HasControlBytes(const std::string& utf8)
{
    return std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace morvak
