/*
 * Implements the icon element as a box (x, y, width, height) plus a shared outline. SetPath and
 * FromRecord replace the outline and the box size together; the outline itself is never changed,
 * so copies made by Clone keep sharing it. Draw fits the outline into the device box, and ToRecord
 * writes the outline's points back out.
 */
#include "model/design/DPath.h"

#include "model/design/ElementDrawing.h"
#include "model/file/RecordClamp.h"
#include "platform/GdiGraphics.h"
#include "platform/GdiMatrix.h"

namespace morvak {

DPath::DPath(DPaper& paper) : DElement(paper, ElementType::Path) {}

void DPath::SetPath(std::shared_ptr<const IconOutline> outline, int32_t newWidth, int32_t newHeight)
{
    // The element gives up its hold on the old outline; it lives on only while other copies hold
    // it.
    outline_ = std::move(outline);
    width = newWidth;
    height = newHeight;
}

int32_t DPath::PointCount() const
{
    return outline_ ? static_cast<int32_t>(outline_->Points().size()) : 0;
}

void DPath::GetPoints(std::vector<PathPoint>& points) const
{
    // Checking the count first avoids reading through a null outline and leaves points untouched
    // when there are none.
    if (PointCount() > 0) points = outline_->Points();
}

QString DPath::GetDisplayName() const
{
    return QStringLiteral("图标");
}

Rect DPath::GetBounds() const
{
    // The box is kept as position and size, so the right and bottom edges are derived here.
    return Rect{x, y, x + width, y + height};
}

void DPath::SetBounds(const Rect& bounds)
{
    x = bounds.left;
    y = bounds.top;
    width = bounds.Width();
    height = bounds.Height();
}

void DPath::Draw(QPainter& graphics, bool selected, bool hovered, float scale) const
{
    const DeviceBox box = ToDeviceBox(x, y, width, height, scale);
    graphics.save();
    // Turned about the box's top-left corner before the outline is placed, so the fill and the
    // highlight turn together.
    if (angle != 0) TurnAbout(graphics, angle, box.x, box.y);
    GdiMatrix place;
    // StretchInto fills place with the matrix that maps the outline into the box and returns false
    // when it cannot, as for an outline without width or height; then only the highlight is drawn.
    if (PointCount() > 0 && outline_->StretchInto(static_cast<float>(box.x), static_cast<float>(box.y),
                                                  static_cast<float>(box.width), static_cast<float>(box.height),
                                                  place)) {
        graphics.save();
        // Prepended so the placement applies before the turn set above; the inner save keeps it
        // off the highlight.
        PrependWorldTransform(graphics, place);
        graphics.fillPath(outline_->Path(), OpaqueColor(fillColor));
        graphics.restore();
    }
    if (selected || hovered) DrawHighlightRect(graphics, box.x, box.y, box.width, box.height, selected);
    graphics.restore();
}

PathRecord DPath::ToRecord() const
{
    PathRecord record;
    record.printable = printable ? 1 : 0;
    record.x = x;
    record.y = y;
    record.width = width;
    record.height = height;
    record.angle = angle;
    record.fillColor = fillColor;
    record.backColor = backColor;
    // Without an outline the record's points stay as the record was constructed.
    GetPoints(record.points);
    return record;
}

void DPath::FromRecord(const PathRecord& record)
{
    printable = record.printable != 0;
    x = ClampPosition(record.x);
    y = ClampPosition(record.y);
    angle = record.angle;
    fillColor = record.fillColor;
    backColor = record.backColor;
    // An empty point list leaves the element without any outline; width and height are clamped
    // like the other lengths.
    SetPath(record.points.empty() ? nullptr : IconOutline::Make(record.points), ClampLength(record.width),
            ClampLength(record.height));
}

}  // namespace morvak
