/*
 * Makes size-bounded bitmaps, decodes pictures to ARGB32, and binarises images with Otsu's method
 * on a luma histogram. LumaHistogram counts the pixels at each luma, SmoothInPlace blurs those
 * counts, and ThresholdOfHistogram picks the split with the largest between-class variance.
 * OtsuMono applies that threshold, first trying the pure black-and-white shortcut of
 * BlackOfBlackAndWhite, and BinarizeBitmap applies it to RGB888 pixels in place.
 */
#include "platform/BitmapRaster.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "platform/BitmapCodec.h"

namespace {

using Histogram = std::array<int64_t, 256>;

Histogram LumaHistogram(const QImage& image)
{
    Histogram bins{};
    const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    // Any other format is converted so that every row can be read as QRgb values.
    const QImage pixels = direct ? image : image.convertToFormat(QImage::Format_ARGB32);
    const int width = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        // Rows of aliased black-on-white drawing hold only those two colours: counted without a branch.
        int black = 0, white = 0;
        for (int x = 0; x < width; ++x) {
            black += row[x] == qRgb(0, 0, 0);
            white += row[x] == qRgb(255, 255, 255);
        }
        // The row holds only black and white, so both counts go straight into their bins and the
        // run scan is skipped.
        if (black + white == width) {
            bins[static_cast<size_t>(Luma(qRgb(0, 0, 0)))] += black;
            bins[static_cast<size_t>(Luma(qRgb(255, 255, 255)))] += white;
            continue;
        }
        // Labels are mostly runs of one colour: one luma and one count per run.
        for (int x = 0; x < width;) {
            const QRgb color = row[x];
            int run = 1;
            while (x + run < width && row[x + run] == color) ++run;
            bins[static_cast<size_t>(Luma(color))] += run;
            x += run;
        }
    }
    return bins;
}

// Each bin in turn, lowest first, becomes the mean of the five bins around it (indices clamped to
// 0..255, the bins below already smoothed), rounded half up.
void SmoothInPlace(Histogram& bins)
{
    for (int i = 0; i < 256; ++i) {
        int64_t sum = 0;
        for (int j = i - 2; j <= i + 2; ++j) sum += bins[static_cast<size_t>(std::clamp(j, 0, 255))];
        // The bins below i are already smoothed when bin i is formed, and the +0.5 rounds half up:
        // a sum of 7 gives 1.4 + 0.5, so 1.
        bins[static_cast<size_t>(i)] = sum == 0 ? 0 : static_cast<int64_t>(static_cast<double>(sum) / 5.0 + 0.5);
    }
}

// OtsuThreshold of the histogram, before smoothing.
int32_t ThresholdOfHistogram(Histogram h)
{
    SmoothInPlace(h);
    int64_t total = 0, totalSum = 0;
    for (int i = 0; i < 256; ++i) {
        total += h[static_cast<size_t>(i)];
        totalSum += h[static_cast<size_t>(i)] * i;
    }
    // The starting value 1 is returned when no split leaves pixels on both sides, as for an image
    // of one colour.
    int32_t threshold = 1;
    double best = -1;
    int64_t below = 0, belowSum = 0;  // bins 0..k
    for (int k = 0; k < 256; ++k) {
        if (h[static_cast<size_t>(k)] == 0) continue;  // the split of k - 1 again: never larger
        below += h[static_cast<size_t>(k)];
        belowSum += h[static_cast<size_t>(k)] * k;
        if (below == 0) continue;
        // Once every pixel is at or below k, the upper class is empty and no later k can split.
        if (below == total) break;
        const double w0 = static_cast<double>(below), w1 = static_cast<double>(total - below);
        const double m0 = static_cast<double>(belowSum) / w0;
        const double m1 = static_cast<double>(totalSum - belowSum) / w1;
        // This is the between-class variance times total squared, a constant factor that does not
        // change which k wins. The strict comparison keeps the lowest k on ties.
        const double variance = w0 * w1 * (m0 - m1) * (m0 - m1);
        if (variance > best) {
            best = variance;
            threshold = k;
        }
    }
    return threshold;
}

}  // namespace

QImage CreateBitmap(int64_t width, int64_t height, QImage::Format format)
{
    if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide) return {};
    // Bytes per pixel are rounded up, so a 1-bit format counts 1 byte and a 24-bit format 3.
    const int64_t bytesPerPixel = (QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8;
    if (width * height * bytesPerPixel > kMaxBitmapBytes) return {};
    return QImage(static_cast<int>(width), static_cast<int>(height), format);  // null when allocation fails
}

QImage BitmapFromBytes(const uint8_t* data, size_t size)
{
    const QImage image = DecodeImage(data, size);
    if (image.isNull()) return {};
    // Every decoded picture leaves here as ARGB32, whatever format the decoder chose.
    return image.convertToFormat(QImage::Format_ARGB32);
}

int32_t OtsuThreshold(const QImage& image)
{
    return ThresholdOfHistogram(LumaHistogram(image));
}

QImage OtsuMono(const QImage& image)
{
    int64_t black = 0;
    QImage mono = BlackOfBlackAndWhite(image, black);
    if (!mono.isNull()) {
        Histogram h{};
        // The histogram comes from the black count alone, with no second pixel scan: black at luma
        // 0, all other pixels at 255.
        h[static_cast<size_t>(Luma(qRgb(0, 0, 0)))] = black;
        h[static_cast<size_t>(Luma(qRgb(255, 255, 255)))] = int64_t{image.width()} * image.height() - black;
        const int32_t threshold = ThresholdOfHistogram(h);
        // The shortcut image is used only when the threshold takes black for dark and white for
        // light, as ThresholdToMono would at that threshold. Otherwise the general path runs on
        // the image.
        if (Luma(qRgb(0, 0, 0)) < threshold && Luma(qRgb(255, 255, 255)) >= threshold) return mono;
    }
    return ThresholdToMono(image, OtsuThreshold(image));
}

QImage BinarizeBitmap(const QImage& source)
{
    if (source.isNull()) return {};
    // Painting onto a white RGB888 canvas composites any transparency on white and gives three
    // bytes per pixel in R, G, B order, which the loop reads.
    QImage copy(source.size(), QImage::Format_RGB888);
    copy.fill(Qt::white);
    {
        QPainter painter(&copy);
        painter.drawImage(0, 0, source);
    }
    const int32_t threshold = OtsuThreshold(copy);
    for (int y = 0; y < copy.height(); ++y) {
        uchar* row = copy.scanLine(y);
        for (int x = 0; x < copy.width(); ++x) {
            uchar* p = row + 3 * x;
            const uchar v = Luma(qRgb(p[0], p[1], p[2])) < threshold ? 0 : 255;
            p[0] = p[1] = p[2] = v;
        }
    }
    return copy;
}

bool SaveBitmapPng(const QImage& bitmap, std::vector<uint8_t>& out)
{
    out.clear();
    // Without a registered PNG encoder it returns false before encoding, leaving out empty.
    if (!HasImageEncoder(QStringLiteral("image/png"))) return false;
    return EncodePng(bitmap, out);
}
