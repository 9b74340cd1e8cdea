/*
 * Groups a folder's TrueType files into font families, chooses a regular face per family, and
 * turns its glyphs at U+F000–U+F0FF into outlines scaled to kSymbolSize. LoadSymbolFamilies
 * produces the families. SymbolGlyphs takes one of them, and SymbolThumbnail paints one resulting
 * outline. Every face is opened at the same em size without hinting, so outline shapes do not
 * depend on screen resolution.
 */
#include "ui/SymbolFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRawFont>
#include <algorithm>

#include "platform/GlyphOutline.h"

namespace morvak {

namespace {

constexpr char32_t kFirstSymbol = 0xF000;
constexpr char32_t kLastSymbol = 0xF0FF;
constexpr qreal kEmSize = 100;

QRawFont OpenFace(const QString& file)
{
    // Hinting is turned off because the outlines are rescaled afterwards, and grid-fitting at this
    // em size would only distort them.
    return QRawFont(file, kEmSize, QFont::PreferNoHinting);
}

QRawFont RegularFace(const SymbolFamily& family)
{
    // The loop returns at the first upright face of at most Medium weight. Otherwise it keeps the
    // first valid face as the fallback.
    QRawFont first;
    for (const QString& file : family.files) {
        QRawFont face = OpenFace(file);
        if (!face.isValid()) continue;
        if (face.style() == QFont::StyleNormal && face.weight() <= QFont::Medium) return face;
        if (!first.isValid()) first = face;
    }
    return first;
}

// Moves the outline to the origin and scales its larger side to kSymbolSize.
QPainterPath Fitted(const QPainterPath& outline)
{
    const QRectF bounds = outline.boundingRect();
    QTransform fit;
    // Bounds of 50 × 80 give a scale of 0.75, so the outline becomes 37.5 × 60. SymbolGlyphs drops
    // outlines with an empty side, so the divisor is above 0.
    const qreal scale = kSymbolSize / std::max(bounds.width(), bounds.height());
    fit.scale(scale, scale);
    // QTransform applies the last-added step to points first, so the outline is moved to the
    // origin before it is scaled.
    fit.translate(-bounds.left(), -bounds.top());
    return fit.map(outline);
}

}  // namespace

std::vector<SymbolFamily> LoadSymbolFamilies(const QString& folder)
{
    std::vector<SymbolFamily> families;
    // Hidden files are included and symlinks skipped. Sorting by name sets both the order of the
    // families and the order of the files within each family.
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.ttf")},
                                                           QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        const QRawFont face = OpenFace(file.filePath());
        // Files that do not open as a font, or that have no family name, are left out.
        if (!face.isValid() || face.familyName().isEmpty()) continue;
        auto same = std::find_if(families.begin(), families.end(),
                                 [&face](const SymbolFamily& f) { return f.name == face.familyName(); });
        // A new family is appended at the end, so the families keep the order of their first
        // files.
        if (same == families.end()) same = families.insert(families.end(), SymbolFamily{face.familyName(), {}});
        same->files << file.filePath();
    }
    return families;
}

std::vector<QPainterPath> SymbolGlyphs(const SymbolFamily& family)
{
    std::vector<QPainterPath> glyphs;
    const QRawFont face = RegularFace(family);
    if (!face.isValid()) return glyphs;
    for (char32_t code = kFirstSymbol; code <= kLastSymbol; ++code) {
        // A code the font lacks maps to glyph 0, and value(0) of an empty list is also 0, so both
        // cases are skipped.
        const quint32 glyph = face.glyphIndexesForString(QString::fromUcs4(&code, 1)).value(0);
        if (glyph == 0) continue;
        const QPainterPath outline = GlyphOutlines(face, {glyph}, false).value(0);
        const QRectF bounds = outline.boundingRect();
        // Outlines with no elements or with a zero width or height are dropped before Fitted can
        // divide by their larger side.
        if (outline.elementCount() == 0 || bounds.width() <= 0 || bounds.height() <= 0) continue;
        glyphs.push_back(Fitted(outline));
    }
    return glyphs;
}

QImage SymbolThumbnail(const QPainterPath& glyph)
{
    QImage image(kSymbolSize, kSymbolSize, QImage::Format_RGB32);
    // RGB32 has no alpha, so the white fill is the opaque background. Antialiasing leaves grey
    // pixels along the glyph's edges.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(glyph, Qt::black);
    return image;
}

}  // namespace morvak
