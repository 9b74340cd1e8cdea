#pragma once
// A rectangle, with rounded corners when cornerRadius is at least 1.

#include <memory>

#include "model/design/DShape.h"
#include "model/file/BoxRecord.h"

namespace morvak {

class DBox : public DShape {
public:
    explicit DBox(DPaper& paper);
    DBox(const DBox&) = default;  // keeps the id
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DBox>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DBox&, const DBox&) = default;

    // The box that a drag from a to b spans.
    static std::unique_ptr<DBox> CreateAt(DPaper& paper, Point a, Point b);

    QString GetDisplayName() const override;

    // Clamps the radius to 0 .. half the smaller side; false when that leaves cornerRadius as it was.
    // Later resizes keep the radius even when it no longer fits.
    bool SetCornerRadius(int32_t radius);

    BoxRecord ToRecord() const;
    void FromRecord(const BoxRecord& record);

    int32_t cornerRadius = 0;  // 0.01 mm; 0 = square corners

protected:
    QPainterPath Outline(const DeviceBox& box, float scale) const override;

private:
    DBox(DPaper& paper, Point a, Point b);
};

}  // namespace morvak
