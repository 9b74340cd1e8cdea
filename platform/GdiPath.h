#pragma once
// Path building with GDI+ conventions: angles in degrees clockwise from the x axis (y down), the
// alternate (odd-even) fill mode.

#include <QPainterPath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Geometry.h"

// GDI+ path point type bytes: the kind in the low three bits, flags above.
enum GdiPathPointType : uint8_t {
    kGdiPathStart = 0,
    kGdiPathLine = 1,
    kGdiPathBezier = 3,
    kGdiPathTypeMask = 0x07,
    kGdiPathMarker = 0x20,
    kGdiPathCloseSubpath = 0x80,
};

// An empty path in the alternate fill mode, GDI+'s default.
QPainterPath NewGdiPath();

// Adds the arc of the ellipse inscribed in rect from startAngle sweeping sweepAngle (GDI+ angles:
// the angle of the line from the centre to the point on the ellipse). A path with a current figure
// is joined to the arc's start by a line; an empty one starts a figure there. Sweeps of 360 degrees
// or more give the whole ellipse.
void AddArc(QPainterPath& path, const RectF& rect, float startAngle, float sweepAngle);

// The arc alone, as an open figure.
QPainterPath ArcPath(const RectF& rect, float startAngle, float sweepAngle);

// The path of GDI+ points and their type bytes (alternate fill): a start point opens a figure, line
// points join it by lines, three Bézier points in a row add a cubic curve, and the close flag closes
// the figure at its point. A point after a closed figure, or first in the path, opens a figure
// whatever its kind; an incomplete Bézier triple joins by lines; markers change nothing; points
// with a non-finite coordinate are left out. Extra entries of the longer span are ignored.
QPainterPath GdiPathFromPoints(std::span<const PointF> points, std::span<const uint8_t> types);

// GDI+ points with their type bytes.
struct GdiPathData {
    std::vector<PointF> points;
    std::vector<uint8_t> types;
};

// The GDI+ form of a Qt path, as GdiPathFromPoints reads it back: a subpath that ends where it
// starts is closed (Qt strokes it so) and its last line back to the start is left to the close flag.
GdiPathData GdiPathDataOf(const QPainterPath& path);

// The integer extent of points: each coordinate truncated toward zero (clamped to int32), then the
// least and greatest of each axis; non-finite points are left out. (0, 0, 0, 0) without points.
// A figure of one straight line has a width or height of 0.
Rect GdiPointBounds(std::span<const PointF> points);
