#include "platform/FigureFill.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

#include "platform/DeviceRectFill.h"
#include "platform/PathFigures.h"

namespace {

// Figures side by side in one fillPath: few enough that a scanline's edges stay cheap to sort,
// many enough that the calls stay few. Curved figures close a fill sooner, by their elements: a
// fill of more than about a hundred costs Qt's aliased rasteriser three times as much per figure
// (a run of glyph outlines).
constexpr size_t kFiguresPerFill = 32;
constexpr int kElementsPerFill = 96;
// Device coordinates beyond this are left to fillPath (Qt clips such paths itself).
constexpr double kDeviceLimit = 1 << 24;

// A device coordinate in 26.6 fixed point, rounded as the aliased rasteriser rounds it.
int64_t Fixed(double v)
{
    return static_cast<int64_t>(std::floor(v * 64 + 0.5));
}

int64_t CeilDivBy64(int64_t n)
{
    return n >= 0 ? (n + 63) / 64 : -(-n / 64);
}

// The pixels [first, last) an aliased fill covers between the device coordinates low and high: a
// pixel counts when the point 1/64 before its centre lies in [low, high).
std::pair<int, int> CoveredPixels(double low, double high)
{
    return {static_cast<int>(CeilDivBy64(Fixed(low) - 31)), static_cast<int>(CeilDivBy64(Fixed(high) - 31))};
}

// Whether t maps axis-aligned rectangles to axis-aligned rectangles (scaled, moved, turned by a
// quarter turn or flipped).
bool KeepsAxes(const QTransform& t)
{
    const QTransform::TransformationType type = t.type();
    return type <= QTransform::TxScale || (type <= QTransform::TxShear && t.m11() == 0 && t.m22() == 0);
}

// The device pixels an aliased fill of a rectangle figure covers; none when a corner lands beyond
// kDeviceLimit. Two opposite corners, mapped as the paint engine maps points, give all four when
// the transform keeps the axes.
std::optional<DeviceRect> DevicePixels(double left, double top, double right, double bottom, int winding,
                                       const QTransform& t)
{
    const QPointF a = t.map(QPointF(left, top));
    const QPointF b = t.map(QPointF(right, bottom));
    for (const double v : {a.x(), a.y(), b.x(), b.y()})
        if (!(std::fabs(v) < kDeviceLimit)) return std::nullopt;
    const auto [x0, x1] = CoveredPixels(std::min(a.x(), b.x()), std::max(a.x(), b.x()));
    const auto [y0, y1] = CoveredPixels(std::min(a.y(), b.y()), std::max(a.y(), b.y()));
    return DeviceRect{x0, y0, x1, y1, winding};
}

std::optional<DeviceRect> DevicePixels(const PathFigure& figure, const QTransform& t)
{
    return DevicePixels(figure.left, figure.top, figure.right, figure.bottom, figure.winding, t);
}

// Device pixels that may hold any of a figure's: its mapped bounds widened to whole pixels and one
// more all round (inclusive).
QRect PixelBox(double left, double top, double right, double bottom, const QTransform& t)
{
    const QRectF r = t.mapRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    const auto pixel = [](double v) {
        return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -kDeviceLimit, kDeviceLimit));
    };
    return QRect(QPoint(pixel(std::floor(r.left())) - 1, pixel(std::floor(r.top())) - 1),
                 QPoint(pixel(std::ceil(r.right())) + 1, pixel(std::ceil(r.bottom())) + 1));
}

QRect PixelBox(const PathFigure& figure, const QTransform& t)
{
    return PixelBox(figure.left, figure.top, figure.right, figure.bottom, t);
}

