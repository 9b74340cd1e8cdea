/*
 * Decodes and encodes pictures through Qt's image reader and writers over in-memory buffers, and
 * converts 32-bit pixels to 1-bit Format_Mono images. Readers wrap the caller's bytes without
 * copying them, so a decoded image is detached before it is returned. Both 1-bit converters share
 * a fast path. BlackAndWhiteOfEight classifies eight pixels at once, with SSE2 when it is
 * available. A group that is all pure black or pure white is then stored as one byte through
 * kHighBitFirst, because Format_Mono keeps the leftmost pixel in the high bit.
 */
#include "platform/BitmapCodec.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <array>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Byte b with its bits in the opposite order: bit i of b is bit 7 - i of the result.
constexpr std::array<uchar, 256> kHighBitFirst = [] {
    // Each set bit i of b adds 0x80 >> i: 0x01 gives 0x80, and 0x03 gives 0xC0.
    std::array<uchar, 256> table{};
    for (int b = 0; b < 256; ++b)
        for (int i = 0; i < 8; ++i)
            if (b & (1 << i)) table[static_cast<size_t>(b)] |= static_cast<uchar>(0x80 >> i);
    return table;
}();

// The number of 1 bits of each byte.
constexpr std::array<uchar, 256> kOnes = [] {
    std::array<uchar, 256> table{};
    // Each count is that of the byte shifted right by one, plus the lowest bit: 6 gives the count
    // of 3 (2) plus 0, so 2.
    for (int b = 1; b < 256; ++b) table[static_cast<size_t>(b)] = static_cast<uchar>(table[static_cast<size_t>(b >> 1)] + (b & 1));
    return table;
}();

// Which of eight pixels are opaque black and which opaque white, pixel i in bit i.
struct BlackAndWhite {
    unsigned black = 0;
    unsigned white = 0;
};

BlackAndWhite BlackAndWhiteOfEight(const QRgb* pixels)
{
#if defined(__SSE2__)
    // Two unaligned loads take four 32-bit pixels each, so pixels must point at eight readable
    // entries.
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 4));
    const auto equal = [&](QRgb color) {
        const __m128i wanted = _mm_set1_epi32(static_cast<int>(color));
        // A matching lane is all ones; movemask takes the top bit of each of the four lanes, so
        // pixel i of the group lands in bit i.
        const int lowBits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(low, wanted)));
        const int highBits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(high, wanted)));
        return static_cast<unsigned>(lowBits | highBits << 4);
    };
    return {equal(qRgb(0, 0, 0)), equal(qRgb(255, 255, 255))};
#else
    BlackAndWhite found;
    for (unsigned i = 0; i < 8; ++i) {
        // The portable loop sets the same bit layout as the SSE2 path.
        found.black |= unsigned{pixels[i] == qRgb(0, 0, 0)} << i;
        found.white |= unsigned{pixels[i] == qRgb(255, 255, 255)} << i;
    }
    return found;
#endif
}

// Runs read on a reader over the bytes (not copied) that picks the format by content; what
// read gives, or fallback for no bytes.
template <class Result, class Read>
Result WithReader(const uint8_t* data, size_t size, Result fallback, Read read)
{
    // A size that a qsizetype cannot hold cannot be wrapped in a QByteArray, so it gets the
    // fallback like empty input.
    if (data == nullptr || size == 0 || size > static_cast<size_t>(std::numeric_limits<qsizetype>::max()))
        return fallback;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The bytes carry no file name, so only their content can choose the decoder.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    return read(reader);
}

}  // namespace

QImage DecodeImage(const uint8_t* data, size_t size)
{
    return WithReader(data, size, QImage(), [](QImageReader& reader) {
        QImage image = reader.read();
        // A picture that decodes with no pixels counts as a failure and returns the null image.
        if (image.isNull() || image.width() <= 0 || image.height() <= 0) return QImage();
        image.detach();  // own the pixels before the caller's bytes go away
        return image;
    });
}

QSize EncodedImageSize(const uint8_t* data, size_t size)
{
    const QSize header = WithReader(data, size, QSize(0, 0), [](QImageReader& reader) { return reader.size(); });
    // A valid size from the header ends the search without a second reader.
    if (header.isValid()) return header;
    // The size query may have moved the reader on: ask a fresh one whether a picture is there at all.
    return WithReader(data, size, QSize(0, 0),
                      [](QImageReader& reader) { return reader.canRead() ? QSize() : QSize(0, 0); });
}

