/*
 * Each object's look is taken by replaying its drawing on a DrawingFingerprint. Take matches that
 * look against the object's kept sprites, and Draw then copies the match, rasterises a new picture
 * through Picture and Fill, or draws the object straight onto the painter. LooksOf and DrawAhead
 * split these steps so that only fingerprinting and Picture may run on the DrawingWorkers lanes,
 * while kept_ and pixels_ change only on the calling thread. paint_ stamps what is used: MakeRoom
 * evicts the oldest stamps, and without EndPaint paint_ never advances, so MakeRoom finds nothing
 * to free.
 */
#include "ui/ElementSprites.h"

#include <algorithm>
#include <iterator>

#include "ui/DrawingFingerprint.h"
#include "ui/DrawingWorkers.h"

namespace morvak {
namespace {

int64_t Area(const QRect& r)
{
    // Computed in 64 bits so that width times height cannot overflow int.
    return int64_t{r.width()} * r.height();
}

void Begin(QPainter& painter, QPainter::RenderHints hints)
{
    // Clearing every hint first makes the painter use exactly hints, not its defaults plus them,
    // so fingerprint and picture are drawn with the hints g uses.
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(hints, true);
}

}  // namespace

ElementSprites::ElementSprites() = default;
ElementSprites::~ElementSprites() = default;

ElementSprites::Look ElementSprites::LookOn(std::unique_ptr<DrawingFingerprint>& fingerprint, const QPaintDevice& like,
                                            QPainter::RenderHints hints, const std::function<void(QPainter&)>& draw)
{
    // Fonts are sized by resolution, so a fingerprint is reused only for a device with the same
    // logical DPI.
    if (!fingerprint || fingerprint->logicalDpiX() != like.logicalDpiX() ||
        fingerprint->logicalDpiY() != like.logicalDpiY())
        fingerprint = std::make_unique<DrawingFingerprint>(like);
    fingerprint->Reset();
    {
        QPainter f(fingerprint.get());
        Begin(f, hints);
        draw(f);
    }
    const QRectF touched = fingerprint->Bounds();
    // toAlignedRect takes the smallest whole-pixel rectangle holding the touched area; nothing
    // touched gives a null rectangle, which Draw skips.
    return Look{fingerprint->Hash(), touched.isEmpty() ? QRect() : touched.toAlignedRect()};
}

ElementSprites::Look ElementSprites::LookOfDrawing(const QPaintDevice& like, QPainter::RenderHints hints,
                                                   const std::function<void(QPainter&)>& draw)
{
    return LookOn(fingerprint_, like, hints, draw);
}

ElementSprites::Look ElementSprites::LookOf(const QPaintDevice& like, const DElement& element, bool selected,
                                            bool hovered, float scale, QPainter::RenderHints hints)
{
    MarkDrawn(element);
    return LookOfDrawing(like, hints, [&](QPainter& f) { element.Draw(f, selected, hovered, scale); });
}

std::vector<ElementSprites::Look> ElementSprites::LooksOf(const QPaintDevice& like, const std::vector<Asked>& objects,
                                                          float scale, QPainter::RenderHints hints)
{
    // Shares of a few dozen objects, several per lane, so that lanes finishing early take more.
    constexpr size_t kObjectsPerShare = 24;
    constexpr size_t kSharesPerLane = 2;
    DrawingWorkers& workers = DrawingWorkers::Shared();
    const size_t count = objects.size();
    // With 4 lanes, 100 objects give 100/24 = 4 shares, and share 1 covers objects 25 to 49. 10
    // objects give one share, and 1000 objects give 41 shares, cut to 8.
    const size_t shares = std::clamp<size_t>(count / kObjectsPerShare, 1, workers.Lanes() * kSharesPerLane);
    // shares_ only grows, and its entries stay null until LookOn makes them. Each share has its
    // own fingerprint, so no two lanes paint on the same one.
    if (shares_.size() < shares) shares_.resize(shares);
    std::vector<Look> looks(count);
    const auto take = [&](size_t share) {
        for (size_t i = count * share / shares; i < count * (share + 1) / shares; ++i) {
            const Asked& asked = objects[i];
            looks[i] = LookOn(shares_[share], like, hints,
                              [&](QPainter& f) { asked.element->Draw(f, asked.selected, asked.hovered, scale); });
        }
    };
    // At a scale of the last few paints the objects are laid out and their paths hashed: their
    // looks are quick, and the lanes would mostly wait on the lock Qt takes for every painter opened.
    if (NoteScale(scale)) {
        for (size_t share = 0; share < shares; ++share) take(share);
    } else {
        workers.Run(shares, take);
    }
    // Marking after the lanes finish keeps every access to kept_ on the calling thread.
    for (const Asked& asked : objects) MarkDrawn(*asked.element);
    return looks;
}

void ElementSprites::MarkDrawn(const DElement& element)
{
    const auto kept = kept_.find(&element);
    if (kept != kept_.end()) kept->second.paint = paint_;
}

bool ElementSprites::NoteScale(float scale)
{
    const auto seen = std::find(recentScales_.begin(), recentScales_.end(), scale);
    const bool recent = seen != recentScales_.end();
    // Move-to-front: with {2, 1, 0.5, 3}, scale 0.5 gives {0.5, 2, 1, 3}. A new scale 4 rotates
    // the oldest, 3, to the front and overwrites it, giving {4, 2, 1, 0.5}. Scales are compared
    // exactly.
    std::rotate(recentScales_.begin(), recent ? seen : recentScales_.end() - 1,
                recent ? seen + 1 : recentScales_.end());
    recentScales_.front() = scale;
    return recent;
}

void ElementSprites::Draw(QPainter& g, const DElement& element, float scale, QPoint origin, const QRect& visible,
                          QPainter::RenderHints hints)
{
    Draw(g, element, LookOf(*g.device(), element, false, false, scale, hints), scale, origin, visible, hints);
}

void ElementSprites::Draw(QPainter& g, const DElement& element, const Look& look, float scale, QPoint origin,
                          const QRect& visible, QPainter::RenderHints hints)
{
    // An object that paints nothing, or lies wholly outside visible once shifted by origin, is
    // neither drawn nor given a picture.
    if (look.bounds.isEmpty() || !look.bounds.translated(origin).intersects(visible)) return;
    const Slot slot = Take(element, look);
    // When the object is too large, there is no room, or its picture could not be allocated, it is
    // drawn straight onto g instead.
    if (slot == Slot::kDirect || (slot == Slot::kNew && !Fill(element, Picture(element, look, scale, hints)))) {
        element.Draw(g, false, false, scale);
        return;
    }
    // A copy at whole pixels: smoothing would only send it down Qt's slower general path.
    const bool smooth = g.testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth) g.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Take has moved the sprite with this look to the front.
    g.drawImage(look.bounds.topLeft(), kept_[&element].sprites.front().picture);
    if (smooth) g.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void ElementSprites::DrawAhead(const std::vector<Wanted>& objects, float scale, QPoint origin, const QRect& visible,
                               QPainter::RenderHints hints)
{
    DrawingWorkers& workers = DrawingWorkers::Shared();
    // With one lane, the pictures are left for Draw to make one by one.
    if (workers.Lanes() < 2) return;
    std::vector<const Wanted*> made;
    for (const Wanted& wanted : objects) {
        const Look& look = wanted.look;
        if (look.bounds.isEmpty() || !look.bounds.translated(origin).intersects(visible)) continue;
        // Take and Fill run here on the calling thread; only Picture runs on the lanes. Fill
        // writes the first sprite, which a second Take of the same object would displace.
        if (Take(*wanted.element, look) == Slot::kNew) made.push_back(&wanted);
    }
    std::vector<QImage> pictures(made.size());
    workers.Run(made.size(), [&](size_t i) { pictures[i] = Picture(*made[i]->element, made[i]->look, scale, hints); });
    for (size_t i = 0; i < made.size(); ++i) Fill(*made[i]->element, std::move(pictures[i]));
}

ElementSprites::Slot ElementSprites::Take(const DElement& element, const Look& look)
{
    Kept& kept = kept_[&element];
    kept.paint = paint_;
    const auto found =
        std::find_if(kept.sprites.begin(), kept.sprites.end(), [&](const Sprite& s) { return s.look == look; });
    if (found != kept.sprites.end()) {
        std::rotate(kept.sprites.begin(), found, found + 1);
        kept.sprites.front().paint = paint_;
        return Slot::kKept;
    }
    const int64_t area = Area(look.bounds);
    // The limit is inclusive: 1024 × 1024 = 2^20 pixels still gets a picture, but 1025 × 1024 does
    // not.
    if (area > kMaxSpritePixels || !MakeRoom(area)) return Slot::kDirect;
    // The last picture is the least recently used one.
    if (kept.sprites.size() >= kLooksKept) Forget(kept, kept.sprites.size() - 1);
    kept.sprites.insert(kept.sprites.begin(), Sprite{look, QImage(), paint_});
    // The pixels are counted before the picture exists, so later MakeRoom calls in this paint
    // already see them.
    pixels_ += area;
    return Slot::kNew;
}

QImage ElementSprites::Picture(const DElement& element, const Look& look, float scale, QPainter::RenderHints hints)
{
    QImage picture(look.bounds.size(), QImage::Format_ARGB32_Premultiplied);
    // A size too large to allocate gives a null image, which Fill drops.
    if (picture.isNull()) return picture;
    // A new QImage holds uninitialised pixels, so it is cleared to transparent first.
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        Begin(p, hints);
        p.translate(-look.bounds.left(), -look.bounds.top());
        element.Draw(p, false, false, scale);
    }
    return picture;
}

