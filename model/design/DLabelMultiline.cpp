#include "model/design/DLabelMultiline.h"

#include <algorithm>
#include <limits>

#include "model/design/ElementDrawing.h"
#include "platform/Rounding.h"
#include "platform/TextLayout.h"

namespace morvak {

namespace {

constexpr int32_t kMinTextHeight = 200;
constexpr float kMinShrunkEmSize = 5.0f;
constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

StringFormat Aligned(int32_t hAlign, int32_t vAlign)
{
    StringFormat format;
    format.alignment = StringFormat::FromCode(hAlign);
    format.lineAlignment = StringFormat::FromCode(vAlign);
    return format;
}

int32_t MeasuredLength(float length)
{
    return std::max(1, RoundToInt(length));
}

bool IsHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

DLabelMultiline::DLabelMultiline(DPaper& paper) : DLabel(paper, ElementType::MultiLineText) {}

std::unique_ptr<DLabel> DLabelMultiline::CloneWithId(int32_t newId) const
{
    auto copy = std::make_unique<DLabelMultiline>(*this);
    copy->id = newId;
    return copy;
}

bool DLabelMultiline::IsSingleLine() const
{
    return false;
}

void DLabelMultiline::LayoutText(bool fit)
{
    const QString text = MeasuredText(content);
    if (autoSize) {
        const RectF measured = MeasureText(text, LayoutFont(), RectF{}, StringFormat{});
        textOffsetX = textOffsetY = 0;
        textWidth = MeasuredLength(measured.width);
        textHeight = MeasuredLength(measured.height);
        if (fit) {
            width = textWidth;
            height = textHeight;
        }
        return;
    }
    const RectF measured = MeasureText(text, LayoutFont(), ToRectF(0, 0, width, height), Aligned(hAlign, vAlign));
    textOffsetX = static_cast<int32_t>(measured.x);
    textOffsetY = static_cast<int32_t>(measured.y);
    textWidth = MeasuredLength(measured.width);
    textHeight = MeasuredLength(measured.height);
    if (fit) {
        width = textWidth;
        height = textHeight;
    } else {
        textWidth = std::max(1, std::min(width, textWidth));
        textHeight = std::max(1, std::min(height, textHeight));
    }
}

bool DLabelMultiline::SetTextHeight(int32_t newHeight)
{
    newHeight = std::max(newHeight, kMinTextHeight);
    if (newHeight == height) return false;
    if (autoSize) return true;
    height = newHeight;
    LayoutText(false);
    return true;
}

void DLabelMultiline::SetBounds(const Rect& bounds)
{
    if (autoSize) return;
    x = bounds.left;
    y = bounds.top;
    const bool rewrap = bounds.Width() != width;
    width = bounds.Width();
    height = bounds.Height();
    if (rewrap) LayoutText(false);
}

bool DLabelMultiline::HitTest(Point point, HitResult& result, float zoom, bool begin)
{
    return !autoSize && DLabel::HitTest(point, result, zoom, begin);
}

void DLabelMultiline::DrawSelection(QPainter& graphics, const QPen& pen, const QBrush& brush, float scale) const
{
    if (!autoSize) DLabel::DrawSelection(graphics, pen, brush, scale);
}

GdiFont DLabelMultiline::DrawingFont(float scale) const
{
    const GdiFont normal = ElementFont(font, scale);
    if (autoSize || !shrinkToFit) return normal;
    const DeviceBox box = ToDeviceBox(x, y, width, height, scale);
    return ShrunkFont(normal, static_cast<float>(box.width), static_cast<float>(box.height));
}

GdiFont DLabelMultiline::ShrunkFont(const GdiFont& font, float boxWidth, float boxHeight) const
{
    const StringFormat format = Aligned(hAlign, vAlign);
    const auto neededHeight = [&](const GdiFont& f) {
        return MeasureText(content, f, RectF{0, 0, boxWidth, std::numeric_limits<float>::max()}, format).height;
    };
    if (neededHeight(font) <= boxHeight) return font;
    for (float size = font.EmSize() - 1; size > kMinShrunkEmSize; size -= 1) {
        const GdiFont smaller = font.WithEmSize(size);
        if (boxHeight >= neededHeight(smaller)) return smaller;
    }
    return font.WithEmSize(kMinShrunkEmSize);
}

bool DLabelMultiline::SpacesLines() const
{
    return !shrinkToFit && lineSpacing > 0 && lineSpacing != 100;
}

RectF DLabelMultiline::DrawContent(QPainter& graphics, const RectF& box, const GdiFont& font,
                                   const TextColors& colors) const
{
    if (autoSize) {
        const RectF at{box.x, box.y, 0, 0};
        const RectF measured = MeasureText(MeasuredText(content), font, at, StringFormat{});
        FillBackground(graphics, measured, colors);
        DrawText(graphics, content, font, at, StringFormat{}, colors);
        return measured;
    }
    const GdiFont drawn = shrinkToFit ? ShrunkFont(font, box.width, box.height) : font;
    const StringFormat format = Aligned(hAlign, vAlign);
    RectF background = box;
    if (!boxBackground) {
        background = MeasureText(content, drawn, box, format);
        if (SpacesLines()) background.height = background.height * static_cast<float>(lineSpacing) / 100.0f;
    }
    FillBackground(graphics, background, colors);
    if (SpacesLines())
        DrawSpacedLines(graphics, drawn, box, colors);
    else
        DrawText(graphics, content, drawn, box, format, colors);
    return box;
}

std::vector<DLabelMultiline::DCharRect> DLabelMultiline::CharacterCells(const GdiFont& font, const RectF& box) const
{
    const TextLayout layout(content, font, box, Aligned(hAlign, 0));
    std::vector<DCharRect> cells;
    const int n = static_cast<int>(content.size());
    for (int i = 0; i < n;) {
        const char16_t unit = content.at(i).unicode();
        int length = 1;
        if (IsLowSurrogate(unit)) return {};
        if (IsHighSurrogate(unit)) {
            if (i + 1 >= n || !IsLowSurrogate(content.at(i + 1).unicode())) return {};
            length = 2;
        }
        const RectF bounds = layout.RangeBounds(i, length);
        if (bounds.width > kEpsilon && bounds.height > kEpsilon)
            cells.push_back(
                DCharRect{unit, length == 2 ? static_cast<char16_t>(content.at(i + 1).unicode()) : u'\0', bounds});
        i += length;
    }
    return cells;
}

void DLabelMultiline::DrawSpacedLines(QPainter& graphics, const GdiFont& font, const RectF& box,
                                      const TextColors& colors) const
{
    const float factor = static_cast<float>(lineSpacing) / 100.0f;
    for (const DCharRect& cell : CharacterCells(font, box)) {
        QString character(QChar(cell.first));
        if (cell.second != 0) character.append(QChar(cell.second));
        const RectF at{cell.bounds.x, box.y + (cell.bounds.y - box.y) * factor, 0, 0};
        DrawText(graphics, character, font, at, StringFormat{}, colors);
    }
}

}  // namespace morvak