QRect Inclusive(const DeviceRect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// Which of the rectangles share a pixel with one of the boxes, found by a sweep from the left over
// the rectangles within the boxes' extent.
std::vector<bool> RectsMeetingBoxes(const std::vector<DeviceRect>& rects, std::vector<QRect> boxes)
{
    std::vector<bool> meets(rects.size(), false);
    QRect extent;
    for (const QRect& box : boxes) extent |= box;
    std::vector<size_t> within;
    for (size_t i = 0; i < rects.size(); ++i)
        if (Inclusive(rects[i]).intersects(extent)) within.push_back(i);
    if (within.empty()) return meets;
    std::stable_sort(within.begin(), within.end(), [&](size_t a, size_t b) { return rects[a].left < rects[b].left; });
    std::sort(boxes.begin(), boxes.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    std::vector<QRect> open;  // boxes started left of the rectangle's right and not ended before its left
    size_t next = 0;
    for (const size_t i : within) {
        const QRect r = Inclusive(rects[i]);
        for (; next < boxes.size() && boxes[next].left() <= r.right(); ++next) open.push_back(boxes[next]);
        std::erase_if(open, [&](const QRect& box) { return box.right() < r.left(); });
        meets[i] = std::any_of(open.begin(), open.end(), [&](const QRect& box) { return box.intersects(r); });
    }
    return meets;
}

// A figure's bounds for the sweep.
struct Box {
    double left, top, right, bottom;
    size_t figure;
};

bool Touch(const Box& a, const Box& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Calls touch(a, b) for every pair of the given figures whose bounds overlap or touch. The boxes are
// taken by left, then top, in columns of equal left; each looks down its own column, and into each
// later column starting within it from two of that column's tallest heights above its top, until
// its bottom: a grid of modules costs about linear time.
template <typename TouchFn>
void ForTouchingPairs(const PathFigures& figures, const std::vector<size_t>& indices, TouchFn touch)
{
    std::vector<Box> boxes;
    boxes.reserve(indices.size());
    for (const size_t i : indices)
        boxes.push_back({figures[i].left, figures[i].top, figures[i].right, figures[i].bottom, i});
    std::sort(boxes.begin(), boxes.end(),
              [](const Box& a, const Box& b) { return a.left < b.left || (a.left == b.left && a.top < b.top); });
    const size_t n = boxes.size();
    std::vector<size_t> columnEnd(n);
    std::vector<double> tallest(n);  // of the rest of the column
    for (size_t k = n; k-- > 0;) {
        const bool more = k + 1 < n && boxes[k + 1].left == boxes[k].left;
        columnEnd[k] = more ? columnEnd[k + 1] : k + 1;
        tallest[k] = std::max(boxes[k].bottom - boxes[k].top, more ? tallest[k + 1] : 0.0);
    }
    const auto scan = [&](const Box& box, size_t from, size_t to) {
        for (size_t m = from; m < to && boxes[m].top <= box.bottom; ++m)
            if (Touch(box, boxes[m])) touch(box.figure, boxes[m].figure);
    };
    for (size_t k = 0; k < n; ++k) {
        const Box& box = boxes[k];
        scan(box, k + 1, columnEnd[k]);
        for (size_t c = columnEnd[k]; c < n && boxes[c].left <= box.right; c = columnEnd[c]) {
            const double above = box.top - 2 * tallest[c];
            const auto first = std::partition_point(boxes.begin() + static_cast<std::ptrdiff_t>(c),
                                                    boxes.begin() + static_cast<std::ptrdiff_t>(columnEnd[c]),
                                                    [above](const Box& b) { return b.top < above; });
            scan(box, static_cast<size_t>(first - boxes.begin()), columnEnd[c]);
        }
    }
}

std::vector<size_t> AllFigures(const PathFigures& figures)
{
    std::vector<size_t> all(figures.Size());
    std::iota(all.begin(), all.end(), size_t{0});
    return all;
}

size_t Root(std::vector<size_t>& parent, size_t i)
{
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

// The given figures in groups of touching or overlapping bounds, each group's members by their left,
// the groups by their leftmost member.
std::vector<std::vector<size_t>> TouchingGroups(const PathFigures& figures, const std::vector<size_t>& indices)
{
    std::vector<size_t> parent(figures.Size());
    std::iota(parent.begin(), parent.end(), size_t{0});
    ForTouchingPairs(figures, indices, [&](size_t a, size_t b) { parent[Root(parent, a)] = Root(parent, b); });
    std::vector<size_t> byLeft = indices;
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [&](size_t a, size_t b) { return figures[a].left < figures[b].left; });
    std::vector<size_t> groupOf(figures.Size(), SIZE_MAX);  // by root
    std::vector<std::vector<size_t>> groups;
    for (const size_t i : byLeft) {
        size_t& group = groupOf[Root(parent, i)];
        if (group == SIZE_MAX) {
            group = groups.size();
            groups.emplace_back();
        }
        groups[group].push_back(i);
    }
    return groups;
}

// The given figures in groups of touching or overlapping bounds, each group in one fill, groups
// joined from the left into fills of about kFiguresPerFill figures or kElementsPerFill elements.
void FillInBatches(QPainter& painter, const QPainterPath& path, const PathFigures& figures,
                   const std::vector<size_t>& indices, const QBrush& brush)
{
    QPainterPath batch;
    size_t count = 0;
    const auto flush = [&] {
        batch.setFillRule(path.fillRule());
        painter.fillPath(batch, brush);
        batch.clear();
        count = 0;
    };
    for (const std::vector<size_t>& group : TouchingGroups(figures, indices)) {
        for (const size_t i : group) figures.AppendTo(batch, figures[i]);
        count += group.size();
        if (count >= kFiguresPerFill || batch.elementCount() >= kElementsPerFill) flush();
    }
    if (count > 0) flush();
}

// Rectangle figures as the device pixels they cover, and the figures left to fillPath with the
// pixels they may cover.
struct Split {
    std::vector<DeviceRect> rects;
    std::vector<size_t> rectFigures;
    std::vector<size_t> rest;
    std::vector<QRect> restBoxes;
};

Split SplitFigures(const PathFigures& figures, const QTransform& t)
{
    Split split;
    for (size_t i = 0; i < figures.Size(); ++i) {
        const std::optional<DeviceRect> pixels =
            figures[i].rectangle ? DevicePixels(figures[i], t) : std::optional<DeviceRect>();
        if (!pixels) {
            split.rest.push_back(i);
            split.restBoxes.push_back(PixelBox(figures[i], t));
        } else if (pixels->left < pixels->right && pixels->top < pixels->bottom) {
            split.rects.push_back(*pixels);
            split.rectFigures.push_back(i);
        }
    }
    return split;
}

// Moves the rectangles that may share a pixel with figures left to fillPath over to them, until
// none does.
void LeaveMeetingRects(Split& split)
{
    std::vector<QRect> boxes = std::move(split.restBoxes);
    while (!boxes.empty()) {
        const std::vector<bool> meets = RectsMeetingBoxes(split.rects, boxes);
        boxes.clear();
        size_t kept = 0;
        for (size_t k = 0; k < split.rects.size(); ++k) {
            if (meets[k]) {
                split.rest.push_back(split.rectFigures[k]);
                boxes.push_back(Inclusive(split.rects[k]));
                continue;
            }
            split.rects[kept] = split.rects[k];
            split.rectFigures[kept++] = split.rectFigures[k];
        }
        split.rects.resize(kept);
        split.rectFigures.resize(kept);
    }
}

// Without antialiasing each pixel is inked or not by its own sample point, so figures that share no
// pixel can be filled apart: rectangles as device pixels, the rest through fillPath.
void FillAliased(QPainter& painter, const QPainterPath& path, const PathFigures& figures, const QBrush& brush)
{
    const QTransform t = painter.deviceTransform();
    std::optional<DeviceRectFill> direct;
    if (brush.style() == Qt::SolidPattern && KeepsAxes(t)) direct.emplace(painter, brush.color());
    if (!direct || !direct->Possible()) {
        FillInBatches(painter, path, figures, AllFigures(figures), brush);
        return;
    }
    Split split = SplitFigures(figures, t);
    LeaveMeetingRects(split);
    direct->Fill(split.rects, path.fillRule());
    if (!split.rest.empty()) FillInBatches(painter, path, figures, split.rest, brush);
}

// A figure of the path, or clockwise rectangles of it that follow one another on a row, each
// starting where the one before ends, joined into one.
struct Piece {
    size_t figure = 0;  // the first figure
    double right = 0;   // where the last rectangle joined ends
    bool joined = false;
    QRect pixels;  // device pixels it may touch
};

bool Joinable(const PathFigure& f)
{
    return f.rectangle && f.winding == 1 && f.left < f.right && f.top < f.bottom;
}

std::vector<Piece> JoinedPieces(const PathFigures& figures, const QTransform& t)
{
    const bool joins = KeepsAxes(t);
    std::vector<Piece> pieces;
    std::vector<size_t> rects;
    for (size_t i = 0; i < figures.Size(); ++i) {
        if (joins && Joinable(figures[i]))
            rects.push_back(i);
        else
            pieces.push_back(Piece{i, figures[i].right, false, PixelBox(figures[i], t)});
    }
    std::stable_sort(rects.begin(), rects.end(), [&](size_t a, size_t b) {
        const PathFigure& p = figures[a];
        const PathFigure& q = figures[b];
        return p.top != q.top ? p.top < q.top : p.bottom != q.bottom ? p.bottom < q.bottom : p.left < q.left;
    });
    for (size_t k = 0; k < rects.size();) {
        const PathFigure& first = figures[rects[k]];
        double right = first.right;
        size_t next = k + 1;
        for (; next < rects.size(); ++next) {
            const PathFigure& f = figures[rects[next]];
            if (f.top != first.top || f.bottom != first.bottom || f.left != right) break;
            right = f.right;
        }
        pieces.push_back(Piece{rects[k], right, next > k + 1, PixelBox(first.left, first.top, right, first.bottom, t)});
        k = next;
    }
    return pieces;
}

// The pieces in groups that share no pixel with one another (pieces whose pixel boxes meet, and
// chains of them, are in one group), each group's pieces by their left, the groups by their first.
std::vector<std::vector<size_t>> PixelGroups(const std::vector<Piece>& pieces)
{
    std::vector<size_t> byLeft(pieces.size());
    std::iota(byLeft.begin(), byLeft.end(), size_t{0});
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [&](size_t a, size_t b) { return pieces[a].pixels.left() < pieces[b].pixels.left(); });
    std::vector<size_t> parent(pieces.size());
    std::iota(parent.begin(), parent.end(), size_t{0});
    std::vector<size_t> open;  // boxes that reach the current one's left
    for (const size_t i : byLeft) {
        const QRect& box = pieces[i].pixels;
        std::erase_if(open, [&](size_t k) { return pieces[k].pixels.right() < box.left(); });
        for (const size_t k : open)
            if (pieces[k].pixels.intersects(box)) parent[Root(parent, k)] = Root(parent, i);
        open.push_back(i);
    }
    std::vector<std::vector<size_t>> members(pieces.size());
    std::vector<size_t> roots;
    for (const size_t i : byLeft) {
        const size_t root = Root(parent, i);
        if (members[root].empty()) roots.push_back(root);
        members[root].push_back(i);
    }
    std::vector<std::vector<size_t>> groups;
    groups.reserve(roots.size());
    for (const size_t root : roots) groups.push_back(std::move(members[root]));
    return groups;
}

void AppendPiece(QPainterPath& out, const PathFigures& figures, const Piece& piece)
{
    const PathFigure& f = figures[piece.figure];
    if (!piece.joined) {
        figures.AppendTo(out, f);
        return;
    }
    out.moveTo(f.left, f.top);
    out.lineTo(piece.right, f.top);
    out.lineTo(piece.right, f.bottom);
    out.lineTo(f.left, f.bottom);
    out.lineTo(f.left, f.top);
}

// The whole path in one fill, its figures from the right: Qt's antialiasing rasteriser searches each
// row's cells from the left for every new cell. The sums in the cells do not depend on the order,
// so neither do the pixels.
void FillFromRight(QPainter& painter, const QPainterPath& path, const PathFigures& figures, const QBrush& brush)
{
    const QTransform t = painter.deviceTransform();
    std::vector<double> lefts(figures.Size());
    for (size_t i = 0; i < figures.Size(); ++i) {
        const PathFigure& f = figures[i];
        lefts[i] = t.mapRect(QRectF(QPointF(f.left, f.top), QPointF(f.right, f.bottom))).left();
    }
    if (std::is_sorted(lefts.rbegin(), lefts.rend())) {
        painter.fillPath(path, brush);
        return;
    }
    std::vector<size_t> order = AllFigures(figures);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lefts[a] > lefts[b]; });
    QPainterPath fromRight;
    fromRight.reserve(path.elementCount());
    fromRight.setFillRule(path.fillRule());
    for (const size_t i : order) figures.AppendTo(fromRight, figures[i]);
    painter.fillPath(fromRight, brush);
}

