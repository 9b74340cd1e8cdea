#include "model/design/ElementDrawing.h"

#include "platform/GdiGraphics.h"
#include "platform/Rounding.h"

namespace morvak {

DeviceBox ToDeviceBox(int32_t x, int32_t y, int32_t width, int32_t height, float scale)
{
    const auto device = [scale](int32_t v) { return RoundToInt(static_cast<float>(v) * scale); };
    return DeviceBox{device(x), device(y), device(width), device(height)};
}

void TurnAbout(QPainter& graphics, int32_t degrees, int32_t x, int32_t y)
{
    RotateWorldAt(graphics, static_cast<float>(degrees), PointF{static_cast<float>(x), static_cast<float>(y)});
}

float HitTolerance(float zoom, int32_t dpi)
{
    return 3.0f / zoom * 2540.0f / static_cast<float>(dpi);
}

}  // namespace morvak
