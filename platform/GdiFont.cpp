#include "platform/GdiFont.h"

#include "platform/FontResolver.h"
#include "platform/FontStyle.h"
#include "platform/LogFont.h"

namespace {

// Metrics used when even the fallback family is missing: Liberation Sans's.
constexpr FamilyMetrics kLastResortMetrics{2048, 1854, 434, 2355};

}  // namespace

GdiFont::GdiFont(const QString& face, int style, float emSize) : face_(face), style_(style), emSize_(emSize)
{
    family_ = FontResolver::Instance().Resolve(face);
    known_ = !family_.isEmpty();
    if (!known_) family_ = FontResolver::FallbackFamily();
    metrics_ = FamilyMetrics::Of(family_, style).value_or(kLastResortMetrics);
}

GdiFont GdiFont::FromLineHeight(const LOGFONTW& lf, float lineHeight)
{
    GdiFont font(FaceName(lf), FontStyleOf(lf), 0);
    font.emSize_ =
        lineHeight * static_cast<float>(font.metrics_.emHeight) / static_cast<float>(font.metrics_.lineSpacing);
    return font;
}

float GdiFont::LineSpacing() const
{
    return emSize_ * static_cast<float>(metrics_.lineSpacing) / static_cast<float>(metrics_.emHeight);
}

float GdiFont::Ascent() const
{
    return emSize_ * static_cast<float>(metrics_.cellAscent) / static_cast<float>(metrics_.emHeight);
}

GdiFont GdiFont::WithEmSize(float emSize) const
{
    GdiFont copy = *this;
    copy.emSize_ = emSize;
    return copy;
}

QFont GdiFont::ToQFont(int pixelSize) const
{
    QFont font;
    QStringList families = {family_};
    for (const QString& linked : FontResolver::LinkedFamilies())
        if (!families.contains(linked, Qt::CaseInsensitive)) families.append(linked);
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(style_ & FontStyleBold);
    font.setItalic(style_ & FontStyleItalic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);  // GDI+ places glyphs by their advances alone
    return font;
}
