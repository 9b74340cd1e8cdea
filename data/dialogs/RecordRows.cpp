/*
 * Stores records in three parallel stores: a number per row, a Span per cell in row-major order,
 * and one string arena holding the bytes of all cells. Cells point into the arena by offset and
 * length, so rows can be widened, moved or removed without copying text. Setting a cell again
 * appends new bytes and leaves the old ones in the arena.
 */
#include "data/dialogs/RecordRows.h"

#include "platform/HugePages.h"

namespace morvak {

void RecordRows::Reserve(int rows, size_t textBytes)
{
    ReserveLarge(numbers_, static_cast<size_t>(rows));
    ReserveLarge(cells_, static_cast<size_t>(rows) * static_cast<size_t>(fieldCount_));
    ReserveLarge(arena_, textBytes);
}

int RecordRows::AppendRow()
{
    const int row = RowCount();
    numbers_.push_back(row + 1);
    // The new Spans are value-initialised to offset 0 and length 0, which reads as an empty cell.
    cells_.resize(cells_.size() + static_cast<size_t>(fieldCount_));
    return row;
}

void RecordRows::Append(RecordRows&& other)
{
    // Both sides are first widened to the larger field count, so their Spans line up column for
    // column.
    if (other.fieldCount_ < fieldCount_) other.AddFields(fieldCount_ - other.fieldCount_);
    if (fieldCount_ < other.fieldCount_) AddFields(other.fieldCount_ - fieldCount_);
    const int first = RowCount();
    // With no rows here, other is taken over whole and no offsets need shifting.
    if (first == 0) {
        *this = std::move(other);
    } else {
        // Other's offsets move by this arena's old length. For example, with a 10-byte arena here,
        // a cell of other at offset 3 now reads from 13.
        const uint64_t shift = arena_.size();
        arena_ += other.arena_;
        for (Span& span : other.cells_) span.offset += shift;
        cells_.insert(cells_.end(), other.cells_.begin(), other.cells_.end());
        numbers_.resize(numbers_.size() + other.numbers_.size());
    }
    // Only the appended rows are renumbered. For example, 5 rows followed by 2 appended rows
    // number the new ones 6 and 7; after a whole takeover, every row is numbered from 1.
    for (int row = first; row < RowCount(); ++row) numbers_[static_cast<size_t>(row)] = row + 1;
    other.Clear();
}

void RecordRows::AddFields(int count)
{
    if (count <= 0) return;
    const int wider = fieldCount_ + count;
    // A new table of the wider width is built and each row's cells are copied to their new start;
    // the added cells stay empty.
    std::vector<Span> cells(static_cast<size_t>(RowCount()) * static_cast<size_t>(wider));
    for (int row = 0; row < RowCount(); ++row)
        for (int field = 0; field < fieldCount_; ++field)
            cells[static_cast<size_t>(row) * static_cast<size_t>(wider) + static_cast<size_t>(field)] =
                cells_[CellIndex(row, field)];
    cells_ = std::move(cells);
    fieldCount_ = wider;
}

void RecordRows::RemoveRow(int row)
{
    if (row < 0 || row >= RowCount()) return;
    numbers_.erase(numbers_.begin() + row);
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(CellIndex(row, 0));
    // The row's Spans are removed but its bytes stay in the arena, and later rows keep their
    // numbers.
    cells_.erase(first, first + fieldCount_);
}

void RecordRows::Clear()
{
    // Assigning empty containers also releases their memory; the field count is kept.
    numbers_ = {};
    cells_ = {};
    arena_ = {};
}

std::string_view RecordRows::Cell(int row, int field) const
{
    // Any out-of-range row or field reads as an empty view.
    if (row < 0 || row >= RowCount() || field < 0 || field >= fieldCount_) return {};
    const Span& span = cells_[CellIndex(row, field)];
    // The view points into the arena and holds only until the arena next grows.
    return std::string_view(arena_).substr(span.offset, span.length);
}

void RecordRows::SetCell(int row, int field, std::string_view utf8)
{
    if (row < 0 || row >= RowCount() || field < 0 || field >= fieldCount_) return;
    // The Span is recorded before the bytes are appended, so its offset is the arena's old end.
    cells_[CellIndex(row, field)] = {arena_.size(), utf8.size()};
    arena_ += utf8;
}

}  // namespace morvak
