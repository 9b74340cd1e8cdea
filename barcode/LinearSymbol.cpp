#include "barcode/LinearSymbol.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include "barcode/SymbolPlacement.h"
#include "platform/FigureFill.h"
#include "platform/GdiPath.h"

namespace morvak {

namespace {

// The bars moved to `at`, as addRect and then PlaceSymbol would give their corners.
std::vector<FillRect> PlacedBars(const std::vector<LinearSymbol::Bar>& bars, PointF at)
{
    const double dx = at.x, dy = at.y;
    std::vector<FillRect> placed;
    placed.reserve(bars.size());
    for (const LinearSymbol::Bar& bar : bars)
        placed.push_back(FillRect{bar.x + dx, bar.y + dy, (bar.x + bar.width) + dx, (bar.y + bar.height) + dy});
    return placed;
}

// Whether the text's device pixels may come within a pixel of a bar's.
bool TextNearBars(const QRectF& text, const std::vector<FillRect>& bars, const QTransform& device)
{
    const QRectF around = device.mapRect(text).adjusted(-2, -2, 2, 2);
    for (const FillRect& bar : bars) {
        const QRectF r = device.mapRect(QRectF(QPointF(bar.left, bar.top), QPointF(bar.right, bar.bottom)).normalized());
        if (r.adjusted(-2, -2, 2, 2).intersects(around)) return true;
    }
    return false;
}

}  // namespace

QPainterPath LinearSymbol::EmptyText()
{
    return NewGdiPath();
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
    const std::vector<FillRect> bars = PlacedBars(symbol.bars, at);
    const bool hasText = !symbol.text.isEmpty();
    QPainterPath text;
    if (hasText) text = PlaceSymbol(symbol.text, at);
    if (!apart || (hasText && TextNearBars(text.controlPointRect(), bars, painter.deviceTransform())) ||
        !FillRectangles(painter, bars, Qt::OddEvenFill, color)) {
        FillPathByFigures(painter, PlaceSymbol(symbol.Path(), at), color);
        return;
    }
    if (hasText) FillPathByFigures(painter, text, color);
}

}  // namespace morvak
