/*
 * Talks to databases through the ODBC API, sending text as UTF-8. Connect allocates an environment
 * and a connection handle on ODBC 3, sets the login time-out and connects without a prompt.
 * Execute and ListTables then each make an OdbcCursor, which allocates its own statement, binds
 * parameters, executes, describes the result columns and picks a ColumnReader for each column, so
 * that Fetch can turn each row into DbValues. Every cursor holds a shared_ptr to its backend,
 * which keeps the connection open as long as any statement on it exists. A failure returns the
 * failing handle's diagnostic records as the error text.
 */
#include "data/OdbcBackend.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <sql.h>
#include <sqlext.h>
#include <string>

#include "data/AdoTypes.h"
#include "data/DbValueConversions.h"
#include "foundation/TextConversion.h"

namespace morvak {

namespace {

constexpr SQLLEN kChunkBytes = 8192;
constexpr int kMaxDiagnosticRecords = 16;

// One ODBC handle, freed when the object goes.
class Handle {
public:
    // The type is fixed at construction and is passed to SQLFreeHandle and SQLGetDiagRec, so it
    // must match the kind of handle Allocate makes.
    explicit Handle(SQLSMALLINT type) : type_(type) {}
    ~Handle()
    {
        // Only a handle that was set is freed, and copying is deleted, so each handle is freed
        // exactly once.
        if (handle_ != SQL_NULL_HANDLE) SQLFreeHandle(type_, handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    SQLRETURN Allocate(SQLHANDLE parent) { return SQLAllocHandle(type_, parent, &handle_); }
    SQLHANDLE get() const { return handle_; }
    SQLSMALLINT type() const { return type_; }

private:
    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

QString DriverText(const char* bytes, qsizetype length)
{
    // Whether a byte order mark was seen does not matter for driver texts, so the flag is dropped.
    bool byteOrderMark = false;
    return DecodeUtf8OrAnsi(QByteArray(bytes, length), byteOrderMark);
}

// The message texts of the handle's diagnostic records, one per line; withState puts each
// record's SQLSTATE before its text, as "[IM002]".
QString Diagnostics(const Handle& handle, const char* fallback, bool withState = false)
{
    QStringList messages;
    // Records are numbered from 1, and the loop ends at the first call that does not succeed;
    // SQL_NO_DATA after the last record ends it that way.
    for (SQLSMALLINT record = 1; record <= kMaxDiagnosticRecords; ++record) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        std::string text(1024, '\0');
        SQLRETURN rc = SQLGetDiagRec(handle.type(), handle.get(), record, state, &native,
                                     reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLSMALLINT>(text.size()), &length);
        // A message longer than the buffer comes back truncated, with its full length in length,
        // so the record is fetched again into length + 1 bytes to leave room for the terminator.
        if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(text.size())) {
            text.assign(static_cast<size_t>(length) + 1, '\0');
            rc = SQLGetDiagRec(handle.type(), handle.get(), record, state, &native,
                               reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLSMALLINT>(text.size()), &length);
        }
        if (!SQL_SUCCEEDED(rc)) break;
        // length can still exceed the buffer if the second call truncates again, so it is capped
        // to the bytes actually present.
        length = std::min<SQLSMALLINT>(length, static_cast<SQLSMALLINT>(text.size() - 1));
        QString message = DriverText(text.data(), length);
        if (withState) message.prepend(QStringLiteral("[%1]").arg(QString::fromLatin1(reinterpret_cast<const char*>(state))));
        messages.append(message);
    }
    return messages.isEmpty() ? QString::fromUtf8(fallback) : messages.join(QLatin1Char('\n'));
}

// Reads a character or binary column in pieces; false with the driver's text on a failure.
bool GetLongData(const Handle& stmt, SQLUSMALLINT column, SQLSMALLINT cType, std::string& data, bool& isNull,
                 QString& error)
{
    data.clear();
    isNull = false;
    // The driver ends every SQL_C_CHAR piece with a zero byte, so a full piece carries kChunkBytes
    // − 1 bytes of text, while a binary piece carries all kChunkBytes.
    const SQLLEN terminator = cType == SQL_C_CHAR ? 1 : 0;
    char buffer[kChunkBytes];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(stmt.get(), column, cType, buffer, kChunkBytes, &indicator);
        // SQL_NO_DATA means the column has nothing more to return, so what has been appended so
        // far is the value.
        if (rc == SQL_NO_DATA) return true;
        if (!SQL_SUCCEEDED(rc)) {
            error = Diagnostics(stmt, "读取数据失败。");
            return false;
        }
        if (indicator == SQL_NULL_DATA) {
            isNull = true;
            return true;
        }
        // indicator holds the bytes still left before this call, or SQL_NO_TOTAL when unknown. A
        // 20000-byte text arrives as 8191, 8191 and 3618 bytes: the first two calls report 20000
        // and 11809, both more than 8191, and the third reports 3618, which fits and ends the
        // loop.
        const bool whole = indicator != SQL_NO_TOTAL && indicator <= kChunkBytes - terminator;
        data.append(buffer, static_cast<size_t>(whole ? indicator : kChunkBytes - terminator));
        if (whole) return true;
    }
}

template <typename T>
bool GetFixed(const Handle& stmt, SQLUSMALLINT column, SQLSMALLINT cType, T& value, bool& isNull, QString& error)
{
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(stmt.get(), column, cType, &value, sizeof value, &indicator);
    if (!SQL_SUCCEEDED(rc)) {
        error = Diagnostics(stmt, "读取数据失败。");
        return false;
    }
    isNull = indicator == SQL_NULL_DATA;
    return true;
}

// The column's SQL type chooses the width of the DbValue, and SQL_BIGINT or any other type lands
// on the 64-bit types.
DbValue::Type IntegerValueType(SQLSMALLINT sqlType, bool isUnsigned)
{
    switch (sqlType) {
    case SQL_TINYINT: return isUnsigned ? DbValue::UI1 : DbValue::I1;
    case SQL_SMALLINT: return isUnsigned ? DbValue::UI2 : DbValue::I2;
    case SQL_INTEGER: return isUnsigned ? DbValue::UI4 : DbValue::I4;
    default: return isUnsigned ? DbValue::UI8 : DbValue::I8;
    }
}

// How one result column is read.
struct ColumnReader {
    SQLSMALLINT sqlType = SQL_VARCHAR;
    bool isUnsigned = false;

