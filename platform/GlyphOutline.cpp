#include "platform/GlyphOutline.h"

#include "platform/SharedPath.h"

#include <QHash>
#include <cmath>
#include <mutex>
#include <vector>

namespace {

constexpr int kBoldWeightClass = 600;
constexpr qsizetype kMaxCachedGlyphs = 50000;

QString FaceKey(const QRawFont& raw, bool bold)
{
    return QStringList{raw.familyName(),
                       raw.styleName(),
                       QString::number(raw.weight()),
                       QString::number(static_cast<int>(raw.style())),
                       QString::number(raw.pixelSize()),
                       bold ? QStringLiteral("bold") : QString()}
        .join(u'\x1f');
}

int WeightClass(const QRawFont& raw)
{
    const QByteArray os2 = raw.fontTable("OS/2");
    if (os2.size() < 6) return 400;
    const auto* p = reinterpret_cast<const unsigned char*>(os2.constData());
    return (p[4] << 8) | p[5];
}

// Unit normal pointing outwards of an edge going from a to b, for an outline whose outer contours
// run clockwise on a y-down surface (positive area) or anticlockwise (negative).
QPointF OutwardNormal(QPointF a, QPointF b, bool clockwise)
{
    const QPointF d = b - a;
    const qreal length = std::hypot(d.x(), d.y());
    if (length == 0) return {};
    return clockwise ? QPointF(d.y(), -d.x()) / length : QPointF(-d.y(), d.x()) / length;
}

// Outlines by face key and glyph, for the process; emptied when it would hold more than
// kMaxCachedGlyphs.
class OutlineCache {
public:
    static OutlineCache& Instance()
    {
        static OutlineCache cache;
        return cache;
    }

    // Fills in the outlines found; returns the indices of the glyphs not found.
    std::vector<qsizetype> Find(const QString& key, const QList<quint32>& glyphs, QList<QPainterPath>& outlines)
    {
        std::vector<qsizetype> missing;
        std::lock_guard lock(mutex_);
        const auto face = faces_.constFind(key);
        const Glyphs none;
        const Glyphs& known = face != faces_.constEnd() ? *face : none;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const auto hit = known.constFind(glyphs[i]);
            if (hit != known.constEnd())
                outlines[i] = *hit;
            else
                missing.push_back(i);
        }
        return missing;
    }

    void Store(const QString& key, const QList<quint32>& glyphs, const QList<QPainterPath>& outlines,
               const std::vector<qsizetype>& which)
    {
        std::lock_guard lock(mutex_);
        if (cached_ + static_cast<qsizetype>(which.size()) > kMaxCachedGlyphs) {
            faces_.clear();
            cached_ = 0;
        }
        Glyphs& face = faces_[key];
        for (const qsizetype i : which) {
            SettleForSharing(outlines[i]);
            cached_ += !face.contains(glyphs[i]);
            face.insert(glyphs[i], outlines[i]);
        }
    }

private:
    using Glyphs = QHash<quint32, QPainterPath>;
    std::mutex mutex_;
    QHash<QString, Glyphs> faces_;
    qsizetype cached_ = 0;
};

}  // namespace

void EmboldenOutline(QPainterPath& outline, qreal offset)
{
    const int n = outline.elementCount();
    qreal area = 0;
    std::vector<std::pair<int, int>> contours;  // [start, end) element ranges
    for (int i = 0; i < n; ++i) {
        if (outline.elementAt(i).isMoveTo() || contours.empty()) contours.emplace_back(i, i);
        contours.back().second = i + 1;
    }
    for (const auto& [start, end] : contours)
        for (int i = start; i < end; ++i) {
            const QPointF a = outline.elementAt(i), b = outline.elementAt(i + 1 < end ? i + 1 : start);
            area += a.x() * b.y() - b.x() * a.y();
        }
    const bool clockwise = area > 0;
    for (const auto& [start, end] : contours) {
        std::vector<QPointF> points;
        for (int i = start; i < end; ++i) points.push_back(outline.elementAt(i));
        int count = static_cast<int>(points.size());
        const bool closedByDuplicate = count > 1 && points.front() == points.back();
        if (closedByDuplicate) --count;
        if (count < 3) continue;
        std::vector<QPointF> shifts(count);
        for (int i = 0; i < count; ++i) {
            int prev = (i + count - 1) % count, next = (i + 1) % count;
            while (prev != i && points[prev] == points[i]) prev = (prev + count - 1) % count;
            while (next != i && points[next] == points[i]) next = (next + 1) % count;
            const QPointF in = OutwardNormal(points[prev], points[i], clockwise);
            const QPointF out = OutwardNormal(points[i], points[next], clockwise);
            const qreal cosine = 1 + QPointF::dotProduct(in, out);
            if (cosine > 0.0625) shifts[i] = (in + out) * (offset / cosine);  // meets both edges at offset
        }
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            const QPointF p = points[i] + shifts[i % count];
            outline.setElementPositionAt(start + i, p.x(), p.y());
        }
    }
}

QList<QPainterPath> GlyphOutlines(const QRawFont& raw, const QList<quint32>& glyphs, bool bold)
{
    const QString key = FaceKey(raw, bold);
    QList<QPainterPath> outlines(glyphs.size());
    const std::vector<qsizetype> missing = OutlineCache::Instance().Find(key, glyphs, outlines);
    if (missing.empty()) return outlines;
    const bool simulateBold = bold && WeightClass(raw) < kBoldWeightClass;
    for (const qsizetype i : missing) {
        outlines[i] = raw.pathForGlyph(glyphs[i]);
        if (simulateBold) EmboldenOutline(outlines[i], raw.pixelSize() / 48.0);
    }
    OutlineCache::Instance().Store(key, glyphs, outlines, missing);
    return outlines;
}
