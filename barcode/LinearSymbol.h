#pragma once
// A linear symbol as drawn: its bars as rectangles and its human-readable text as glyph outlines,
// in the unit of the module width, at the origin, y down. Path() gives both in one odd-even path
// (the vector form); a raster fills the bars as rectangles, without making a path of them, and the
// text by its glyph groups.

#include <QColor>
#include <QPainterPath>
#include <vector>

#include "platform/Geometry.h"

class QPainter;

namespace morvak {

struct LinearSymbol {
    struct Bar {
        double x = 0, y = 0, width = 0, height = 0;
    };

    void AddBar(double x, double y, double width, double height) { bars.push_back(Bar{x, y, width, height}); }
    // Adds a text outline and its FigureGroups (as they are, or both moved by dx, dy).
    void AddText(const QPainterPath& outline, const std::vector<QPainterPath>& groups);
    void AddText(const QPainterPath& outline, const std::vector<QPainterPath>& groups, double dx, double dy);
    // The text, then the bars (or the bars, then the text), in one odd-even path.
    QPainterPath Path() const;

    Size size;  // bars and text
    std::vector<Bar> bars;
    QPainterPath text = EmptyText();
    std::vector<QPainterPath> textGroups;  // the figures of text, in groups; AddText fills in both
    bool textFirst = true;

private:
    static QPainterPath EmptyText();
};

// Fills the symbol moved to `at` with color, pixel for pixel as FillPathByFigures fills
// PlaceSymbol(symbol.Path(), at): on an image without antialiasing the bars go straight to its
// pixels and the text is filled apart when the two share no pixel; otherwise the path is filled.
void FillLinearSymbol(QPainter& painter, const LinearSymbol& symbol, PointF at, const QColor& color);

}  // namespace morvak