    bool Read(const Handle& stmt, SQLUSMALLINT column, DbValue& value, QString& error) const
    {
        bool isNull = false;
        bool ok = true;
        // Every integer column is read as a 64-bit C value, which is wide enough for any of the
        // four SQL types, and is then tagged with its own width by IntegerValueType.
        switch (sqlType) {
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
            if (isUnsigned) {
                SQLUBIGINT number = 0;
                ok = GetFixed(stmt, column, SQL_C_UBIGINT, number, isNull, error);
                value = DbValue::FromUInt(number, IntegerValueType(sqlType, true));
            } else {
                SQLBIGINT number = 0;
                ok = GetFixed(stmt, column, SQL_C_SBIGINT, number, isNull, error);
                value = DbValue::FromInt(number, IntegerValueType(sqlType, false));
            }
            break;
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE: {
            SQLDOUBLE number = 0;
            ok = GetFixed(stmt, column, SQL_C_DOUBLE, number, isNull, error);
            // SQL_REAL is read as a double like the others and only tagged R4.
            value = DbValue::FromReal(number, sqlType == SQL_REAL ? DbValue::R4 : DbValue::R8);
            break;
        }
        case SQL_BIT: {
            unsigned char bit = 0;
            ok = GetFixed(stmt, column, SQL_C_BIT, bit, isNull, error);
            value = DbValue::FromBool(bit != 0);
            break;
        }
        case SQL_TYPE_DATE:
        case SQL_DATE: {
            SQL_DATE_STRUCT date {};
            ok = GetFixed(stmt, column, SQL_C_TYPE_DATE, date, isNull, error);
            // An invalid date, such as the zeroed struct left behind by a null, becomes null
            // through DateValue.
            value = DateValue(QDate(date.year, date.month, date.day), 0);
            break;
        }
        case SQL_TYPE_TIME:
        case SQL_TIME: {
            SQL_TIME_STRUCT time {};
            ok = GetFixed(stmt, column, SQL_C_TYPE_TIME, time, isNull, error);
            // A time has no day, so it is placed on 1899-12-30 with its seconds of the day:
            // 13:30:15 gives 48615 seconds.
            value = DateValue(QDate(1899, 12, 30), time.hour * 3600.0 + time.minute * 60.0 + time.second);
            break;
        }
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP: {
            SQL_TIMESTAMP_STRUCT stamp {};
            ok = GetFixed(stmt, column, SQL_C_TYPE_TIMESTAMP, stamp, isNull, error);
            // fraction counts billionths of a second, so 500000000 adds 0.5 seconds.
            value = DateValue(QDate(stamp.year, stamp.month, stamp.day),
                              stamp.hour * 3600.0 + stamp.minute * 60.0 + stamp.second + stamp.fraction / 1e9);
            break;
        }
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY: {
            std::string bytes;
            ok = GetLongData(stmt, column, SQL_C_BINARY, bytes, isNull, error);
            value = DbValue::FromBytes(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
            break;
        }
        // Character, SQL_DECIMAL, SQL_NUMERIC and any unlisted type are fetched as text, and
        // decimals are then parsed by TextValue.
        default: {
            std::string text;
            ok = GetLongData(stmt, column, SQL_C_CHAR, text, isNull, error);
            value = TextValue(DriverText(text.data(), static_cast<qsizetype>(text.size())));
            break;
        }
        }
        // A null read leaves value built from the untouched buffer, so it is replaced with a null
        // here.
        if (ok && isNull) value = DbValue::MakeNull();
        return ok;
    }

    static DbValue DateValue(const QDate& date, double seconds)
    {
        // QDate rejects out-of-range parts such as month 0, which turns such values into null
        // rather than into a wrong date.
        return date.isValid() ? DbValue::FromDate(OleDateFromParts(date, seconds)) : DbValue::MakeNull();
    }

    // Decimals keep every digit: as an exact decimal, or as text when they do not fit one.
    DbValue TextValue(const QString& text) const
    {
        DbDecimal decimal;
        if ((sqlType == SQL_DECIMAL || sqlType == SQL_NUMERIC) && ParseDbDecimal(text, decimal)) {
            return DbValue::FromDecimal(decimal);
        }
        return DbValue::FromText(text);
    }
};

// A parameter's value in the form handed to the driver; lives until the statement is freed.
struct BoundParameter {
    std::string text;
    SQLBIGINT integer = 0;
    SQLDOUBLE real = 0;
    unsigned char bit = 0;
    // Holds the byte length of a text parameter. The driver reads it at execution time, so it must
    // stay in place just like the value.
    SQLLEN indicator = 0;
};

// Chooses the SQL type for a text parameter from its ADO type: the wide ADO types map to the wide
// SQL types, and everything else maps to narrow ones.
SQLSMALLINT TextSqlType(int32_t adoType)
{
    switch (adoType) {
    case adBSTR:
    case adWChar:
    case adVarWChar: return SQL_WVARCHAR;
    case adLongVarWChar: return SQL_WLONGVARCHAR;
    case adLongVarChar: return SQL_LONGVARCHAR;
    default: return SQL_VARCHAR;
    }
}

}  // namespace

// env is declared before dbc, so dbc is freed first. The destructor body runs before either member
// is destroyed, so the connection is disconnected before its handle goes.
struct OdbcBackend::Handles {
    Handle env {SQL_HANDLE_ENV};
    Handle dbc {SQL_HANDLE_DBC};
    // Set only after SQLDriverConnect succeeds, so a failed connect is never disconnected.
    bool connected = false;

