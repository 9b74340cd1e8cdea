#pragma once
// A decoded picture of the design surface, with the PNG bytes that a label file stores for it.

#include <QImage>
#include <cstdint>
#include <vector>

namespace morvak {

struct Picture {
    int32_t id = 0;  // key in its PictureStore
    QImage image;  // null when the bytes could not be decoded; such a picture draws nothing
    // What a label file stores for the picture: PNG bytes, or the bytes as they came when they
    // could not be decoded (so that saving loses nothing).
    std::vector<uint8_t> png;
};

}  // namespace morvak
