#pragma once
// The pixels of the pictures elements bring into label bytes (a picture element's picture, a 2-D
// code's logo), counted as the picture budget (model/file/PictureBudget.h) counts a label file's:
// every element its own, though copies share one decoded picture.

#include <QImage>
#include <cstdint>

#include "model/design/DElement.h"
#include "model/design/ElementMap.h"

namespace morvak {

int64_t PicturePixels(const DElement& element);
int64_t PicturePixels(const ElementMap& elements);
// A picture's own pixels, width × height.
int64_t PicturePixels(const QImage& picture);

}  // namespace morvak
