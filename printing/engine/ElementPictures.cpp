/*
 * Builds the picture each element kind prints as when a language sends it as a graphic, by passing
 * the element's own fields to the box, ellipse, outline, polygon, text, word-art and bitmap
 * rasterizers. The pictures are at the element's size and unturned; the caller turns them and
 * places them, using ShapePictureOffset, the offset RasterizeText reports, or LinePictureCorner to
 * find where the picture's corner lies. TextPictureInputs gives the text's inputs as bytes so that
 * equal texts can share one picture.
 */
#include "printing/engine/ElementPictures.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "model/print/KBox.h"
#include "model/print/KDiamond.h"
#include "model/print/KEllipse.h"
#include "model/print/KImage.h"
#include "model/print/KLabel.h"
#include "model/print/KPath.h"
#include "model/print/KTriangle.h"
#include "model/print/KWordArt.h"
#include "platform/BitmapRaster.h"
#include "platform/CellText.h"
#include "platform/GdiGraphics.h"
#include "platform/Rounding.h"
#include "platform/ShapeOutline.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/ShapeRasterizers.h"
#include "printing/engine/TextRasterizers.h"

namespace morvak {

namespace {

// Widens sheet coordinates to the float points the rasterizers take.
PointF ToPointF(int64_t x, int64_t y)
{
    return PointF{static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

QImage BoxPicture(const KBox& box)
{
    return RasterizeBox(box.W, box.H, box.cornerRadius, box.lineWidth, box.lineStyle, box.fillColor);
}

QImage EllipsePicture(const KEllipse& ellipse)
{
    return RasterizeEllipse(ellipse.W, ellipse.H, ellipse.lineWidth, ellipse.lineStyle, ellipse.fillColor);
}

Point ShapePictureOffset(const KShape& shape)
{
    // Integer halving toward zero: a pen of 5 gives (-2, -2), a pen of 1 gives (0, 0).
    const int32_t half = shape.lineWidth / 2;
    return Point{-half, -half};
}

QImage TextPicture(const KLabel& text, Point* offset)
{
    return RasterizeText(text.content, text.font, text.W, text.H, text.BlockStyle(), text.invert, offset);
}

std::string TextPictureInputs(const KLabel& text)
{
    // The key is the ten numbers widened to int32 (booleans included), then the font's bytes, then
    // the content's UTF-16 units; content goes last, so its length need not be stored: "AB" adds 4
    // bytes after the first 40 plus the font.
    const TextBlockStyle style = text.BlockStyle();
    const int32_t numbers[] = {
        text.W,       text.H,       style.singleLine,  style.autoSize, style.shrinkToFit, style.boxBackground,
        style.hAlign, style.vAlign, style.lineSpacing, text.invert};
    std::string inputs;
    inputs.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    inputs.append(reinterpret_cast<const char*>(&text.font), sizeof text.font);
    inputs.append(reinterpret_cast<const char*>(text.content.constData()),
                  static_cast<size_t>(text.content.size()) * sizeof(QChar));
    return inputs;
}

QImage ImagePicture(const KImage& image)
{
    const PictureBytes& bytes = image.Picture();
    // A missing or empty stored picture gives a null picture, which callers skip.
    if (!bytes || bytes->empty()) return {};
    return ResizeBitmap(BitmapFromBytes(bytes->data(), bytes->size()), image.W, image.H);
}

QImage PathPicture(const KPath& path)
{
    return RasterizePath(path.W, path.H, path.Points());
}

QImage WordArtPicture(const KWordArt& art)
{
    return RasterizeWordArt(art.text, art.font, art.W, art.H, art.effect, art.circleStep, art.outlineWidth,
                            art.outline);
}

QImage DiamondPicture(const KDiamond& diamond)
{
    // The outline is built in the element's own box with its corner at the origin, leaving
    // placement to the caller.
    return RasterizeOutline(DiamondOutline(0, 0, diamond.W, diamond.H), diamond.lineWidth, diamond.lineStyle,
                            diamond.fillColor);
}

QImage TrianglePicture(const KTriangle& triangle)
{
    return RasterizeOutline(TriangleOutline(0, 0, triangle.W, triangle.H, triangle.ApexAtLeft()), triangle.lineWidth,
                            triangle.lineStyle, triangle.fillColor);
}

QImage LinePicture(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle)
{
    // Moving both ends by the smaller x and y puts the line in a picture of its own extent: (10,
    // 50)–(30, 20) gives ends (0, 30) and (20, 0) on a 20 × 30 picture.
    const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
    const PointF ends[] = {ToPointF(x1 - left, y1 - top), ToPointF(x2 - left, y2 - top)};
    // The differences are taken in int64 so that ends far apart cannot overflow before saturation.
    return RasterizePolygon(SaturateToInt32(std::abs(int64_t{x2} - x1)), SaturateToInt32(std::abs(int64_t{y2} - y1)),
                            width, -1, lineStyle, ends);
}

Point LinePictureCorner(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width)
{
    const int32_t left = std::min(x1, x2), top = std::min(y1, y2);
    // A width of 0 or 1 gives no shift; a level line (10, 20)–(50, 20) of width 4 gets its corner
    // at (10, 18), so the bar is centred on the line.
    const int32_t half = std::max(width, 1) / 2;
    if (y1 == y2 && x1 != x2) return {left, SaturateToInt32(int64_t{top} - half)};
    if (x1 == x2 && y1 != y2) return {SaturateToInt32(int64_t{left} - half), top};
    // A slanted line or a single point keeps the plain corner of its extent.
    return {left, top};
}

QImage GridCellPicture(const QString& text, const GdiFont& font, int32_t width, int32_t height, int32_t align,
                       bool multiline)
{
    QImage picture = NewWorkingPicture(width, height);
    // No picture could be made at this size, so there is nothing to draw.
    if (picture.isNull()) return {};
    const RectF box{0, 0, static_cast<float>(width), static_cast<float>(height)};
    QPainter painter(&picture);
    SetRenderQuality(painter, RenderQuality::Print);
    // The text is filled as a path in black inside the whole box, with CellTextPath doing the
    // alignment and line breaking.
    painter.fillPath(CellTextPath(text, font, box, align, multiline), QColor(0, 0, 0));
    return picture;
}

}  // namespace morvak
