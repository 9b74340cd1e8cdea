#pragma once
// Path building with GDI+ conventions: angles in degrees clockwise from the x axis (y down), the
// alternate (odd-even) fill mode.

#include <QPainterPath>

#include "platform/Geometry.h"

// An empty path in the alternate fill mode, GDI+'s default.
QPainterPath NewGdiPath();

// Adds the arc of the ellipse inscribed in rect from startAngle sweeping sweepAngle (GDI+ angles:
// the angle of the line from the centre to the point on the ellipse). A path with a current figure
// is joined to the arc's start by a line; an empty one starts a figure there. Sweeps of 360 degrees
// or more give the whole ellipse.
void AddArc(QPainterPath& path, const RectF& rect, float startAngle, float sweepAngle);

// The arc alone, as an open figure.
QPainterPath ArcPath(const RectF& rect, float startAngle, float sweepAngle);
