#pragma once
// The object that a drag with a shape tool draws on the design surface, for the preview while
// dragging and for the object entered on release.

#include <memory>

#include "model/design/DElement.h"
#include "model/design/DPaper.h"
#include "platform/Geometry.h"

namespace morvak {

// Where a line drawn with Shift held ends: level with start when the drag went further across than
// down, else straight below or above it.
Point StraightLineEnd(Point start, Point end);

// The line, ellipse, box, diamond or triangle spanned from start to end (a line ends at
// StraightLineEnd with straight set); null for every other tool.
std::unique_ptr<DElement> MakeDrawnShape(int32_t tool, DPaper& paper, Point start, Point end, bool straight);

}  // namespace morvak
