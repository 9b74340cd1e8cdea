#pragma once
// What a hit test found: a handle of an element and the element's bounds at the time of the hit.

#include <cstdint>

#include "platform/Geometry.h"

namespace morvak {

class DElement;

struct HitResult {
    // Stores the five values; with begin set and an element given, starts its resize.
    void Set(int32_t handle, int32_t index, int32_t row, const Rect& bounds, DElement* element, bool begin);

    int32_t handle = 0;           // 0 to 7 the resize handles; element kinds add their own codes from 8 on
    int32_t index = 0;            // a line's endpoint, a table's column; 0 otherwise
    int32_t row = 0;              // a table's row; 0 otherwise
    DElement* element = nullptr;  // not owned
    Rect bounds;
};

}  // namespace morvak
