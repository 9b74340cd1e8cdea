#include "model/print/KPath.h"

#include "model/print/ScopedRotation.h"
#include "model/print/SvgWriters.h"
#include "platform/ColorRef.h"
#include "platform/GdiGraphics.h"

namespace morvak {

KPath::KPath(int32_t dpi, const PathRecord& r)
    : KRectElement(KType::Path, r.printable != 0, dpi, r.x, r.y, r.width, r.height, r.angle),
      fillColor(r.fillColor),
      backColor(r.backColor),
      outline_(IconOutline::Make(r.points))
{
}

const std::vector<PathPoint>& KPath::Points() const
{
    return outline_->Points();
}

void KPath::Draw(bool monochrome, QPainter& graphics) const
{
    GdiMatrix placement;
    if (!outline_->StretchInto(static_cast<float>(X), static_cast<float>(Y), static_cast<float>(W),
                               static_cast<float>(H), placement))
        return;
    const ScopedRotation turn(graphics, rotation, X, Y);
    graphics.save();
    PrependWorldTransform(graphics, placement);
    graphics.fillPath(outline_->Path(), monochrome ? QColor(0, 0, 0) : OpaqueColor(fillColor));
    graphics.restore();
}

void KPath::WriteSvg(std::string& out) const
{
    GdiMatrix placement;
    if (!outline_->StretchInto(static_cast<float>(X), static_cast<float>(Y), static_cast<float>(W),
                               static_cast<float>(H), placement))
        return;
    std::vector<PointF> points;
    std::vector<uint8_t> types;
    points.reserve(Points().size());
    types.reserve(Points().size());
    for (const PathPoint& p : Points()) {
        points.push_back(placement.Map(PointF{p.x, p.y}));
        types.push_back(p.type);
    }
    out += "<path";
    WriteSvgPathData(out, points, types);
    SvgColorAttr(out, "stroke", backColor);
    SvgColorAttr(out, "fill", fillColor);
    SvgAttr(out, "fill-rule", "evenodd");  // the alternate fill of the drawing
    if (rotation != 0) SvgRotateAttr(out, rotation, X, Y);
    out += "/>";
}

}  // namespace morvak
