#include "barcode/LinearSymbol.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>

#include "barcode/SymbolPlacement.h"
#include "platform/FigureFill.h"
#include "platform/GdiPath.h"

namespace morvak {

namespace {

// The bars moved to `at`, as addRect and then PlaceSymbol would give their corners; a bar that
// starts where the one before it ends, over the same rows, extends it (the pixels stay the same:
// the shared edge lands on one device coordinate).
std::vector<FillRect> PlacedBars(const std::vector<LinearSymbol::Bar>& bars, PointF at)
{
    const double dx = at.x, dy = at.y;
    std::vector<FillRect> placed;
    placed.reserve(bars.size());
    for (const LinearSymbol::Bar& bar : bars) {
        const FillRect r{bar.x + dx, bar.y + dy, (bar.x + bar.width) + dx, (bar.y + bar.height) + dy};
        const bool extends = !placed.empty() && placed.back().right == r.left && placed.back().top == r.top &&
                             placed.back().bottom == r.bottom && r.left < r.right && r.top < r.bottom &&
                             placed.back().left < placed.back().right;
        if (extends)
            placed.back().right = r.right;
        else
            placed.push_back(r);
    }
    return placed;
}

// The bars' device pixels, a pixel wider all round.
std::vector<QRectF> BarsAround(const std::vector<FillRect>& bars, const QTransform& device)
{
    std::vector<QRectF> around;
    around.reserve(bars.size());
    for (const FillRect& bar : bars)
        around.push_back(device.mapRect(QRectF(QPointF(bar.left, bar.top), QPointF(bar.right, bar.bottom)).normalized())
                             .adjusted(-2, -2, 2, 2));
    return around;
}

// Whether the device pixels of text of these bounds may come within a pixel of a bar's.
bool NearBars(const QRectF& text, const std::vector<QRectF>& barsAround, const QTransform& device)
{
    const QRectF around = device.mapRect(text).adjusted(-2, -2, 2, 2);
    return std::any_of(barsAround.begin(), barsAround.end(), [&](const QRectF& bar) { return bar.intersects(around); });
}

// Whether the text may come within a pixel of a bar: its bounds, or those of each of its groups.
bool TextNearBars(const LinearSymbol& symbol, const QTransform& placement, const std::vector<FillRect>& bars,
                  const QTransform& device)
{
    const std::vector<QRectF> around = BarsAround(bars, device);
    if (!NearBars(placement.mapRect(symbol.text.controlPointRect()), around, device)) return false;
    if (symbol.textGroups.empty()) return true;
    return std::any_of(symbol.textGroups.begin(), symbol.textGroups.end(), [&](const QPainterPath& group) {
        return NearBars(placement.mapRect(group.controlPointRect()), around, device);
    });
}

}  // namespace

QPainterPath LinearSymbol::EmptyText()
{
    return NewGdiPath();
}

void LinearSymbol::AddText(const QPainterPath& outline, const std::vector<QPainterPath>& groups)
{
    text.addPath(outline);
    textGroups.insert(textGroups.end(), groups.begin(), groups.end());
}

void LinearSymbol::AddText(const QPainterPath& outline, const std::vector<QPainterPath>& groups, double dx, double dy)
{
    text.addPath(outline.translated(dx, dy));
    textGroups.reserve(textGroups.size() + groups.size());
    for (const QPainterPath& group : groups) textGroups.push_back(group.translated(dx, dy));
}

QPainterPath LinearSymbol::Path() const
{
    QPainterPath path = NewGdiPath();
    if (textFirst) path.addPath(text);
    for (const Bar& bar : bars) path.addRect(bar.x, bar.y, bar.width, bar.height);
    if (!textFirst) path.addPath(text);
    return path;
}

void FillLinearSymbol(QPainter& painter, const LinearSymbol& symbol, PointF at, const QColor& color)
{
    const QPaintEngine* engine = painter.paintEngine();
    const bool apart = painter.isActive() && engine && engine->type() == QPaintEngine::Raster &&
                       !painter.testRenderHint(QPainter::Antialiasing);
    const QBrush brush(color);
    const QTransform placement = SymbolTransform(at);
    const std::vector<FillRect> bars = PlacedBars(symbol.bars, at);
    const bool hasText = !symbol.text.isEmpty();
    if (!apart ||
        (hasText && TextNearBars(symbol, placement, bars, painter.deviceTransform())) ||
        !FillRectangles(painter, bars, Qt::OddEvenFill, brush)) {
        FillPathByFigures(painter, PlaceSymbol(symbol.Path(), at), brush);
        return;
    }
    if (!hasText) return;
    if (!symbol.textGroups.empty() &&
        FillFigureGroups(painter, symbol.textGroups, placement, symbol.text.fillRule(), brush))
        return;
    FillPathByFigures(painter, PlaceSymbol(symbol.text, at), brush);
}

}  // namespace morvak
