#include "platform/CellText.h"

#include "platform/StringFormat.h"
#include "platform/TextLayout.h"

namespace {

constexpr float kMeasureHeight = 100000.0f;  // the box a wrapping cell text is measured in

}  // namespace

QPainterPath CellTextPath(const QString& text, const GdiFont& font, const RectF& box, int32_t align, bool multiline)
{
    StringFormat format;
    format.alignment = StringFormat::FromCode(align);
    format.lineAlignment = StringAlignment::Center;
    format.noWrap = !multiline;
    if (multiline) {
        const RectF tall{0, 0, box.width, kMeasureHeight};
        if (TextLayout(text, font, tall, StringFormat{}).Bounds().height >= box.height)
            format.lineAlignment = StringAlignment::Near;
    }
    return TextLayout(text, font, box, format).Path();
}
