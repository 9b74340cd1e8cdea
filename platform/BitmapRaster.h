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

// Otsu's threshold of the picture's luma (Luma of each pixel's colour bytes, alpha ignored): the
// 256-bin histogram is smoothed by a centred 5-bin moving average (bins outside 0..255 count 0,
// each result rounded to the nearest integer), and the result is the t in 1..255 that maximises the
// between-class variance of the classes luma < t and luma ≥ t; the smallest such t on a tie. 1 when
// the picture has fewer than two luma values (smoothing would spread a single tone over five bins
// and split it) or no t gives a positive variance. Luma below t counts as black.
int32_t OtsuThreshold(const QImage& image);

// A new 24-bit RGB picture of the source's size: the source composited over white, then each
// pixel black when its luma is below the Otsu threshold of that composite, else white. A
// transparent background therefore turns white. Null for a null source.
QImage BinarizeBitmap(const QImage& source);

// PNG bytes of the bitmap into out (cleared first); false when no "image/png" encoder exists or
// encoding fails.
bool SaveBitmapPng(const QImage& bitmap, std::vector<uint8_t>& out);
