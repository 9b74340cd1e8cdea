#pragma once
// Outlines of the label shapes in device units, shared by the designer and the print raster so
// that both draw the same figure. Every outline is one closed figure in the alternate fill mode;
// halves of odd sizes truncate toward zero.

#include <QPainterPath>
#include <cstdint>

// The ellipse inscribed in (x, y, width, height), starting at its rightmost point, clockwise.
QPainterPath EllipseOutline(int32_t x, int32_t y, int32_t width, int32_t height);

// The rectangle (x, y, width, height) with quarter-circle corners of diameter d, clockwise from the
// top-left arc; d below 1 gives the plain rectangle, clockwise from the top-left corner.
QPainterPath RoundedRectOutline(int32_t x, int32_t y, int32_t width, int32_t height, int32_t d);

// Left, top, right and bottom points of the box's edges: (x, y + h/2), (x + w/2, y), (x + w, y + h/2),
// (x + w/2, y + h).
QPainterPath DiamondOutline(int32_t x, int32_t y, int32_t width, int32_t height);

// Apex at the top-left corner (right triangles) or the top centre, then bottom-right and bottom-left.
QPainterPath TriangleOutline(int32_t x, int32_t y, int32_t width, int32_t height, bool apexAtLeft);
