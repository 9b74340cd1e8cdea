#include "platform/DeviceRectFill.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The image a painter writes to without redirection or a system clip, or null.
QImage* DirectImage(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = painter.device();
    if (!engine || !device || engine->type() != QPaintEngine::Raster || device->devType() != QInternal::Image ||
        engine->paintDevice() != device || !engine->systemClip().isEmpty())
        return nullptr;
    return static_cast<QImage*>(device);
}

// Whether filling writes color itself, whatever was there before.
bool WritesColorAsIs(const QPainter& painter, const QColor& color)
{
    if (painter.hasClipping() || painter.opacity() != 1.0) return false;
    const QPainter::CompositionMode mode = painter.compositionMode();
    return mode == QPainter::CompositionMode_Source ||
           (mode == QPainter::CompositionMode_SourceOver && color.alpha() == 255);
}

// The bytes of a pixel fillPath paints with color on an image of format whose bytes are all
// background.
QByteArray PaintedPixel(QImage::Format format, const QColor& color, uchar background)
{
    QImage probe(1, 1, format);
    probe.fill(background ? ~0u : 0u);
    {
        QPainter painter(&probe);
        QPainterPath pixel;
        pixel.addRect(0, 0, 1, 1);
        painter.fillPath(pixel, color);
    }
    return QByteArray(reinterpret_cast<const char*>(probe.constBits()), probe.depth() / 8);
}

// The bytes fillPath writes for color in format, found by painting one pixel; empty when they
// depend on what was there. The last answer of each thread is kept.
QByteArray PixelBytes(QImage::Format format, const QColor& color)
{
    thread_local QImage::Format lastFormat = QImage::Format_Invalid;
    thread_local QColor lastColor;
    thread_local QByteArray lastBytes;
    if (format != lastFormat || color != lastColor) {
        const QByteArray onBlack = PaintedPixel(format, color, 0);
        lastBytes = onBlack == PaintedPixel(format, color, 0xFF) ? onBlack : QByteArray();
        lastFormat = format;
        lastColor = color;
    }
    return lastBytes;
}

// Replaces the bytes of line where mask is set by ink's, eight at a time.
void BlendRow(uchar* line, const uchar* ink, const uchar* mask, size_t length)
{
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t l, k, m;
        std::memcpy(&l, line + i, 8);
        std::memcpy(&k, ink + i, 8);
        std::memcpy(&m, mask + i, 8);
        l = (l & ~m) | (k & m);
        std::memcpy(line + i, &l, 8);
    }
    for (; i < length; ++i) line[i] = static_cast<uchar>((line[i] & ~mask[i]) | (ink[i] & mask[i]));
}

// Makes ink, a run of one pixel's bytes (one pixel at least), size bytes of it, doubling what is there.
void RepeatPixel(std::vector<uchar>& ink, size_t size)
{
    size_t filled = std::min(ink.size(), size);
    ink.resize(size);
    while (filled < size) {
        const size_t n = std::min(filled, size - filled);
        std::memcpy(ink.data() + filled, ink.data(), n);
        filled += n;
    }
}

bool ByteAligned(const QImage& image)
{
    return image.depth() >= 8 && image.depth() % 8 == 0 && image.format() != QImage::Format_Indexed8;
}

}  // namespace

