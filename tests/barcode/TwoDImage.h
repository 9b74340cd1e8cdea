#pragma once
// Renders a module matrix as a black-on-white image for the barcode reader.

#include "barcode/BitMatrix.h"

#include <QImage>

namespace qdktest {

// Each module scale x (scale * rowHeight) pixels, inside a light margin of `quiet` modules.
inline QImage RenderModules(const morvak::BitMatrix& matrix, int quiet, int scale = 3, int rowHeight = 1)
{
    const int sy = scale * rowHeight;
    QImage image((matrix.width() + 2 * quiet) * scale, matrix.height() * sy + 2 * quiet * scale,
                 QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x) {
            if (!matrix.get(x, y)) continue;
            for (int py = 0; py < sy; ++py) {
                uchar* line = image.scanLine(quiet * scale + y * sy + py);
                for (int px = 0; px < scale; ++px) line[(quiet + x) * scale + px] = 0;
            }
        }
    }
    return image;
}

}  // namespace qdktest