// Qt's antialiasing rasteriser works a fill in bands of rows sized for a few cells a row, walks the
// whole outline again for each band, and searches each row's cells from the left for every new
// cell: a wide or busy fill costs about the square of its size. So the figures go in fills of
// about kBatchPixels square, each from the right. The pixels stay: the sums in the cells depend
// neither on the order of the figures nor on how figures that share no pixel are split among
// fills (a pixel takes the cover summed along its row, to which a closed figure wholly left of it
// adds nothing), and the edge two joined rectangles share adds opposite sums to the same cells.
// Small paths keep one fill.
void FillAntialiased(QPainter& painter, const QPainterPath& path, const PathFigures& figures, const QBrush& brush)
{
    constexpr int kBatchPixels = 32;
    const QTransform t = painter.deviceTransform();
    const QRectF all = t.mapRect(path.controlPointRect());
    if (all.width() <= 2 * kBatchPixels && all.height() <= 2 * kBatchPixels) {
        FillFromRight(painter, path, figures, brush);
        return;
    }
    const std::vector<Piece> pieces = JoinedPieces(figures, t);
    QPainterPath batch;
    batch.reserve(path.elementCount());
    QRect extent;
    std::vector<size_t> members;
    const auto flush = [&] {
        std::stable_sort(members.begin(), members.end(),
                         [&](size_t a, size_t b) { return pieces[a].pixels.left() > pieces[b].pixels.left(); });
        batch.setFillRule(path.fillRule());
        for (const size_t i : members) AppendPiece(batch, figures, pieces[i]);
        painter.fillPath(batch, brush);
        batch.clear();
        members.clear();
    };
    for (const std::vector<size_t>& group : PixelGroups(pieces)) {
        QRect box;
        for (const size_t i : group) box |= pieces[i].pixels;
        const QRect joined = extent | box;
        if (!members.empty() && (joined.width() > kBatchPixels || joined.height() > kBatchPixels)) flush();
        extent = members.empty() ? box : joined;
        members.insert(members.end(), group.begin(), group.end());
    }
    if (!members.empty()) flush();
}

}  // namespace

