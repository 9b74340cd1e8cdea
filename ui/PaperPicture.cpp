/*
 * Draws the label's paper. PaperOutline builds the rounded or plain outline as a path.
 * DrawPaperBackground fills the paper area with a texture resource or an opaque colour.
 * StrokePaperOutline strokes a given outline with a black 1-pixel pen.
 */
#include "ui/PaperPicture.h"

#include <algorithm>

#include "platform/ColorRef.h"
#include "platform/GdiPath.h"
#include "platform/GdiPen.h"
#include "ui/ResourceTable.h"

namespace morvak {

QPainterPath PaperOutline(int32_t width, int32_t height, int32_t radius, const QRectF& plain)
{
    QPainterPath path = NewGdiPath();
    // The radius is clamped to half the shorter side: a 100 × 40 paper with radius 30 gets 20,
    // half of 40.
    radius = std::min(radius, std::min(width, height) / 2);
    if (radius < 1) {
        path.addRect(plain);
        return path;
    }
    const float r = static_cast<float>(radius);
    const float d = 2 * r;
    // right and bottom are the last pixel column and row, so the outline stays within width ×
    // height pixels.
    const float right = static_cast<float>(width - 1);
    const float bottom = static_cast<float>(height - 1);
    AddArc(path, RectF{0, 0, d, d}, 180, 90);
    path.lineTo(r, 0);
    path.lineTo(right - d, 0);
    AddArc(path, RectF{right - d, 0, d, d}, 270, 90);
    path.lineTo(right, d);
    path.lineTo(right, bottom - d);
    AddArc(path, RectF{right - d, bottom - d, d, d}, 0, 90);
    path.lineTo(right - d, bottom);
    path.lineTo(d, bottom);
    AddArc(path, RectF{0, bottom - d, d, d}, 90, 90);
    path.lineTo(0, bottom - d);
    path.lineTo(0, d);
    path.closeSubpath();
    return path;
}

void DrawPaperBackground(QPainter& painter, const DPaper& paper, int32_t width, int32_t height)
{
    const QRectF area(0, 0, width, height);
    uint32_t texture = 0;
    // Patterns 1 to 3 choose a texture. Any other value paints the plain colour and returns at
    // once.
    switch (paper.backgroundPattern) {
    case 1: texture = kBoxGrainTexture; break;
    case 2: texture = kClothTexture; break;
    case 3: texture = kWallTexture; break;
    default: painter.fillRect(area, OpaqueColor(paper.backgroundColor)); return;
    }
    const QImage picture = LoadPngResource(texture);
    // A QBrush made from an image tiles it from the painter's origin. A null image leaves the area
    // unpainted.
    if (!picture.isNull()) painter.fillRect(area, QBrush(picture));
}

void StrokePaperOutline(QPainter& painter, const QPainterPath& outline)
{
    painter.save();
    // Shifting by half a pixel centres the 1-pixel line on the pixels its integer coordinates
    // name. save/restore keeps the shift from reaching the caller.
    painter.translate(0.5, 0.5);
    painter.strokePath(outline, MakeGdiPen(Qt::black, 1));
    painter.restore();
}

}  // namespace morvak
