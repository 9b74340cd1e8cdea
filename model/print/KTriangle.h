#pragma once
// Print-time triangle (type 13).

#include "model/file/TriangleRecord.h"
#include "model/print/KShape.h"

namespace morvak {

class KTriangle : public KShape {
public:
    KTriangle(int32_t dpi, const TriangleRecord& record);

    // "<polygon" apex, (X + W, Y + H), (X, Y + H); a centred apex at X + W/2 rounded half away from
    // zero (the drawing truncates).
    void WriteSvg(std::string& out) const override;

    // 0 equilateral, 1 isosceles, 2 right, 3 right isosceles: the right kinds have their apex at the
    // top-left corner, the others at the top centre.
    int32_t triangleKind = 0;

    bool ApexAtLeft() const { return triangleKind == 2 || triangleKind == 3; }

protected:
    QPainterPath Outline() const override;
};

}  // namespace morvak
