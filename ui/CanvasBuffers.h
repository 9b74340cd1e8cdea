#pragma once
// The design surface's off-screen pictures, kept between paints and made again only when their size
// changes, the dot grid, drawn again only when the paper or the ruler step moves, and the objects'
// pictures.

#include <QImage>
#include <cstdint>

#include "platform/Geometry.h"
#include "ui/ElementSprites.h"

namespace morvak {

struct CanvasBuffers {
    // A picture of this size and format: kept when it has them, else made anew (unfilled).
    static QImage& Sized(QImage& picture, int32_t width, int32_t height, QImage::Format format);

    QImage control;  // the whole control, RGB32
    QImage work;     // the work area, RGB32
    // A ruler's ticks and labels without the mouse marker, with the scale they were drawn for.
    struct Ruler {
        QImage picture;
        int64_t step = 0;
        float pixelsPerMm = -1;
        int32_t origin = 0;
    };
    Ruler hRuler;
    Ruler vRuler;

    // The dot grid over the work area: black dots on transparent, for dots gridStepX × gridStepY
    // pixels apart on a paper at gridPaper.
    QImage grid;
    float gridStepX = 0;
    float gridStepY = 0;
    Rect gridPaper;

    ElementSprites sprites;  // the objects as last drawn
};

}  // namespace morvak
