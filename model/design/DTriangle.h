#pragma once
// A triangle in its box, of one of four kinds. It is resized only by the four edge-middle handles;
// the equilateral and right isosceles kinds keep their proportions while resized.

#include <memory>

#include "model/design/DShape.h"
#include "model/file/TriangleRecord.h"

namespace morvak {

class DTriangle : public DShape {
public:
    enum Kind : int32_t {
        kEquilateral = 0,     // apex at the top middle; height = width × √3/2; unknown kinds act as this
        kIsosceles = 1,       // apex at the top middle; free
        kRight = 2,           // apex at the top-left, right angle at the bottom-left; free
        kRightIsosceles = 3,  // as kRight, width = height
    };

    explicit DTriangle(DPaper& paper);
    DTriangle(const DTriangle&) = default;  // keeps the id
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DTriangle>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DTriangle&, const DTriangle&) = default;

    // An isosceles triangle in the box that a drag from a to b spans.
    static std::unique_ptr<DTriangle> CreateAt(DPaper& paper, Point a, Point b);

    QString GetDisplayName() const override;
    // Only the handles 1, 3, 5 and 7.
    bool HitTest(Point point, HitResult& result, float zoom, bool begin) override;
    // Moves the dragged side and adjusts the side at right angles to it from the anchored side.
    void ResizeByHandle(int32_t handle, int32_t index, int32_t row, int32_t stepDx, int32_t stepDy, int32_t totalDx,
                        int32_t totalDy, bool shift, const Rect& start) override;
    // Strictly inside the triangle: a point on an edge is outside.
    bool ContainsPoint(Point point, float scale) const override;
    void DrawSelection(QPainter& graphics, const QPen& pen, const QBrush& brush, float scale) const override;

    TriangleRecord ToRecord() const;
    void FromRecord(const TriangleRecord& record);

    int32_t triangleKind = kIsosceles;

protected:
    QPainterPath Outline(const DeviceBox& box, float scale) const override;

private:
    DTriangle(DPaper& paper, Point a, Point b);

    bool ApexAtLeft() const { return triangleKind == kRight || triangleKind == kRightIsosceles; }
    bool FreeKind() const { return triangleKind == kIsosceles || triangleKind == kRight; }
    // The start rectangle with the dragged side moved by d, the side at right angles adjusted.
    Rect Resized(int32_t handle, Point d, Rect r) const;
};

}  // namespace morvak
