#pragma once
// Text wrapped inside its box, aligned both ways, optionally shrunk until it fits the box or drawn
// with wider (or narrower) line spacing. With autoSize the box follows the unwrapped text and
// cannot be resized by hand.

#include <vector>

#include "model/design/DLabel.h"

namespace morvak {

class DLabelMultiline : public DLabel {
public:
    // One character of spaced-lines drawing and its cell in the box (device pixels).
    using DCharRect = TextCharCell;

    explicit DLabelMultiline(DPaper& paper);
    DLabelMultiline(const DLabelMultiline&) = default;  // keeps the id
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DLabelMultiline>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DLabelMultiline&, const DLabelMultiline&) = default;

    void LayoutText(bool fit) override;
    bool IsSingleLine() const override;
    bool SetTextHeight(int32_t newHeight) override;

    // Without autoSize: takes the position, and the width (re-wrapping) and height; with it, nothing.
    void SetBounds(const Rect& bounds) override;
    bool HitTest(Point point, HitResult& result, float zoom, bool begin) override;
    void DrawSelection(QPainter& graphics, const QPen& pen, const QBrush& brush, float scale) const override;

    // The font that drawing at this scale uses: with shrinkToFit, lowered one device pixel of em
    // size at a time until the wrapped text fits the box height, but not below 5.
    GdiFont DrawingFont(float scale) const;
    // The characters of content with their cells laid out in box; empty for a text with an unpaired
    // surrogate.
    std::vector<DCharRect> CharacterCells(const GdiFont& font, const RectF& box) const;
};

}  // namespace morvak