    ~Handles()
    {
        if (connected) SQLDisconnect(dbc.get());
    }
};

namespace {

class OdbcCursor : public DbCursor {
public:
    // dbc is borrowed from the backend's Handles, and holding backend keeps it valid.
    OdbcCursor(std::shared_ptr<OdbcBackend> backend, SQLHANDLE dbc) : backend_(std::move(backend)), dbc_(dbc) {}

    // Allocates the statement with its time-out; false with the driver's text.
    bool Prepare(int queryTimeoutSeconds, QString& error)
    {
        if (!SQL_SUCCEEDED(stmt_.Allocate(dbc_))) {
            error = QStringLiteral("无法创建数据库语句。");
            return false;
        }
        // A time-out of 0 or less leaves the driver's default in place. A driver that refuses the
        // attribute is not treated as an error.
        if (queryTimeoutSeconds > 0) {
            SQLSetStmtAttr(stmt_.get(), SQL_ATTR_QUERY_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(queryTimeoutSeconds)), 0);
        }
        return true;
    }

    bool Run(const QString& sql, const std::vector<DbParameter>& parameters, QString& error)
    {
        // The SQL goes to the narrow SQLPrepare as UTF-8, so non-ASCII text arrives intact only
        // when the driver reads UTF-8.
        std::string text = WideStringToUtf8(sql);
        if (!Check(SQLPrepare(stmt_.get(), reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size())),
                   error)) {
            return false;
        }
        // bound_ is sized once, before any binding, because the driver keeps pointers into each
        // BoundParameter until execution, and growing the vector later would move them.
        bound_.resize(parameters.size());
        for (size_t i = 0; i < parameters.size(); ++i) {
            if (!Bind(static_cast<SQLUSMALLINT>(i + 1), parameters[i], bound_[i], error)) return false;
        }
        const SQLRETURN rc = SQLExecute(stmt_.get());
        // SQLExecute returns SQL_NO_DATA for a searched UPDATE or DELETE that touches no rows, and
        // that still counts as success.
        if (rc != SQL_NO_DATA && !Check(rc, error)) return false;
        // A statement without a result set describes zero columns, after which Fetch returns false
        // at once.
        return DescribeColumns(error);
    }

