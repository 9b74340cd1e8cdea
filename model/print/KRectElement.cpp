#include "model/print/KRectElement.h"

#include "model/file/RecordClamp.h"
#include "model/print/PrintUnits.h"

namespace morvak {

KRectElement::KRectElement(KType type, bool visible, int32_t dpi, int32_t recordX, int32_t recordY, int32_t recordWidth,
                           int32_t recordHeight, int32_t recordAngle)
    : KElement(type, visible)
{
    const int32_t px = ClampPosition(recordX), py = ClampPosition(recordY);
    const int32_t pw = ClampLength(recordWidth), ph = ClampLength(recordHeight);
    x = ToTenths(px);
    y = ToTenths(py);
    width = ToTenths(pw);
    height = ToTenths(ph);
    X = ToDots(px, dpi);
    Y = ToDots(py, dpi);
    W = ToDots(pw, dpi);
    H = ToDots(ph, dpi);
    rotation = ReduceAngle(recordAngle);
}

Rect KRectElement::GetDeviceRect() const
{
    return Rect{X, Y, AddDots(X, W), AddDots(Y, H)};
}

Rect KRectElement::GetRect() const
{
    return Rect{x, y, x + width, y + height};
}

void KRectElement::Offset(int32_t dx, int32_t dy)
{
    X = AddDots(X, dx);
    Y = AddDots(Y, dy);
}

}  // namespace morvak
