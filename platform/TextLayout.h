#pragma once
// A string laid out as GDI+ lays it out in a layout rectangle with a string format: lines one line
// spacing apart, the baseline one cell ascent below a line's top, 1/6 em of padding left and right
// of each line, word wrap at the rectangle's width less the padding, each line aligned on its own,
// trailing spaces not counted. A zero (or negative) width or height leaves that direction unbounded
// and the text aligns about x (y). Glyph advances are the fonts' design metrics (no hinting, no
// kerning), so results depend on neither the screen, the locale nor the run. Nothing is clipped.
// Line breaks are "\r\n", "\r" and "\n"; an empty text, or a font whose em size is not above 0,
// has no line.

#include <QPainterPath>
#include <QString>
#include <memory>
#include <vector>

#include "platform/GdiFont.h"
#include "platform/Geometry.h"
#include "platform/StringFormat.h"

class QBrush;
class QPainter;
class QTextLayout;

class TextLayout {
public:
    TextLayout(const QString& text, const GdiFont& font, const RectF& layoutRect, const StringFormat& format = {});
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    // What GDI+ MeasureString gives: the lines' extent with padding, line count × line spacing high;
    // (x, y, 0, 0) of the layout rectangle for an empty text.
    RectF Bounds() const { return bounds_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }

    // Bounds of the cells (one line spacing high) of the characters in [start, start + length);
    // all 0 when the range holds only line breaks or lies outside the text.
    RectF RangeBounds(int start, int length) const;

    // Places the lines in another rectangle with another format, as a layout made there places them;
    // for a layout whose lines do not wrap (noWrap, or no width) and a format that keeps them so.
    void PlaceIn(const RectF& layoutRect, const StringFormat& format) { PlaceLines(layoutRect, format); }

    // Adds the glyph outlines, and the underline and strike-out bars of the style, to path.
    void AddToPath(QPainterPath& path) const;
    QPainterPath Path() const;

    // Fills the outlines with brush under the painter's transform and render hints.
    void Draw(QPainter& painter, const QBrush& brush) const;

private:
    struct Paragraph {
        int start = 0;                        // index of its first unit in the text
        std::unique_ptr<QTextLayout> layout;  // null for an empty paragraph
    };
    struct Line {
        int paragraph = 0;
        int qtLine = -1;  // line number inside the paragraph's layout; -1 when the paragraph is empty
        int start = 0;    // text index of its first unit
        int end = 0;      // text index after its last unit, line break excluded
        float x = 0;      // left of its first glyph cell, world units
        float top = 0;
        float width = 0;  // advance without trailing spaces, world units
    };

    void LayOutParagraphs(const QString& text, bool wrap, float wrapWidth);
    void PlaceLines(const RectF& rect, const StringFormat& format);
    // Where the line's first character starts in its Qt line.
    qreal LineOrigin(const Line& line) const;
    // A Qt line's x (origin: LineOrigin) in world units.
    float ToWorldX(const Line& line, qreal layoutX, qreal origin) const;

    GdiFont font_;
    float scale_ = 1;    // world units per layout pixel
    float padding_ = 0;  // 1/6 em
    RectF bounds_;
    std::vector<Paragraph> paragraphs_;
    std::vector<Line> lines_;
};