    bool RunTables(QString& error)
    {
        if (!Check(SQLTables(stmt_.get(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), error)) return false;
        return DescribeColumns(error);
    }

    const std::vector<DbColumn>& Columns() const override { return columns_; }

    bool Fetch(std::vector<DbValue>& row, QString& error) override
    {
        if (columns_.empty()) return false;
        const SQLRETURN rc = SQLFetch(stmt_.get());
        if (rc == SQL_NO_DATA) return false;
        if (!Check(rc, error)) return false;
        row.assign(columns_.size(), DbValue());
        for (size_t i = 0; i < columns_.size(); ++i) {
            // Columns are read left to right, the one order in which every driver lets SQLGetData
            // read them.
            if (!readers_[i].Read(stmt_, static_cast<SQLUSMALLINT>(i + 1), row[i], error)) return false;
        }
        return true;
    }

private:
    bool Check(SQLRETURN rc, QString& error) const
    {
        if (SQL_SUCCEEDED(rc)) return true;
        error = Diagnostics(stmt_, "数据库命令失败。");
        return false;
    }

    bool Bind(SQLUSMALLINT number, const DbParameter& parameter, BoundParameter& bound, QString& error)
    {
        // BoundValue decides the C type. Its I8, R8 and Bool values are bound as numbers, and
        // every other value is sent as the parameter's text.
        const DbValue value = parameter.BoundValue();
        SQLSMALLINT cType = SQL_C_CHAR;
        SQLSMALLINT sqlType = TextSqlType(parameter.type);
        SQLULEN columnSize = 0;
        SQLPOINTER data = nullptr;
        SQLLEN bufferLength = 0;
        switch (value.GetType()) {
        case DbValue::I8:
            bound.integer = value.IntValue();
            cType = SQL_C_SBIGINT;
            sqlType = SQL_BIGINT;
            data = &bound.integer;
            break;
        case DbValue::R8:
            bound.real = value.RealValue();
            cType = SQL_C_DOUBLE;
            sqlType = SQL_DOUBLE;
            data = &bound.real;
            break;
        case DbValue::Bool:
            bound.bit = value.BoolValue() ? 1 : 0;
            cType = SQL_C_BIT;
            sqlType = SQL_BIT;
            data = &bound.bit;
            break;
        default:
            bound.text = WideStringToUtf8(parameter.value);
            // The column size counts UTF-16 units and is at least 1, while the buffer length and
            // the indicator count UTF-8 bytes: "día" gives a column size of 3 and 4 bytes.
            columnSize = static_cast<SQLULEN>(std::max<qsizetype>(parameter.value.size(), 1));
            bufferLength = static_cast<SQLLEN>(bound.text.size());
            bound.indicator = bufferLength;
            data = bound.text.data();
            break;
        }
        return Check(SQLBindParameter(stmt_.get(), number, SQL_PARAM_INPUT, cType, sqlType, columnSize, 0, data,
                                      bufferLength, &bound.indicator),
                     error);
    }

    bool DescribeColumns(QString& error)
    {
        SQLSMALLINT count = 0;
        if (!Check(SQLNumResultCols(stmt_.get(), &count), error)) return false;
        for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(std::max<SQLSMALLINT>(count, 0)); ++i) {
            // A column name of 256 bytes or more comes back truncated with its full length, and
            // the column is then described again with a buffer that fits.
            std::string name(256, '\0');
            SQLSMALLINT nameLength = 0;
            ColumnReader reader;
            SQLULEN size = 0;
            SQLSMALLINT digits = 0;
            SQLSMALLINT nullable = 0;
            const auto describe = [&] {
                return SQLDescribeCol(stmt_.get(), i, reinterpret_cast<SQLCHAR*>(name.data()),
                                      static_cast<SQLSMALLINT>(name.size()), &nameLength, &reader.sqlType, &size,
                                      &digits, &nullable);
            };
            SQLRETURN rc = describe();
            if (SQL_SUCCEEDED(rc) && nameLength >= static_cast<SQLSMALLINT>(name.size())) {
                name.assign(static_cast<size_t>(nameLength) + 1, '\0');
                rc = describe();
            }
            if (!Check(rc, error)) return false;
            SQLLEN isUnsigned = SQL_FALSE;
            // The result is not checked, so a column is read as signed unless the driver reports
            // SQL_TRUE.
            SQLColAttribute(stmt_.get(), i, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned);
            reader.isUnsigned = isUnsigned == SQL_TRUE;
            nameLength = std::min<SQLSMALLINT>(nameLength, static_cast<SQLSMALLINT>(name.size() - 1));
            // columns_ and readers_ grow together, so index i of each describes result column i +
            // 1.
            columns_.push_back({DriverText(name.data(), nameLength), AdoTypeFromSqlType(reader.sqlType, reader.isUnsigned)});
            readers_.push_back(reader);
        }
        return true;
    }

