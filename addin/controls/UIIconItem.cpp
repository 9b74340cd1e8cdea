/*
 * Draws the picture with smooth scaling, and saves and restores the painter so the render hint
 * does not reach later drawing.
 */
#include "addin/controls/UIIconItem.h"

namespace morvak {

void UIIconItem::DrawContent(QPainter& dc, const Rect& rect)
{
    if (!record || image.isNull()) return;
    const int32_t side = rect.bottom - rect.top - 4;
    if (side <= 0) return;
    dc.save();
    dc.setRenderHint(QPainter::SmoothPixmapTransform, true);
    dc.drawImage(QRect(rect.left + 2, rect.top + 2, side, side), image);
    dc.restore();
}

}  // namespace morvak
