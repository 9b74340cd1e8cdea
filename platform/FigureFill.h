#pragma once
// Filling symbols: paths of many figures side by side, mostly axis-aligned rectangles.

#include <QBrush>
#include <QPainterPath>
#include <QTransform>
#include <span>
#include <vector>

class QPainter;

// Fills path with brush, pixel for pixel as painter.fillPath(path, brush) does, in time about linear
// in its figures (one fillPath is quadratic in the figures a scanline crosses, and hands tall fills
// to a thread pool). Without antialiasing, when the transform keeps rectangles axis-aligned and the
// brush is solid, rectangle figures are written as device pixels, their overlaps counted under the
// path's fill rule; the other figures, and rectangles that may share a pixel with them, are filled a
// few side by side at a time. With antialiasing, groups of figures that share no pixel with the
// others go in fills of about 32 pixels square, each from the right, with clockwise rectangles that
// meet on a row joined, which keeps the rasteriser's bands and cell lists short. Engines other than
// Qt's rasteriser get one fillPath.
void FillPathByFigures(QPainter& painter, const QPainterPath& path, const QBrush& brush);

// An axis-aligned rectangle from (left, top) to (right, bottom), as addRect puts it in a path.
struct FillRect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Writes the rectangles' pixels as FillPathByFigures writes those of a path of them (addRect in this
// order, under rule) that shares no pixel with anything else in the path. True when done; false,
// with nothing drawn, unless the painter fills without antialiasing on Qt's rasteriser, keeps
// rectangles axis-aligned and the brush is solid and writable as device pixels.
bool FillRectangles(QPainter& painter, std::span<const FillRect> rects, Qt::FillRule rule, const QBrush& brush);

// The path's figures in groups of touching or overlapping bounds, each group a path under the
// path's fill rule, the groups by their leftmost figure.
std::vector<QPainterPath> FigureGroups(const QPainterPath& path);

// Fills the groups (FigureGroups of a path, or of several paths side by side) placed by placement,
// pixel for pixel as one fillPath of them all, placed, under rule: groups whose pixels may meet are
// filled together, the others apart. True when done; false, with nothing drawn, unless the painter
// fills without antialiasing on Qt's rasteriser.
bool FillFigureGroups(QPainter& painter, std::span<const QPainterPath> groups, const QTransform& placement,
                      Qt::FillRule rule, const QBrush& brush);
