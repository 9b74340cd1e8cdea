/*
 * Reuses a picture unless its width, height or format differs; a remade one holds undefined
 * pixels.
 */
#include "ui/CanvasBuffers.h"

namespace morvak {

QImage& CanvasBuffers::Sized(QImage& picture, int32_t width, int32_t height, QImage::Format format)
{
    if (picture.width() != width || picture.height() != height || picture.format() != format)
        picture = QImage(width, height, format);
    return picture;
}

}  // namespace morvak
