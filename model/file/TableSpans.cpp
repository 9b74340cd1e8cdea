#include "model/file/TableSpans.h"

#include <algorithm>
#include <cstdint>

namespace morvak {

namespace {

// The end of a span of cells from index i: at least one cell, at most up to count.
size_t SpanEnd(int32_t span, size_t i, size_t count)
{
    return i + static_cast<size_t>(std::clamp<int64_t>(span, 1, static_cast<int64_t>(count - i)));
}

}  // namespace

std::vector<CellSpan> UncoveredCells(size_t rows, size_t columns, std::span<const TableCell> cells)
{
    std::vector<CellSpan> spans;
    for (size_t r = 0; r < rows; ++r) {
        for (size_t c = 0; c < columns; ++c) {
            const size_t i = r * columns + c;
            const TableCell cell = i < cells.size() ? cells[i] : TableCell();
            if (cell.covered) continue;
            spans.push_back(CellSpan{r, c, SpanEnd(cell.rowSpan, r, rows), SpanEnd(cell.columnSpan, c, columns)});
        }
    }
    return spans;
}

}  // namespace morvak
