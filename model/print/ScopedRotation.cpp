/*
 * Saves the painter only when a turn is applied, and records that in saved_, so the destructor
 * restores exactly what the constructor saved.
 */
#include "model/print/ScopedRotation.h"

#include "platform/GdiGraphics.h"

namespace morvak {

ScopedRotation::ScopedRotation(QPainter& graphics, int32_t degrees, int32_t x, int32_t y) : graphics_(graphics)
{
    if (degrees == 0) return;
    graphics_.save();
    saved_ = true;
    RotateWorldAt(graphics_, static_cast<float>(degrees), PointF{static_cast<float>(x), static_cast<float>(y)});
}

ScopedRotation::~ScopedRotation()
{
    if (saved_) graphics_.restore();
}

}  // namespace morvak
