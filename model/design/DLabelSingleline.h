#pragma once
// One line of text that never wraps. Its box is one line high: the box height is the font's line
// height, so making the box taller makes the text larger. With autoSize the box is as wide as
// the text and only the top and bottom handles resize it.

#include "model/design/DLabel.h"

namespace morvak {

class DLabelSingleline : public DLabel {
public:
    explicit DLabelSingleline(DPaper& paper);
    DLabelSingleline(const DLabelSingleline&) = default;  // keeps the id
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DLabelSingleline>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DLabelSingleline&, const DLabelSingleline&) = default;

    void LayoutText(bool fit) override;
    bool IsSingleLine() const override;
    bool SetTextHeight(int32_t newHeight) override;

    // The box height becomes the line height; with autoSize the width follows the text.
    void SetBounds(const Rect& bounds) override;
    bool HitTest(Point point, HitResult& result, float zoom, bool begin) override;
    void DrawSelection(QPainter& graphics, const QPen& pen, const QBrush& brush, float scale) const override;
};

}  // namespace morvak