    std::shared_ptr<OdbcBackend> backend_;  // declared first: released after the statement
    SQLHANDLE dbc_;
    Handle stmt_ {SQL_HANDLE_STMT};
    std::vector<BoundParameter> bound_;
    std::vector<DbColumn> columns_;
    std::vector<ColumnReader> readers_;
};

}  // namespace

namespace {

bool AllocateEnvironment(Handle& env, QString& error)
{
    // The ODBC version must be set on the environment before a connection handle can be allocated
    // from it.
    if (SQL_SUCCEEDED(env.Allocate(SQL_NULL_HANDLE)) &&
        SQL_SUCCEEDED(SQLSetEnvAttr(env.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
        return true;
    }
    error = QStringLiteral("无法初始化 ODBC 环境。");
    return false;
}

// Walks one of the driver manager's lists (SQLDrivers, SQLDataSources): name and description.
template <class Fetch>
void ListPairs(const Handle& env, Fetch fetch, const std::function<void(QString, QString)>& take)
{
    // Entries are read with SQL_FETCH_FIRST and then with SQL_FETCH_NEXT until a call fails, which
    // includes SQL_NO_DATA after the last entry.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLCHAR name[512] = {};
        SQLCHAR description[1024] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT descriptionLength = 0;
        const SQLRETURN rc = fetch(env.get(), direction, name, SQLSMALLINT(sizeof name), &nameLength, description,
                                   SQLSMALLINT(sizeof description), &descriptionLength);
        if (!SQL_SUCCEEDED(rc)) return;
        // On truncation the lengths report the full size, so they are capped to the bytes held in
        // the buffers, not counting the terminator; a longer name or description is cut short.
        nameLength = std::clamp<SQLSMALLINT>(nameLength, 0, SQLSMALLINT(sizeof name - 1));
        descriptionLength = std::clamp<SQLSMALLINT>(descriptionLength, 0, SQLSMALLINT(sizeof description - 1));
        take(DriverText(reinterpret_cast<const char*>(name), nameLength),
             DriverText(reinterpret_cast<const char*>(description), descriptionLength));
        direction = SQL_FETCH_NEXT;
    }
}

}  // namespace

bool OdbcBackend::ListDrivers(QStringList& drivers, QString& error)
{
    drivers.clear();
    // Each listing gets its own environment, which is freed on return, and needs no connection.
    Handle env(SQL_HANDLE_ENV);
    if (!AllocateEnvironment(env, error)) return false;
    ListPairs(env, SQLDrivers, [&drivers](QString name, QString) { drivers.append(std::move(name)); });
    return true;
}

bool OdbcBackend::ListDataSources(std::vector<DataSourceName>& sources, QString& error)
{
    sources.clear();
    Handle env(SQL_HANDLE_ENV);
    if (!AllocateEnvironment(env, error)) return false;
    ListPairs(env, SQLDataSources, [&sources](QString name, QString description) {
        sources.push_back({std::move(name), std::move(description)});
    });
    return true;
}

OdbcBackend::OdbcBackend() : handles_(std::make_unique<Handles>()) {}

OdbcBackend::~OdbcBackend() = default;

std::shared_ptr<OdbcBackend> OdbcBackend::Connect(const QString& connectionString, int loginTimeoutSeconds,
                                                  int queryTimeoutSeconds, QString& error)
{
    // The backend must be owned by a shared_ptr before any cursor is made, because cursors call
    // shared_from_this.
    std::shared_ptr<OdbcBackend> backend(new OdbcBackend());
    backend->queryTimeoutSeconds_ = queryTimeoutSeconds;
    Handles& handles = *backend->handles_;
    // On any failure the new backend is dropped, and its Handles free whatever was allocated.
    if (!AllocateEnvironment(handles.env, error)) return nullptr;
    if (!SQL_SUCCEEDED(handles.dbc.Allocate(handles.env.get()))) {
        error = QStringLiteral("无法初始化 ODBC 环境。");
        return nullptr;
    }
    // The login time-out must be set before SQLDriverConnect for it to apply, and its result is
    // not checked.
    SQLSetConnectAttr(handles.dbc.get(), SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginTimeoutSeconds)), 0);
    std::string text = WideStringToUtf8(connectionString);
    // SQLDriverConnect takes the length as an SQLSMALLINT, whose largest value is 32767.
    if (text.size() > 32767) {
        error = QStringLiteral("连接字符串太长。");
        return nullptr;
    }
    SQLCHAR completed[1024];
    SQLSMALLINT completedLength = 0;
    // Without a window and with SQL_DRIVER_NOPROMPT, a missing detail fails the connect instead of
    // opening a dialog. The completed connection string is not used afterwards.
    const SQLRETURN rc = SQLDriverConnect(handles.dbc.get(), nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                          static_cast<SQLSMALLINT>(text.size()), completed, sizeof completed,
                                          &completedLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        error = Diagnostics(handles.dbc, "无法连接数据源。", true);
        return nullptr;
    }
    handles.connected = true;
    return backend;
}

