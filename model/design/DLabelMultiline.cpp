/*
 * Lays out, resizes, hit-tests and draws the wrapped kind of text element. LayoutText measures
 * content either unwrapped (autoSize) or wrapped in the box with both alignments, and writes the
 * text rectangle that DLabel's ContainsPoint and Draw use. SetTextHeight and SetBounds change the
 * box and then lay out again without fitting. With autoSize the box is set only by layout, so
 * SetBounds ignores it, HitTest reports no hit and DrawSelection draws no handles.
 */
#include "model/design/DLabelMultiline.h"

#include <algorithm>

#include "model/design/ElementDrawing.h"
#include "platform/TextLayout.h"

namespace morvak {

namespace {

// Maps the horizontal and vertical alignment codes onto the measuring format; noWrap is left unset
// here, unlike the single-line kind.
StringFormat Aligned(int32_t hAlign, int32_t vAlign)
{
    StringFormat format;
    format.alignment = StringFormat::FromCode(hAlign);
    format.lineAlignment = StringFormat::FromCode(vAlign);
    return format;
}

}  // namespace

DLabelMultiline::DLabelMultiline(DPaper& paper) : DLabel(paper, ElementType::MultiLineText) {}

bool DLabelMultiline::IsSingleLine() const
{
    return false;
}

void DLabelMultiline::LayoutText(bool fit)
{
    const QString text = MeasuredText(content);
    if (autoSize) {
        // An empty rectangle gives no width to wrap at, so the box that follows is the size of the
        // unwrapped text.
        const RectF measured = MeasureText(text, LayoutFont(), RectF{}, StringFormat{});
        textOffsetX = textOffsetY = 0;
        textWidth = MeasuredLength(measured.width);
        textHeight = MeasuredLength(measured.height);
        // Without fit the box keeps its size while textWidth and textHeight still follow the text.
        if (fit) {
            width = textWidth;
            height = textHeight;
        }
        return;
    }
    // Measured inside the box so the alignment places the text; measured.x and measured.y become
    // its offset in the box, truncated toward zero.
    const RectF measured = MeasureText(text, LayoutFont(), ToRectF(0, 0, width, height), Aligned(hAlign, vAlign));
    textOffsetX = static_cast<int32_t>(measured.x);
    textOffsetY = static_cast<int32_t>(measured.y);
    textWidth = MeasuredLength(measured.width);
    textHeight = MeasuredLength(measured.height);
    if (fit) {
        width = textWidth;
        height = textHeight;
    } else {
        // The text rectangle is clipped to the box and kept at least 1; e.g. a 3000 wide box with
        // text measuring 3400 gives textWidth 3000.
        textWidth = std::max(1, std::min(width, textWidth));
        textHeight = std::max(1, std::min(height, textHeight));
    }
}

bool DLabelMultiline::SetTextHeight(int32_t newHeight)
{
    // Heights under 200 are raised to 200, so asking for 150 on a 200-high box reports no change;
    // with autoSize a different height reports a change but is not taken, as layout owns the
    // height.
    newHeight = std::max(newHeight, kMinTextHeight);
    if (newHeight == height) return false;
    if (autoSize) return true;
    height = newHeight;
    LayoutText(false);
    return true;
}

void DLabelMultiline::SetBounds(const Rect& bounds)
{
    // An auto-sized box ignores the bounds entirely, its position included.
    if (autoSize) return;
    x = bounds.left;
    y = bounds.top;
    // Only a new width changes the wrapping; a height change keeps the laid-out text and its
    // offsets as they were.
    const bool rewrap = bounds.Width() != width;
    width = bounds.Width();
    height = bounds.Height();
    if (rewrap) LayoutText(false);
}

bool DLabelMultiline::HitTest(Point point, HitResult& result, float zoom, bool begin)
{
    return !autoSize && DLabel::HitTest(point, result, zoom, begin);
}

void DLabelMultiline::DrawSelection(QPainter& graphics, const QPen& pen, const QBrush& brush, float scale) const
{
    if (!autoSize) DLabel::DrawSelection(graphics, pen, brush, scale);
}

GdiFont DLabelMultiline::DrawingFont(float scale) const
{
    const GdiFont normal = ElementFont(font, scale);
    // With autoSize the box already follows the text, so the scaled font is used as is.
    if (autoSize || !shrinkToFit) return normal;
    // The shrink is judged against the box in device pixels at this scale, so the chosen font can
    // differ between zoom levels.
    const DeviceBox box = ToDeviceBox(x, y, width, height, scale);
    return ShrunkTextFont(content, BlockStyle(), normal, static_cast<float>(box.width), static_cast<float>(box.height));
}

std::vector<DLabelMultiline::DCharRect> DLabelMultiline::CharacterCells(const GdiFont& font, const RectF& box) const
{
    // The cells follow only hAlign; vertical placement comes from the box passed in.
    return TextCharCells(content, font, box, hAlign);
}

}  // namespace morvak
