#include "ui/ElementSprites.h"

#include <iterator>

#include "ui/DrawingFingerprint.h"

namespace morvak {
namespace {

constexpr int64_t kMaxSpritePixels = int64_t{1} << 20;  // larger objects are drawn directly
constexpr int64_t kMaxHeldPixels = int64_t{1} << 24;    // all pictures together

int64_t Area(const QRect& r)
{
    return int64_t{r.width()} * r.height();
}

void Begin(QPainter& painter, QPainter::RenderHints hints)
{
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(hints, true);
}

}  // namespace

void ElementSprites::Draw(QPainter& g, const DElement& element, float scale, QPoint origin, const QRect& visible,
                          QPainter::RenderHints hints)
{
    std::unique_ptr<DrawingFingerprint>& fingerprint = fingerprint_;
    if (!fingerprint || fingerprint->logicalDpiX() != g.device()->logicalDpiX() ||
        fingerprint->logicalDpiY() != g.device()->logicalDpiY())
        fingerprint = std::make_unique<DrawingFingerprint>(*g.device());
    fingerprint->Reset();
    {
        QPainter f(fingerprint.get());
        Begin(f, hints);
        element.Draw(f, false, false, scale);
    }
    const QRectF touched = fingerprint->Bounds();
    if (touched.isEmpty()) return;
    const QRect bounds = touched.toAlignedRect();
    if (!bounds.translated(origin).intersects(visible)) return;

    auto found = sprites_.find(&element);
    const int64_t held = found == sprites_.end() ? 0 : Area(found->second.bounds);
    if (Area(bounds) > kMaxSpritePixels || pixels_ - held + Area(bounds) > kMaxHeldPixels) {
        if (found != sprites_.end()) {
            pixels_ -= held;
            sprites_.erase(found);
        }
        element.Draw(g, false, false, scale);
        return;
    }
    Sprite& sprite = found == sprites_.end() ? sprites_[&element] : found->second;
    if (sprite.picture.isNull() || sprite.hash != fingerprint->Hash() || sprite.bounds != bounds) {
        QImage picture(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull()) {
            element.Draw(g, false, false, scale);
            return;
        }
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            Begin(p, hints);
            p.translate(-bounds.left(), -bounds.top());
            element.Draw(p, false, false, scale);
        }
        pixels_ += Area(bounds) - held;
        sprite.picture = std::move(picture);
        sprite.hash = fingerprint->Hash();
        sprite.bounds = bounds;
    }
    sprite.paint = paint_;
    g.drawImage(bounds.topLeft(), sprite.picture);
}

ElementSprites::ElementSprites() = default;
ElementSprites::~ElementSprites() = default;

void ElementSprites::EndPaint()
{
    if (fingerprint_) fingerprint_->ForgetUnusedPaths();
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (it->second.paint == paint_) {
            ++it;
            continue;
        }
        pixels_ -= Area(it->second.bounds);
        it = sprites_.erase(it);
    }
    ++paint_;
}

void ElementSprites::Clear()
{
    sprites_.clear();
    pixels_ = 0;
}

}  // namespace morvak
