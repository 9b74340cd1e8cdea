#include "platform/GlyphOutline.h"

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

QPainterPath GlyphOutline(const QRawFont& raw, quint32 glyph, bool bold)
{
    static std::mutex mutex;
    static QHash<QString, QHash<quint32, QPainterPath>> faces;
    static qsizetype cached = 0;
    const QString key = FaceKey(raw, bold);
    {
        std::lock_guard lock(mutex);
        auto face = faces.find(key);
        if (face != faces.end()) {
            auto hit = face->constFind(glyph);
            if (hit != face->constEnd()) return *hit;
        }
    }
    const bool simulateBold = bold && WeightClass(raw) < kBoldWeightClass;
    QPainterPath outline = raw.pathForGlyph(glyph);
    if (simulateBold) EmboldenOutline(outline, raw.pixelSize() / 48.0);
    std::lock_guard lock(mutex);
    if (cached >= kMaxCachedGlyphs) {
        faces.clear();
        cached = 0;
    }
    faces[key].insert(glyph, outline);
    ++cached;
    return outline;
}
