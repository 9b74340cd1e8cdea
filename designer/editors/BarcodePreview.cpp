/*
 * Renders a symbol path as a preview image, scaled to fit an area.
 */
#include "designer/editors/BarcodePreview.h"

#include <QPainter>
#include <algorithm>

#include "foundation/TextConversion.h"

namespace morvak {

QImage RenderBarcodePreview(const QPainterPath& path, const Size& symbol, const QSize& area)
{
    if (symbol.cx <= 0 || symbol.cy <= 0 || area.isEmpty()) return {};
    // The smaller ratio keeps the whole symbol inside the area: a 600 by 100 symbol in 360 by 120
    // gives min(1.2, 0.6) = 0.6 and a 360 by 60 image.
    const double scale = std::min(double(area.height()) / symbol.cy, double(area.width()) / symbol.cx);
    const int width = static_cast<int>(RoundHalfAway(symbol.cx * scale));
    const int height = static_cast<int>(RoundHalfAway(symbol.cy * scale));
    // Rounding can still give zero for a very thin symbol, so this returns a null image.
    if (width <= 0 || height <= 0) return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(kPreviewBackground);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.fillPath(path, QColor(Qt::black));
    return image;
}

}  // namespace morvak
