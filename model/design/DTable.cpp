#include "model/design/DTable.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "model/design/ElementDrawing.h"
#include "model/design/TableRules.h"
#include "model/file/RecordClamp.h"
#include "model/file/TableSpans.h"
#include "platform/GdiGraphics.h"
#include "platform/Rounding.h"

namespace morvak {

namespace {

constexpr float kDividerPixels = 2.0f;

int64_t Sum(std::span<const int32_t> lengths)
{
    return std::accumulate(lengths.begin(), lengths.end(), int64_t{0});
}

// v × k rounded half away from zero, within int32.
int32_t ScaledLength(int32_t v, float k)
{
    return RoundToInt(static_cast<float>(v) * k);
}

// Adds delta to one length, keeping it within 0 .. int32 max.
void Grow(std::vector<int32_t>& lengths, size_t i, int32_t delta)
{
    if (i >= lengths.size()) return;
    lengths[i] = SaturateToInt32(std::max<int64_t>(static_cast<int64_t>(lengths[i]) + delta, 0));
}

// Moves the line before lengths[k]: without shift the two neighbours trade length and keep their
// sum; with shift only the length before the line changes.
void MoveDivider(std::vector<int32_t>& lengths, int32_t k, int32_t delta, bool shift)
{
    if (k < 1 || k >= static_cast<int32_t>(lengths.size())) return;
    int32_t& before = lengths[static_cast<size_t>(k) - 1];
    int32_t& after = lengths[static_cast<size_t>(k)];
    if (shift) {
        Grow(lengths, static_cast<size_t>(k) - 1, delta);
        return;
    }
    const int64_t pair = static_cast<int64_t>(before) + after;
    if (pair <= 0) return;
    const int64_t moved = std::min(std::max<int64_t>(static_cast<int64_t>(after) - delta, 0), pair);
    after = SaturateToInt32(moved);
    before = SaturateToInt32(pair - moved);
}

// Device positions of the lines between lengths, from origin: edges[i] is where length i starts,
// edges[size] where the last ends. Each length is scaled and rounded on its own.
std::vector<int64_t> DeviceEdges(const std::vector<int32_t>& lengths, int32_t origin, float scale)
{
    std::vector<int64_t> edges(lengths.size() + 1, origin);
    for (size_t i = 0; i < lengths.size(); ++i) edges[i + 1] = edges[i] + ScaledLength(lengths[i], scale);
    return edges;
}

}  // namespace

DTable::DTable(DPaper& paper) : DElement(paper, ElementType::Table) {}

std::unique_ptr<DTable> DTable::CreateAt(DPaper& paper, Point at, int32_t rows, int32_t columns,
                                         int32_t columnWidth, int32_t rowHeight, int32_t lineWidth,
                                         int32_t lineColor, int32_t fillColor, int32_t lineStyle)
{
    auto table = std::make_unique<DTable>(paper);
    table->x = at.x;
    table->y = at.y;
    table->rowHeights.assign(static_cast<size_t>(std::max(rows, 0)), rowHeight);
    table->columnWidths.assign(static_cast<size_t>(std::max(columns, 0)), columnWidth);
    table->cells.assign(table->rowHeights.size() * table->columnWidths.size(), TableCell());
    table->lineWidth = lineWidth;
    table->lineColor = lineColor;
    table->fillColor = fillColor;
    table->lineStyle = lineStyle;
    return table;
}

int32_t DTable::TotalWidth() const
{
    return SaturateToInt32(Sum(columnWidths));
}

int32_t DTable::TotalHeight() const
{
    return SaturateToInt32(Sum(rowHeights));
}

TableCell DTable::CellAt(int32_t row, int32_t column) const
{
    if (row < 0 || column < 0 || row >= RowCount() || column >= ColumnCount()) return TableCell();
    const size_t i = static_cast<size_t>(row) * columnWidths.size() + static_cast<size_t>(column);
    return i < cells.size() ? cells[i] : TableCell();
}

void DTable::ScaleColumns(int32_t newTotal)
{
    ScaleToTotal(savedColumns_.lengths, savedColumns_.sum, newTotal, columnWidths);
}

void DTable::ScaleRows(int32_t newTotal)
{
    ScaleToTotal(savedRows_.lengths, savedRows_.sum, newTotal, rowHeights);
}

void DTable::ScaleToTotal(std::span<const int32_t> saved, int64_t savedSum, int32_t newTotal,
                          std::span<int32_t> target)
{
    if (target.empty() || target.size() != saved.size()) return;
    if (newTotal <= 0) {
        std::fill(target.begin(), target.end(), 0);
        return;
    }
    const size_t last = target.size() - 1;
    int64_t remaining = newTotal;
    if (savedSum <= 0) {
        const int32_t even = RoundToInt(static_cast<float>(newTotal) / static_cast<float>(target.size()));
        for (size_t i = 0; i < last; ++i) {
            target[i] = static_cast<int32_t>(std::min<int64_t>(even, remaining));
            remaining -= target[i];
        }
    } else {
        const float ratio = static_cast<float>(newTotal) / static_cast<float>(savedSum);
        for (size_t i = 0; i < last; ++i) {
            target[i] = static_cast<int32_t>(std::min<int64_t>(ScaledLength(saved[i], ratio), remaining));
            remaining = std::max<int64_t>(remaining - target[i], 0);
        }
    }
    target[last] = SaturateToInt32(remaining);
}

void DTable::BeginResize(const Rect&)
{
    savedColumns_ = SavedLengths{columnWidths, Sum(columnWidths)};
    savedRows_ = SavedLengths{rowHeights, Sum(rowHeights)};
}

QString DTable::GetDisplayName() const
{
    return QStringLiteral("表格");
}

Rect DTable::GetBounds() const
{
    return Rect{x, y, SaturateToInt32(static_cast<int64_t>(x) + TotalWidth()),
                SaturateToInt32(static_cast<int64_t>(y) + TotalHeight())};
}

void DTable::SetBounds(const Rect& bounds)
{
    x = bounds.left;
    y = bounds.top;
}

bool DTable::HitTest(Point point, HitResult& result, float zoom, bool begin)
{
    if (DElement::HitTest(point, result, zoom, begin)) return true;
    const Rect b = GetBounds();
    const PointF p = TurnBack(point);
    const float tolerance =
        kDividerPixels / zoom * 2540.0f / static_cast<float>(paper->dpi) + static_cast<float>(lineWidth);
    const auto near = [tolerance](float a, int64_t line) { return std::fabs(a - static_cast<float>(line)) <= tolerance; };
    if (RowCount() > 1 && static_cast<float>(b.left) <= p.x && p.x <= static_cast<float>(b.right)) {
        int64_t line = b.bottom;
        for (int32_t k = RowCount() - 1; k >= 1; --k) {
            line -= rowHeights[static_cast<size_t>(k)];
            if (!near(p.y, line)) continue;
            result.Set(kRowDivider, 0, k, b, this, begin);
            return true;
        }
    }
    if (ColumnCount() > 1 && static_cast<float>(b.top) <= p.y && p.y <= static_cast<float>(b.bottom)) {
        int64_t line = b.right;
        for (int32_t k = ColumnCount() - 1; k >= 1; --k) {
            line -= columnWidths[static_cast<size_t>(k)];
            if (!near(p.x, line)) continue;
            result.Set(kColumnDivider, k, 0, b, this, begin);
            return true;
        }
    }
    return false;
}

void DTable::ResizeByHandle(int32_t handle, int32_t index, int32_t row, int32_t stepDx, int32_t stepDy,
                            int32_t totalDx, int32_t totalDy, bool shift, const Rect& start)
{
    Point step{stepDx, stepDy};
    Point total{totalDx, totalDy};
    if (angle != 0) {
        step = TurnVector(step, -angle);
        total = TurnVector(total, -angle);
    }
    Rect r = start;
    if (handle == kRowDivider)
        MoveDivider(rowHeights, row, step.y, shift);
    else if (handle == kColumnDivider)
        MoveDivider(columnWidths, index, step.x, shift);
    else if (shift)
        r = ScaleToHandle(handle, total, start);
    else
        r = ResizeOuter(handle, step, start);
    if (angle != 0) r = KeepTurnedInPlace(r, start);
    SetBounds(r);
}

Rect DTable::ResizeOuter(int32_t handle, Point step, const Rect& start)
{
    const int edges = HandleEdges(handle);
    Rect r = start;
    if (edges & kLeftEdge) Grow(columnWidths, 0, -step.x);
    if (edges & kRightEdge) Grow(columnWidths, columnWidths.size() - 1, step.x);
    if (edges & kTopEdge) Grow(rowHeights, 0, -step.y);
    if (edges & kBottomEdge) Grow(rowHeights, rowHeights.size() - 1, step.y);
    if (edges & kLeftEdge) r.left = SaturateToInt32(static_cast<int64_t>(r.right) - TotalWidth());
    if (edges & kTopEdge) r.top = SaturateToInt32(static_cast<int64_t>(r.bottom) - TotalHeight());
    return r;
}

Rect DTable::ScaleToHandle(int32_t handle, Point total, const Rect& start)
{
    const int edges = HandleEdges(handle);
    const Rect r = MoveHandleEdges(handle, total, start);
    if (edges & (kLeftEdge | kRightEdge)) ScaleColumns(SaturateToInt32(static_cast<int64_t>(r.right) - r.left));
    if (edges & (kTopEdge | kBottomEdge)) ScaleRows(SaturateToInt32(static_cast<int64_t>(r.bottom) - r.top));
    return r;
}

void DTable::Draw(QPainter& graphics, bool selected, bool hovered, float scale) const
{
    const DeviceBox box = ToDeviceBox(x, y, TotalWidth(), TotalHeight(), scale);
    graphics.save();
    if (angle != 0) TurnAbout(graphics, angle, box.x, box.y);
    if (fillColor >= 0) {
        const auto f = [](int32_t v) { return static_cast<float>(v); };
        FillRectangle(graphics, QBrush(OpaqueColor(fillColor)), RectF{f(box.x), f(box.y), f(box.width), f(box.height)});
    }
    graphics.setPen(TableRulePen(lineColor, lineWidth, lineStyle, scale));
    graphics.setBrush(Qt::NoBrush);
    DrawTopLeftBorders(graphics, box);
    DrawCells(graphics, box.x, box.y, scale);
    if (selected || hovered) DrawHighlightRect(graphics, box.x, box.y, box.width, box.height, selected);
    graphics.restore();
}

void DTable::DrawCells(QPainter& graphics, int32_t left, int32_t top, float scale) const
{
    const std::vector<int64_t> columnEdges = DeviceEdges(columnWidths, left, scale);
    const std::vector<int64_t> rowEdges = DeviceEdges(rowHeights, top, scale);
    for (const CellSpan& span : UncoveredCells(rowHeights.size(), columnWidths.size(), cells))
        DrawCellRules(graphics, static_cast<qreal>(columnEdges[span.column]), static_cast<qreal>(rowEdges[span.row]),
                      static_cast<qreal>(columnEdges[span.columnEnd] - columnEdges[span.column]),
                      static_cast<qreal>(rowEdges[span.rowEnd] - rowEdges[span.row]));
}

TableRecord DTable::ToRecord() const
{
    TableRecord record;
    record.printable = printable ? 1 : 0;
    record.x = x;
    record.y = y;
    record.angle = angle;
    record.lineWidth = lineWidth;
    record.lineColor = lineColor;
    record.fillColor = fillColor;
    record.lineStyle = lineStyle;
    record.rowHeights = rowHeights;
    record.columnWidths = columnWidths;
    record.cells = cells;
    record.cells.resize(rowHeights.size() * columnWidths.size());
    return record;
}

void DTable::FromRecord(const TableRecord& record)
{
    printable = record.printable != 0;
    x = ClampPosition(record.x);
    y = ClampPosition(record.y);
    angle = record.angle;
    lineWidth = ClampLength(record.lineWidth);
    lineColor = record.lineColor;
    fillColor = record.fillColor;
    lineStyle = record.lineStyle;
    rowHeights = record.rowHeights;
    columnWidths = record.columnWidths;
    for (int32_t& length : rowHeights) length = ClampLength(length);
    for (int32_t& length : columnWidths) length = ClampLength(length);
    cells = record.cells;
    cells.resize(rowHeights.size() * columnWidths.size());
}

}  // namespace morvak
