#include "platform/GdiGraphics.h"

#include <QPainter>
#include <algorithm>
#include <vector>

GdiMatrix WorldTransform(const QPainter& painter)
{
    const QTransform& t = painter.worldTransform();
    return GdiMatrix(static_cast<float>(t.m11()), static_cast<float>(t.m12()), static_cast<float>(t.m21()),
                     static_cast<float>(t.m22()), static_cast<float>(t.dx()), static_cast<float>(t.dy()));
}

void PrependWorldTransform(QPainter& painter, const GdiMatrix& m)
{
    painter.setWorldTransform(m.ToQTransform(), true);
}

void SetWorldTransform(QPainter& painter, const GdiMatrix& m)
{
    painter.setWorldTransform(m.ToQTransform(), false);
}

void RotateWorldAt(QPainter& painter, float angle, PointF center)
{
    GdiMatrix rotation;
    rotation.RotateAt(angle, center);
    PrependWorldTransform(painter, rotation);
}

void SetRenderQuality(QPainter& painter, RenderQuality quality)
{
    const bool smooth = quality == RenderQuality::Designer;
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setRenderHint(QPainter::TextAntialiasing, smooth);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void FillRectangle(QPainter& painter, const QBrush& brush, const RectF& rect)
{
    painter.fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), brush);
}

namespace {

// Above this many figures side by side on an average scanline, FillPathByFigures fills them group
// by group.
constexpr double kFiguresPerScanline = 32;

// The element range [start, end) and the bounds (control points included) of one figure.
struct Figure {
    int start = 0;
    int end = 0;
    QRectF bounds;
};

std::vector<Figure> FiguresOf(const QPainterPath& path)
{
    std::vector<Figure> figures;
    double left = 0, top = 0, right = 0, bottom = 0;
    const auto close = [&](int end) {
        if (figures.empty()) return;
        figures.back().end = end;
        figures.back().bounds = QRectF(QPointF(left, top), QPointF(right, bottom));
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement || figures.empty()) {
            close(i);
            figures.push_back(Figure{i, i, {}});
            left = right = e.x;
            top = bottom = e.y;
        }
        left = std::min(left, e.x);
        right = std::max(right, e.x);
        top = std::min(top, e.y);
        bottom = std::max(bottom, e.y);
    }
    close(path.elementCount());
    return figures;
}

int Root(std::vector<int>& parent, int i)
{
    while (parent[static_cast<size_t>(i)] != i) {
        parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        i = parent[static_cast<size_t>(i)];
    }
    return i;
}

// Appends the figure's elements to out.
void AddFigure(QPainterPath& out, const QPainterPath& path, const Figure& figure)
{
    for (int k = figure.start; k < figure.end; ++k) {
        const QPainterPath::Element e = path.elementAt(k);
        if (e.type == QPainterPath::MoveToElement) {
            out.moveTo(e.x, e.y);
        } else if (e.type == QPainterPath::LineToElement) {
            out.lineTo(e.x, e.y);
        } else if (e.type == QPainterPath::CurveToElement && k + 2 < figure.end) {
            const QPainterPath::Element c = path.elementAt(k + 1), d = path.elementAt(k + 2);
            out.cubicTo(e.x, e.y, c.x, c.y, d.x, d.y);
            k += 2;
        }
    }
}

}  // namespace

void FillPathByFigures(QPainter& painter, const QPainterPath& path, const QBrush& brush)
{
    const std::vector<Figure> figures = FiguresOf(path);
    const int n = static_cast<int>(figures.size());
    // Few figures side by side on a scanline cost little: one fill then.
    double heights = 0;
    for (const Figure& figure : figures) heights += figure.bounds.height();
    const double height = path.controlPointRect().height();
    if (n < 2 || !(heights > kFiguresPerScanline * height)) {
        painter.fillPath(path, brush);
        return;
    }
    // Figures whose bounds overlap or touch go into one group, through a sweep from the left.
    std::vector<int> order(static_cast<size_t>(n)), parent(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = parent[static_cast<size_t>(i)] = i;
    const auto bounds = [&figures](int i) -> const QRectF& { return figures[static_cast<size_t>(i)].bounds; };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return bounds(a).left() < bounds(b).left(); });
    for (int i = 0; i < n; ++i) {
        const QRectF& a = bounds(order[static_cast<size_t>(i)]);
        for (int j = i + 1; j < n && bounds(order[static_cast<size_t>(j)]).left() <= a.right(); ++j) {
            const QRectF& b = bounds(order[static_cast<size_t>(j)]);
            if (b.top() <= a.bottom() && a.top() <= b.bottom())
                parent[static_cast<size_t>(Root(parent, order[static_cast<size_t>(i)]))] =
                    Root(parent, order[static_cast<size_t>(j)]);
        }
    }
    int roots = 0;
    for (int i = 0; i < n; ++i) roots += Root(parent, i) == i;
    if (roots == 1) {
        painter.fillPath(path, brush);
        return;
    }
    std::vector<QPainterPath> groups(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) AddFigure(groups[static_cast<size_t>(Root(parent, i))], path, figures[static_cast<size_t>(i)]);
    for (QPainterPath& group : groups) {
        if (group.isEmpty()) continue;
        group.setFillRule(path.fillRule());
        painter.fillPath(group, brush);
    }
}
