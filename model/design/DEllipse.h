#pragma once
// An ellipse inscribed in its box.

#include <memory>

#include "model/design/DShape.h"
#include "model/file/EllipseRecord.h"

namespace morvak {

class DEllipse : public DShape {
public:
    explicit DEllipse(DPaper& paper);
    DEllipse(const DEllipse&) = default;  // keeps the id
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DEllipse>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DEllipse&, const DEllipse&) = default;

    // The ellipse in the box that a drag from a to b spans.
    static std::unique_ptr<DEllipse> CreateAt(DPaper& paper, Point a, Point b);

    QString GetDisplayName() const override;
    // Strictly inside the ellipse: a point on its border is outside.
    bool ContainsPoint(Point point, float scale) const override;

    EllipseRecord ToRecord() const;
    void FromRecord(const EllipseRecord& record);

protected:
    QPainterPath Outline(const DeviceBox& box, float scale) const override;

private:
    DEllipse(DPaper& paper, Point a, Point b);
};

}  // namespace morvak
