#include "platform/ShapeOutline.h"

#include "platform/GdiPath.h"

namespace {

RectF ArcBox(int32_t x, int32_t y, int32_t d)
{
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    return RectF{f(x), f(y), f(d), f(d)};
}

}  // namespace

QPainterPath EllipseOutline(int32_t x, int32_t y, int32_t width, int32_t height)
{
    QPainterPath path = NewGdiPath();
    path.addEllipse(QRectF(x, y, width, height));
    return path;
}

QPainterPath RoundedRectOutline(int32_t x, int32_t y, int32_t width, int32_t height, int32_t d)
{
    QPainterPath path = NewGdiPath();
    if (d < 1) {
        path.moveTo(x, y);
        path.lineTo(x + width, y);
        path.lineTo(x + width, y + height);
        path.lineTo(x, y + height);
    } else {
        const int32_t right = x + width - d;
        const int32_t bottom = y + height - d;
        AddArc(path, ArcBox(x, y, d), 180, 90);
        AddArc(path, ArcBox(right, y, d), 270, 90);
        AddArc(path, ArcBox(right, bottom, d), 0, 90);
        AddArc(path, ArcBox(x, bottom, d), 90, 90);
    }
    path.closeSubpath();
    return path;
}

QPainterPath DiamondOutline(int32_t x, int32_t y, int32_t width, int32_t height)
{
    QPainterPath path = NewGdiPath();
    path.moveTo(x, y + height / 2);
    path.lineTo(x + width / 2, y);
    path.lineTo(x + width, y + height / 2);
    path.lineTo(x + width / 2, y + height);
    path.closeSubpath();
    return path;
}

QPainterPath TriangleOutline(int32_t x, int32_t y, int32_t width, int32_t height, bool apexAtLeft)
{
    QPainterPath path = NewGdiPath();
    path.moveTo(apexAtLeft ? x : x + width / 2, y);
    path.lineTo(x + width, y + height);
    path.lineTo(x, y + height);
    path.closeSubpath();
    return path;
}
