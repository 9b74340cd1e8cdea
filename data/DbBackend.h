#pragma once
// What a kind of data source (ODBC, an in-memory workbook database) gives the data-access layer.
// Only DbConnection and DbRecordset use these; callers go through those two.

#include <QString>
#include <memory>
#include <vector>

#include "data/DbTypes.h"
#include "data/DbValue.h"

namespace morvak {

// The rows of one executed command, read forward once. Keeps what it needs of its connection
// alive, so it may outlive the DbConnection it came from.
class DbCursor {
public:
    virtual ~DbCursor() = default;
    virtual const std::vector<DbColumn>& Columns() const = 0;
    // Reads the next row, one value per column. False at the end (error empty) or on a failure
    // (error set to the data source's text).
    virtual bool Fetch(std::vector<DbValue>& row, QString& error) = 0;
};

class DbBackend {
public:
    virtual ~DbBackend() = default;
    // False with the data source's text in error.
    virtual bool ListTables(std::vector<DbTable>& tables, QString& error) = 0;
    // Null with the data source's text in error.
    virtual std::unique_ptr<DbCursor> Execute(const QString& sql, const std::vector<DbParameter>& parameters,
                                              QString& error) = 0;
    // The character(s) that quote an identifier in this data source's SQL.
    virtual QString IdentifierQuote() { return QStringLiteral("\""); }
};

}  // namespace morvak
