#pragma once
// PCX pictures for the printer languages that store graphics as files: version 5, run-length
// encoded, one plane of 1 bit a pixel, every row its own run sequence.

#include <QImage>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Geometry.h"

namespace morvak {

// A complete PCX file of a Format_Mono picture: the 128-byte header (size, 96 dpi, bytes per line
// = the picture's bytesPerLine()) and every row, padding included. Empty for any other picture.
std::string EncodePcx(const QImage& mono);

struct PcxGraphic {
    std::string bytes;  // the PCX file
    int32_t width = 0;  // dots
    int32_t height = 0;
};

// picture packed by ToMonochrome (dark pixels 0 bits, the row padding 1 bits; reverse prints light
// pixels instead) and encoded. Nothing for a null picture.
std::optional<PcxGraphic> PcxFromBitmap(const QImage& picture, bool reverse = false);

}  // namespace morvak
