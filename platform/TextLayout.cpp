/*
 * Lays out a string as GDI+ would. Each paragraph is shaped by its own QTextLayout at 2048 pixels,
 * and its lines are recorded with widths scaled to the font's em size. PlaceLines then stacks the
 * lines one line spacing apart and aligns each one within the rectangle. The constructor runs
 * LayOutParagraphs before PlaceLines; PlaceIn reruns only PlaceLines and reuses the shaped lines.
 * RangeBounds and AddToPath map Qt x positions into world units through LineOrigin and ToWorldX,
 * so they need each paragraph's QTextLayout, which its Paragraph owns.
 */
#include "platform/TextLayout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/FontStyle.h"
#include "platform/GlyphOutline.h"

namespace {

// Text is shaped at this pixel size and scaled to the em size, so any em size gets exact advances.
constexpr int kLayoutPixels = 2048;

// Half-open range [start, end) of text indices; the line break itself is excluded.
struct Span {
    int start;
    int end;
};

// Paragraphs between "\r\n", "\r" and "\n" breaks; a text ending in a break has a final empty one.
std::vector<Span> SplitParagraphs(const QString& text)
{
    // Example: "a\r\nb" gives {0,1} and {3,4}, "a\n" gives {0,1} and {2,2}, and "" gives none, so
    // an empty text has no line.
    std::vector<Span> spans;
    if (text.isEmpty()) return spans;
    int start = 0;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        spans.push_back({start, i});
        // Skipping the '\n' of "\r\n" makes the pair one break rather than a break followed by an
        // empty paragraph.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    spans.push_back({start, n});
    return spans;
}

// Start of content along one axis. With extent 0 or less the axis is unbounded and origin is the
// alignment point itself. Example with origin 10, extent 100, content 40 and padding 2: Near gives
// 12, Center 40, Far 10 + 100 − 2 − 40 = 68; unbounded Far gives 10 − 2 − 40 = −32.
float AlignedStart(StringAlignment alignment, float origin, float extent, float content, float padding)
{
    const bool bounded = extent > 0;
    switch (alignment) {
        case StringAlignment::Center:
            return bounded ? origin + (extent - content) / 2 : origin - content / 2;
        case StringAlignment::Far:
            return bounded ? origin + extent - padding - content : origin - padding - content;
        case StringAlignment::Near:
            break;
    }
    return origin + padding;
}

}  // namespace

// scale_ turns layout pixels into world units, so em 12 gives 12/2048 per pixel and a padding_ of
// 2.
TextLayout::TextLayout(const QString& text, const GdiFont& font, const RectF& layoutRect, const StringFormat& format)
    : font_(font), scale_(font.EmSize() / kLayoutPixels), padding_(font.EmSize() / 6)
{
    if (!(font.EmSize() > 0) || !std::isfinite(font.EmSize())) {  // GDI+ refuses such fonts: nothing to lay out
        bounds_ = RectF{layoutRect.x, layoutRect.y, 0, 0};
        return;
    }
    // Wrapping needs a positive width. The wrap width drops both paddings: width 100 at em 12
    // leaves 96, and it is clamped at 0 for narrow boxes.
    const bool wrap = !format.noWrap && layoutRect.width > 0;
    LayOutParagraphs(text, wrap, std::max(0.0f, layoutRect.width - 2 * padding_));
    PlaceLines(layoutRect, format);
}

TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

void TextLayout::LayOutParagraphs(const QString& text, bool wrap, float wrapWidth)
{
    // The font is built at the fixed layout pixel size, and design metrics keep advances unhinted
    // so that they scale linearly to any em size.
    const QFont qfont = font_.ToQFont(kLayoutPixels);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    // Wrap width in layout pixels, e.g. 96 / (12/2048) = 16384. Without wrapping the line width is
    // the largest float, so a line never breaks.
    const qreal lineWidth = wrap && scale_ > 0 ? wrapWidth / scale_ : std::numeric_limits<float>::max();

    for (const Span& span : SplitParagraphs(text)) {
        Paragraph paragraph;
        paragraph.start = span.start;
        const int index = static_cast<int>(paragraphs_.size());
        // An empty paragraph still takes a line, so the line count and the height include it, but
        // it has no Qt layout. qtLine −1 marks it for the drawing and range code to skip.
        if (span.end == span.start) {
            lines_.push_back(Line{index, -1, span.start, span.end, 0, 0, 0});
            paragraphs_.push_back(std::move(paragraph));
            continue;
        }
        const QString part = text.mid(span.start, span.end - span.start);
        paragraph.layout = std::make_unique<QTextLayout>(part, qfont);
        paragraph.layout->setTextOption(option);
        paragraph.layout->setCacheEnabled(true);  // keeps the shaped glyphs for the glyph runs
        paragraph.layout->beginLayout();
        for (QTextLine line = paragraph.layout->createLine(); line.isValid(); line = paragraph.layout->createLine()) {
            line.setLineWidth(lineWidth);
            int end = line.textStart() + line.textLength();
            while (end > line.textStart() && part.at(end - 1).isSpace()) --end;
            // Width runs from the line start to the last non-space character, so trailing spaces
            // count in neither alignment nor bounds.
            const float width = static_cast<float>(line.cursorToX(end) - line.cursorToX(line.textStart())) * scale_;
            lines_.push_back(
                Line{index, line.lineNumber(), span.start + line.textStart(), span.start + end, 0, 0, width});
        }
        paragraph.layout->endLayout();
        paragraphs_.push_back(std::move(paragraph));
    }
}

