#pragma once
// Small geometry pieces of the control toolkit: edge widths and Rect ↔ QRect.

#include <QRect>
#include <cstdint>

#include "platform/Geometry.h"

namespace morvak {

// Widths kept at the four sides of a control: margins outside it, padding inside it.
struct Edges {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const Edges&, const Edges&) = default;
};

// The same pixels as a QRect (whose right() is inclusive).
inline QRect ToQRect(const Rect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// r moved in by the edge widths on each side.
inline Rect Deflated(const Rect& r, const Edges& e)
{
    return Rect{r.left + e.left, r.top + e.top, r.right - e.right, r.bottom - e.bottom};
}

}  // namespace morvak
