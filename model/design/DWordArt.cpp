#include "model/design/DWordArt.h"

#include <array>

#include "foundation/TextConversion.h"
#include "foundation/WordArtLayout.h"
#include "model/design/ElementDrawing.h"
#include "model/design/ElementText.h"
#include "model/file/RecordClamp.h"

namespace morvak {

DWordArt::DWordArt(DPaper& paper) : DElement(paper, ElementType::WordArt), font(DefaultTextFont()) {}

QString DWordArt::EffectName(int32_t effect)
{
    static const std::array<const char16_t*, 8> kNames = {u"自由拉伸", u"圆形环绕", u"向左倾斜", u"向右倾斜",
                                                          u"由近及远", u"由远及近", u"向上弧形", u"向下弧形"};
    const bool known = effect >= 0 && effect < static_cast<int32_t>(kNames.size());
    return QString::fromUtf16(kNames[known ? effect : 0]);
}

void DWordArt::FromRecord(const WordArtRecord& record)
{
    printable = record.printable != 0;
    outline = record.outline != 0;
    x = ClampPosition(record.x);
    y = ClampPosition(record.y);
    width = ClampLength(record.width);
    height = ClampLength(record.height);
    if (!record.text.empty()) text = Utf8StringToWide(record.text);
    font = FontFromRecord(record.font);
    color = record.color;
    effect = record.effect;
    angle = record.angle;
    circleStep = record.circleStep;
    outlineWidth = ClampLength(record.outlineWidth);
}

WordArtRecord DWordArt::ToRecord() const
{
    WordArtRecord record;
    record.printable = printable;
    record.outline = outline;
    record.effect = effect;
    record.x = x;
    record.y = y;
    record.width = width;
    record.height = height;
    record.angle = angle;
    record.color = color;
    record.circleStep = circleStep;
    record.outlineWidth = outlineWidth;
    record.font = font;
    record.text = WideStringToUtf8(text);
    return record;
}

QString DWordArt::GetDisplayName() const
{
    return QStringLiteral("艺术字");
}

Rect DWordArt::GetBounds() const
{
    return Rect{x, y, x + width, y + height};
}

void DWordArt::SetBounds(const Rect& bounds)
{
    x = bounds.left;
    y = bounds.top;
    width = bounds.Width();
    height = bounds.Height();
}

void DWordArt::Draw(QPainter& graphics, bool selected, bool hovered, float scale) const
{
    if (text.isEmpty()) return;
    const DeviceBox device = ToDeviceBox(x, y, width, height, scale);
    graphics.save();
    if (angle != 0) TurnAbout(graphics, angle, device.x, device.y);
    const TextDrawKey key{text, font, ToRectF(device.x, device.y, device.width, device.height), scale, {}, effect,
                          circleStep};
    const std::vector<QPainterPath>& paths = drawn_.Get(key, [&] {
        return LayOutWordArt(text, ElementFont(font, scale), effect, circleStep,
                             WordArtBox{device.x, device.y, device.width, device.height});
    });
    DrawWordArtPaths(graphics, paths, OpaqueColor(color), outline,
                     static_cast<float>(ToDevice(outlineWidth, scale)));
    if (selected || hovered) DrawHighlightRect(graphics, device.x, device.y, device.width, device.height, selected);
    graphics.restore();
}

}  // namespace morvak
