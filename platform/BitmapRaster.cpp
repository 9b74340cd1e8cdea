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
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) ++bins[static_cast<size_t>(Luma(row[x]))];
    }
    return bins;
}

// Centred 5-bin moving average, rounded half up (all terms are non-negative).
Histogram Smoothed(const Histogram& bins)
{
    Histogram out{};
    for (int i = 0; i < 256; ++i) {
        int64_t sum = 0;
        for (int j = i - 2; j <= i + 2; ++j)
            if (j >= 0 && j < 256) sum += bins[static_cast<size_t>(j)];
        out[static_cast<size_t>(i)] = (sum + 2) / 5;
    }
    return out;
}

}  // namespace

QImage CreateBitmap(int64_t width, int64_t height, QImage::Format format)
{
    if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide) return {};
    const int64_t bytesPerPixel = (QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8;
    if (width * height * bytesPerPixel > kMaxBitmapBytes) return {};
    return QImage(static_cast<int>(width), static_cast<int>(height), format);  // null when allocation fails
}

QImage BitmapFromBytes(const uint8_t* data, size_t size)
{
    const QImage image = DecodeImage(data, size);
    if (image.isNull()) return {};
    return image.convertToFormat(QImage::Format_ARGB32);
}

int32_t OtsuThreshold(const QImage& image)
{
    const Histogram raw = LumaHistogram(image);
    if (std::count_if(raw.begin(), raw.end(), [](int64_t n) { return n > 0; }) < 2) return 1;
    const Histogram h = Smoothed(raw);
    double total = 0, totalSum = 0;
    for (int i = 0; i < 256; ++i) {
        total += static_cast<double>(h[static_cast<size_t>(i)]);
        totalSum += static_cast<double>(h[static_cast<size_t>(i)]) * i;
    }
    int32_t best = 1;
    double bestVariance = 0;
    double below = 0, belowSum = 0;  // the class luma < t
    for (int t = 1; t < 256; ++t) {
        below += static_cast<double>(h[static_cast<size_t>(t - 1)]);
        belowSum += static_cast<double>(h[static_cast<size_t>(t - 1)]) * (t - 1);
        const double above = total - below;
        if (below <= 0 || above <= 0) continue;
        const double meanBelow = belowSum / below;
        const double meanAbove = (totalSum - belowSum) / above;
        const double variance = below * above * (meanBelow - meanAbove) * (meanBelow - meanAbove);
        if (variance > bestVariance) {
            bestVariance = variance;
            best = t;
        }
    }
    return best;
}

QImage BinarizeBitmap(const QImage& source)
{
    if (source.isNull()) return {};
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
    if (!HasImageEncoder(QStringLiteral("image/png"))) return false;
    return EncodePng(bitmap, out);
}
