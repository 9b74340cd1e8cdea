#include "platform/GdiGraphics.h"

#include <QPainter>

GdiMatrix WorldTransform(const QPainter& painter)
{
    const QTransform& t = painter.worldTransform();
    return GdiMatrix(static_cast<float>(t.m11()), static_cast<float>(t.m12()), static_cast<float>(t.m21()),
                     static_cast<float>(t.m22()), static_cast<float>(t.dx()), static_cast<float>(t.dy()));
}

void PrependWorldTransform(QPainter& painter, const GdiMatrix& m)
{
    painter.setWorldTransform(m.ToQTransform(), true);
}

void SetWorldTransform(QPainter& painter, const GdiMatrix& m)
{
    painter.setWorldTransform(m.ToQTransform(), false);
}

void RotateWorldAt(QPainter& painter, float angle, PointF center)
{
    GdiMatrix rotation;
    rotation.RotateAt(angle, center);
    PrependWorldTransform(painter, rotation);
}

void SetRenderQuality(QPainter& painter, RenderQuality quality)
{
    const bool smooth = quality == RenderQuality::Designer;
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setRenderHint(QPainter::TextAntialiasing, smooth);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void FillRectangle(QPainter& painter, const QBrush& brush, const RectF& rect)
{
    painter.fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), brush);
}