DeviceRectFill::DeviceRectFill(QPainter& painter, const QColor& color) : painter_(painter), color_(color)
{
    QImage* image = DirectImage(painter);
    if (image && ByteAligned(*image) && WritesColorAsIs(painter, color)) {
        const QByteArray bytes = PixelBytes(image->format(), color);
        if (!bytes.isEmpty() && static_cast<size_t>(bytes.size()) <= pixel_.size()) {
            std::memcpy(pixel_.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
            pixelSize_ = static_cast<int>(bytes.size());
            ink_.assign(pixel_.begin(), pixel_.begin() + pixelSize_);
            image_ = image;
            return;
        }
    }
    painter.save();
    painter.resetTransform();
    throughPainter_ = painter.deviceTransform().type() <= QTransform::TxScale;
    painter.restore();
}

QRect DeviceRectFill::DeviceBounds() const
{
    if (image_) return image_->rect();
    const QPaintDevice* device = painter_.device();
    const qreal ratio = std::max<qreal>(1, device->devicePixelRatio());
    return QRect(0, 0, static_cast<int>(std::ceil(device->width() * ratio)),
                 static_cast<int>(std::ceil(device->height() * ratio)));
}

void DeviceRectFill::Fill(std::span<const DeviceRect> rects, Qt::FillRule rule) const
{
    if (!Possible()) return;
    const QRect device = DeviceBounds();
    std::vector<DeviceRect> parts;
    parts.reserve(rects.size());
    for (DeviceRect r : rects) {
        r.left = std::max(r.left, device.left());
        r.top = std::max(r.top, device.top());
        r.right = std::min(r.right, device.right() + 1);
        r.bottom = std::min(r.bottom, device.bottom() + 1);
        if (r.left < r.right && r.top < r.bottom) parts.push_back(r);
    }
    if (image_) {
        ForEachRectBand(parts, rule, [this](int top, int bottom, std::span<const PixelSpan> spans) {
            FillImageBand(top, bottom, spans);
        });
        return;
    }
    painter_.save();
    painter_.resetTransform();
    const QTransform back = painter_.deviceTransform().inverted();
    ForEachRectBand(parts, rule, [&](int top, int bottom, std::span<const PixelSpan> spans) {
        for (const PixelSpan& s : spans)
            painter_.fillRect(back.mapRect(QRectF(s.left, top, s.right - s.left, bottom - top)), color_);
    });
    painter_.restore();
}

void DeviceRectFill::FillImageBand(int top, int bottom, std::span<const PixelSpan> spans) const
{
    const size_t pixelSize = static_cast<size_t>(pixelSize_);
    const int left = spans.front().left, right = spans.back().right;
    size_t covered = 0;
    for (const PixelSpan& s : spans) covered += static_cast<size_t>(s.right - s.left);
    const size_t width = static_cast<size_t>(right - left);
    // One row of the band as ink, and a mask of the bytes it replaces; sparse bands a span at a time.
    std::vector<uchar>&ink = ink_, &mask = mask_;
    RepeatPixel(ink, width * pixelSize);
    const qsizetype stride = image_->bytesPerLine();
    // The buffer the painter writes to: bits() would detach a shared image from it.
    uchar* const first = const_cast<uchar*>(image_->constBits()) + top * stride;
    const auto at = [&](int x) { return first + static_cast<qsizetype>(static_cast<size_t>(x) * pixelSize); };
    if (covered * 4 < width) {
        for (const PixelSpan& s : spans) {
            const size_t length = static_cast<size_t>(s.right - s.left) * pixelSize;
            uchar* line = at(s.left);
            for (int y = top; y < bottom; ++y, line += stride) std::memcpy(line, ink.data(), length);
        }
        return;
    }
    mask.assign(ink.size(), 0);
    for (const PixelSpan& s : spans)
        std::memset(mask.data() + static_cast<size_t>(s.left - left) * pixelSize, 0xFF,
                    static_cast<size_t>(s.right - s.left) * pixelSize);
    // A row that held what the first one held becomes what the first one became: copied, not blended.
    uchar* const firstLine = at(left);
    std::vector<uchar>& was = was_;
    was.assign(firstLine, firstLine + mask.size());
    BlendRow(firstLine, ink.data(), mask.data(), mask.size());
    uchar* line = firstLine + stride;
    for (int y = top + 1; y < bottom; ++y, line += stride) {
        if (std::memcmp(line, was.data(), was.size()) == 0)
            std::memcpy(line, firstLine, was.size());
        else
            BlendRow(line, ink.data(), mask.data(), mask.size());
    }
}
