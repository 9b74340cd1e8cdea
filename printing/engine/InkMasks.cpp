#include "printing/engine/InkMasks.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/RectBands.h"
#include "platform/FigureFill.h"
#include "platform/PathFigures.h"

namespace morvak {

namespace {

// Parts whose device bounds come closer than this share a fill (an aliased fill may ink a pixel
// whose centre lies up to 1/64 outside a figure).
constexpr double kPartGap = 1;
// Pixels of a part are looked for this far beyond its device bounds.
constexpr int kMaskReach = 2;
// Bytes of keys and masks a thread keeps before dropping them all.
constexpr size_t kMaxInkMaskBytes = size_t{8} << 20;
// A scratch picture larger than this is let go after each use.
constexpr qsizetype kMaxKeptScratchBytes = qsizetype{4} << 20;

struct InkMask {
    std::vector<DeviceRect> rects;  // apart from one another
};

// Keys share their first bytes (the picture and transform) and are long: their hash reads the
// bytes after those, up to a few figures' worth, and their ends and length; equal keys are still
// found by comparing them whole.
struct InkKeyHash {
    size_t operator()(const std::string& key) const
    {
        constexpr size_t kRead = 512, kEnd = 64;
        const std::string_view all(key);
        const size_t front = std::hash<std::string_view>()(all.substr(0, kRead));
        const size_t back = all.size() > kRead ? std::hash<std::string_view>()(all.substr(all.size() - kEnd)) : 0;
        return front ^ (back * 31 + all.size());
    }
};

class InkMaskStore {
public:
    const InkMask* Find(const std::string& key) const
    {
        const auto it = masks_.find(key);
        return it == masks_.end() ? nullptr : &it->second;
    }

    const InkMask& Keep(std::string key, InkMask mask)
    {
        const size_t bytes = key.size() + mask.rects.size() * sizeof(DeviceRect);
        if (bytes_ + bytes > kMaxInkMaskBytes) {
            masks_.clear();
            bytes_ = 0;
        }
        bytes_ += bytes;
        return masks_.insert_or_assign(std::move(key), std::move(mask)).first->second;
    }

