#include "model/design/DVariable.h"

#include <algorithm>

#include "foundation/TextConversion.h"
#include "model/design/ElementDrawing.h"
#include "model/file/RecordClamp.h"
#include "platform/GdiGraphics.h"
#include "platform/Rounding.h"
#include "platform/TextLayout.h"

namespace morvak {

namespace {

constexpr int32_t kMinHeight = 200;

StringFormat NearNoWrap()
{
    StringFormat format;
    format.noWrap = true;
    return format;
}

}  // namespace

DVariable::DVariable(DPaper& paper) : DElement(paper, ElementType::SerialNumber) {}

void DVariable::FromRecord(const SerialNumberRecord& record)
{
    printable = record.printable != 0;
    inverse = record.inverse != 0;
    secondFlag = record.secondFlag;
    x = ClampPosition(record.x);
    y = ClampPosition(record.y);
    width = ClampLength(record.width);
    height = ClampLength(record.height);
    if (!record.text.empty()) text = Utf8StringToWide(record.text);
    if (!record.definition.empty()) definition = record.definition;
    font = FontFromRecord(record.font);
    textColor = record.textColor;
    backColor = record.backColor;
    angle = record.angle;
}

SerialNumberRecord DVariable::ToRecord() const
{
    SerialNumberRecord record;
    record.printable = printable;
    record.inverse = inverse;
    record.secondFlag = secondFlag;
    record.x = x;
    record.y = y;
    record.width = width;
    record.height = height;
    record.angle = angle;
    record.textColor = textColor;
    record.backColor = backColor;
    record.font = font;
    record.text = WideStringToUtf8(text);
    record.definition = definition;
    return record;
}

QString DVariable::GetDisplayName() const
{
    return QStringLiteral("流水号");
}

Rect DVariable::GetBounds() const
{
    return Rect{x, y, x + width, y + height};
}

void DVariable::SetBounds(const Rect& bounds)
{
    x = bounds.left;
    y = bounds.top;
    const int32_t newHeight = std::max(bounds.Height(), kMinHeight);
    if (newHeight == height) return;
    height = font.lfHeight = newHeight;
    MeasureText();
}

void DVariable::MeasureText()
{
    const RectF measured = morvak::MeasureText(MeasuredText(text), ElementFont(font, 1.0f), RectF{}, NearNoWrap());
    width = std::max(1, RoundToInt(measured.width));
    height = font.lfHeight;
}

void DVariable::Draw(QPainter& graphics, bool selected, bool hovered, float scale) const
{
    if (text.isEmpty()) return;
    const DeviceBox device = ToDeviceBox(x, y, width, height, scale);
    const RectF box = ToRectF(device.x, device.y, device.width, device.height);
    const RectF at{box.x, box.y, 0, 0};
    const GdiFont drawn = ElementFont(font, scale);
    const TextColors colors = TextColorsOf(textColor, backColor, inverse);
    graphics.save();
    if (angle != 0) TurnAbout(graphics, angle, device.x, device.y);
    const TextLayout& layout =
        drawn_.Get(TextDrawKey{text, font, at, scale, {}, 0, 0}, [&] { return TextLayout(text, drawn, at, NearNoWrap()); });
    if (colors.paper >= 0) {
        const RectF measured = layout.Bounds();
        FillRectangle(graphics, OpaqueColor(colors.paper), RectF{measured.x, measured.y, measured.width, box.height});
    }
    layout.Draw(graphics, OpaqueColor(colors.ink));
    if (selected || hovered) DrawHighlightFrame(graphics, box, selected);
    graphics.restore();
}

}  // namespace morvak
