#include "printing/engine/TextRasterizers.h"

#include <QPainter>
#include <QStringView>
#include <algorithm>

#include "foundation/WordArtLayout.h"
#include "platform/GdiFont.h"
#include "platform/GdiGraphics.h"
#include "platform/StringFormat.h"
#include "platform/TextLayout.h"
#include "printing/engine/InkMasks.h"
#include "printing/engine/RasterPictures.h"

namespace morvak {

namespace {

const QColor kWhite(255, 255, 255);

bool HasArea(const RectF& r)
{
    return r.width > 0 && r.height > 0;
}

// The block's outlines in black (it has no background), from the masks kept of their parts.
void PaintInk(QPainter& painter, const TextBlock& block)
{
    for (const QPainterPath& path : block.ink) FillByInkMasks(painter, path, Qt::black);
}

// The whole picture (area, in the painter's units) black with the text area left white: after the
// packing inverts it, only that area prints, the text in white.
void BlackenAround(QPainter& painter, const QRect& area, const RectF& textArea)
{
    painter.fillRect(area, Qt::black);
    FillRectangle(painter, kWhite, textArea);
}

// The whole dots that hold r.
QRect Covering(const RectF& r)
{
    return QRectF(r.x, r.y, r.width, r.height).toAlignedRect();
}

// The text from the picture's corner. Reversed, the picture also takes the area the preview
// blackens (a single line's as high as the box) and is black around it.
QImage AutoSized(const QString& text, const GdiFont& font, const TextBlockStyle& style, float boxHeight, bool reverse)
{
    StringFormat format;
    format.noWrap = style.singleLine;
    const RectF measured = TextLayout(text, font, RectF{}, format).Bounds();
    if (!HasArea(measured)) return {};
    const TextBlock block = PlaceTextBlock(text, style, font, RectF{0, 0, 0, boxHeight});
    const float width = measured.width, height = reverse ? std::max(measured.height, boxHeight) : measured.height;
    QImage picture = NewWorkingPicture(static_cast<int64_t>(width), static_cast<int64_t>(height));
    if (picture.isNull()) return {};
    QPainter painter(&picture);
    SetRenderQuality(painter, RenderQuality::Print);
    if (reverse) BlackenAround(painter, picture.rect(), block.background);
    PaintInk(painter, block);
    return picture;
}

// The block in a picture of the box, grown to what the preview draws past the box: the ink, or
// reversed without "reverse the whole box" the area it blackens; offset is the picture's corner
// from the box's. Reversed without "reverse the whole box", black around that area, so that only
// it prints black once the packing inverts it. Reversed with it, ink past the box is white on white.
QImage InBox(int32_t width, int32_t height, const QString& text, const GdiFont& font, const TextBlockStyle& style,
             bool reverse, Point& offset)
{
    if (!style.singleLine && style.SpacesLines() && !QStringView(text).isValidUtf16()) return {};
    const RectF box{0, 0, static_cast<float>(width), static_cast<float>(height)};
    const TextBlock block = PlaceTextBlock(text, style, font, box);
    const bool reverseTextOnly = reverse && !style.boxBackground;
    if (reverseTextOnly && !HasArea(block.background)) return {};
    QRect area(0, 0, width, height);
    if (!reverse)
        for (const QPainterPath& path : block.ink) area |= path.boundingRect().toAlignedRect();
    else if (reverseTextOnly)
        area |= Covering(block.background);
    QImage picture = NewWorkingPicture(area.width(), area.height());
    if (picture.isNull()) return {};
    offset = Point{area.left(), area.top()};
    QPainter painter(&picture);
    SetRenderQuality(painter, RenderQuality::Print);
    painter.translate(-area.left(), -area.top());
    if (reverseTextOnly) BlackenAround(painter, area, block.background);
    PaintInk(painter, block);
    painter.end();
    return picture;
}

GdiFont LineHighFont(const LOGFONTW& font)
{
    return GdiFont::FromLineHeight(font, static_cast<float>(font.lfHeight));
}

}  // namespace

QImage RasterizeText(const QString& text, const LOGFONTW& font, int32_t width, int32_t height,
                     const TextBlockStyle& style, bool reverse, Point* offset)
{
    Point corner;
    const GdiFont gdiFont = LineHighFont(font);
    QImage picture = style.autoSize ? AutoSized(text, gdiFont, style, static_cast<float>(height), reverse)
                                    : InBox(width, height, text, gdiFont, style, reverse, corner);
    if (offset != nullptr) *offset = corner;
    return picture;
}

QImage RasterizeWordArt(const QString& text, const LOGFONTW& font, int32_t width, int32_t height, int32_t effect,
                        int32_t circleStep, int32_t penWidth, bool outlineOnly)
{
    if (text.isEmpty()) return {};
    QImage picture = NewWorkingPicture(width, height);
    if (picture.isNull()) return {};
    const std::vector<QPainterPath> paths =
        LayOutWordArt(text, LineHighFont(font), effect, circleStep, WordArtBox{0, 0, width, height});
    QPainter painter(&picture);
    SetRenderQuality(painter, RenderQuality::Print);
    DrawWordArtPaths(painter, paths, QColor(0, 0, 0), outlineOnly, static_cast<float>(penWidth));
    painter.end();
    return picture;
}

}  // namespace morvak
