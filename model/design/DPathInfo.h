#pragma once
// A generated symbol: its outline as a path (odd-even fill) and the size the drawing entry
// reported for it. Never changed after generation: element copies share it, and regeneration
// replaces it with a new one.

#include <QPainterPath>
#include <cstdint>

#include "platform/GdiPath.h"

namespace morvak {

struct DPathInfo {
    int32_t width = 0;  // printer dots for a 1-D symbol, modules for a 2-D one
    int32_t height = 0;
    QPainterPath path = NewGdiPath();

    // No size or no point: nothing to draw.
    bool IsEmpty() const { return width <= 0 || height <= 0 || path.elementCount() == 0; }
};

}  // namespace morvak
