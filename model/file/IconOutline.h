#pragma once
// An icon's outline: the points of a path record (type bytes with their flags kept), the filled
// path built from them and their integer bounds. Immutable once made, so the designer's icon, its
// copies and undo snapshots, and the print-time icon share one through
// std::shared_ptr<const IconOutline>.

#include <QPainterPath>
#include <memory>
#include <vector>

#include "model/file/PathRecord.h"
#include "platform/GdiMatrix.h"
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

    // The transform that stretches the outline into a box of width × height at (x, y): a scaling by
    // the box over the bounds' size, then a translation to (x, y). The bounds' left and top are
    // scaled, not removed, so an outline whose bounds start at (0, 0) fills the box exactly. False,
    // with placement untouched, when the bounds have no width or no height.
    bool StretchInto(float x, float y, float width, float height, GdiMatrix& placement) const;

private:
    explicit IconOutline(std::vector<PathPoint> points);

    std::vector<PathPoint> points_;
    QPainterPath path_;
    Rect bounds_;
};

}  // namespace morvak
