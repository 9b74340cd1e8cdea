#include "model/print/KLabel.h"

#include "foundation/TextConversion.h"
#include "model/file/RecordClamp.h"
#include "model/print/PrintUnits.h"
#include "model/print/ScopedRotation.h"
#include "model/print/SvgWriters.h"
#include "platform/Rounding.h"

namespace morvak {

namespace {

constexpr int32_t kBlack = 0x000000;
constexpr int32_t kWhite = 0xFFFFFF;

}  // namespace

KLabel::KLabel(int32_t dpi, const TextRecord& record, int version)
    : KRectElement(KType::Label, record.printable != 0, dpi, record.x, record.y, record.width, record.height,
                   record.angle),
      invert(record.invert != 0),
      autoSize(record.autoSize != 0),
      singleLine(record.singleLine != 0),
      boxBackground(record.boxBackground != 0),
      keyword(record.keyword != 0),
      hAlign(record.hAlign),
      vAlign(record.vAlign),
      foreColor(record.foreColor),
      backColor(record.backColor),
      font(ToDotFont(record.font, dpi)),
      dataSource(Utf8StringToWide(record.dataSource))
{
    fontHeight = ToTenths(StoredLineHeight(record.font));
    if (version < 7) return;
    shrinkToFit = record.shrinkToFit != 0;
    formatType = record.formatType;
    lineSpacing = record.lineSpacing;
}

GdiFont KLabel::Font() const
{
    return GdiFont::FromLineHeight(font, static_cast<float>(font.lfHeight));
}

TextBlockStyle KLabel::BlockStyle() const
{
    // A single line stands at the top of its box whatever vertical alignment the record keeps.
    return TextBlockStyle{singleLine, autoSize, shrinkToFit, boxBackground, hAlign, singleLine ? 0 : vAlign,
                          lineSpacing};
}

TextBlock KLabel::Block() const
{
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    return PlaceTextBlock(content, BlockStyle(), Font(), RectF{f(X), f(Y), f(W), f(H)});
}

void KLabel::Draw(bool monochrome, QPainter& graphics) const
{
    const ScopedRotation turn(graphics, rotation, X, Y);
    TextColors colors = TextColorsOf(foreColor, backColor, invert);
    if (monochrome) colors = invert ? TextColors{kWhite, kBlack} : TextColors{kBlack, -1};
    Block().Paint(graphics, colors);
}

void KLabel::WriteSvg(std::string& out) const
{
    const TextColors colors = TextColorsOf(foreColor, backColor, invert);
    const TextBlock block = Block();
    out += "<g";
    if (rotation != 0) SvgRotateAttr(out, rotation, X, Y);
    out += ">";
    if (colors.paper >= 0) {
        const RectF& b = block.background;
        const int32_t left = RoundToInt(b.x), top = RoundToInt(b.y);
        out += "<rect";
        SvgIntAttr(out, "x", left);
        SvgIntAttr(out, "y", top);
        SvgIntAttr(out, "width", static_cast<int64_t>(RoundToInt(b.x + b.width)) - left);
        SvgIntAttr(out, "height", static_cast<int64_t>(RoundToInt(b.y + b.height)) - top);
        SvgAttr(out, "stroke", "none");
        SvgColorAttr(out, "fill", colors.paper);
        out += "/>";
    }
    out += "<path";
    WriteSvgPathData(out, block.InkPath());
    SvgAttr(out, "stroke", "none");
    SvgColorAttr(out, "fill", colors.ink);
    out += "/>";
    out += "</g>";
}

}  // namespace morvak
