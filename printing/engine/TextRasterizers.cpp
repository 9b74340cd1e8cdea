#include "printing/engine/TextRasterizers.h"

#include <QPainter>
#include <QStringView>

#include "foundation/WordArtLayout.h"
#include "platform/GdiFont.h"
#include "platform/GdiGraphics.h"
#include "platform/StringFormat.h"
#include "platform/TextLayout.h"
#include "printing/engine/InkMasks.h"
#include "printing/engine/RasterPictures.h"

namespace morvak {

namespace {

const QColor kWhite(255, 255, 255);

bool HasArea(const RectF& r)
{
    return r.width > 0 && r.height > 0;
}

// The block's outlines in black (it has no background), from the masks kept of their parts.
void PaintInk(QPainter& painter, const TextBlock& block)
{
    for (const QPainterPath& path : block.ink) FillByInkMasks(painter, path, Qt::black);
}

// The picture with the text area left white on black: after the packing inverts it, only that area
// prints, the text in white.
void BlackenAround(QPainter& painter, const QImage& picture, const RectF& textArea)
{
    painter.fillRect(picture.rect(), Qt::black);
    FillRectangle(painter, kWhite, textArea);
}

QImage AutoSized(const QString& text, const GdiFont& font, const TextBlockStyle& style)
{
    StringFormat format;
    format.noWrap = style.singleLine;
    const RectF measured = TextLayout(text, font, RectF{}, format).Bounds();
    if (!HasArea(measured)) return {};
    QImage picture = NewWorkingPicture(static_cast<int64_t>(measured.width), static_cast<int64_t>(measured.height));
    if (picture.isNull()) return {};
    QPainter painter(&picture);
    SetRenderQuality(painter, RenderQuality::Print);
    PaintInk(painter, PlaceTextBlock(text, style, font, RectF{}));
    return picture;
}

QImage SingleLine(QImage picture, const QString& text, const GdiFont& font, const TextBlockStyle& style,
                  bool reverseTextOnly)
{
    const RectF box{0, 0, static_cast<float>(picture.width()), static_cast<float>(picture.height())};
    StringFormat natural;
    natural.noWrap = true;
    TextLayout layout(text, font, RectF{}, natural);  // shaped once, measured, then placed in the box
    const RectF size = layout.Bounds();
    const bool squeezed = style.shrinkToFit && size.width > 0 && size.width > box.width;

    StringFormat aligned = natural;
    aligned.alignment = StringFormat::FromCode(style.hAlign);
    aligned.lineAlignment = StringFormat::FromCode(style.vAlign);
    TextBlock block;
    RectF textArea = box;
    if (squeezed) {
        block = PlaceTextBlock(text, style, font, box);
    } else {
        layout.PlaceIn(box, aligned);
        block.ink.push_back(layout.Path());
        textArea = layout.Bounds();
    }
    if (reverseTextOnly && !HasArea(size)) return {};
    QPainter painter(&picture);
    SetRenderQuality(painter, RenderQuality::Print);
    if (reverseTextOnly) BlackenAround(painter, picture, textArea);
    PaintInk(painter, block);
    painter.end();
    return picture;
}

QImage MultiLine(QImage picture, const QString& text, const GdiFont& font, const TextBlockStyle& style, bool reverse)
{
    if (style.SpacesLines() && !QStringView(text).isValidUtf16()) return {};
    const RectF box{0, 0, static_cast<float>(picture.width()), static_cast<float>(picture.height())};
    const TextBlock block = PlaceTextBlock(text, style, font, box);
    // Shrunk and spaced texts stay black on white: the packing inverts the whole box.
    const bool reverseTextOnly = reverse && !style.boxBackground && !style.shrinkToFit && !style.SpacesLines();
    if (reverseTextOnly && !HasArea(block.background)) return {};
    QPainter painter(&picture);
    SetRenderQuality(painter, RenderQuality::Print);
    if (reverseTextOnly) BlackenAround(painter, picture, block.background);
    PaintInk(painter, block);
    painter.end();
    return picture;
}

GdiFont LineHighFont(const LOGFONTW& font)
{
    return GdiFont::FromLineHeight(font, static_cast<float>(font.lfHeight));
}

}  // namespace

QImage RasterizeText(const QString& text, const LOGFONTW& font, int32_t width, int32_t height,
                     const TextBlockStyle& style, bool reverse)
{
    const GdiFont gdiFont = LineHighFont(font);
    if (style.autoSize) return AutoSized(text, gdiFont, style);
    QImage picture = NewWorkingPicture(width, height);
    if (picture.isNull()) return {};
    if (style.singleLine) return SingleLine(std::move(picture), text, gdiFont, style, reverse && !style.boxBackground);
    return MultiLine(std::move(picture), text, gdiFont, style, reverse);
}

QImage RasterizeWordArt(const QString& text, const LOGFONTW& font, int32_t width, int32_t height, int32_t effect,
                        int32_t circleStep, int32_t penWidth, bool outlineOnly)
{
    if (text.isEmpty()) return {};
    QImage picture = NewWorkingPicture(width, height);
    if (picture.isNull()) return {};
    const std::vector<QPainterPath> paths =
        LayOutWordArt(text, LineHighFont(font), effect, circleStep, WordArtBox{0, 0, width, height});
    QPainter painter(&picture);
    SetRenderQuality(painter, RenderQuality::Print);
    DrawWordArtPaths(painter, paths, QColor(0, 0, 0), outlineOnly, static_cast<float>(penWidth));
    painter.end();
    return picture;
}

}  // namespace morvak
