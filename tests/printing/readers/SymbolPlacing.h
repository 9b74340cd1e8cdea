#pragma once
// Where a field that a printer turns about a point of its own lands on the label.

#include <QSize>

#include "platform/Geometry.h"

namespace printout {

// The corner of the unturned field that stays at the field's position while it turns.
enum class Pivot { TopLeft, BottomLeft };

// The top-left corner on the label of a field of size unturned, placed with its pivot at `at` and
// turned clockwise by 0, 90, 180 or 270 degrees about it (label dots, y down).
Point TurnedCorner(Point at, QSize unturned, int clockwiseDegrees, Pivot pivot);

}  // namespace printout
