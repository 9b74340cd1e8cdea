/*
 * A paint device whose engine draws nothing. Instead, the engine folds every state change and draw
 * call into a 64-bit hash and grows a device-space rectangle over what would be painted. Painting
 * on it yields a hash that changes when the drawing changes, plus the bounds of that drawing.
 * Reset clears the hash and bounds, but the engine's path memo survives resets and is pruned by
 * ForgetUnusedPaths, which also advances the round counter. The metrics describe a very large
 * device at the logical DPI of the device given to the constructor.
 */
#include "ui/DrawingFingerprint.h"

#include "platform/SharedPath.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QGradient>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QTransform>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace morvak {
namespace {

constexpr int kDeviceSize = 1 << 24;  // pixels; drawing is never clipped by the device

// 64-bit hash of a stream of words (the round of xxHash64).
class Hasher {
public:
    // Each call mixes one word into the running state, so the same words in another order give
    // another hash.
    void Word(uint64_t v)
    {
        h_ ^= v * 0xC2B2AE3D27D4EB4Full;
        h_ = std::rotl(h_, 31) * 0x9E3779B185EBCA87ull;
    }
    void Real(qreal v)
    {
        // Reals go in by their bit pattern, so 0.0 and -0.0 hash differently and nearby values are
        // never merged by rounding.
        uint64_t bits = 0;
        static_assert(sizeof(double) == sizeof(uint64_t));
        const double d = v;
        std::memcpy(&bits, &d, sizeof bits);
        Word(bits);
    }
    void Point(const QPointF& p)
    {
        Real(p.x());
        Real(p.y());
    }
    void Rect(const QRectF& r)
    {
        Point(r.topLeft());
        Point(r.bottomRight());
    }
    void Text(const QString& s)
    {
        // The length goes in first, so two texts hashed one after the other cannot match a
        // different split of the same characters.
        Word(static_cast<uint64_t>(s.size()));
        for (const QChar c : s) Word(c.unicode());
    }
    void Path(const QPainterPath& path)
    {
        // The fill rule and element count go in before the elements, so paths that differ only in
        // these still hash differently.
        Word(static_cast<uint64_t>(path.fillRule()));
        const int n = path.elementCount();
        Word(static_cast<uint64_t>(n));
        for (int i = 0; i < n; ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            Word(static_cast<uint64_t>(e.type));
            Real(e.x);
            Real(e.y);
        }
    }
    void Transform(const QTransform& t)
    {
        for (const qreal v : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()}) Real(v);
    }
    void Brush(const QBrush& b)
    {
        Word(static_cast<uint64_t>(b.style()));
        Word(b.color().rgba64());
        Transform(b.transform());
        // A texture counts by its image's cache key rather than its pixels, so redrawing the same
        // image costs no pixel reading.
        if (b.style() == Qt::TexturePattern) Word(static_cast<uint64_t>(b.textureImage().cacheKey()));
        if (const QGradient* g = b.gradient()) {
            Word(static_cast<uint64_t>(g->type()));
            Word(static_cast<uint64_t>(g->spread()));
            Word(static_cast<uint64_t>(g->coordinateMode()));
            for (const QGradientStop& stop : g->stops()) {
                Real(stop.first);
                Word(stop.second.rgba64());
            }
            // type() picks the concrete gradient class for the static_cast; stops and modes are
            // hashed for every gradient kind.
            if (g->type() == QGradient::LinearGradient) {
                const auto* l = static_cast<const QLinearGradient*>(g);
                Point(l->start());
                Point(l->finalStop());
            } else if (g->type() == QGradient::RadialGradient) {
                const auto* r = static_cast<const QRadialGradient*>(g);
                Point(r->center());
                Point(r->focalPoint());
                Real(r->centerRadius());
                Real(r->focalRadius());
            } else if (g->type() == QGradient::ConicalGradient) {
                const auto* c = static_cast<const QConicalGradient*>(g);
                Point(c->center());
                Real(c->angle());
            }
        }
    }
    void Pen(const QPen& p)
    {
        Word(static_cast<uint64_t>(p.style()));
        Brush(p.brush());
        Real(p.widthF());
        Word(static_cast<uint64_t>(p.capStyle()));
        Word(static_cast<uint64_t>(p.joinStyle()));
        Real(p.miterLimit());
        Word(p.isCosmetic());
        Real(p.dashOffset());
        // Dash lengths count only for a custom pattern, since the standard dash styles are fixed
        // by style().
        if (p.style() == Qt::CustomDashLine)
            for (const qreal d : p.dashPattern()) Real(d);
    }

    uint64_t Value() const { return h_; }

private:
    uint64_t h_ = 0x27D4EB2F165667C5ull;
};

// How far a stroke with this pen may reach beyond its line, in device pixels.
qreal PenReach(const QPen& pen, const QTransform& t)
{
    if (pen.style() == Qt::NoPen) return 0;
    qreal width = pen.widthF();
    // A width of 0 draws a one-pixel line, so it counts as 1.
    if (width <= 0) width = 1;
    // A non-cosmetic pen scales with the transform, and the larger of the x and y output sums
    // bounds the stretch. For example, a plain scale of 2 turns a 3-pixel pen into 6.
    if (!pen.isCosmetic())
        width *= std::max(std::abs(t.m11()) + std::abs(t.m21()), std::abs(t.m12()) + std::abs(t.m22()));
    // Half the width times the miter limit (at least 2) covers mitred corners and square caps. For
    // example, width 6 with limit 2 gives a reach of 6.
    return width / 2 * std::max<qreal>(2, pen.miterLimit());
}

