#include "model/print/KPaper.h"

#include <QPainter>
#include <algorithm>

#include "foundation/TextConversion.h"
#include "model/file/RecordClamp.h"
#include "model/print/PrintUnits.h"
#include "model/print/SvgWriters.h"
#include "platform/ColorRef.h"
#include "platform/GdiGraphics.h"
#include "platform/ShapeOutline.h"

namespace morvak {

namespace {

PaperLengths ClampedLengths(const PaperRecord& r)
{
    return PaperLengths{ClampLength(r.leftMargin),      ClampLength(r.topMargin), ClampLength(r.rightMargin),
                        ClampLength(r.bottomMargin),    ClampLength(r.width),     ClampLength(r.height),
                        ClampLength(r.rowGap),          ClampLength(r.columnGap), ClampPosition(r.horizontalOffset),
                        ClampPosition(r.verticalOffset)};
}

template <typename Convert>
PaperLengths Converted(const PaperLengths& v, Convert convert)
{
    return PaperLengths{convert(v.leftMargin),    convert(v.topMargin), convert(v.rightMargin),
                        convert(v.bottomMargin),  convert(v.width),     convert(v.height),
                        convert(v.rowGap),        convert(v.columnGap), convert(v.horizontalOffset),
                        convert(v.verticalOffset)};
}

// count × size + (count − 1) × gap + both margins for more than one label, else size alone.
int64_t SheetLength(int32_t count, int32_t size, int32_t gap, int32_t margin1, int32_t margin2)
{
    const int64_t n = std::max(count, 1);
    if (n == 1) return size;
    return n * size + (n - 1) * gap + margin1 + margin2;
}

}  // namespace

KPaper::KPaper() : KElement(KType::Paper, true) {}

void KPaper::LoadRecord(int32_t dpi, const PaperRecord& record)
{
    const PaperLengths values = ClampedLengths(record);
    tenths = Converted(values, ToTenths);
    printDpi = dpi;
    dots = Converted(values, [dpi](int32_t v) { return ToPaperDots(v, dpi); });
    cornerRadius = ToPaperDots(ClampLength(record.cornerRadius), dpi);
    designDpi = record.dpi;
    backgroundColor = record.backgroundColor;
    backgroundPattern = record.backgroundPattern;
    rows = record.rows;
    columns = record.columns;
    rotation = ReduceAngle(record.rotation);
    labelId = Utf8StringToWide(record.labelId);
    languageName = Utf8StringToWide(record.language);
    scaleX = scaleY = dpi / 2540.0;
    pointScale = dpi / 72.0;
}

void KPaper::DrawBackground(bool monochrome, bool transparentCorners, QPainter& graphics) const
{
    const QColor fill = monochrome ? MonochromeColor(backgroundColor) : OpaqueColor(backgroundColor);
    if (cornerRadius < 1) {
        FillRectangle(graphics, fill, RectF{0, 0, static_cast<float>(dots.width), static_cast<float>(dots.height)});
        return;
    }
    graphics.save();
    graphics.resetTransform();
    graphics.setCompositionMode(QPainter::CompositionMode_Source);
    const QColor clear = transparentCorners ? QColor(255, 255, 255, 0) : QColor(0xC0, 0xC0, 0xC0);
    graphics.fillRect(QRect(0, 0, graphics.device()->width(), graphics.device()->height()), clear);
    graphics.restore();
    graphics.fillPath(RoundedOutline(), fill);
}

void KPaper::DrawBorder(QPainter& graphics) const
{
    const float w = static_cast<float>(dots.width), h = static_cast<float>(dots.height);
    if (cornerRadius < 1) {
        for (const RectF& edge : {RectF{0, 0, w, 1}, RectF{0, h - 1, w, 1}, RectF{0, 0, 1, h}, RectF{w - 1, 0, 1, h}})
            FillRectangle(graphics, Qt::black, edge);
        return;
    }
    graphics.save();
    graphics.setPen(QPen(Qt::black, 1));
    graphics.setBrush(Qt::NoBrush);
    graphics.drawPath(RoundedOutline());
    graphics.restore();
}

QPainterPath KPaper::RoundedOutline() const
{
    const int32_t d = static_cast<int32_t>(std::min<int64_t>(int64_t{2} * cornerRadius, kMaxDots));
    return RoundedRectOutline(0, 0, dots.width - 2, dots.height - 2, d);
}

int64_t KPaper::SvgDataWidth() const
{
    return SheetLength(columns, dots.width, dots.columnGap, dots.rightMargin, dots.leftMargin);
}

int64_t KPaper::SvgDataHeight() const
{
    return SheetLength(rows, dots.height, dots.rowGap, dots.bottomMargin, dots.topMargin);
}

void KPaper::WriteSvgHeader(std::string& out, std::string_view extraAttributes) const
{
    out += "<svg";
    SvgAttr(out, "xmlns", "http://www.w3.org/2000/svg");
    SvgAttr(out, "xmlns:xlink", "http://www.w3.org/1999/xlink");
    SvgAttr(out, "version", "1.1");
    SvgAttr(out, "preserveAspectRatio", "xMidYMid meet");
    out += extraAttributes;
    const int64_t width = SvgDataWidth();
    const int64_t height = SvgDataHeight();
    SvgAttr(out, "viewBox", "0,0," + std::to_string(width) + "," + std::to_string(height));
    SvgIntAttr(out, "data-width", width);
    SvgIntAttr(out, "data-height", height);
    out += '>';
}

void KPaper::WriteSvgFooter(std::string& out) const
{
    out += "</svg>";
}

void KPaper::WriteSvg(std::string& out) const
{
    out += "<rect";
    SvgIntAttr(out, "x", 0);
    SvgIntAttr(out, "y", 0);
    SvgIntAttr(out, "width", dots.width);
    SvgIntAttr(out, "height", dots.height);
    SvgIntAttr(out, "stroke-width", 1);
    SvgColorAttr(out, "stroke", 0xCCCCCC);
    SvgColorAttr(out, "fill", backgroundColor > 0 ? backgroundColor : -1);
    out += "/>";
}

}  // namespace morvak
