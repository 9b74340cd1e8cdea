#pragma once
// Print-time line (type 1): a segment between two points; a line never turns.

#include "model/file/LineRecord.h"
#include "model/print/KElement.h"

namespace morvak {

class KLine : public KElement {
public:
    KLine(int32_t dpi, const LineRecord& record);

    // The normalised bounds of the two end points (a level line has an empty height).
    Rect GetDeviceRect() const override;
    Rect GetRect() const override;
    // Both end points move.
    void Offset(int32_t dx, int32_t dy) override;
    // The segment with the outline pen (black when monochrome).
    void Draw(bool monochrome, QPainter& graphics) const override;
    // "<line" x1, y1, x2, y2, stroke-width, stroke and the dashes.
    void WriteSvg(std::string& out) const override;

    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // 0.1 mm
    int32_t lineWidthTenths = 0;             // 0.1 mm
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // dots
    int32_t lineWidth = 0;                   // dots
    int32_t lineColor = 0;
    int32_t lineStyle = 0;
};

}  // namespace morvak
