#pragma once
// Pens with GDI+ defaults and the label line styles.

#include <QColor>
#include <QList>
#include <QPen>

#include "platform/Geometry.h"

class QPainter;

// Line styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; any other value is solid.
// The style's dash entries in pen widths (empty for solid): 1 → 6 2 2 2 2, 2 → 1 1, 3 → 3 2 1 2,
// 4 → 3 1 1 1 1 1.
QList<int> LineStyleDashEntries(int lineStyle);

// The dash entries as a QPen pattern: an odd-length list repeated to an even one
// (1 → 6 2 2 2 2 6 2 2 2 2).
QList<qreal> LineStyleDashes(int lineStyle);

// A pen of width in world units with flat caps, miter joins (limit 10) and the line style's dashes,
// each dash-array entry standing for that many pen widths.
QPen MakeGdiPen(const QColor& color, qreal width, int lineStyle = 0);

// Draws the frame of rect with the whole stroke inside it (GDI+ inset pen alignment).
void DrawInsetRect(QPainter& painter, const QPen& pen, const RectF& rect);
