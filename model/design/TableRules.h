#pragma once
// Ruling shared by the static and the dynamic table, in device pixels: each table draws its top
// and left border, then the bottom and right rule of every cell it shows.

#include <QPainter>
#include <QPen>
#include <cstdint>

#include "model/design/ElementDrawing.h"

namespace morvak {

// Opaque lineColor, lineWidth × scale rounded half away from zero, the line style's dashes.
QPen TableRulePen(int32_t lineColor, int32_t lineWidth, int32_t lineStyle, float scale);

// The top and the left border of box, with the painter's pen.
void DrawTopLeftBorders(QPainter& graphics, const DeviceBox& box);

// The bottom and the right rule of the cell at (x, y), width × height, with the painter's pen.
void DrawCellRules(QPainter& graphics, qreal x, qreal y, qreal width, qreal height);

}  // namespace morvak
