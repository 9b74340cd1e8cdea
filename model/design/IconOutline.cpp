#include "model/design/IconOutline.h"

#include "platform/GdiPath.h"

namespace morvak {

std::shared_ptr<const IconOutline> IconOutline::Make(std::vector<PathPoint> points)
{
    return std::shared_ptr<const IconOutline>(new IconOutline(std::move(points)));
}

IconOutline::IconOutline(std::vector<PathPoint> points) : points_(std::move(points))
{
    std::vector<PointF> coordinates;
    std::vector<uint8_t> types;
    coordinates.reserve(points_.size());
    types.reserve(points_.size());
    for (const PathPoint& p : points_) {
        coordinates.push_back(PointF{p.x, p.y});
        types.push_back(p.type);
    }
    path_ = GdiPathFromPoints(coordinates, types);
    bounds_ = GdiPointBounds(coordinates);
}

}  // namespace morvak
