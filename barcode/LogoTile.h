#pragma once
// The white tile that a 2-D code's logo sits on, centred over the placed symbol: 23 % of the
// symbol's width and height, with corners rounded by 10 % of the tile's width. The designer and
// the print side draw the same tile.

#include <QImage>
#include <QPainterPath>

#include "platform/Geometry.h"

class QPainter;

namespace morvak {

struct LogoTile {
    RectF box;         // the tile
    float radius = 0;  // corner radius, 10 % of the tile's width
    RectF picture;     // where the whole logo goes: the tile inset by 10 % of its size on every side
};

// The tile centred on the bounds of the placed symbol.
LogoTile CentredLogoTile(const RectF& symbolBounds);

// The tile's rounded outline: four quarter arcs of diameter 2 × radius joined by straight sides.
QPainterPath LogoTileOutline(const LogoTile& tile);

// Fills the tile opaque white, then draws the whole logo into its picture area; a null logo
// leaves the tile empty.
void DrawLogoTile(QPainter& painter, const LogoTile& tile, const QImage& logo);

}  // namespace morvak