    size_t Count() const { return masks_.size(); }

private:
    std::unordered_map<std::string, InkMask, InkKeyHash> masks_;
    size_t bytes_ = 0;
};

thread_local InkMaskStore keptInkMasks;

// The image the painter writes to straight, when masks can stand for its fills.
QImage* MaskableImage(QPainter& painter, const QColor& color)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = painter.device();
    if (!painter.isActive() || !engine || !device || engine->type() != QPaintEngine::Raster ||
        device->devType() != QInternal::Image || engine->paintDevice() != device || !engine->systemClip().isEmpty())
        return nullptr;
    if (painter.hasClipping() || painter.opacity() != 1.0 || painter.testRenderHint(QPainter::Antialiasing) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || color.alpha() != 255 ||
        painter.deviceTransform().type() == QTransform::TxProject)
        return nullptr;
    QImage* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (image->devicePixelRatio() != 1.0 ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    return image;
}

size_t PartRoot(std::vector<size_t>& parent, size_t i)
{
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

// The figures in parts whose device bounds (widened by kPartGap) meet, each part in path order,
// parts by their first figure; empty when a bound is not finite.
std::vector<std::vector<size_t>> InkParts(const PathFigures& figures, const QTransform& t, std::vector<QRectF>& boxes)
{
    const size_t n = figures.Size();
    boxes.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const PathFigure& f = figures[i];
        boxes[i] = t.mapRect(QRectF(QPointF(f.left, f.top), QPointF(f.right, f.bottom)))
                       .adjusted(-kPartGap, -kPartGap, kPartGap, kPartGap);
        for (const double v : {boxes[i].left(), boxes[i].top(), boxes[i].right(), boxes[i].bottom()})
            if (!std::isfinite(v) || std::fabs(v) > 1e7) return {};
    }
    std::vector<size_t> byLeft(n);
    std::iota(byLeft.begin(), byLeft.end(), size_t{0});
    std::sort(byLeft.begin(), byLeft.end(), [&](size_t a, size_t b) { return boxes[a].left() < boxes[b].left(); });
    std::vector<size_t> parent(n);
    std::iota(parent.begin(), parent.end(), size_t{0});
    for (size_t k = 0; k < n; ++k) {
        const QRectF& a = boxes[byLeft[k]];
        for (size_t m = k + 1; m < n && boxes[byLeft[m]].left() <= a.right(); ++m) {
            const QRectF& b = boxes[byLeft[m]];
            if (b.top() <= a.bottom() && a.top() <= b.bottom())
                parent[PartRoot(parent, byLeft[k])] = PartRoot(parent, byLeft[m]);
        }
    }
    std::vector<std::vector<size_t>> parts;
    std::vector<size_t> partOfRoot(n, n);
    for (size_t i = 0; i < n; ++i) {
        size_t& part = partOfRoot[PartRoot(parent, i)];
        if (part == n) {
            part = parts.size();
            parts.emplace_back();
        }
        parts[part].push_back(i);
    }
    return parts;
}

template <typename T>
void AppendBytes(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What decides a part's pixels: the picture's size and format, the transform, the fill rule and the
// part's elements.
std::string InkPartKey(const QPainterPath& path, const PathFigures& figures, const std::vector<size_t>& part,
                       const QImage& image, const QTransform& t)
{
    std::string key;
    const double matrix[] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    const int header[] = {image.width(), image.height(), static_cast<int>(image.format()),
                          static_cast<int>(path.fillRule())};
    AppendBytes(key, header);
    AppendBytes(key, matrix);
    for (const size_t i : part) {
        const PathFigure& f = figures[i];
        for (int k = f.start; k < f.end; ++k) {
            const QPainterPath::Element e = path.elementAt(k);
            const double point[] = {e.x, e.y};
            key.push_back(static_cast<char>(e.type));
            AppendBytes(key, point);
        }
    }
    return key;
}

// A picture of the target's size and format in one colour, kept per thread, that parts are filled
// on to read their pixels.
class InkScratch {
public:
    QImage& Picture(const QImage& like, const QColor& ink)
    {
        const QRgb background = ~ink.rgb() | 0xFF000000u;
        if (picture_.size() != like.size() || picture_.format() != like.format() || background_ != background) {
            picture_ = QImage(like.size(), like.format());
            picture_.fill(background);
            background_ = background;
        }
        return picture_;
    }

    // The pixels in box that differ from the background, which they get back, as rectangles: runs
    // of a row, each joined to the one of the row above that has the same ends.
    std::vector<DeviceRect> TakeInk(const QRect& box)
    {
        std::vector<DeviceRect> rects;
        std::vector<size_t> above, current;  // rectangles ending at the row, from the left
        const QRect within = box & picture_.rect();
        for (int y = within.top(); y <= within.bottom(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
            size_t a = 0;
            current.clear();
            for (int x = within.left(); x <= within.right();) {
                if (line[x] == background_) {
                    ++x;
                    continue;
                }
                const int start = x;
                for (; x <= within.right() && line[x] != background_; ++x) line[x] = background_;
                while (a < above.size() && rects[above[a]].left < start) ++a;
                if (a < above.size() && rects[above[a]].left == start && rects[above[a]].right == x) {
                    rects[above[a]].bottom = y + 1;
                    current.push_back(above[a++]);
                } else {
                    current.push_back(rects.size());
                    rects.push_back(DeviceRect{start, y, x, y + 1, 1});
                }
            }
            std::swap(above, current);
        }
        return rects;
    }

    // Lets a large picture go.
    void Trim()
    {
        if (picture_.sizeInBytes() > kMaxKeptScratchBytes) picture_ = QImage();
    }

private:
    QImage picture_;
    QRgb background_ = 0;
};

thread_local InkScratch inkScratch;

// The pixel an aliased fill with the opaque color writes in format, found by filling one; the last
// answer of each thread is kept.
QRgb InkPixel(QImage::Format format, const QColor& color)
{
    thread_local QImage::Format lastFormat = QImage::Format_Invalid;
    thread_local QColor lastColor;
    thread_local QRgb lastPixel = 0;
    if (format != lastFormat || color != lastColor) {
        QImage probe(1, 1, format);
        probe.fill(0u);
        {
            QPainter painter(&probe);
            QPainterPath pixel;
            pixel.addRect(0, 0, 1, 1);
            painter.fillPath(pixel, color);
        }
        lastPixel = reinterpret_cast<const QRgb*>(probe.constBits())[0];
        lastFormat = format;
        lastColor = color;
    }
    return lastPixel;
}

// Writes pixel over the rectangles, which lie in the image.
void WriteInk(uchar* bits, qsizetype bytesPerLine, const std::vector<DeviceRect>& rects, QRgb pixel)
{
    for (const DeviceRect& r : rects)
        for (int y = r.top; y < r.bottom; ++y)
            std::fill_n(reinterpret_cast<QRgb*>(bits + y * bytesPerLine) + r.left, r.right - r.left, pixel);
}

// The part filled alone, as FillPathByFigures fills it on the target, read back as a mask.
InkMask FilledInkPart(QPainter& painter, const QImage& image, const QPainterPath& path, const PathFigures& figures,
                      const std::vector<size_t>& part, const std::vector<QRectF>& boxes, const QColor& color)
{
    QPainterPath alone;
    alone.setFillRule(path.fillRule());
    QRectF reach;
    for (const size_t i : part) {
        figures.AppendTo(alone, figures[i]);
        reach |= boxes[i];
    }
    QImage& scratch = inkScratch.Picture(image, color);
    {
        QPainter scratchPainter(&scratch);
        scratchPainter.setRenderHints(painter.renderHints());
        scratchPainter.setTransform(painter.deviceTransform());
        FillPathByFigures(scratchPainter, alone, color);
    }
    const QRect box(QPoint(static_cast<int>(std::floor(reach.left())) - kMaskReach,
                           static_cast<int>(std::floor(reach.top())) - kMaskReach),
                    QPoint(static_cast<int>(std::ceil(reach.right())) + kMaskReach,
                           static_cast<int>(std::ceil(reach.bottom())) + kMaskReach));
    InkMask mask{inkScratch.TakeInk(box)};
    inkScratch.Trim();
    return mask;
}

}  // namespace

void FillByInkMasks(QPainter& painter, const QPainterPath& path, const QColor& color)
{
    QImage* image = MaskableImage(painter, color);
    const PathFigures figures(path);
    if (!image || figures.Size() == 0) {
        FillPathByFigures(painter, path, color);
        return;
    }
    const QTransform t = painter.deviceTransform();
    std::vector<QRectF> boxes;
    const std::vector<std::vector<size_t>> parts = InkParts(figures, t, boxes);
    if (parts.empty()) {
        FillPathByFigures(painter, path, color);
        return;
    }
    const QRgb pixel = InkPixel(image->format(), color);
    uchar* const bits = image->bits();
    for (const std::vector<size_t>& part : parts) {
        std::string key = InkPartKey(path, figures, part, *image, t);
        const InkMask* mask = keptInkMasks.Find(key);
        if (!mask)
            mask = &keptInkMasks.Keep(std::move(key),
                                      FilledInkPart(painter, *image, path, figures, part, boxes, color));
        WriteInk(bits, image->bytesPerLine(), mask->rects, pixel);
    }
}

size_t KeptInkMaskCount()
{
    return keptInkMasks.Count();
}

}  // namespace morvak
