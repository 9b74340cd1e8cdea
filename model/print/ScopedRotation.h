#pragma once
// The turn of a print-time element while it draws.

#include <QPainter>
#include <cstdint>

namespace morvak {

// For a non-zero angle: saves the painter's state and prepends a clockwise turn by degrees about the
// dot point (x, y) to its world transform; the state is restored on destruction. A zero angle
// leaves the painter alone.
class ScopedRotation {
public:
    ScopedRotation(QPainter& graphics, int32_t degrees, int32_t x, int32_t y);
    ~ScopedRotation();
    ScopedRotation(const ScopedRotation&) = delete;
    ScopedRotation& operator=(const ScopedRotation&) = delete;

private:
    QPainter& graphics_;
    bool saved_ = false;
};

}  // namespace morvak
