/*
 * Paints the etched line as two adjacent one-pixel columns at the control's horizontal midpoint.
 */
#include "addin/controls/UISeparator.h"

#include "addin/controls/ControlPainting.h"

namespace morvak {

void UISeparator::DrawContent(QPainter& dc, const Rect& rect)
{
    // Integer halving: left 0, right 5 gives x 2, with white at 3.
    const int32_t x = (rect.left + rect.right) / 2;
    DrawGdiLine(dc, Point{x, rect.top}, Point{x, rect.bottom}, QColor(0x80, 0x80, 0x80));
    DrawGdiLine(dc, Point{x + 1, rect.top}, Point{x + 1, rect.bottom}, Qt::white);
}

}  // namespace morvak
