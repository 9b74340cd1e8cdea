#pragma once
// Print-time diamond (type 9).

#include "model/file/EllipseRecord.h"
#include "model/print/KShape.h"

namespace morvak {

class KDiamond : public KShape {
public:
    KDiamond(int32_t dpi, const DiamondRecord& record);

    // "<polygon" with the four points as drawn, but W and H halved rounding half away from zero
    // (the drawing truncates: W 101 draws the top point at X + 50 and writes X + 51).
    void WriteSvg(std::string& out) const override;

protected:
    QPainterPath Outline() const override;
};

}  // namespace morvak
