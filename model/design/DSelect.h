#pragma once
// The rubber-band rectangle that a mouse drag spans on the design surface.

#include "model/design/DElement.h"

namespace morvak {

class DSelect : public DElement {
public:
    // Spans the two corners of the drag in either order; takes an id like any element.
    DSelect(DPaper& paper, Point a, Point b);

    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DSelect>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DSelect&, const DSelect&) = default;

    Rect GetBounds() const override;
    void Draw(QPainter& graphics, bool selected, bool hovered, float scale) const override;

    int32_t width = 0;
    int32_t height = 0;
};

}  // namespace morvak
