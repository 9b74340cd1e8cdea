#pragma once
// Small steps shared by the designer elements: the device rectangle of an element box, turning the
// painter and the hit tolerance. Stored colours become Qt colours through platform/ColorRef.h.

#include <QPainter>
#include <cstdint>

#include "platform/ColorRef.h"

namespace morvak {

// An element box in device pixels: x, y, width and height each scaled and rounded on its own.
struct DeviceBox {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// x, y, width and height (0.01 mm) times scale (device pixels per 0.01 mm), each rounded half away from zero.
DeviceBox ToDeviceBox(int32_t x, int32_t y, int32_t width, int32_t height, float scale);

// Prepends a clockwise turn by degrees about the device point (x, y) to the world transform.
void TurnAbout(QPainter& graphics, int32_t degrees, int32_t x, int32_t y);

// Three device pixels in 0.01 mm, for a zoom in device pixels per printer dot at the paper's dpi.
float HitTolerance(float zoom, int32_t dpi);

}  // namespace morvak