bool ElementSprites::Fill(const DElement& element, QImage picture)
{
    Kept& kept = kept_[&element];
    if (picture.isNull()) {
        // Index 0 is the empty sprite Take inserted; forgetting it returns its pixels to pixels_.
        Forget(kept, 0);
        return false;
    }
    kept.sprites.front().picture = std::move(picture);
    return true;
}

void ElementSprites::Forget(Kept& kept, size_t index)
{
    pixels_ -= Area(kept.sprites[index].look.bounds);
    kept.sprites.erase(kept.sprites.begin() + static_cast<std::ptrdiff_t>(index));
}

bool ElementSprites::MakeRoom(int64_t more)
{
    if (pixels_ + more <= kMaxHeldPixels) return true;
    struct Unused {
        uint64_t paint;
        Kept* kept;
        Look look;
    };
    std::vector<Unused> unused;
    // Sprites used in this paint are never freed, so a picture made earlier in the paint survives
    // later Takes.
    for (auto& [element, kept] : kept_)
        for (const Sprite& sprite : kept.sprites)
            if (sprite.paint != paint_) unused.push_back({sprite.paint, &kept, sprite.look});
    std::sort(unused.begin(), unused.end(), [](const Unused& a, const Unused& b) { return a.paint < b.paint; });
    for (const Unused& u : unused) {
        if (pixels_ + more <= kMaxHeldPixels) break;
        // The sprite is looked up again by look rather than by index, because each Forget shifts
        // the later sprites in that list. Looks within one object are distinct, since Take adds
        // only unmatched ones.
        const auto it = std::find_if(u.kept->sprites.begin(), u.kept->sprites.end(),
                                     [&](const Sprite& s) { return s.look == u.look; });
        if (it != u.kept->sprites.end()) Forget(*u.kept, static_cast<size_t>(it - u.kept->sprites.begin()));
    }
    // This is false when even freeing every unused picture leaves too little room; Take then draws
    // directly.
    return pixels_ + more <= kMaxHeldPixels;
}

void ElementSprites::EndPaint()
{
    // Each call ends one round for the fingerprint, so a path left unused for kLooksKept paints is
    // dropped.
    if (fingerprint_) fingerprint_->ForgetUnusedPaths(kLooksKept);
    for (const std::unique_ptr<DrawingFingerprint>& share : shares_)
        if (share) share->ForgetUnusedPaths(kLooksKept);
    // Objects not drawn in this paint lose all their pictures and their entry, which returns their
    // pixels.
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->second.paint == paint_) {
            ++it;
            continue;
        }
        while (!it->second.sprites.empty()) Forget(it->second, it->second.sprites.size() - 1);
        it = kept_.erase(it);
    }
    // Advancing paint_ makes every stamp from this paint stale, so MakeRoom may free these sprites
    // in the next paint.
    ++paint_;
}

void ElementSprites::Clear()
{
    kept_.clear();
    pixels_ = 0;
}

}  // namespace morvak
