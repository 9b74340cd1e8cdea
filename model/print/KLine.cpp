#include "model/print/KLine.h"

#include <algorithm>

#include "model/file/RecordClamp.h"
#include "model/print/PrintUnits.h"
#include "model/print/SvgWriters.h"
#include "platform/GdiPath.h"

namespace morvak {

namespace {

Rect Normalised(int32_t ax, int32_t ay, int32_t bx, int32_t by)
{
    return Rect{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

}  // namespace

KLine::KLine(int32_t dpi, const LineRecord& r) : KElement(KType::Line, r.printable != 0)
{
    const int32_t ax = ClampPosition(r.x), ay = ClampPosition(r.y);
    const int32_t bx = ClampPosition(r.x2), by = ClampPosition(r.y2);
    const int32_t width = ClampLength(r.lineWidth);
    x1 = ToTenths(ax);
    y1 = ToTenths(ay);
    x2 = ToTenths(bx);
    y2 = ToTenths(by);
    lineWidthTenths = ToTenths(width);
    X1 = ToDots(ax, dpi);
    Y1 = ToDots(ay, dpi);
    X2 = ToDots(bx, dpi);
    Y2 = ToDots(by, dpi);
    lineWidth = ToDots(width, dpi);
    lineColor = r.lineColor;
    lineStyle = r.lineStyle;
}

Rect KLine::GetDeviceRect() const
{
    return Normalised(X1, Y1, X2, Y2);
}

Rect KLine::GetRect() const
{
    return Normalised(x1, y1, x2, y2);
}

void KLine::Offset(int32_t dx, int32_t dy)
{
    X1 = AddDots(X1, dx);
    X2 = AddDots(X2, dx);
    Y1 = AddDots(Y1, dy);
    Y2 = AddDots(Y2, dy);
}

void KLine::Draw(bool monochrome, QPainter& graphics) const
{
    QPainterPath segment = NewGdiPath();
    segment.moveTo(X1, Y1);
    segment.lineTo(X2, Y2);
    graphics.strokePath(segment, OutlinePen(monochrome, lineColor, lineWidth, lineStyle));
}

void KLine::WriteSvg(std::string& out) const
{
    WriteSvgLine(out, X1, Y1, X2, Y2, lineWidth, lineColor, lineStyle);
}

}  // namespace morvak
