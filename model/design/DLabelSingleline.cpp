/*
 * Lays out and resizes the one-line kind of text element, keeping the box height and the font's
 * lfHeight equal. LayoutText measures content without wrapping, sets the text rectangle and ends
 * by setting textHeight and height to lfHeight; SetTextHeight and SetBounds write lfHeight first
 * and then lay out. With autoSize the box width is the text width, and hit tests and handles are
 * limited to the middles of the top and bottom edges, so a drag there changes only the height.
 */
#include "model/design/DLabelSingleline.h"

#include <algorithm>
#include <cmath>

#include "model/design/ElementDrawing.h"
#include "platform/GdiMatrix.h"
#include "platform/TextLayout.h"

namespace morvak {

namespace {

// Measuring format that never wraps; the default alignment 0 is what auto-sized text is measured
// with.
StringFormat NoWrap(int32_t hAlign = 0)
{
    StringFormat format;
    format.alignment = StringFormat::FromCode(hAlign);
    format.noWrap = true;
    return format;
}

}  // namespace

DLabelSingleline::DLabelSingleline(DPaper& paper) : DLabel(paper, ElementType::SingleLineText) {}

bool DLabelSingleline::IsSingleLine() const
{
    return true;
}

void DLabelSingleline::LayoutText(bool fit)
{
    const QString text = MeasuredText(content);
    if (autoSize) {
        const RectF measured = MeasureText(text, LayoutFont(), RectF{}, NoWrap());
        textOffsetX = textOffsetY = 0;
        // The width follows the text whether or not fit is asked, since an auto-sized box never
        // keeps a width of its own.
        textWidth = width = MeasuredLength(measured.width);
    } else {
        const RectF measured = MeasureText(text, LayoutFont(), ToRectF(0, 0, width, height), NoWrap(hAlign));
        textOffsetX = static_cast<int32_t>(measured.x);
        textOffsetY = static_cast<int32_t>(measured.y);
        textWidth = MeasuredLength(measured.width);
        if (fit)
            width = textWidth;
        else
            textWidth = std::max(1, std::min(width, textWidth));
    }
    // Both branches end here, so the box is one line high whatever it was before; e.g. lfHeight
    // 400 gives height and textHeight 400.
    textHeight = height = font.lfHeight;
}

bool DLabelSingleline::SetTextHeight(int32_t newHeight)
{
    newHeight = std::max(newHeight, kMinTextHeight);
    if (newHeight == height) return false;
    // Height and font size change together; with autoSize the layout also fits the width to the
    // resized text.
    height = font.lfHeight = newHeight;
    LayoutText(autoSize);
    return true;
}

void DLabelSingleline::SetBounds(const Rect& bounds)
{
    x = bounds.left;
    y = bounds.top;
    const int32_t newHeight = bounds.Height();
    // Computed before width is overwritten; with autoSize the given width is ignored.
    const bool widthChanged = !autoSize && bounds.Width() != width;
    if (!autoSize) width = bounds.Width();
    // A new height is a new font size and needs a full layout; a new width alone is laid out again
    // only for centred or right-aligned text.
    if (newHeight != height) {
        height = font.lfHeight = newHeight;
        LayoutText(false);
    } else if (widthChanged && hAlign != 0) {
        LayoutText(false);
    }
    // Keeps an auto-sized box as wide as its text whichever branch ran.
    if (autoSize) width = textWidth;
}

bool DLabelSingleline::HitTest(Point point, HitResult& result, float zoom, bool begin)
{
    if (!autoSize) return DLabel::HitTest(point, result, zoom, begin);
    // Tolerance in design units: kHitPixels at this zoom, converted at 2540 units per inch over
    // the paper dpi; e.g. with 3 pixels at zoom 1 and 203 dpi, 3 × 2540 / 203 ≈ 37.5 units.
    const float tolerance = kHitPixels / zoom * 2540.0f / static_cast<float>(paper->dpi);
    const Rect b = GetBounds();
    // The point is turned back by angle so the test runs in the unturned box.
    const PointF p = TurnBack(point);
    // Only the horizontal middle qualifies; handle 1 is the top edge and 5 the bottom, the two
    // grips an auto-sized line offers.
    const float cx = static_cast<float>((b.left + b.right) / 2);
    if (std::fabs(p.x - cx) > tolerance) return false;
    int32_t handle = -1;
    if (std::fabs(p.y - static_cast<float>(b.top)) <= tolerance)
        handle = 1;
    else if (std::fabs(p.y - static_cast<float>(b.bottom)) <= tolerance)
        handle = 5;
    if (handle < 0) return false;
    result.Set(handle, 0, 0, b, this, begin);
    return true;
}

void DLabelSingleline::DrawSelection(QPainter& graphics, const QPen& pen, const QBrush& brush, float scale) const
{
    if (!autoSize) {
        DLabel::DrawSelection(graphics, pen, brush, scale);
        return;
    }
    const Rect b = GetBounds();
    // The bounds are converted corner by corner to device pixels; the two handles sit at the
    // middle of the top and bottom edges.
    const Rect s{ToDevice(b.left, scale), ToDevice(b.top, scale), ToDevice(b.right, scale), ToDevice(b.bottom, scale)};
    const int32_t cx = (s.left + s.right) / 2;
    Point handles[] = {Point{cx, s.top}, Point{cx, s.bottom}};
    // Turned about the top-left corner, the point Draw turns the box about, so the handles stay on
    // the turned edges.
    if (angle != 0) {
        GdiMatrix turn;
        turn.RotateAt(static_cast<float>(angle), PointF{static_cast<float>(s.left), static_cast<float>(s.top)});
        for (Point& h : handles) h = turn.Map(h);
    }
    for (const Point& h : handles) DrawHandleAt(graphics, pen, brush, h.x, h.y, kHandleRadius);
}

}  // namespace morvak
