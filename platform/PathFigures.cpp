#include "platform/PathFigures.h"

#include <algorithm>

namespace {

using Element = QPainterPath::Element;

// A move and three or four lines (the fourth back to the start), joined alternately horizontally
// and vertically.
bool IsRectangle(const Element* p, int count)
{
    if (count != 4 && count != 5) return false;
    for (int i = 1; i < count; ++i)
        if (p[i].type != QPainterPath::LineToElement) return false;
    if (count == 5 && (p[4].x != p[0].x || p[4].y != p[0].y)) return false;
    const bool horizontalFirst = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    const bool verticalFirst = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
    return horizontalFirst || verticalFirst;
}

// The turn of four corners: the sign of their area, y down.
int Winding(const Element* p)
{
    double area = 0;
    for (int i = 0; i < 4; ++i) area += p[i].x * p[(i + 1) % 4].y - p[(i + 1) % 4].x * p[i].y;
    return area > 0 ? 1 : area < 0 ? -1 : 0;
}

}  // namespace

PathFigures::PathFigures(const QPainterPath& path) : path_(path)
{
    const int count = path.elementCount();
    figures_.reserve(static_cast<size_t>(count / 5 + 1));
    Element head[5];  // the first elements of a figure
    Element e = count > 0 ? path.elementAt(0) : Element{};
    for (int start = 0; start < count;) {
        double left = e.x, right = e.x, top = e.y, bottom = e.y;
        head[0] = e;
        int end = start + 1;
        for (; end < count; ++end) {
            e = path.elementAt(end);
            if (e.type == QPainterPath::MoveToElement) break;
            if (end - start < 5) head[end - start] = e;
            left = std::min(left, e.x);
            right = std::max(right, e.x);
            top = std::min(top, e.y);
            bottom = std::max(bottom, e.y);
        }
        const bool rectangle = IsRectangle(head, end - start);
        figures_.push_back(PathFigure{start, end, left, top, right, bottom, rectangle, rectangle ? Winding(head) : 0});
        start = end;
    }
}

void PathFigures::AppendTo(QPainterPath& out, const PathFigure& figure) const
{
    for (int k = figure.start; k < figure.end; ++k) {
        const Element e = path_.elementAt(k);
        if (e.type == QPainterPath::MoveToElement) {
            out.moveTo(e.x, e.y);
        } else if (e.type == QPainterPath::LineToElement) {
            out.lineTo(e.x, e.y);
        } else if (e.type == QPainterPath::CurveToElement && k + 2 < figure.end) {
            const Element c = path_.elementAt(k + 1);
            const Element d = path_.elementAt(k + 2);
            out.cubicTo(e.x, e.y, c.x, c.y, d.x, d.y);
            k += 2;
        }
    }
}
