#pragma once
// The merged cells of a static table as both label models rule them: every cell that is not
// covered owns the bottom and the right rule of its span.

#include <cstddef>
#include <span>
#include <vector>

#include "model/file/TableRecord.h"

namespace morvak {

struct CellSpan {
    size_t row = 0;
    size_t column = 0;
    size_t rowEnd = 0;     // one past the last row of the span
    size_t columnEnd = 0;  // one past the last column of the span

    friend bool operator==(const CellSpan&, const CellSpan&) = default;
};

// The uncovered cells of a rows × columns table, row after row and left to right. cells holds
// the cells row after row; a missing one is a plain cell. A span below 1 counts as 1 and a span
// stops at the table's edge.
std::vector<CellSpan> UncoveredCells(size_t rows, size_t columns, std::span<const TableCell> cells);

}  // namespace morvak
