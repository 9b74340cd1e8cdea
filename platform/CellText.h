#pragma once
// The text of a table cell as the dynamic tables of both label models set it.

#include <QPainterPath>
#include <QString>
#include <cstdint>

#include "platform/GdiFont.h"
#include "platform/Geometry.h"

// Outlines of text in the cell's text box, aligned horizontally by align (1 centre, 2 right, else
// left). A single-line text is centred vertically without wrapping. A multiline text wraps at the
// box width and is top-aligned when it needs at least the box height (measured 100,000 units
// high), else centred.
QPainterPath CellTextPath(const QString& text, const GdiFont& font, const RectF& box, int32_t align, bool multiline);
