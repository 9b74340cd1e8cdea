/*
 * Wraps a cursor as a forward-only recordset. The constructor fetches the first row at once,
 * MoveNext replaces row_ with each later row, and Value reads from that buffer until the end or a
 * failed fetch clears it.
 */
#include "data/DbRecordset.h"

#include "data/DbBackend.h"

namespace morvak {

namespace {

// Shared empty value that Value returns by reference for any request it cannot serve, so the
// reference never points into a cleared row.
const DbValue kNoValue;

}  // namespace

DbRecordset::DbRecordset(std::unique_ptr<DbCursor> cursor) : cursor_(std::move(cursor))
{
    // The member default is true, and MoveNext returns at once while eof_ is set, so eof_ must be
    // false before the first fetch.
    eof_ = false;
    MoveNext();
}

DbRecordset::~DbRecordset() = default;

const std::vector<DbColumn>& DbRecordset::Columns() const
{
    return cursor_->Columns();
}

int DbRecordset::ColumnIndex(const QString& name) const
{
    const std::vector<DbColumn>& columns = cursor_->Columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const DbValue& DbRecordset::Value(int column) const
{
    if (eof_ || column < 0 || static_cast<size_t>(column) >= row_.size()) return kNoValue;
    return row_[static_cast<size_t>(column)];
}

const DbValue& DbRecordset::Value(const QString& name) const
{
    return Value(ColumnIndex(name));
}

bool DbRecordset::MoveNext()
{
    if (eof_) return true;
    lastError_.clear();
    if (cursor_->Fetch(row_, lastError_)) return true;
    eof_ = true;
    row_.clear();
    // Reaching the end after a clean read leaves lastError_ empty and gives true; only a fetch
    // that wrote an error gives false.
    return lastError_.isEmpty();
}

}  // namespace morvak
