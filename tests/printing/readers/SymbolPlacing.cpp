#include "tests/printing/readers/SymbolPlacing.h"

namespace printout {

Point TurnedCorner(Point at, QSize unturned, int clockwiseDegrees, Pivot pivot)
{
    const int w = unturned.width(), h = unturned.height();
    const int turn = ((clockwiseDegrees % 360) + 360) % 360;
    if (pivot == Pivot::TopLeft) {
        switch (turn) {
            case 90:
                return {at.x - h, at.y};
            case 180:
                return {at.x - w, at.y - h};
            case 270:
                return {at.x, at.y - w};
            default:
                return at;
        }
    }
    switch (turn) {
        case 90:
            return at;
        case 180:
            return {at.x - w, at.y};
        case 270:
            return {at.x - h, at.y - w};
        default:
            return {at.x, at.y - h};
    }
}

}  // namespace printout
