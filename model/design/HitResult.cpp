#include "model/design/HitResult.h"

#include "model/design/DElement.h"

namespace morvak {

void HitResult::Set(int32_t handle, int32_t index, int32_t row, const Rect& bounds, DElement* element, bool begin)
{
    this->handle = handle;
    this->index = index;
    this->row = row;
    this->bounds = bounds;
    this->element = element;
    if (begin && element) element->BeginResize(this->bounds);
}

}  // namespace morvak
