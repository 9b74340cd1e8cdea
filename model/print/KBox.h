#pragma once
// Print-time box (type 5): a rectangle with optional rounded corners.

#include "model/file/BoxRecord.h"
#include "model/print/KShape.h"

namespace morvak {

class KBox : public KShape {
public:
    KBox(int32_t dpi, const BoxRecord& record);

    // "<rect" x, y, width, height; rx and ry with cornerRadius when it is above 0; the shape's style.
    void WriteSvg(std::string& out) const override;

    int32_t cornerRadiusTenths = 0;  // 0.1 mm
    int32_t cornerRadius = 0;        // dots

protected:
    // Quarter-circle corners of diameter 2 × cornerRadius; the plain rectangle for radius 0.
    QPainterPath Outline() const override;
};

}  // namespace morvak