void FillPathByFigures(QPainter& painter, const QPainterPath& path, const QBrush& brush)
{
    // The figure work serves Qt's rasteriser; other engines take the path as it is.
    const QPaintEngine* engine = painter.paintEngine();
    if (!painter.isActive() || !engine || engine->type() != QPaintEngine::Raster) {
        painter.fillPath(path, brush);
        return;
    }
    const PathFigures figures(path);
    if (figures.Size() == 0) {
        painter.fillPath(path, brush);
        return;
    }
    if (painter.testRenderHint(QPainter::Antialiasing))
        FillAntialiased(painter, path, figures, brush);
    else
        FillAliased(painter, path, figures, brush);
}

bool FillRectangles(QPainter& painter, std::span<const FillRect> rects, Qt::FillRule rule, const QBrush& brush)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!painter.isActive() || !engine || engine->type() != QPaintEngine::Raster ||
        painter.testRenderHint(QPainter::Antialiasing) || brush.style() != Qt::SolidPattern)
        return false;
    const QTransform t = painter.deviceTransform();
    if (!KeepsAxes(t)) return false;
    std::vector<DeviceRect> pixels;
    pixels.reserve(rects.size());
    for (const FillRect& r : rects) {
        // addRect runs right, down, left, up: clockwise when the sides are not negative.
        const int winding = (r.right >= r.left) == (r.bottom >= r.top) ? 1 : -1;
        const std::optional<DeviceRect> p = DevicePixels(r.left, r.top, r.right, r.bottom, winding, t);
        if (!p) return false;
        if (p->left < p->right && p->top < p->bottom) pixels.push_back(*p);
    }
    const DeviceRectFill direct(painter, brush.color());
    if (!direct.Possible()) return false;
    direct.Fill(pixels, rule);
    return true;
}

