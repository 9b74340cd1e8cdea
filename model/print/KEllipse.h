#pragma once
// Print-time ellipse (type 4).

#include "model/file/EllipseRecord.h"
#include "model/print/KShape.h"

namespace morvak {

class KEllipse : public KShape {
public:
    KEllipse(int32_t dpi, const EllipseRecord& record);

    // "<ellipse" cx = X + hw, cy = Y + hh, rx = hw, ry = hh, with W and H halved rounding half away
    // from zero (W 101 → 51), then the shape's style.
    void WriteSvg(std::string& out) const override;

protected:
    QPainterPath Outline() const override;
};

}  // namespace morvak
