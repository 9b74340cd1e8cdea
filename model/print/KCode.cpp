/*
 * Shared drawing for barcodes and 2-D codes: every call asks the subclass's Place for a fresh
 * symbol, paints the background box, fills the symbol, then lets DrawOver or WriteSvgOver add the
 * subclass's layer. InkOf picks the colours, and DarkBackground decides when monochrome output
 * inverts.
 */
#include "model/print/KCode.h"

#include <QPainter>

#include "barcode/SymbolPlacement.h"
#include "model/print/ScopedRotation.h"
#include "model/print/SvgWriters.h"
#include "platform/BitmapRaster.h"
#include "platform/ColorRef.h"
#include "platform/FigureFill.h"
#include "platform/GdiGraphics.h"
#include "platform/Rounding.h"

namespace morvak {

namespace {

// Adds the red, green and blue bytes of a 0x00BBGGRR value as a rough brightness; for example
// 0x00102030 gives 0x30 + 0x20 + 0x10 = 96.
int32_t ColorByteSum(int32_t colorRef)
{
    return (colorRef & 0xFF) + ((colorRef >> 8) & 0xFF) + ((colorRef >> 16) & 0xFF);
}

}  // namespace

void KCode::FillSymbol(QPainter& graphics, const Placed& placed, const QColor& color)
{
    // A linear symbol is filled from its bar list at linearAt rather than from the combined path;
    // any other symbol fills its path figure by figure.
    if (placed.linear)
        FillLinearSymbol(graphics, *placed.linear, placed.linearAt, color);
    else
        FillPathByFigures(graphics, placed.symbol, color);
}

bool KCode::DarkBackground() const
{
    // Dark only when the background is painted at all and its byte sum is strictly below the
    // modules', so equal sums count as light.
    return PaintsSymbolBackground(backColor, foreColor) && ColorByteSum(backColor) < ColorByteSum(foreColor);
}

KCode::Ink KCode::InkOf(bool monochrome) const
{
    if (!monochrome) {
        std::optional<QColor> background;
        if (PaintsSymbolBackground(backColor, foreColor)) background = OpaqueColor(backColor);
        return Ink{background, OpaqueColor(foreColor)};
    }
    // Monochrome ignores the real colours: a dark painted background becomes a black box with
    // white modules, and anything else leaves the box unpainted with black modules.
    if (DarkBackground()) return Ink{QColor(0, 0, 0), QColor(255, 255, 255)};
    return Ink{std::nullopt, QColor(0, 0, 0)};
}

void KCode::Draw(bool monochrome, QPainter& graphics) const
{
    const std::optional<Placed> placed = Place(PointF{static_cast<float>(X), static_cast<float>(Y)});
    if (!placed) return;
    // The turn is set up only after Place succeeds; as a scoped object it restores the painter
    // when Draw returns.
    const ScopedRotation turn(graphics, rotation, X, Y);
    const Ink ink = InkOf(monochrome);
    if (ink.background)
        FillRectangle(graphics, *ink.background,
                      RectF{static_cast<float>(X), static_cast<float>(Y), static_cast<float>(placed->width),
                            static_cast<float>(placed->height)});
    FillSymbol(graphics, *placed, ink.symbol);
    DrawOver(graphics, *placed, false);
}

void KCode::WriteSvg(std::string& out) const
{
    const std::optional<Placed> placed = Place(PointF{static_cast<float>(X), static_cast<float>(Y)});
    if (!placed) return;
    if (PaintsSymbolBackground(backColor, foreColor)) {
        out += "<rect";
        SvgIntAttr(out, "x", X);
        SvgIntAttr(out, "y", Y);
        SvgIntAttr(out, "width", placed->width);
        SvgIntAttr(out, "height", placed->height);
        SvgColorAttr(out, "fill", backColor);
        if (rotation != 0) SvgRotateAttr(out, rotation, X, Y);
        out += "/>";
    }
    // With only a background, the rect is still written but no path and no overlay follow.
    if (placed->symbol.isEmpty()) return;
    out += "<path";
    WriteSvgPathData(out, placed->symbol);
    SvgAttr(out, "stroke", "none");
    SvgColorAttr(out, "fill", foreColor);
    SvgAttr(out, "fill-rule", "evenodd");  // the alternate fill of the drawing
    if (rotation != 0) SvgRotateAttr(out, rotation, X, Y);
    out += "/>";
    WriteSvgOver(out, *placed);
}

Size KCode::DrawnSize() const
{
    // Placed at the origin because only the size is used.
    const std::optional<Placed> placed = Place(PointF{0, 0});
    return placed ? Size{SaturateToInt32(placed->width), SaturateToInt32(placed->height)} : Size{};
}

QImage KCode::RenderSymbol() const
{
    const std::optional<Placed> placed = Place(PointF{0, 0});
    if (!placed) return {};
    QImage bitmap = CreateBitmap(placed->width, placed->height, QImage::Format_RGB888);
    if (bitmap.isNull()) return {};
    const bool dark = DarkBackground();
    bitmap.fill(dark ? Qt::black : Qt::white);
    QPainter painter(&bitmap);
    SetRenderQuality(painter, RenderQuality::Print);
    FillSymbol(painter, *placed, dark ? QColor(255, 255, 255) : QColor(0, 0, 0));
    DrawOver(painter, *placed, true);
    return bitmap;
}

}  // namespace morvak
