#include "model/file/IconOutline.h"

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

bool IconOutline::StretchInto(float x, float y, float width, float height, GdiMatrix& placement) const
{
    const int64_t w0 = static_cast<int64_t>(bounds_.right) - bounds_.left;
    const int64_t h0 = static_cast<int64_t>(bounds_.bottom) - bounds_.top;
    if (w0 <= 0 || h0 <= 0) return false;
    placement.Reset();
    placement.Translate(x, y);
    placement.Scale(width / static_cast<float>(w0), height / static_cast<float>(h0));  // prepended: applies first
    return true;
}

}  // namespace morvak
