/*
 * Draws bitmaps onto a QPainter: at their natural size, stretched to a rectangle, tiled through a
 * brush, or split into a nine-grid whose corners keep their size while the edges and centre
 * stretch. The resource-id functions load the image with LoadBitmapResource. Nothing is drawn for
 * a null image, and only the natural-size draw ignores the target's size.
 */
#include "ui/BitmapResource.h"

#include <QBrush>
#include <algorithm>

#include "ui/ResourceTable.h"
#include "ui/UIGeometry.h"

namespace morvak {

void DrawBitmapResource(QPainter& dc, const Rect& r, uint32_t id)
{
    const QImage image = LoadBitmapResource(id);
    // Only r's top-left corner is used; the image is drawn at its own size and may spill past r.
    if (!image.isNull()) dc.drawImage(QPoint(r.left, r.top), image);
}

void StretchBitmapResource(QPainter& dc, const Rect& r, uint32_t id)
{
    const QImage image = LoadBitmapResource(id);
    if (!image.isNull() && !r.IsEmpty()) dc.drawImage(ToQRect(r), image);
}

void DrawBitmapResourceNineGrid(QPainter& dc, const Rect& r, const Rect& grid, uint32_t id)
{
    DrawImageNineGrid(dc, r, grid, LoadBitmapResource(id));
}

void DrawImageNineGrid(QPainter& dc, const Rect& r, const Rect& grid, const QImage& image)
{
    if (image.isNull()) return;
    // With no grid, the whole image is stretched over r.
    if (grid.IsEmpty()) {
        if (!r.IsEmpty()) dc.drawImage(ToQRect(r), image);
        return;
    }
    // Grid lines held inside the picture.
    const int32_t w = image.width(), h = image.height();
    // Clamping keeps the lines in order and inside the image: e.g. for a 30-wide image with grid
    // left 10 and right 40, gl is 10 and gr 30, so the right column is 0 wide and its pieces are
    // skipped.
    const int32_t gl = std::clamp(grid.left, 0, w), gr = std::clamp(grid.right, gl, w);
    const int32_t gt = std::clamp(grid.top, 0, h), gb = std::clamp(grid.bottom, gt, h);
    const int32_t rightW = w - gr, bottomH = h - gb;
    // The middle band gets whatever the fixed borders leave: with r 100 wide, gl 10 and rightW 8,
    // midW is 82.
    const int32_t midW = r.Width() - gl - rightW, midH = r.Height() - gt - bottomH;
    const int32_t midL = r.left + gl, midT = r.top + gt, rightL = r.right - rightW, bottomT = r.bottom - bottomH;

    struct Piece {
        Rect source;
        Rect target;
    };
    // Corners, edges, then the centre.
    const Piece pieces[] = {
        {{0, 0, gl, gt}, {r.left, r.top, r.left + gl, r.top + gt}},
        {{gr, 0, w, gt}, {rightL, r.top, r.right, r.top + gt}},
        {{0, gb, gl, h}, {r.left, bottomT, r.left + gl, r.bottom}},
        {{gr, gb, w, h}, {rightL, bottomT, r.right, r.bottom}},
        {{gl, 0, gr, gt}, {midL, r.top, midL + midW, r.top + gt}},
        {{0, gt, gl, gb}, {r.left, midT, r.left + gl, midT + midH}},
        {{gr, gt, w, gb}, {rightL, midT, r.right, midT + midH}},
        {{gl, gb, gr, h}, {midL, bottomT, midL + midW, r.bottom}},
        {{gl, gt, gr, gb}, {midL, midT, midL + midW, midT + midH}},
    };
    // Each piece maps its source cell onto its target, so a piece is stretched wherever the two
    // differ in size.
    for (const Piece& piece : pieces)
        if (!piece.source.IsEmpty() && !piece.target.IsEmpty())
            dc.drawImage(ToQRect(piece.target), image, ToQRect(piece.source));
}

void TileBitmapResourceGdiPlus(QPainter& g, const Rect& r, uint32_t id)
{
    const QImage image = LoadBitmapResource(id);
    // The image serves as a brush pattern, so it repeats across r rather than being scaled.
    if (!image.isNull() && !r.IsEmpty()) g.fillRect(ToQRect(r), QBrush(image));
}

}  // namespace morvak
