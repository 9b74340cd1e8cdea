#include "platform/GdiMatrix.h"

#include <cmath>
#include <numbers>

#include "platform/Rounding.h"

namespace {

// (a then b): a point is mapped by a first, then by b.
GdiMatrix Compose(const GdiMatrix& a, const GdiMatrix& b)
{
    return GdiMatrix(a.m11() * b.m11() + a.m12() * b.m21(), a.m11() * b.m12() + a.m12() * b.m22(),
                     a.m21() * b.m11() + a.m22() * b.m21(), a.m21() * b.m12() + a.m22() * b.m22(),
                     a.dx() * b.m11() + a.dy() * b.m21() + b.dx(), a.dx() * b.m12() + a.dy() * b.m22() + b.dy());
}

// Sine and cosine of whole quarter turns are exact, so four quarter turns give the identity.
void SinCos(float angle, float& s, float& c)
{
    const double degrees = std::fmod(static_cast<double>(angle), 360.0);
    if (degrees == std::trunc(degrees) && static_cast<long>(degrees) % 90 == 0) {
        const int quarter = ((static_cast<int>(degrees) / 90) % 4 + 4) % 4;
        static const float kSin[4] = {0, 1, 0, -1};
        static const float kCos[4] = {1, 0, -1, 0};
        s = kSin[quarter];
        c = kCos[quarter];
        return;
    }
    const double radians = degrees * std::numbers::pi / 180.0;
    s = static_cast<float>(std::sin(radians));
    c = static_cast<float>(std::cos(radians));
}

}  // namespace

GdiMatrix::GdiMatrix(float m11, float m12, float m21, float m22, float dx, float dy)
    : m11_(m11), m12_(m12), m21_(m21), m22_(m22), dx_(dx), dy_(dy)
{
}

void GdiMatrix::Multiply(const GdiMatrix& other, Order order)
{
    *this = order == Order::Prepend ? Compose(other, *this) : Compose(*this, other);
}

void GdiMatrix::Translate(float dx, float dy, Order order)
{
    Multiply(GdiMatrix(1, 0, 0, 1, dx, dy), order);
}

void GdiMatrix::Scale(float sx, float sy, Order order)
{
    Multiply(GdiMatrix(sx, 0, 0, sy, 0, 0), order);
}

void GdiMatrix::Rotate(float angle, Order order)
{
    float s = 0, c = 1;
    SinCos(angle, s, c);
    Multiply(GdiMatrix(c, s, -s, c, 0, 0), order);
}

void GdiMatrix::RotateAt(float angle, PointF center, Order order)
{
    GdiMatrix m;
    m.Translate(center.x, center.y, Order::Append);
    m.Rotate(angle, Order::Prepend);
    m.Translate(-center.x, -center.y, Order::Prepend);
    Multiply(m, order);
}

PointF GdiMatrix::Map(PointF p) const
{
    return PointF{p.x * m11_ + p.y * m21_ + dx_, p.x * m12_ + p.y * m22_ + dy_};
}

Point GdiMatrix::Map(Point p) const
{
    const PointF q = Map(PointF{static_cast<float>(p.x), static_cast<float>(p.y)});
    return Point{RoundToInt(q.x), RoundToInt(q.y)};
}

PointF GdiMatrix::MapVector(PointF v) const
{
    return PointF{v.x * m11_ + v.y * m21_, v.x * m12_ + v.y * m22_};
}

Point GdiMatrix::MapVector(Point v) const
{
    const PointF q = MapVector(PointF{static_cast<float>(v.x), static_cast<float>(v.y)});
    return Point{RoundToInt(q.x), RoundToInt(q.y)};
}

QTransform GdiMatrix::ToQTransform() const
{
    return QTransform(m11_, m12_, m21_, m22_, dx_, dy_);
}
