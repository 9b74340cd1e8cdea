#include "platform/TextBlock.h"

#include <QPainter>
#include <QTransform>
#include <limits>

#include "platform/ColorRef.h"
#include "platform/FigureFill.h"
#include "platform/GdiGraphics.h"
#include "platform/StringFormat.h"
#include "platform/TextLayout.h"

namespace {

constexpr float kMinShrunkEmSize = 5.0f;
constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

StringFormat NoWrap(int32_t hAlign)
{
    StringFormat format;
    format.alignment = StringFormat::FromCode(hAlign);
    format.noWrap = true;
    return format;
}

StringFormat Aligned(int32_t hAlign, int32_t vAlign)
{
    StringFormat format;
    format.alignment = StringFormat::FromCode(hAlign);
    format.lineAlignment = StringFormat::FromCode(vAlign);
    return format;
}

RectF Corner(const RectF& box)
{
    return RectF{box.x, box.y, 0, 0};
}

// The text's extent, as high as the box.
RectF BoxHigh(RectF extent, const RectF& box)
{
    extent.height = box.height;
    return extent;
}

bool IsHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

TextBlock SingleLine(const QString& content, const TextBlockStyle& style, const GdiFont& font, const RectF& box)
{
    TextBlock block;
    if (style.autoSize) {
        const TextLayout layout(content, font, Corner(box), NoWrap(0));
        block.background = BoxHigh(layout.Bounds(), box);
        block.ink.push_back(layout.Path());
        return block;
    }
    if (style.shrinkToFit) {
        // The natural width does not depend on the alignment; the squeezed text starts at the origin.
        const TextLayout natural(content, font, RectF{}, NoWrap(0));
        const float width = natural.Bounds().width;
        if (width > 0 && width > box.width) {
            QTransform squeeze;
            squeeze.translate(box.x, box.y);
            squeeze.scale(box.width / width, 1.0);
            block.background = box;
            block.ink.push_back(squeeze.map(natural.Path()));
            return block;
        }
    }
    const TextLayout layout(content, font, box, NoWrap(style.hAlign));
    block.background = style.boxBackground ? box : BoxHigh(layout.Bounds(), box);
    block.ink.push_back(layout.Path());
    return block;
}

void AddSpacedLines(TextBlock& block, const QString& content, const TextBlockStyle& style, const GdiFont& font,
                    const RectF& box)
{
    const float factor = static_cast<float>(style.lineSpacing) / 100.0f;
    for (const TextCharCell& cell : TextCharCells(content, font, box, style.hAlign)) {
        QString character(QChar(cell.first));
        if (cell.second != 0) character.append(QChar(cell.second));
        const RectF at{cell.bounds.x, box.y + (cell.bounds.y - box.y) * factor, 0, 0};
        block.ink.push_back(TextLayout(character, font, at, StringFormat{}).Path());
    }
}

TextBlock MultiLine(const QString& content, const TextBlockStyle& style, const GdiFont& font, const RectF& box)
{
    TextBlock block;
    if (style.autoSize) {
        const TextLayout layout(MeasuredText(content), font, Corner(box), StringFormat{});
        block.background = layout.Bounds();
        if (!content.isEmpty()) block.ink.push_back(layout.Path());
        return block;
    }
    const GdiFont drawn = style.shrinkToFit ? ShrunkTextFont(content, style, font, box.width, box.height) : font;
    const TextLayout layout(content, drawn, box, Aligned(style.hAlign, style.vAlign));
    block.background = box;
    if (!style.boxBackground) block.background = layout.Bounds();
    if (!style.SpacesLines()) {
        block.ink.push_back(layout.Path());
        return block;
    }
    if (!style.boxBackground) block.background.height *= static_cast<float>(style.lineSpacing) / 100.0f;
    AddSpacedLines(block, content, style, drawn, box);
    return block;
}

}  // namespace

TextColors TextColorsOf(int32_t textColor, int32_t backColor, bool invert)
{
    if (!invert) return TextColors{textColor, backColor};
    return TextColors{backColor & 0x00FFFFFF, textColor & 0x00FFFFFF};
}

QString MeasuredText(const QString& content)
{
    return content.isEmpty() ? QStringLiteral("i") : content;
}

bool TextBlockStyle::SpacesLines() const
{
    return !singleLine && !autoSize && !shrinkToFit && lineSpacing != 0 && lineSpacing != 100;
}

QPainterPath TextBlock::InkPath() const
{
    QPainterPath all;
    for (const QPainterPath& path : ink) all.addPath(path);
    return all;
}

void TextBlock::Paint(QPainter& painter, const TextColors& colors) const
{
    if (colors.paper >= 0) FillRectangle(painter, OpaqueColor(colors.paper), background);
    const QBrush brush(OpaqueColor(colors.ink));
    for (const QPainterPath& path : ink) FillPathByFigures(painter, path, brush);
}

TextBlock PlaceTextBlock(const QString& content, const TextBlockStyle& style, const GdiFont& font, const RectF& box)
{
    return style.singleLine ? SingleLine(content, style, font, box) : MultiLine(content, style, font, box);
}

GdiFont ShrunkTextFont(const QString& content, const TextBlockStyle& style, const GdiFont& font, float boxWidth,
                       float boxHeight)
{
    const StringFormat format = Aligned(style.hAlign, style.vAlign);
    const auto neededHeight = [&](const GdiFont& f) {
        return TextLayout(content, f, RectF{0, 0, boxWidth, std::numeric_limits<float>::max()}, format).Bounds().height;
    };
    if (neededHeight(font) <= boxHeight) return font;
    for (float size = font.EmSize() - 1; size > kMinShrunkEmSize; size -= 1) {
        const GdiFont smaller = font.WithEmSize(size);
        if (boxHeight >= neededHeight(smaller)) return smaller;
    }
    return font.WithEmSize(kMinShrunkEmSize);
}

std::vector<TextCharCell> TextCharCells(const QString& content, const GdiFont& font, const RectF& box, int32_t hAlign)
{
    const TextLayout layout(content, font, box, Aligned(hAlign, 0));
    std::vector<TextCharCell> cells;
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
                TextCharCell{unit, length == 2 ? static_cast<char16_t>(content.at(i + 1).unicode()) : u'\0', bounds});
        i += length;
    }
    return cells;
}
