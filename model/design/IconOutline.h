#pragma once
// An icon's outline: its points as the label file stores them (type bytes with their flags kept),
// the filled path built from them and their integer bounds. Immutable once made, so the element,
// its copies and the undo snapshots share one through std::shared_ptr<const IconOutline>.

#include <QPainterPath>
#include <memory>
#include <vector>

#include "model/file/PathRecord.h"
#include "platform/Geometry.h"

namespace morvak {

class IconOutline {
public:
    static std::shared_ptr<const IconOutline> Make(std::vector<PathPoint> points);

    const std::vector<PathPoint>& Points() const { return points_; }
    // The GDI+ path of the points, alternate fill, in the outline's own units.
    const QPainterPath& Path() const { return path_; }
    // The points' extent, coordinates truncated toward zero.
    const Rect& Bounds() const { return bounds_; }

private:
    explicit IconOutline(std::vector<PathPoint> points);

    std::vector<PathPoint> points_;
    QPainterPath path_;
    Rect bounds_;
};

}  // namespace morvak
