#pragma once
// GDI-style pixel drawing shared by the add-in's controls: 1-pixel lines that leave out their end
// point, and filled polygons without antialiasing.

#include <QColor>
#include <QPainter>
#include <initializer_list>

#include "platform/Geometry.h"

namespace morvak {

// A 1-pixel line from `from` to `to` without the end point. Horizontal and vertical lines are exact;
// other lines are drawn aliased up to the end point.
void DrawGdiLine(QPainter& dc, Point from, Point to, const QColor& color);
// Lines through consecutive points, each without its end point (the next line starts there).
void DrawGdiPolyline(QPainter& dc, std::initializer_list<Point> points, const QColor& color);
// The polygon filled and outlined in one colour, aliased.
void FillGdiPolygon(QPainter& dc, std::initializer_list<Point> corners, const QColor& color);

}  // namespace morvak
