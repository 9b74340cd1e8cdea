/*
 * Turns a stored word-art record into a print-time element. The constructor converts every length
 * once, into tenths and into dots, and converts the text to a wide string. Paths lays out the
 * glyph outlines in the dot box on every call. Draw and WriteSvg both use Paths, so the printed
 * drawing and the SVG share one layout: Draw paints it under a ScopedRotation, and WriteSvg wraps
 * it in a rotated group.
 */
#include "model/print/KWordArt.h"

#include "foundation/TextConversion.h"
#include "foundation/WordArtLayout.h"
#include "model/file/RecordClamp.h"
#include "model/print/PrintUnits.h"
#include "model/print/ScopedRotation.h"
#include "model/print/SvgWriters.h"
#include "platform/ColorRef.h"
#include "platform/GdiFont.h"

namespace morvak {

KWordArt::KWordArt(int32_t dpi, const WordArtRecord& r)
    : KRectElement(KType::WordArt, r.printable != 0, dpi, r.x, r.y, r.width, r.height, r.angle),
      outlineWidthTenths(ToTenths(ClampLength(r.outlineWidth))),
      outline(r.outline != 0),
      effect(r.effect),
      color(r.color),
      circleStep(r.circleStep),
      outlineWidth(ToDots(ClampLength(r.outlineWidth), dpi)),
      font(r.font),
      text(Utf8StringToWide(r.text))
{
    // The copied font still holds the stored height, so it is clamped and turned into dots here;
    // Paths hands this dot height to GdiFont::FromLineHeight.
    font.lfHeight = ToDots(ClampFontLineHeight(r.font.lfHeight), dpi);
}

std::vector<QPainterPath> KWordArt::Paths() const
{
    if (text.isEmpty()) return {};
    return LayOutWordArt(text, GdiFont::FromLineHeight(font, static_cast<float>(font.lfHeight)), effect, circleStep,
                         WordArtBox{X, Y, W, H});
}

void KWordArt::Draw(bool monochrome, QPainter& graphics) const
{
    const std::vector<QPainterPath> paths = Paths();
    if (paths.empty()) return;
    // The turn lasts until Draw returns, so the painter's state comes back after the paths are
    // painted.
    const ScopedRotation turn(graphics, rotation, X, Y);
    DrawWordArtPaths(graphics, paths, monochrome ? QColor(0, 0, 0) : OpaqueColor(color), outline,
                     static_cast<float>(outlineWidth));
}

void KWordArt::WriteSvg(std::string& out) const
{
    out += "<g";
    if (rotation != 0) SvgRotateAttr(out, rotation, X, Y);
    out += '>';
    // Paths is computed afresh here, so an empty text writes only the empty group.
    for (const QPainterPath& path : Paths()) {
        if (path.isEmpty()) continue;  // a space: no outline to write
        out += "<path";
        WriteSvgPathData(out, path);
        if (outline) {
            SvgIntAttr(out, "stroke-width", outlineWidth);
            SvgColorAttr(out, "stroke", color);
            SvgAttr(out, "fill", "none");
        } else {
            SvgAttr(out, "stroke", "none");
            SvgColorAttr(out, "fill", color);
            SvgAttr(out, "fill-rule", "evenodd");  // the alternate fill of the drawing
        }
        out += "/>";
    }
    out += "</g>";
}

}  // namespace morvak
