#pragma once
// GDI-style pixel drawing shared by the add-in's controls: 1-pixel lines that leave out their end
// point, filled polygons without antialiasing, text cut at its box, and the lists' colours.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <initializer_list>

#include "platform/Geometry.h"
#include "platform/LOGFONTW.h"

namespace morvak {

// Ground of the lists, grids and scrolling views, and of a selected row.
constexpr QRgb kListBackground = 0xFFEDEDED;
constexpr QRgb kSelectedBackground = 0xFF0A246A;

// A 1-pixel line from `from` to `to` without the end point. Horizontal and vertical lines are exact;
// other lines are drawn aliased up to the end point.
void DrawGdiLine(QPainter& dc, Point from, Point to, const QColor& color);
// Lines through consecutive points, each without its end point (the next line starts there).
void DrawGdiPolyline(QPainter& dc, std::initializer_list<Point> points, const QColor& color);
// The polygon filled and outlined in one colour, aliased.
void FillGdiPolygon(QPainter& dc, std::initializer_list<Point> corners, const QColor& color);
// text in font and color inside box, on no background, cut at box's edges; by default from the
// box's top-left corner.
void DrawTextInBox(QPainter& dc, const Rect& box, const LOGFONTW& font, const QColor& color, const QString& text,
                   int alignment = Qt::AlignLeft | Qt::AlignTop);
// text in font and color with its top-left corner at origin, on no background, not cut.
void DrawTextAt(QPainter& dc, Point origin, const LOGFONTW& font, const QColor& color, const QString& text);
// A font of the given LOGFONT height and weight in face.
LOGFONTW MakeLogFont(int32_t height, int32_t weight, const QString& face);

}  // namespace morvak
