#include "model/print/KTable.h"

#include <QLineF>
#include <algorithm>
#include <numeric>

#include "model/file/RecordClamp.h"
#include "model/file/TableSpans.h"
#include "model/print/PrintUnits.h"
#include "model/print/ScopedRotation.h"
#include "model/print/SvgWriters.h"
#include "platform/ColorRef.h"
#include "platform/GdiGraphics.h"

namespace morvak {

namespace {

int32_t SumWithin(const std::vector<int32_t>& lengths, int64_t limit)
{
    return static_cast<int32_t>(std::min(std::accumulate(lengths.begin(), lengths.end(), int64_t{0}), limit));
}

}  // namespace

KTable::KTable(int32_t dpi, const TableRecord& record)
    : KElement(KType::Table, record.printable != 0),
      x(ToTenths(ClampPosition(record.x))),
      y(ToTenths(ClampPosition(record.y))),
      lineWidthTenths(ToTenths(ClampLength(record.lineWidth))),
      X(ToDots(ClampPosition(record.x), dpi)),
      Y(ToDots(ClampPosition(record.y), dpi)),
      angle(ReduceAngle(record.angle)),
      rowCount(static_cast<int32_t>(record.rowHeights.size())),
      columnCount(static_cast<int32_t>(record.columnWidths.size())),
      lineWidth(ToDots(ClampLength(record.lineWidth), dpi)),
      lineColor(record.lineColor),
      fillColor(record.fillColor),
      lineStyle(record.lineStyle),
      cells(record.cells)
{
    for (const int32_t v : record.rowHeights) {
        rowHeightsTenths.push_back(ToTenths(ClampLength(v)));
        rowHeights.push_back(ToDots(ClampLength(v), dpi));
    }
    for (const int32_t v : record.columnWidths) {
        columnWidthsTenths.push_back(ToTenths(ClampLength(v)));
        columnWidths.push_back(ToDots(ClampLength(v), dpi));
    }
    cells.resize(record.rowHeights.size() * record.columnWidths.size());
}

int32_t KTable::TotalWidth() const
{
    return SumWithin(columnWidths, kMaxDots);
}

int32_t KTable::TotalHeight() const
{
    return SumWithin(rowHeights, kMaxDots);
}

Rect KTable::GetDeviceRect() const
{
    return Rect{X, Y, AddDots(X, TotalWidth()), AddDots(Y, TotalHeight())};
}

Rect KTable::GetRect() const
{
    const int64_t limit = INT32_MAX;
    return Rect{x, y, static_cast<int32_t>(std::min<int64_t>(x + int64_t{SumWithin(columnWidthsTenths, limit)}, limit)),
                static_cast<int32_t>(std::min<int64_t>(y + int64_t{SumWithin(rowHeightsTenths, limit)}, limit))};
}

void KTable::Offset(int32_t dx, int32_t dy)
{
    X = AddDots(X, dx);
    Y = AddDots(Y, dy);
}

std::vector<int64_t> KTable::Edges(const std::vector<int32_t>& lengths, int32_t origin)
{
    std::vector<int64_t> edges(lengths.size() + 1, origin);
    for (size_t i = 0; i < lengths.size(); ++i) edges[i + 1] = edges[i] + lengths[i];
    return edges;
}

void KTable::Draw(bool monochrome, QPainter& graphics) const
{
    if (rowCount < 1 || columnCount < 1) return;
    const ScopedRotation turn(graphics, angle, X, Y);
    const qreal right = static_cast<qreal>(X) + TotalWidth();
    const qreal bottom = static_cast<qreal>(Y) + TotalHeight();
    if (!monochrome && fillColor >= 0) {
        const auto f = [](qreal v) { return static_cast<float>(v); };
        FillRectangle(graphics, OpaqueColor(fillColor), RectF{f(X), f(Y), f(right - X), f(bottom - Y)});
    }
    graphics.save();
    graphics.setPen(OutlinePen(monochrome, lineColor, lineWidth, lineStyle));
    graphics.setBrush(Qt::NoBrush);
    graphics.drawLine(QLineF(X, Y, right, Y));
    graphics.drawLine(QLineF(X, Y, X, bottom));
    const std::vector<int64_t> xs = Edges(columnWidths, X), ys = Edges(rowHeights, Y);
    for (const CellSpan& span : UncoveredCells(rowHeights.size(), columnWidths.size(), cells)) {
        const auto left = static_cast<qreal>(xs[span.column]), top = static_cast<qreal>(ys[span.row]);
        const auto r = static_cast<qreal>(xs[span.columnEnd]), b = static_cast<qreal>(ys[span.rowEnd]);
        graphics.drawLine(QLineF(left, b, r, b));
        graphics.drawLine(QLineF(r, top, r, b));
    }
    graphics.restore();
}

void KTable::WriteSvg(std::string& out) const
{
    if (rowCount < 1 || columnCount < 1) return;
    out += "<g";
    if (angle != 0) SvgRotateAttr(out, angle, X, Y);
    out += "><rect";
    SvgIntAttr(out, "x", X);
    SvgIntAttr(out, "y", Y);
    SvgIntAttr(out, "width", TotalWidth());
    SvgIntAttr(out, "height", TotalHeight());
    SvgIntAttr(out, "stroke-width", lineWidth);
    SvgDashArray(out, lineStyle, lineWidth);
    SvgColorAttr(out, "stroke", lineColor);
    SvgColorAttr(out, "fill", fillColor);
    out += "/>";
    const std::vector<int64_t> xs = Edges(columnWidths, X), ys = Edges(rowHeights, Y);
    for (const CellSpan& span : UncoveredCells(rowHeights.size(), columnWidths.size(), cells)) {
        const int64_t left = xs[span.column], top = ys[span.row], r = xs[span.columnEnd], b = ys[span.rowEnd];
        if (span.rowEnd < rowHeights.size()) WriteSvgLine(out, left, b, r, b, lineWidth, lineColor, lineStyle);
        if (span.columnEnd < columnWidths.size()) WriteSvgLine(out, r, top, r, b, lineWidth, lineColor, lineStyle);
    }
    out += "</g>";
}

}  // namespace morvak