QImage DecodeImage(const std::vector<uint8_t>& bytes)
{
    return DecodeImage(bytes.data(), bytes.size());
}

bool EncodePng(const QImage& image, std::vector<uint8_t>& out)
{
    // Clearing first means every failure leaves out empty.
    out.clear();
    if (image.isNull()) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool BitmapToJpegBytes(const QImage& bitmap, std::vector<uint8_t>& out)
{
    out.clear();
    // Asking for the encoders loads every image plugin's list: once a process is enough.
    static const bool haveEncoder = HasImageEncoder(QStringLiteral("image/jpeg"));
    if (bitmap.isNull() || bitmap.width() <= 0 || bitmap.height() <= 0 || !haveEncoder) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // The quality is set on the writer before write, which is the call that uses it.
    writer.setQuality(100);
    if (!writer.write(bitmap)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool HasImageEncoder(const QString& mimeType)
{
    const QByteArray wanted = mimeType.toUtf8();
    for (const QByteArray& type : QImageWriter::supportedMimeTypes())
        if (type == wanted) return true;
    return false;
}

int Luma(QRgb rgb)
{
    // The weights sum to 1000 and the +500 rounds to nearest: white gives 255500 / 1000 = 255,
    // black gives 0.
    return (qRed(rgb) * 299 + qGreen(rgb) * 587 + qBlue(rgb) * 114 + 500) / 1000;
}

QImage ThresholdToMono(const QImage& image, int threshold)
{
    if (image.isNull()) return {};
    QImage opaque;
    // Transparent pixels are composited on white first, so a fully transparent pixel is judged as
    // white.
    if (image.hasAlphaChannel()) {
        opaque = QImage(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    } else {
        opaque = image.convertToFormat(QImage::Format_RGB32);
    }
    QImage mono(image.size(), QImage::Format_Mono);
    if (mono.isNull() || opaque.isNull()) return {};
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    std::memset(mono.bits(), 0, static_cast<size_t>(mono.sizeInBytes()));  // fill() leaves the row padding
    // Black and white have fixed lumas of 0 and 255, so whether each is dark is settled once per
    // image; threshold 128 makes black dark and white light.
    const bool blackIsDark = Luma(qRgb(0, 0, 0)) < threshold;
    const bool whiteIsDark = Luma(qRgb(255, 255, 255)) < threshold;
    for (int y = 0; y < opaque.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        uchar* bits = mono.scanLine(y);
        QRgb last = row[0];
        // put caches the darkness of the last colour seen, so a run of one colour computes its
        // luma only once.
        bool dark = Luma(last) < threshold;
        const auto put = [&](int x) {
            if (row[x] != last) last = row[x], dark = Luma(last) < threshold;
            if (dark) bits[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
        };
        const int width = opaque.width();
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            const BlackAndWhite found = BlackAndWhiteOfEight(row + x);
            // The table path applies only when all eight pixels are pure black or white; any other
            // colour sends the group through put, pixel by pixel.
            if ((found.black | found.white) == 0xFF) {
                bits[x >> 3] = kHighBitFirst[(blackIsDark ? found.black : 0) | (whiteIsDark ? found.white : 0)];
                continue;
            }
            for (int i = x; i < x + 8; ++i) put(i);
        }
        // These are the pixels past the last full group of eight, each set bit by bit.
        for (; x < width; ++x) put(x);
    }
    return mono;
}

QImage BlackOfBlackAndWhite(const QImage& image, int64_t& blackPixels)
{
    blackPixels = 0;
    // Only these two formats let a row be read directly as QRgb values.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) return {};
    QImage mono(image.size(), QImage::Format_Mono);
    if (mono.isNull()) return {};
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    std::memset(mono.bits(), 0, static_cast<size_t>(mono.sizeInBytes()));
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* bits = mono.scanLine(y);
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            const BlackAndWhite found = BlackAndWhiteOfEight(row + x);
            // Any other colour in a group ends the conversion with a null image and the count
            // reset to 0.
            if ((found.black | found.white) != 0xFF) return {};
            bits[x >> 3] = kHighBitFirst[found.black];
            // kOnes counts the group's black pixels without a loop.
            blackPixels += kOnes[found.black];
        }
        for (; x < width; ++x) {
            if (row[x] == qRgb(0, 0, 0)) {
                bits[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
                ++blackPixels;
            } else if (row[x] != qRgb(255, 255, 255)) {
                return {};
            }
        }
    }
    return mono;
}
