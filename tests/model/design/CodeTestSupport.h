#pragma once
// Helpers for the barcode and 2-D code element tests: a 203-dpi paper, handle drags and drawing at
// one device pixel per printer dot in any quarter turn.

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cstdint>

#include "ElementTestSupport.h"
#include "model/design/DElement.h"
#include "platform/Rounding.h"

namespace codetest {

constexpr int32_t kDpi = 203;
constexpr float kDotScale = kDpi / 2540.0f;  // one device pixel per printer dot

inline morvak::DPaper Paper203()
{
    morvak::DPaper paper;
    paper.dpi = kDpi;
    paper.width = 10000;
    paper.height = 6000;
    return paper;
}

// A drag of the handle by (dx, dy) from the element's current bounds.
inline void Drag(morvak::DElement& element, int32_t handle, int32_t dx, int32_t dy)
{
    element.ResizeByHandle(handle, 0, 0, dx, dy, dx, dy, false, element.GetBounds());
}

// The side of a square canvas that holds a box of width × height turned about its top-left corner
// by any quarter turn, with a light margin of 40 pixels; the element's anchor goes to its centre.
inline int CentreOnCanvas(morvak::DElement& element, int32_t width, int32_t height)
{
    const int side = 2 * (static_cast<int>(std::max(width, height) * kDotScale) + 40);
    element.x = element.y = RoundToInt(static_cast<float>(side / 2) / kDotScale);
    return side;
}

// The element drawn on a white square canvas, then the canvas turned back by the element's angle.
inline QImage DrawnUpright(const morvak::DElement& element, int side)
{
    QImage image = elementtest::Canvas(side, side);
    QPainter painter(&image);
    element.Draw(painter, false, false, kDotScale);
    painter.end();
    return image.transformed(QTransform().rotate(-element.angle));
}

}  // namespace codetest