bool OdbcBackend::ListTables(std::vector<DbTable>& tables, QString& error)
{
    tables.clear();
    OdbcCursor cursor(shared_from_this(), handles_->dbc.get());
    if (!cursor.Prepare(queryTimeoutSeconds_, error) || !cursor.RunTables(error)) return false;
    // TABLE_NAME and TABLE_TYPE are the third and fourth columns of the tables rowset.
    if (cursor.Columns().size() < 4) {
        error = QStringLiteral("数据源没有返回表的列表。");
        return false;
    }
    std::vector<DbValue> row;
    while (cursor.Fetch(row, error)) tables.push_back({row[2].TextValue(), row[3].TextValue()});
    // Fetch ends the loop both after the last row and on a failure, and only a failure sets error,
    // which tells the two apart.
    return error.isEmpty();
}

QString OdbcBackend::IdentifierQuote()
{
    SQLCHAR quote[8] = {};
    SQLSMALLINT length = 0;
    // A failed call, or a length that fills the whole buffer, gives no text.
    const SQLRETURN rc = SQLGetInfo(handles_->dbc.get(), SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length);
    const QString text = SQL_SUCCEEDED(rc) && length > 0 && length < static_cast<SQLSMALLINT>(sizeof quote)
                             ? QString::fromUtf8(reinterpret_cast<const char*>(quote), length).trimmed()
                             : QString();
    return text.isEmpty() ? DbBackend::IdentifierQuote() : text;  // " " means the driver has none
}

std::unique_ptr<DbCursor> OdbcBackend::Execute(const QString& sql, const std::vector<DbParameter>& parameters,
                                               QString& error)
{
    // The cursor owns its statement and a share of the backend, so the caller may keep it after
    // dropping its own pointer to the backend.
    auto cursor = std::make_unique<OdbcCursor>(shared_from_this(), handles_->dbc.get());
    // Returns nullptr with error on failure. A statement without a result set still returns a
    // cursor, and its Fetch returns false.
    if (!cursor->Prepare(queryTimeoutSeconds_, error) || !cursor->Run(sql, parameters, error)) return nullptr;
    return cursor;
}

}  // namespace morvak
