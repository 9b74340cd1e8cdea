#include "platform/LogFont.h"

#include <algorithm>
#include <cstdlib>

#include "platform/FontStyle.h"
#include "platform/GdiFont.h"
#include "platform/Rounding.h"

namespace {

constexpr int kFaceUnits = 32;
constexpr int kDefaultPixels = 16;  // 12 points at 96 dpi
constexpr int32_t kPointsPerInch = 72;
constexpr int32_t kScreenPixelsPerInch = 96;
constexpr int32_t kMaxPoints = 1'000'000;
constexpr float kScreenDpi = 96.0f;
constexpr float kUnitsPerInch = 2540.0f;

}  // namespace

QString FaceName(const LOGFONTW& lf)
{
    const char16_t* face = lf.lfFaceName;
    const int length = static_cast<int>(std::find(face, face + kFaceUnits, u'\0') - face);
    return QString::fromUtf16(face, length);
}

void SetFaceName(LOGFONTW& lf, const QString& face)
{
    std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), u'\0');
    const qsizetype n = std::min<qsizetype>(face.size(), kFaceUnits - 1);
    for (qsizetype i = 0; i < n; ++i) lf.lfFaceName[i] = face.at(i).unicode();
}

QFont LogFontToQFont(const LOGFONTW& lf)
{
    const GdiFont gdi(FaceName(lf), FontStyleOf(lf), 0);
    const FamilyMetrics& m = gdi.Metrics();
    QFont font = gdi.ToQFont(1);
    if (lf.lfHeight < 0) {
        font.setPixelSize(-lf.lfHeight);
    } else if (lf.lfHeight > 0) {
        const double em = static_cast<double>(lf.lfHeight) * m.emHeight / (m.cellAscent + m.cellDescent);
        font.setPixelSize(std::max(1, RoundToIntD(em)));
    } else {
        font.setPixelSize(kDefaultPixels);
    }
    if (lf.lfWeight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight, 1, 1000)));
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

LOGFONTW LogFontFromQFont(const QFont& font)
{
    LOGFONTW lf;
    const QStringList families = font.families();
    SetFaceName(lf, families.isEmpty() ? font.family() : families.first());
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    lf.lfHeight = -RoundToIntD(pixels);
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    return lf;
}

LOGFONTW WithLineHeight(const LOGFONTW& font)
{
    if (font.lfHeight >= 0) return font;
    const GdiFont pixels(FaceName(font), FontStyleOf(font), -static_cast<float>(font.lfHeight));
    LOGFONTW converted = font;
    converted.lfHeight = RoundToInt(pixels.LineSpacing() * kUnitsPerInch / kScreenDpi);
    return converted;
}

LOGFONTW WithEmHeight(const LOGFONTW& font)
{
    if (font.lfHeight <= 0) return font;
    const float lineHeight = static_cast<float>(font.lfHeight) * kScreenDpi / kUnitsPerInch;
    LOGFONTW converted = font;
    converted.lfHeight = -RoundToInt(GdiFont::FromLineHeight(font, lineHeight).EmSize());
    return converted;
}

LOGFONTW WithPointSize(const LOGFONTW& font, int32_t points)
{
    // The magnitude of INT32_MIN needs 64 bits; beyond the cap no stored height grows anyway.
    const int64_t magnitude = std::min<int64_t>(std::abs(int64_t{points}), kMaxPoints);
    LOGFONTW sized = font;
    sized.lfHeight = -MulDiv(static_cast<int32_t>(magnitude), kScreenPixelsPerInch, kPointsPerInch);
    return sized;
}

int32_t PointSize(const LOGFONTW& font)
{
    const int32_t em = WithEmHeight(font).lfHeight;
    // |em| × 72 / 96 without negating INT32_MIN: the divisor takes the sign instead.
    return MulDiv(em, kPointsPerInch, em < 0 ? -kScreenPixelsPerInch : kScreenPixelsPerInch);
}