std::vector<QPainterPath> FigureGroups(const QPainterPath& path)
{
    const PathFigures figures(path);
    std::vector<QPainterPath> groups;
    for (const std::vector<size_t>& members : TouchingGroups(figures, AllFigures(figures))) {
        QPainterPath group;
        group.setFillRule(path.fillRule());
        for (const size_t i : members) figures.AppendTo(group, figures[i]);
        groups.push_back(std::move(group));
    }
    return groups;
}

bool FillFigureGroups(QPainter& painter, std::span<const QPainterPath> groups, const QTransform& placement,
                      Qt::FillRule rule, const QBrush& brush)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!painter.isActive() || !engine || engine->type() != QPaintEngine::Raster ||
        painter.testRenderHint(QPainter::Antialiasing))
        return false;
    // An aliased fill inks a pixel by its sample point in the figure rounded to 1/64 of a pixel: groups
    // whose device bounds stay two such steps apart share no pixel.
    constexpr double kReach = 2.0 / 64;
    const QTransform device = placement * painter.deviceTransform();
    std::vector<QRectF> bounds(groups.size());
    std::vector<size_t> order;
    order.reserve(groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].isEmpty()) continue;
        bounds[i] = device.mapRect(groups[i].controlPointRect()).adjusted(-kReach, -kReach, kReach, kReach);
        order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bounds[a].left() < bounds[b].left(); });
    // Groups that may meet join one another's set, found by a sweep from the left.
    std::vector<size_t> parent(groups.size());
    std::iota(parent.begin(), parent.end(), size_t{0});
    std::vector<size_t> open;  // started left of the group's left and not ended before it
    for (const size_t i : order) {
        std::erase_if(open, [&](size_t k) { return bounds[k].right() < bounds[i].left(); });
        for (const size_t k : open)
            if (bounds[k].intersects(bounds[i])) parent[Root(parent, k)] = Root(parent, i);
        open.push_back(i);
    }
    std::vector<std::vector<size_t>> sets(groups.size());
    std::vector<size_t> roots;  // by their leftmost member
    for (const size_t i : order) {
        std::vector<size_t>& set = sets[Root(parent, i)];
        if (set.empty()) roots.push_back(Root(parent, i));
        set.push_back(i);
    }
    // Sets joined from the left into fills of about kElementsPerFill elements.
    QPainterPath fill;
    const auto flush = [&] {
        fill.setFillRule(rule);
        painter.fillPath(placement.map(fill), brush);
        fill = QPainterPath();
    };
    for (const size_t root : roots) {
        for (const size_t i : sets[root]) fill.addPath(groups[i]);
        if (fill.elementCount() >= kElementsPerFill) flush();
    }
    if (!fill.isEmpty()) flush();
    return true;
}
