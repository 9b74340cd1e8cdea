#pragma once
// The outlined shapes (ellipse, box, diamond, triangle): one outline path, filled then stroked.

#include <QPainterPath>
#include <cstdint>

#include "model/file/BoxLayout.h"
#include "model/file/EllipseRecord.h"
#include "model/print/KRectElement.h"

namespace morvak {

class KShape : public KRectElement {
public:
    // Turned by rotation about (X, Y): the outline filled with fillColor (in colour, when it is 0 or
    // above), then stroked with the outline pen (black when monochrome). Monochrome never fills.
    void Draw(bool monochrome, QPainter& graphics) const override;

    int32_t lineWidthTenths = 0;  // 0.1 mm
    int32_t lineWidth = 0;        // dots
    int32_t lineColor = 0;
    int32_t fillColor = -1;  // negative: not filled
    int32_t lineStyle = 0;

protected:
    KShape(KType type, int32_t dpi, const EllipseRecord& record);
    KShape(KType type, int32_t dpi, const BoxLayout& record);

    // The outline in dots, unturned.
    virtual QPainterPath Outline() const = 0;
    // The attributes every shape ends with: stroke-width, dashes, stroke and fill colours, and the
    // turn when rotation is not 0.
    void WriteSvgStyle(std::string& out) const;

private:
    KShape(KType type, bool visible, int32_t dpi, int32_t recordX, int32_t recordY, int32_t recordWidth,
           int32_t recordHeight, int32_t recordAngle, int32_t recordLineWidth);
};

}  // namespace morvak
