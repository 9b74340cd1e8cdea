#pragma once
// A 2-D affine matrix in single precision with GDI+ Matrix semantics: operations prepend by
// default (the new transform applies to points first), angles are degrees clockwise with y down.

#include <QTransform>

#include "platform/Geometry.h"

class GdiMatrix {
public:
    enum class Order { Prepend, Append };

    GdiMatrix() = default;
    GdiMatrix(float m11, float m12, float m21, float m22, float dx, float dy);

    void Reset() { *this = GdiMatrix(); }
    void Translate(float dx, float dy, Order order = Order::Prepend);
    void Scale(float sx, float sy, Order order = Order::Prepend);
    void Rotate(float angle, Order order = Order::Prepend);
    void RotateAt(float angle, PointF center, Order order = Order::Prepend);
    void Multiply(const GdiMatrix& other, Order order = Order::Prepend);

    PointF Map(PointF p) const;
    // Integer points are mapped in floats and rounded half away from zero.
    Point Map(Point p) const;
    // Maps a vector: the linear part only, no translation.
    PointF MapVector(PointF v) const;
    Point MapVector(Point v) const;

    QTransform ToQTransform() const;

    float m11() const { return m11_; }
    float m12() const { return m12_; }
    float m21() const { return m21_; }
    float m22() const { return m22_; }
    float dx() const { return dx_; }
    float dy() const { return dy_; }

    friend bool operator==(const GdiMatrix&, const GdiMatrix&) = default;

private:
    float m11_ = 1, m12_ = 0, m21_ = 0, m22_ = 1, dx_ = 0, dy_ = 0;
};