void TextLayout::PlaceLines(const RectF& rect, const StringFormat& format)
{
    if (lines_.empty()) {
        bounds_ = RectF{rect.x, rect.y, 0, 0};
        return;
    }
    const float lineSpacing = font_.LineSpacing();
    const float height = lineSpacing * static_cast<float>(lines_.size());
    // Vertical placement uses no padding; the block is lines × line spacing high, and each
    // following line sits one line spacing lower.
    float top = AlignedStart(format.lineAlignment, rect.y, rect.height, height, 0);
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    for (Line& line : lines_) {
        // Each line aligns on its own, so lines of different widths get different x.
        line.x = AlignedStart(format.alignment, rect.x, rect.width, line.width, padding_);
        line.top = top;
        top += lineSpacing;
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
    }
    // Bounds span the leftmost to the rightmost line plus padding on both sides, starting at the
    // first line's top.
    bounds_ = RectF{left - padding_, lines_.front().top, right - left + 2 * padding_, height};
}

qreal TextLayout::LineOrigin(const Line& line) const
{
    // Qt's x for the line's first character; ToWorldX subtracts it so that this character lands on
    // line.x.
    const QTextLine qtLine = paragraphs_[line.paragraph].layout->lineAt(line.qtLine);
    return qtLine.cursorToX(line.start - paragraphs_[line.paragraph].start);
}

float TextLayout::ToWorldX(const Line& line, qreal layoutX, qreal origin) const
{
    return line.x + static_cast<float>(layoutX - origin) * scale_;
}

RectF TextLayout::RangeBounds(int start, int length) const
{
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    const int end = start + std::max(0, length);
    for (const Line& line : lines_) {
        const int from = std::max(start, line.start);
        const int to = std::min(end, line.end);
        // Lines of empty paragraphs and lines the range does not reach are skipped. A negative
        // length makes end equal start, so no line is reached and the result is all 0.
        if (line.qtLine < 0 || from >= to) continue;
        const Paragraph& paragraph = paragraphs_[line.paragraph];
        const QTextLine qtLine = paragraph.layout->lineAt(line.qtLine);
        const qreal origin = LineOrigin(line);
        const float x0 = ToWorldX(line, qtLine.cursorToX(from - paragraph.start), origin);
        const float x1 = ToWorldX(line, qtLine.cursorToX(to - paragraph.start), origin);
        const float l = std::min(x0, x1), r = std::max(x0, x1), b = line.top + font_.LineSpacing();
        left = any ? std::min(left, l) : l;
        right = any ? std::max(right, r) : r;
        top = any ? std::min(top, line.top) : line.top;
        bottom = any ? std::max(bottom, b) : b;
        any = true;
    }
    return any ? RectF{left, top, right - left, bottom - top} : RectF{};
}

void TextLayout::AddToPath(QPainterPath& path) const
{
    const float ascent = font_.Ascent();
    const bool bold = font_.Style() & FontStyleBold;
    for (const Line& line : lines_) {
        if (line.qtLine < 0) continue;
        const QTextLine qtLine = paragraphs_[line.paragraph].layout->lineAt(line.qtLine);
        const qreal origin = LineOrigin(line);
        // Glyph y positions are relative to Qt's baseline. They are moved onto the GDI+ baseline,
        // which lies one font ascent below the line's top.
        const qreal qtBaseline = qtLine.y() + qtLine.ascent();
        const float baseline = line.top + ascent;
        for (const QGlyphRun& run : qtLine.glyphRuns()) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            const QList<QPainterPath> outlines = GlyphOutlines(run.rawFont(), glyphs, bold);
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                const float x = ToWorldX(line, positions[i].x(), origin);
                const float y = baseline + static_cast<float>(positions[i].y() - qtBaseline) * scale_;
                // The scale acts on the outline first, bringing it from layout pixels to the em
                // size; the translation then puts it at the glyph's world position.
                QTransform place;
                place.translate(x, y);
                place.scale(scale_, scale_);
                path.addPath(place.map(outlines[i]));
            }
        }
        // Bars span line.width, so they stop before trailing spaces. The underline lies below the
        // baseline by the font's underline position, and the strike-out lies above it by its
        // strike-out position.
        if (!(font_.Style() & (FontStyleUnderline | FontStyleStrikeout))) continue;
        const QFontMetricsF metrics(font_.ToQFont(kLayoutPixels));
        const float thickness = static_cast<float>(metrics.lineWidth()) * scale_;
        if (font_.Style() & FontStyleUnderline)
            path.addRect(line.x, baseline + static_cast<float>(metrics.underlinePos()) * scale_, line.width, thickness);
        if (font_.Style() & FontStyleStrikeout)
            path.addRect(line.x, baseline - static_cast<float>(metrics.strikeOutPos()) * scale_, line.width, thickness);
    }
}

QPainterPath TextLayout::Path() const
{
    QPainterPath path;
    AddToPath(path);
    return path;
}

void TextLayout::Draw(QPainter& painter, const QBrush& brush) const
{
    painter.fillPath(Path(), brush);
}
