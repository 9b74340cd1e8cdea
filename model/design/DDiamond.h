#pragma once
// A diamond through the midpoints of its box's edges.

#include <memory>

#include "model/design/DShape.h"
#include "model/file/EllipseRecord.h"

namespace morvak {

class DDiamond : public DShape {
public:
    explicit DDiamond(DPaper& paper);
    DDiamond(const DDiamond&) = default;  // keeps the id
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DDiamond>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DDiamond&, const DDiamond&) = default;

    // The diamond in the box that a drag from a to b spans.
    static std::unique_ptr<DDiamond> CreateAt(DPaper& paper, Point a, Point b);

    QString GetDisplayName() const override;
    // Strictly inside the diamond: a point on its border is outside.
    bool ContainsPoint(Point point, float scale) const override;

    DiamondRecord ToRecord() const;
    void FromRecord(const DiamondRecord& record);

protected:
    QPainterPath Outline(const DeviceBox& box, float scale) const override;

private:
    DDiamond(DPaper& paper, Point a, Point b);
};

}  // namespace morvak
