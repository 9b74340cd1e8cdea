#pragma once
// Drawing of resource pictures (ResourceTable.h) whole, stretched, as nine-grids and tiled. Each call
// loads the picture; nothing is drawn when the resource is missing. Rectangles exclude their right
// and bottom edges.

#include <QImage>
#include <QPainter>
#include <cstdint>

#include "platform/Geometry.h"

namespace morvak {

// The scroll-bar thumb picture (16 × 15) of the design surface.
constexpr uint32_t kScrollThumbBitmap = 12504;

// The whole picture unscaled with its top-left corner at (r.left, r.top); r's right and bottom are
// not used.
void DrawBitmapResource(QPainter& dc, const Rect& r, uint32_t id);
// The whole picture stretched over r.
void StretchBitmapResource(QPainter& dc, const Rect& r, uint32_t id);
// Nine-grid: grid (in picture pixels) cuts the picture into corners drawn unscaled at r's corners,
// edges stretched along their side and a centre stretched both ways. An empty grid stretches the
// whole picture; a grid of the whole picture draws only the centre, which is the same. Pieces that
// would get no positive size (r smaller than the corners) are left out.
void DrawBitmapResourceNineGrid(QPainter& dc, const Rect& r, const Rect& grid, uint32_t id);
void DrawImageNineGrid(QPainter& dc, const Rect& r, const Rect& grid, const QImage& image);
// Fills r with the picture repeated from the painter's origin.
void TileBitmapResourceGdiPlus(QPainter& g, const Rect& r, uint32_t id);

// The design surface's names for the same drawing; the painter's transform and smoothing apply.
inline void DrawBitmapResourceGdiPlus(QPainter& g, const Rect& r, uint32_t id)
{
    StretchBitmapResource(g, r, id);
}
inline void DrawBitmapResourceNineGridGdiPlus(QPainter& g, const Rect& r, const Rect& grid)
{
    DrawBitmapResourceNineGrid(g, r, grid, kScrollThumbBitmap);
}

}  // namespace morvak
