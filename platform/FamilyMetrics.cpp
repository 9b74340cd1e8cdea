#include "platform/FamilyMetrics.h"

#include <QFont>
#include <QRawFont>
#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "platform/FontResolver.h"
#include "platform/FontStyle.h"

namespace {

constexpr int kFallbackEm = 2048;

int ReadU16(const QByteArray& table, qsizetype offset)
{
    const auto* p = reinterpret_cast<const unsigned char*>(table.constData()) + offset;
    return (p[0] << 8) | p[1];
}

int ReadS16(const QByteArray& table, qsizetype offset)
{
    const int v = ReadU16(table, offset);
    return v >= 0x8000 ? v - 0x10000 : v;
}

QRawFont RawFontOf(const QString& family, int style, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(style & FontStyleBold);
    font.setItalic(style & FontStyleItalic);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    return QRawFont::fromFont(font);
}

std::optional<FamilyMetrics> FromTables(const QRawFont& raw)
{
    const QByteArray head = raw.fontTable("head");
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray os2 = raw.fontTable("OS/2");
    if (head.size() < 20 || hhea.size() < 10) return std::nullopt;
    FamilyMetrics m;
    m.emHeight = ReadU16(head, 18);
    const int ascender = ReadS16(hhea, 4);
    const int descender = ReadS16(hhea, 6);
    const int lineGap = ReadS16(hhea, 8);
    if (os2.size() >= 78) {
        m.cellAscent = ReadU16(os2, 74);
        m.cellDescent = ReadU16(os2, 76);
    } else {
        m.cellAscent = ascender;
        m.cellDescent = -descender;
    }
    const int externalLeading = std::max(0, lineGap - ((m.cellAscent + m.cellDescent) - (ascender - descender)));
    m.lineSpacing = m.cellAscent + m.cellDescent + externalLeading;
    if (m.emHeight <= 0 || m.lineSpacing <= 0) return std::nullopt;
    return m;
}

// Fonts without sfnt tables (Type 1): the font engine's own metrics at a 2048-unit em.
FamilyMetrics FromEngine(const QRawFont& raw)
{
    FamilyMetrics m;
    m.emHeight = kFallbackEm;
    m.cellAscent = qRound(raw.ascent());
    m.cellDescent = qRound(raw.descent());
    m.lineSpacing = m.cellAscent + m.cellDescent + std::max(0, qRound(raw.leading()));
    return m;
}

std::optional<FamilyMetrics> Read(const QString& family, int style)
{
    // Qt substitutes another font for a missing family, so ask the database first.
    const QString installed = FontResolver::InstalledFamily(family);
    if (installed.isEmpty()) return std::nullopt;
    const QRawFont raw = RawFontOf(installed, style, kFallbackEm);
    if (!raw.isValid()) return std::nullopt;
    if (auto fromTables = FromTables(raw)) return fromTables;
    return FromEngine(raw);
}

}  // namespace

std::optional<FamilyMetrics> FamilyMetrics::Of(const QString& family, int style)
{
    static std::mutex mutex;
    static std::map<std::pair<QString, int>, FamilyMetrics> cache;
    const auto key = std::make_pair(family.toCaseFolded(), style & (FontStyleBold | FontStyleItalic));
    std::lock_guard lock(mutex);
    const auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const std::optional<FamilyMetrics> metrics = Read(family, key.second);
    if (metrics) cache.emplace(key, *metrics);  // misses are not kept: a private font may come later
    return metrics;
}
