#pragma once
// Pictures on their way to a printer's graphic command: the working picture the rasterisers draw
// on, and turning, trimming, resizing and packing into 1-bit rows. Every operation takes its input
// by value and returns a new picture, or a null image for "nothing"; the input is never changed.
//
// Working pictures are Format_RGB32, black drawing on white. Sizes are printer dots.

#include <QImage>
#include <cstdint>

#include "platform/Geometry.h"

namespace morvak {

// Largest working picture: 32,767 dots on a side and 2^28 pixels in all (and the 256 MiB that
// platform's CreateBitmap allows).
constexpr int64_t kMaxPictureSide = 32767;
constexpr int64_t kMaxPicturePixels = int64_t{1} << 28;

// True when a picture of width × height has sides of at least 1 and stays within the limits above.
bool FitsPictureLimits(int64_t width, int64_t height);

// A working picture of width × height cleared to white; null when a side is below 1 or the size
// passes the limits above.
QImage NewWorkingPicture(int64_t width, int64_t height);

// The picture packed into 1 bit a pixel (Format_Mono: leftmost pixel in the high bit, rows
// bytesPerLine() long, a multiple of 4 bytes). A pixel is dark when its luma, composited over white,
// is below the picture's OtsuThreshold. With setBitsAreBlack a dark pixel is a 1 bit and a light one
// 0; without it the other way round. reverse prints light pixels black and dark ones white (a
// reversed text). The bits past the width are always white (0 with setBitsAreBlack, else 1), as
// printers that read whole rows print them. The colour table follows the bits. Null for a null
// picture.
QImage ToMonochrome(const QImage& picture, bool setBitsAreBlack, bool reverse = false);

// The picture turned clockwise by angle degrees (any integer; y down) on a white picture of the
// turned rectangle's bounding box: quarter turns exactly, pixel for pixel; other angles with white
// corners. When offset is given, it is the picture's top-left corner relative to the element's, and
// becomes the turned picture's: the least x and y of the picture's corners, moved by offset and
// turned about the element's corner. Null for a null picture or one too large.
QImage RotateBitmap(const QImage& picture, int32_t angle, Point* offset = nullptr);

// The box of the dots ToMonochrome makes dark; empty for a null picture or one without any.
Rect InkBounds(const QImage& picture);

// Elements partly off the label: printers take no negative position, so a picture that would be
// placed with its corner left of or above the printer's origin is cut to the part that lies on the
// label, and at moves to that part's corner. With a label size (not empty) the part right of or
// below the label is cut too. The picture itself when all of it lies on the label; null when none
// of it does.
QImage CutToLabel(const QImage& picture, Point& at, Size label = {});

// The picture without the columns at its right that are wholly background (opaque black with
// backgroundIsBlack, else opaque white); the picture itself when there are none or it has nothing
// but background.
QImage TrimBitmapRight(const QImage& picture, bool backgroundIsBlack);

// The picture stretched (smoothly) to exactly width × height on white; the picture itself when it
// already has that size; null when width or height is below 1 or too large, or the picture is null.
QImage ResizeBitmap(const QImage& picture, int32_t width, int32_t height);

}  // namespace morvak