// Settles a path that the threads taking looks and drawing pictures may share: two threads never
// settle the same path at once, different paths settle side by side.
void SettleShared(const QPainterPath& path, const void* shared)
{
    // There are 64 mutexes, chosen by the shared-data address shifted past its low alignment bits.
    // One path always maps to the same lock, and unrelated paths seldom wait on each other.
    static std::array<std::mutex, 64> locks;
    std::lock_guard lock(locks[(reinterpret_cast<uintptr_t>(shared) >> 4) % locks.size()]);
    SettleForSharing(path);
}

}  // namespace

class DrawingFingerprint::Engine : public QPaintEngine {
public:
    // Claiming every feature means QPainter has no reason to emulate anything by breaking calls
    // into simpler ones before they reach this engine.
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& s) override
    {
        const DirtyFlags dirty = s.state();
        // The dirty flags go in first, so which states changed is part of the fingerprint, not
        // only their new values.
        hash.Word(static_cast<uint64_t>(dirty));
        if (dirty & DirtyPen) hash.Pen(s.pen());
        if (dirty & DirtyBrush) hash.Brush(s.brush());
        if (dirty & DirtyBrushOrigin) hash.Point(s.brushOrigin());
        if (dirty & DirtyBackground) hash.Brush(s.backgroundBrush());
        if (dirty & DirtyBackgroundMode) hash.Word(static_cast<uint64_t>(s.backgroundMode()));
        if (dirty & DirtyFont) hash.Text(s.font().key());
        if (dirty & DirtyTransform) hash.Transform(s.transform());
        if (dirty & DirtyClipEnabled) hash.Word(s.isClipEnabled());
        if (dirty & DirtyClipPath) {
            hash.Word(static_cast<uint64_t>(s.clipOperation()));
            hash.Path(s.clipPath());
        }
        if (dirty & DirtyClipRegion) {
            hash.Word(static_cast<uint64_t>(s.clipOperation()));
            for (const QRect& r : s.clipRegion()) hash.Rect(r);
        }
        if (dirty & DirtyHints) hash.Word(static_cast<uint64_t>(s.renderHints()));
        if (dirty & DirtyCompositionMode) hash.Word(static_cast<uint64_t>(s.compositionMode()));
        if (dirty & DirtyOpacity) hash.Real(s.opacity());
    }

    void drawPath(const QPainterPath& path) override
    {
        // Each draw call starts with its own tag (1 to 10), so different calls with similar
        // arguments do not collide.
        hash.Word(1);
        hash.Word(PathHash(path));
        // The control-point rectangle encloses the curve, so the bounds may be larger than the
        // drawn path but not smaller.
        Touch(path.controlPointRect(), true);
    }

    // The hash of a path's elements, looked up by the path's shared data when an object draws the
    // same path again. The memo holds a copy, so that data is neither changed nor freed meanwhile.
    uint64_t PathHash(const QPainterPath& path)
    {
        static_assert(sizeof(QPainterPath) == sizeof(const void*), "a path is one pointer to its shared data");
        const void* shared = nullptr;
        // Copies of one path share this pointer; a path without shared data is hashed every time
        // and never stored in the memo.
        std::memcpy(&shared, &path, sizeof shared);
        if (shared) {
            const auto found = paths.find(shared);
            if (found != paths.end()) {
                // A hit marks the path as used in this round, so ForgetUnusedPaths keeps it.
                found->second.round = round;
                return found->second.hash;
            }
        }
        Hasher h;
        h.Path(path);
        if (shared) {
            SettleShared(path, shared);
            paths.emplace(shared, KnownPath{path, h.Value(), round});
        }
        return h.Value();
    }

    // Drops the paths not drawn in the last `rounds` rounds, and starts a new round.
    void ForgetUnusedPaths(uint64_t rounds)
    {
        for (auto it = paths.begin(); it != paths.end();) {
            // The check compares round counts. With rounds 1, a path last drawn at round 5 is kept
            // while round is 5 and dropped at round 6; with rounds 0, every path is dropped.
            if (round - it->second.round >= rounds)
                it = paths.erase(it);
            else
                ++it;
        }
        ++round;
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        hash.Word(2);
        hash.Word(static_cast<uint64_t>(mode));
        hash.Word(static_cast<uint64_t>(count));
        // An empty polygon still counts in the hash but adds nothing to the bounds, because
        // points[0] is not read.
        if (count < 1) return;
        qreal left = points[0].x(), right = left, top = points[0].y(), bottom = top;
        for (int i = 0; i < count; ++i) {
            hash.Point(points[i]);
            left = std::min(left, points[i].x());
            right = std::max(right, points[i].x());
            top = std::min(top, points[i].y());
            bottom = std::max(bottom, points[i].y());
        }
        Touch(QRectF(QPointF(left, top), QPointF(right, bottom)), true);
    }
    void drawRects(const QRectF* rects, int count) override
    {
        hash.Word(3);
        for (int i = 0; i < count; ++i) {
            hash.Rect(rects[i]);
            // normalized() flips a rectangle with negative width or height, so mapRect receives a
            // proper box.
            Touch(rects[i].normalized(), true);
        }
    }
    void drawLines(const QLineF* lines, int count) override
    {
        hash.Word(4);
        for (int i = 0; i < count; ++i) {
            hash.Point(lines[i].p1());
            hash.Point(lines[i].p2());
            Touch(QRectF(lines[i].p1(), lines[i].p2()).normalized(), true);
        }
    }
    void drawEllipse(const QRectF& r) override
    {
        hash.Word(5);
        hash.Rect(r);
        Touch(r.normalized(), true);
    }
    void drawPoints(const QPointF* points, int count) override
    {
        hash.Word(6);
        for (int i = 0; i < count; ++i) {
            hash.Point(points[i]);
            // A point gives an empty rectangle at itself; the pen reach and margin in Touch give
            // it its size.
            Touch(QRectF(points[i], points[i]), true);
        }
    }
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override
    {
        hash.Word(7);
        hash.Rect(r);
        hash.Rect(source);
        hash.Word(static_cast<uint64_t>(pixmap.cacheKey()));
        // Pictures get only the 2-pixel margin and no pen reach, since no stroke is drawn.
        Touch(r.normalized(), false);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& source, Qt::ImageConversionFlags flags) override
    {
        hash.Word(8);
        hash.Rect(r);
        hash.Rect(source);
        hash.Word(static_cast<uint64_t>(image.cacheKey()));
        hash.Word(static_cast<uint64_t>(flags));
        Touch(r.normalized(), false);
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& offset) override
    {
        hash.Word(9);
        hash.Rect(r);
        hash.Point(offset);
        hash.Word(static_cast<uint64_t>(pixmap.cacheKey()));
        Touch(r.normalized(), false);
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        hash.Word(10);
        hash.Point(at);
        hash.Text(item.text());
        hash.Text(item.font().key());
        hash.Word(static_cast<uint64_t>(item.renderFlags()));
        const QFontMetricsF metrics(item.font());
        // The text's metrics box is moved to the drawing point and widened by one line height on
        // every side.
        const QRectF r = metrics.boundingRect(item.text()).translated(at);
        const qreal room = metrics.height();
        Touch(r.adjusted(-room, -room, room, room), true);
    }

    // Adds a logical rectangle, mapped to the device, to the bounds.
    void Touch(const QRectF& logical, bool stroked)
    {
        const QPainter* p = painter();
        // Without a painter, the rectangle is taken as already being in device space.
        const QTransform t = p ? p->combinedTransform() : QTransform();
        qreal room = 2;  // antialiasing and rounding
        if (stroked && p) room += PenReach(p->pen(), t);
        // A null QRectF unites as nothing, so the first touched rectangle becomes the bounds as it
        // is.
        bounds |= t.mapRect(logical).adjusted(-room, -room, room, room);
    }

    struct KnownPath {
        QPainterPath path;
        uint64_t hash = 0;
        uint64_t round = 0;  // the last round that drew it
    };

    Hasher hash;
    QRectF bounds;
    std::unordered_map<const void*, KnownPath> paths;
    uint64_t round = 0;
};

