#pragma once
// Pictures from and to bytes, and 1-bit conversion.

#include <QImage>
#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes any format Qt reads (PNG, JPEG, BMP, GIF, ...) by content; a null image when the bytes are
// empty or undecodable. The picture is fully decoded; EXIF orientation is not applied.
QImage DecodeImage(const uint8_t* data, size_t size);
QImage DecodeImage(const std::vector<uint8_t>& bytes);

// The size a picture's header gives, read without decoding the pixels: empty (0 × 0) when Qt reads
// no picture from the bytes, invalid when it reads one whose format gives no size before decoding.
QSize EncodedImageSize(const uint8_t* data, size_t size);

// PNG bytes of image into out (cleared first); false when image is null or encoding fails.
bool EncodePng(const QImage& image, std::vector<uint8_t>& out);

// JPEG bytes of bitmap at quality 100 into out (cleared first); false for a null or empty picture, when
// no JPEG encoder is installed, or when encoding fails.
bool BitmapToJpegBytes(const QImage& bitmap, std::vector<uint8_t>& out);

// True when an image encoder is registered for exactly this MIME type (case-sensitive).
bool HasImageEncoder(const QString& mimeType);

// (R × 299 + G × 587 + B × 114 + 500) / 1000.
int Luma(QRgb rgb);

// A 1-bit image (Format_Mono, index 0 white, 1 black, the leftmost pixel in the high bit) of image's
// size: a pixel, composited on white, is black when its luma is below threshold; the bits past the
// width are 0. No dithering. Null for a null image or when memory runs out.
QImage ThresholdToMono(const QImage& image, int threshold);

// ThresholdToMono of a 32-bit picture whose pixels are all opaque black or opaque white, at any
// threshold that takes black for dark and white for light, and the count of its black pixels. Null
// when a pixel has another colour, for any other format, or when memory runs out.
QImage BlackOfBlackAndWhite(const QImage& image, int64_t& blackPixels);
