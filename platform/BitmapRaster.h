#pragma once
// Raster helpers of the printer output: creating a bitmap within sane limits, decoding a picture
// for pixel work, the Otsu threshold, binarising a picture on white, and PNG bytes of a bitmap.

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <vector>

// Largest bitmap the printer output creates: a side of 32,768 pixels and 256 MiB of pixels.
constexpr int64_t kMaxBitmapSide = 32768;
constexpr int64_t kMaxBitmapBytes = int64_t{256} << 20;

// A new, uninitialised bitmap of width × height pixels, or a null image when a side is below 1 or
// above kMaxBitmapSide, the pixels would take more than kMaxBitmapBytes, or allocation fails.
QImage CreateBitmap(int64_t width, int64_t height, QImage::Format format);

// The decoded picture (any format DecodeImage reads) as 32-bit ARGB pixels; a null image when the
// bytes are empty or undecodable.
QImage BitmapFromBytes(const uint8_t* data, size_t size);

// Otsu's threshold of the picture's luma (Luma of each pixel's colour bytes, alpha ignored). The
// 256-bin histogram is smoothed in place, lowest bin first: each bin becomes the mean of the five
// around it (indices clamped to 0..255, lower bins already smoothed), rounded half up. The result is
// the first k whose split into bins 0..k and k + 1..255 has the largest between-class variance, 1
// when no split exists. Luma below the threshold counts as black, so a one-tone picture lies wholly
// on one side (white 254, black 2 at 1,000 pixels); the rounding makes it depend on the pixel count.
int32_t OtsuThreshold(const QImage& image);

// ThresholdToMono(image, OtsuThreshold(image)), in one pass over a picture of only opaque black and
// white pixels (aliased black-on-white drawing).
QImage OtsuMono(const QImage& image);

// A new 24-bit RGB picture of the source's size: the source composited over white, then each
// pixel black when its luma is below the Otsu threshold of that composite, else white. A
// transparent background therefore turns white. Null for a null source.
QImage BinarizeBitmap(const QImage& source);

// PNG bytes of the bitmap into out (cleared first); false when no "image/png" encoder exists or
// encoding fails.
bool SaveBitmapPng(const QImage& bitmap, std::vector<uint8_t>& out);