// Only the logical DPI of like is kept, so text and millimetre sizes measure as they would on that
// device.
DrawingFingerprint::DrawingFingerprint(const QPaintDevice& like)
    : engine_(std::make_unique<Engine>()), dpiX_(like.logicalDpiX()), dpiY_(like.logicalDpiY())
{
}

DrawingFingerprint::~DrawingFingerprint() = default;

QPaintEngine* DrawingFingerprint::paintEngine() const
{
    return engine_.get();
}

void DrawingFingerprint::Reset()
{
    // Starts a new hash and empty bounds but keeps the path memo and its round counter.
    engine_->hash = Hasher();
    engine_->bounds = QRectF();
}

uint64_t DrawingFingerprint::Hash() const
{
    return engine_->hash.Value();
}

QRectF DrawingFingerprint::Bounds() const
{
    return engine_->bounds;
}

void DrawingFingerprint::ForgetUnusedPaths(uint64_t rounds)
{
    engine_->ForgetUnusedPaths(rounds);
}

int DrawingFingerprint::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return kDeviceSize;
        case PdmWidthMM:
            // Millimetres follow from the pixel size and DPI. For example, at 96 DPI, 16,777,216 ×
            // 25.4 / 96 gives 4,438,971.
            return static_cast<int>(kDeviceSize * 25.4 / dpiX_);
        case PdmHeightMM:
            return static_cast<int>(kDeviceSize * 25.4 / dpiY_);
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return dpiX_;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return dpiY_;
        case PdmDevicePixelRatio:
            // A ratio of 1 makes device pixels equal to logical ones, so the bounds are in the
            // painter's own device units.
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
    }
}

}  // namespace morvak
