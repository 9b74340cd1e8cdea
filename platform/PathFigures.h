#pragma once
// The figures (subpaths) of a QPainterPath, read in one pass: where each starts and ends among the
// path's elements, its control-point bounds, and whether it is an axis-aligned rectangle.

#include <QPainterPath>
#include <vector>

struct PathFigure {
    int start = 0;  // element range [start, end)
    int end = 0;
    // Bounds of its points, control points included; a rectangle's corners exactly.
    double left = 0, top = 0, right = 0, bottom = 0;
    bool rectangle = false;  // four corners joined by horizontal and vertical lines, closed or not
    int winding = 0;         // a rectangle's: +1 when it runs clockwise (y down), -1 the other way
};

class PathFigures {
public:
    explicit PathFigures(const QPainterPath& path);

    size_t Size() const { return figures_.size(); }
    const PathFigure& operator[](size_t i) const { return figures_[i]; }
    const std::vector<PathFigure>& All() const { return figures_; }

    // Appends the figure's elements to out.
    void AppendTo(QPainterPath& out, const PathFigure& figure) const;

private:
    const QPainterPath& path_;
    std::vector<PathFigure> figures_;
};
