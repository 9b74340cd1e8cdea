/*
 * Chooses a backend from the connection text and forwards calls to it, keeping each failure's text
 * in lastError_. Open closes what was open, then sends "File Name=" texts through OpenDataLink,
 * which reads the link's string and passes it to OpenString. OpenString picks the workbook or the
 * ODBC backend by the Driver attribute. ListTables and Execute need an open backend, and Execute
 * wraps the backend's cursor in a DbRecordset.
 */
#include "data/DbConnection.h"

#include "data/ConnectionString.h"
#include "data/DataLinkFile.h"
#include "data/DbBackend.h"
#include "data/DbTypes.h"
#include "data/OdbcBackend.h"
#include "data/WorkbookDatabase.h"

namespace morvak {

QString DbConnection::WorkbookConnectionText(const QString& path)
{
    QString braced = path;
    // Doubling "}" keeps a brace in the path from closing the braced value early, so "a}b.xlsx"
    // becomes "DBQ={a}}b.xlsx}".
    braced.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QStringLiteral("Driver={%1};DBQ={%2}").arg(QLatin1String(kWorkbookDriver), braced);
}

DbConnection::DbConnection() = default;

DbConnection::~DbConnection() = default;

bool DbConnection::Open(const QString& connectionText)
{
    // Closing first means a failed open leaves nothing open.
    Close();
    lastError_.clear();
    QString path;
    if (DataLinkFile::PathFromConnectionText(connectionText, path)) return OpenDataLink(path);
    return OpenString(connectionText);
}

bool DbConnection::OpenDataLink(const QString& path)
{
    QString connectionString;
    if (!DataLinkFile::ReadConnectionString(path, connectionString, lastError_)) return false;
    QString nested;
    // A data link whose string is itself a "File Name=" text is refused. The message names only
    // the link file, not its string.
    if (DataLinkFile::PathFromConnectionText(connectionString, nested)) {
        lastError_ = QStringLiteral("数据源文件“%1”指向另一个数据源文件，无法打开。").arg(DataLinkFile::NameFromPath(path));
        return false;
    }
    return OpenString(connectionString);
}

bool DbConnection::OpenString(const QString& connectionString)
{
    const std::vector<ConnectionAttribute> attributes = ParseConnectionString(connectionString);
    const QString driver = ConnectionAttributeValue(attributes, QStringLiteral("Driver"));
    // The driver name is compared without regard to case. A workbook string without DBQ passes an
    // empty file name to WorkbookDatabase::Open.
    if (driver.compare(QLatin1String(kWorkbookDriver), Qt::CaseInsensitive) == 0) {
        const QString file = ConnectionAttributeValue(attributes, QStringLiteral("DBQ"));
        backend_ = WorkbookDatabase::Open(file, kQueryTimeoutSeconds, lastError_);
    } else if (connectionString.trimmed().isEmpty()) {
        lastError_ = QStringLiteral("连接字符串为空。");
    } else {
        backend_ = OdbcBackend::Connect(connectionString, kLoginTimeoutSeconds, kQueryTimeoutSeconds, lastError_);
    }
    return backend_ != nullptr;
}

void DbConnection::Close()
{
    backend_.reset();
}

bool DbConnection::ListTables(std::vector<DbTable>& tables)
{
    tables.clear();
    lastError_.clear();
    if (!backend_) {
        lastError_ = QStringLiteral("数据库连接没有打开。");
        return false;
    }
    return backend_->ListTables(tables, lastError_);
}

std::unique_ptr<DbRecordset> DbConnection::Execute(const QString& sql, const std::vector<DbParameter>& parameters)
{
    lastError_.clear();
    if (!backend_) {
        lastError_ = QStringLiteral("数据库连接没有打开。");
        return nullptr;
    }
    std::unique_ptr<DbCursor> cursor = backend_->Execute(sql, parameters, lastError_);
    if (!cursor) return nullptr;
    auto recordset = std::make_unique<DbRecordset>(std::move(cursor));
    // A recordset that reports an error as soon as it is built is dropped and its text moved into
    // lastError_, so callers check only for null.
    if (!recordset->LastError().isEmpty()) {
        lastError_ = recordset->LastError();
        return nullptr;
    }
    return recordset;
}

QString DbConnection::IdentifierQuote() const
{
    // With no backend open, the default double quote is used.
    return backend_ ? backend_->IdentifierQuote() : QStringLiteral("\"");
}

QString DbConnection::QuoteIdentifier(const QString& name) const
{
    return QuoteSqlIdentifier(name, IdentifierQuote());
}

}  // namespace morvak
