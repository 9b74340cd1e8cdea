#include "model/print/KShape.h"

#include "model/file/RecordClamp.h"
#include "model/print/PrintUnits.h"
#include "model/print/ScopedRotation.h"
#include "model/print/SvgWriters.h"
#include "platform/ColorRef.h"

namespace morvak {

KShape::KShape(KType type, bool visible, int32_t dpi, int32_t recordX, int32_t recordY, int32_t recordWidth,
               int32_t recordHeight, int32_t recordAngle, int32_t recordLineWidth)
    : KRectElement(type, visible, dpi, recordX, recordY, recordWidth, recordHeight, recordAngle),
      lineWidthTenths(ToTenths(ClampLength(recordLineWidth))),
      lineWidth(ToDots(ClampLength(recordLineWidth), dpi))
{
}

KShape::KShape(KType type, int32_t dpi, const EllipseRecord& r)
    : KShape(type, r.printable != 0, dpi, r.x, r.y, r.width, r.height, r.angle, r.lineWidth)
{
    lineColor = r.lineColor;
    fillColor = r.fillColor;
    lineStyle = r.lineStyle;
}

KShape::KShape(KType type, int32_t dpi, const BoxLayout& r)
    : KShape(type, r.printable != 0, dpi, r.x, r.y, r.width, r.height, r.angle, r.lineWidth)
{
    lineColor = r.lineColor;
    fillColor = r.fillColor;
    lineStyle = r.lineStyle;
}

void KShape::Draw(bool monochrome, QPainter& graphics) const
{
    const ScopedRotation turn(graphics, rotation, X, Y);
    const QPainterPath outline = Outline();
    if (!monochrome && fillColor >= 0) graphics.fillPath(outline, OpaqueColor(fillColor));
    graphics.strokePath(outline, OutlinePen(monochrome, lineColor, lineWidth, lineStyle));
}

void KShape::WriteSvgStyle(std::string& out) const
{
    SvgIntAttr(out, "stroke-width", lineWidth);
    SvgDashArray(out, lineStyle, lineWidth);
    SvgColorAttr(out, "stroke", lineColor);
    SvgColorAttr(out, "fill", fillColor);
    if (rotation != 0) SvgRotateAttr(out, rotation, X, Y);
}

}  // namespace morvak
