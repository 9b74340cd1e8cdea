#pragma once
// A connection to a data source, opened from a connection text; the one way the data dialogs
// reach databases and workbooks. Model code: nothing is shown; every failure leaves the data
// source's own text (or ours, in Chinese) in LastError. Connection strings never appear in a
// message, since they may hold a password.
//
//   DbConnection connection;
//   if (!connection.Open(text)) return Show(connection.LastError());
//   std::unique_ptr<DbRecordset> rows = connection.Execute(sql, {{adInteger, "5"}});
//   if (!rows) return Show(connection.LastError());
//   for (; !rows->IsEOF(); rows->MoveNext()) ... rows->Value(i) ...
//   if (!rows->LastError().isEmpty()) return Show(rows->LastError());

#include <QString>
#include <memory>
#include <vector>

#include "data/DbRecordset.h"
#include "data/DbTypes.h"

namespace morvak {

class DbBackend;

class DbConnection {
public:
    // Seconds an ODBC login may take, and one command (the usual ADO defaults).
    static constexpr int kLoginTimeoutSeconds = 15;
    static constexpr int kQueryTimeoutSeconds = 30;
    // The driver name of workbooks: "Driver={QDK Workbook};DBQ=<file>".
    static constexpr const char* kWorkbookDriver = "QDK Workbook";

    // The connection text of a workbook file; the path is braced, so it may hold ";".
    static QString WorkbookConnectionText(const QString& path);

    DbConnection();
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Opens, closing what was open first. The text is one of:
    //  - "File Name=" and the path of a data link (.udl): the data link's connection string is
    //    read from the file and opened as below (a data link naming another data link is refused);
    //  - "Driver={QDK Workbook};DBQ=<file>": the .xlsx, .xls or .csv file is read into an
    //    in-memory SQL database, one table per sheet (WorkbookDatabase.h);
    //  - any other text: an ODBC connection string for unixODBC (SQLDriverConnect, no prompt,
    //    kLoginTimeoutSeconds).
    bool Open(const QString& connectionText);
    void Close();
    bool IsOpen() const { return backend_ != nullptr; }

    // Every table and view the data source lists, in its order, with its type (DbTypes.h).
    bool ListTables(std::vector<DbTable>& tables);

    // Runs an SQL text whose "?" marks take the parameters in order (DbParameter::BoundValue).
    // Null on failure. A command may run at most kQueryTimeoutSeconds.
    std::unique_ptr<DbRecordset> Execute(const QString& sql, const std::vector<DbParameter>& parameters = {});

    // The data source's identifier quote ("\"" when nothing is open).
    QString IdentifierQuote() const;
    // name as an identifier of this data source's SQL: quoted, an embedded quote doubled.
    QString QuoteIdentifier(const QString& name) const;

    const QString& LastError() const { return lastError_; }

private:
    bool OpenDataLink(const QString& path);
    bool OpenString(const QString& connectionString);

    std::shared_ptr<DbBackend> backend_;
    QString lastError_;
};

}  // namespace morvak
