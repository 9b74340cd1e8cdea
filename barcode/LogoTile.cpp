#include "barcode/LogoTile.h"

#include <QPainter>

#include "platform/GdiPath.h"

namespace morvak {

namespace {

constexpr float kTileShare = 0.23f;
constexpr float kRadiusShare = 0.1f;
constexpr float kPictureInset = 0.1f;
constexpr float kPictureShare = 0.8f;

}  // namespace

LogoTile CentredLogoTile(const RectF& symbolBounds)
{
    const float w = kTileShare * symbolBounds.width;
    const float h = kTileShare * symbolBounds.height;
    const float left = (symbolBounds.width - w) * 0.5f + symbolBounds.x;
    const float top = (symbolBounds.height - h) * 0.5f + symbolBounds.y;
    LogoTile tile;
    tile.box = RectF{left, top, w, h};
    tile.radius = kRadiusShare * w;
    tile.picture = RectF{left + kPictureInset * w, top + kPictureInset * h, kPictureShare * w, kPictureShare * h};
    return tile;
}

QPainterPath LogoTileOutline(const LogoTile& tile)
{
    const RectF& b = tile.box;
    const float d = 2 * tile.radius;
    QPainterPath path = NewGdiPath();
    AddArc(path, RectF{b.x, b.y, d, d}, 180, 90);
    AddArc(path, RectF{b.x + b.width - d, b.y, d, d}, 270, 90);
    AddArc(path, RectF{b.x + b.width - d, b.y + b.height - d, d, d}, 0, 90);
    AddArc(path, RectF{b.x, b.y + b.height - d, d, d}, 90, 90);
    path.closeSubpath();
    return path;
}

void DrawLogoTile(QPainter& painter, const LogoTile& tile, const QImage& logo)
{
    painter.fillPath(LogoTileOutline(tile), QColor(255, 255, 255));
    if (logo.isNull()) return;
    const RectF& p = tile.picture;
    painter.drawImage(QRectF(p.x, p.y, p.width, p.height), logo, QRectF(0, 0, logo.width(), logo.height()));
}

}  // namespace morvak
