#pragma once
// Outlines, shapes and icons as black-on-white working pictures (RasterPictures.h), for printers
// that take them as graphics. Sizes and pen widths are printer dots; a fill below 0 means none,
// any other value fills black; line styles are GdiPen's (0 solid, 1 to 4 dash patterns in pen
// widths, others solid). Null means nothing to print.

#include <QImage>
#include <QPainterPath>
#include <cstdint>
#include <span>

#include "model/file/PathRecord.h"
#include "platform/Geometry.h"

namespace morvak {

// The open path through points (callers repeat the first point to close a figure), its bounds
// moved to the origin and stretched to width × height, pen included: filled when fill says so, then
// stroked by a pen of penWidth and lineStyle. Null without points, for a size below 1 or when the
// points span no area.
// Two points on one horizontal or vertical line give a bar instead, whatever size is passed: as long
// as the line, max(penWidth, 1) thick, solid or dashed from the first point. Callers place it at the
// line's top-left end.
QImage RasterizePolygon(int32_t width, int32_t height, int32_t penWidth, int32_t fill, int32_t lineStyle,
                        std::span<const PointF> points);

// An icon's outline (GDI+ point types, alternate fill) stretched from its integer bounds to
// width × height and filled; never stroked. Null for a size below 1 or bounds without area.
QImage RasterizePath(int32_t width, int32_t height, std::span<const PathPoint> points);

// The ellipse inscribed in width × height, on a picture penWidth larger each way that holds the
// whole stroke: the outline lies penWidth / 2 inside the picture's edges, so the picture placed
// penWidth / 2 up and left of the element's corner covers what the element draws. Filled when fill
// says so, then stroked with the line style. Null for a size below 1.
QImage RasterizeEllipse(int32_t width, int32_t height, int32_t penWidth, int32_t lineStyle, int32_t fill);

// The box as the ellipse above, its corners rounded with radius (square below 1).
QImage RasterizeBox(int32_t width, int32_t height, int32_t radius, int32_t penWidth, int32_t lineStyle, int32_t fill);

// Any outline whose bounds start at the origin (ShapeOutline.h), as the ellipse above: filled when
// fill says so, stroked with the pen, on a picture that holds the whole stroke. Null when that
// picture cannot be made.
QImage RasterizeOutline(const QPainterPath& outline, int32_t penWidth, int32_t lineStyle, int32_t fill);

}  // namespace morvak
