#pragma once
// The result of one command, read forward only: the columns and the current row. After Execute it
// stands on the first row, or at its end when there is none. Frees its statement on destruction;
// it may outlive its DbConnection.

#include <QString>
#include <memory>
#include <vector>

#include "data/DbTypes.h"
#include "data/DbValue.h"

namespace morvak {

class DbCursor;

class DbRecordset {
public:
    explicit DbRecordset(std::unique_ptr<DbCursor> cursor);
    ~DbRecordset();
    DbRecordset(const DbRecordset&) = delete;
    DbRecordset& operator=(const DbRecordset&) = delete;

    // In result order; two columns may share a name. Empty for a command that returns no rows
    // (an UPDATE, a CREATE TABLE).
    const std::vector<DbColumn>& Columns() const;
    // Index of the first column of that name (exact, case-sensitive), or -1.
    int ColumnIndex(const QString& name) const;

    // True once the rows are used up, or after a failed read (LastError then says why).
    bool IsEOF() const { return eof_; }
    // Values of the current row by column index; an empty value past the end.
    const DbValue& Value(int column) const;
    // The value of the first column of that name; an empty value when there is none.
    const DbValue& Value(const QString& name) const;
    // Moves to the next row. False when a read failed: LastError holds the data source's text
    // and the recordset stands at its end.
    bool MoveNext();

    const QString& LastError() const { return lastError_; }

private:
    std::unique_ptr<DbCursor> cursor_;
    std::vector<DbValue> row_;
    bool eof_ = true;
    QString lastError_;
};

}  // namespace morvak
