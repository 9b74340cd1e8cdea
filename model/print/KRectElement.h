#pragma once
// A print-time element placed by a box and turned about its top-left corner: images, shapes, and
// the texts, tables and codes built on it.

#include <cstdint>

#include "model/print/KElement.h"

namespace morvak {

class KRectElement : public KElement {
public:
    // (X, Y, X + W, Y + H).
    Rect GetDeviceRect() const override;
    // (x, y, x + width, y + height).
    Rect GetRect() const override;
    // X += dx, Y += dy.
    void Offset(int32_t dx, int32_t dy) override;

    int32_t x = 0, y = 0, width = 0, height = 0;  // 0.1 mm
    int32_t X = 0, Y = 0, W = 0, H = 0;           // dots
    int32_t rotation = 0;                         // degrees clockwise, 0..359

protected:
    // The record's box (0.01 mm) clamped, in tenths and in dots at dpi; the angle reduced.
    KRectElement(KType type, bool visible, int32_t dpi, int32_t recordX, int32_t recordY, int32_t recordWidth,
                 int32_t recordHeight, int32_t recordAngle);
};

}  // namespace morvak
