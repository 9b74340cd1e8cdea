/*
 * Text element shared by the single-line and multi-line labels. The static FromRecord picks the
 * subclass from the record and fills the common fields, and SetText and SetFont lay the text out
 * again when it changes. Draw paints a TextBlock looked up by content, font, box, scale and style.
 * The shown content is rawContent or, with a format and a data source, the formatted sample value.
 */
#include "model/design/DLabel.h"

#include <algorithm>
#include <cstring>

#include "foundation/TextConversion.h"
#include "foundation/ValueFormat.h"
#include "model/design/DLabelMultiline.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/ElementDrawing.h"
#include "model/file/RecordClamp.h"
#include "platform/GdiGraphics.h"
#include "platform/Rounding.h"
#include "platform/TextLayout.h"

namespace morvak {

namespace {

QString TextOf(const std::string& utf8)
{
    return Utf8StringToWide(utf8);
}

std::string Utf8Of(const QString& text)
{
    return WideStringToUtf8(text);
}

}  // namespace

DLabel::DLabel(DPaper& paper, ElementType type) : DElement(paper, type) {}

int32_t DLabel::MeasuredLength(float length)
{
    // Rounds a measured length and keeps at least 1, so 0.3 gives 1 and 3.7 gives 4.
    return std::max(1, RoundToInt(length));
}

std::unique_ptr<DLabel> DLabel::FromRecord(DPaper& paper, const TextRecord& record, int version,
                                           const Json::Value& namedValues)
{
    std::unique_ptr<DLabel> label;
    // singleLine alone picks the subclass, and ToRecord writes it back through IsSingleLine.
    if (record.singleLine)
        label = std::make_unique<DLabelSingleline>(paper);
    else
        label = std::make_unique<DLabelMultiline>(paper);
    label->CopyFromRecord(record, version, namedValues);
    // Layout runs once all fields are in, passing false where SetText and SetFont pass autoSize.
    label->LayoutText(false);
    return label;
}

void DLabel::CopyFromRecord(const TextRecord& record, int version, const Json::Value& namedValues)
{
    printable = record.printable != 0;
    invert = record.invert != 0;
    autoSize = record.autoSize != 0;
    boxBackground = record.boxBackground != 0;
    previewEditable = record.previewEditable != 0;
    keyword = record.keyword != 0;
    x = ClampPosition(record.x);
    y = ClampPosition(record.y);
    width = ClampLength(record.width);
    height = ClampLength(record.height);
    angle = record.angle;
    foreColor = record.foreColor;
    backColor = record.backColor;
    hAlign = record.hAlign;
    vAlign = record.vAlign;
    font = FontFromRecord(record.font);
    dataSource = TextOf(record.dataSource);
    rawContent = TextOf(record.rawContent);
    // content starts as the raw text and is replaced only when a format applies below.
    content = rawContent;
    // Records below version 7 carry no separate format: content marked as a format becomes the
    // format itself. shrinkToFit, lineSpacing and the serial and edit settings keep their
    // defaults.
    if (version < 7) {
        if (record.contentIsFormat) format = rawContent;
        return;
    }
    shrinkToFit = record.shrinkToFit != 0;
    lineSpacing = record.lineSpacing;
    // Without a data source, the serial, format and edit settings stay at their defaults even when
    // the record holds them.
    if (dataSource.isEmpty()) return;
    autoSerial = record.autoSerial != 0;
    if (autoSerial) {
        serialFactorId = TextOf(record.serialFactorId);
        serialFactorName = TextOf(record.serialFactorName);
    }
    if (!record.format.empty()) {
        format = TextOf(record.format);
        formatType = record.formatType;
        // The shown text is the format applied with namedValues as the sample.
        content = ShownText(namedValues);
    }
    if (!record.editOptions.empty()) {
        editOptions = TextOf(record.editOptions);
        editType = record.editType;
    }
}

TextRecord DLabel::ToRecord() const
{
    TextRecord record;
    record.printable = printable;
    record.invert = invert;
    record.autoSize = autoSize;
    record.singleLine = IsSingleLine();
    record.boxBackground = boxBackground;
    record.autoSerial = autoSerial;
    record.previewEditable = previewEditable;
    record.keyword = keyword;
    // Set when the format is the raw text itself, which matches the version-below-7 path in
    // CopyFromRecord that turns such content back into the format. An empty format never counts.
    record.contentIsFormat = !format.isEmpty() && format == rawContent;
    record.x = x;
    record.y = y;
    record.width = width;
    record.height = height;
    record.angle = angle;
    record.foreColor = foreColor;
    record.backColor = backColor;
    record.hAlign = hAlign;
    record.vAlign = vAlign;
    record.font = font;
    record.dataSource = Utf8Of(dataSource);
    record.serialFactorId = Utf8Of(serialFactorId);
    record.serialFactorName = Utf8Of(serialFactorName);
    record.rawContent = Utf8Of(rawContent);
    record.format = Utf8Of(format);
    record.formatType = formatType;
    record.shrinkToFit = shrinkToFit;
    record.editType = editType;
    record.editOptions = Utf8Of(editOptions);
    record.lineSpacing = lineSpacing;
    return record;
}

bool DLabel::SetText(const QString& text)
{
    if (text == content) return false;
    content = text;
    LayoutText(autoSize);
    return true;
}

bool DLabel::SetFont(const LOGFONTW& newFont)
{
    const LOGFONTW taken = WithLineHeight(newFont);
    if (std::memcmp(&taken, &font, sizeof(LOGFONTW)) == 0) return false;
    font = taken;
    LayoutText(autoSize);
    return true;
}

QString DLabel::ShownText(const Json::Value& sample) const
{
    QString shown = rawContent;
    // Without a format, the raw text shows unchanged.
    if (!format.isEmpty())
        ApplyFormat(true, true, static_cast<FormatType>(formatType), format, dataSource, sample, shown);
    return shown;
}

bool DLabel::HasDataSource() const
{
    return !dataSource.isEmpty();
}

QString DLabel::GetDisplayName() const
{
    return QStringLiteral("文本");
}

Rect DLabel::GetBounds() const
{
    return Rect{x, y, x + width, y + height};
}

bool DLabel::ContainsPoint(Point point, float) const
{
    // With autoSize, the hit area is the laid-out text rectangle at its offset inside the box;
    // otherwise it is the whole box. Points on the edges count as inside.
    const int32_t left = autoSize ? x + textOffsetX : x;
    const int32_t top = autoSize ? y + textOffsetY : y;
    const Rect r = autoSize ? Rect{left, top, left + textWidth, top + textHeight} : GetBounds();
    if (r.IsEmpty()) return false;
    const PointF p = TurnBack(point);
    return static_cast<float>(r.left) <= p.x && p.x <= static_cast<float>(r.right) &&
           static_cast<float>(r.top) <= p.y && p.y <= static_cast<float>(r.bottom);
}

void DLabel::Draw(QPainter& graphics, bool selected, bool hovered, float scale) const
{
    const DeviceBox device = ToDeviceBox(x, y, width, height, scale);
    const RectF box = ToRectF(device.x, device.y, device.width, device.height);
    graphics.save();
    if (angle != 0) TurnAbout(graphics, angle, device.x, device.y);
    // The key holds what the layout depends on, and the lambda builds the block from
    // PlaceTextBlock when drawn_ needs one for that key.
    const TextDrawKey key{content, font, box, scale, BlockStyle(), 0, 0};
    const TextBlock& block =
        drawn_.Get(key, [&] { return PlaceTextBlock(content, key.style, ElementFont(font, scale), box); });
    block.Paint(graphics, TextColorsOf(foreColor, backColor, invert));
    if (selected || hovered)
        DrawHighlightFrame(graphics, autoSize && !IsSingleLine() ? block.background : box, selected);
    graphics.restore();
}

TextBlockStyle DLabel::BlockStyle() const
{
    return TextBlockStyle{IsSingleLine(), autoSize, shrinkToFit, boxBackground, hAlign, vAlign, lineSpacing};
}

GdiFont DLabel::LayoutFont() const
{
    // Layout measures at scale 1, independent of the zoom used in Draw.
    return ElementFont(font, 1.0f);
}

}  // namespace morvak
