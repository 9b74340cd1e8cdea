#pragma once
// An icon: a filled outline stretched into the element's box. The outline is not edited here; the
// element positions, sizes, colours and turns it. Copies share the same immutable outline.

#include <memory>
#include <vector>

#include "model/design/DElement.h"
#include "model/file/IconOutline.h"
#include "model/file/PathRecord.h"

namespace morvak {

class DPath : public DElement {
public:
    explicit DPath(DPaper& paper);
    DPath(const DPath&) = default;  // keeps the id and shares the outline
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DPath>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DPath&, const DPath&) = default;

    // Takes the outline (null for none) and the box size.
    void SetPath(std::shared_ptr<const IconOutline> outline, int32_t width, int32_t height);
    // Points of the outline; 0 without one.
    int32_t PointCount() const;
    // Replaces points with the outline's points when it has any; otherwise leaves them as they are.
    void GetPoints(std::vector<PathPoint>& points) const;
    const std::shared_ptr<const IconOutline>& Outline() const { return outline_; }

    QString GetDisplayName() const override;
    Rect GetBounds() const override;
    void SetBounds(const Rect& bounds) override;
    // The outline scaled by the box over the outline's integer bounds (their offset is scaled, not
    // removed), filled with fillColor and turned by angle; an outline without width or height
    // draws nothing. Then the highlight frame.
    void Draw(QPainter& graphics, bool selected, bool hovered, float scale) const override;

    PathRecord ToRecord() const;
    // The record's fields; its points become the outline (none without points).
    void FromRecord(const PathRecord& record);

    int32_t width = 10;
    int32_t height = 10;
    int32_t fillColor = 0;   // COLORREF 0x00BBGGRR
    int32_t backColor = -1;  // kept in the record; the designer does not draw it

private:
    std::shared_ptr<const IconOutline> outline_;
};

}  // namespace morvak
