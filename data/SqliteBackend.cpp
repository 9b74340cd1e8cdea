/*
 * Serves an SQLite database to the data layer. Execute prepares the first statement of a text,
 * binds the "?" values and returns a cursor that has already read the first row. Column types come
 * from each column's declared type by SQLite's affinity rules, or, for expressions, from the first
 * row's storage class. A progress handler compares the clock with a deadline that each step
 * renews, so a step that outlasts the time-out is interrupted. Cursors keep the backend alive
 * through a shared pointer.
 */
#include "data/SqliteBackend.h"

#include <chrono>
#include <sqlite3.h>

#include "data/AdoTypes.h"
#include "foundation/TextConversion.h"

namespace morvak {

namespace {

constexpr int kProgressSteps = 10000;  // virtual-machine steps between time-out checks

QString Utf8Column(const unsigned char* text, int bytes)
{
    QString out;
    if (text != nullptr) Utf8ToWide(reinterpret_cast<const char*>(text), bytes, out);
    return out;
}

// SQLite's column affinity rules applied to a declared type.
int32_t AdoTypeOfDeclaredType(const QString& declared)
{
    // The tests run in SQLite's order: "BIGINT" contains INT and is an integer, "VARCHAR(20)" is
    // text, "" is binary, "DOUBLE" is real, and "DECIMAL(10,2)" or "DATE" fall through to numeric.
    const QString type = declared.toUpper();
    if (type.contains(QLatin1String("INT"))) return adBigInt;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) || type.contains(QLatin1String("TEXT"))) {
        return adVarWChar;
    }
    if (type.isEmpty() || type.contains(QLatin1String("BLOB"))) return adLongVarBinary;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB"))) {
        return adDouble;
    }
    return adNumeric;
}

int32_t AdoTypeOfStorageClass(int storageClass)
{
    // Used only when a column has no declared type; a NULL value and a text value both give text.
    switch (storageClass) {
    case SQLITE_INTEGER: return adBigInt;
    case SQLITE_FLOAT: return adDouble;
    case SQLITE_BLOB: return adLongVarBinary;
    default: return adVarWChar;
    }
}

DbValue ColumnValue(sqlite3_stmt* stmt, int column)
{
    // Each value is read by its own storage class, so one column can give an integer in one row
    // and text in the next.
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return DbValue::FromInt(sqlite3_column_int64(stmt, column), DbValue::I8);
    case SQLITE_FLOAT: return DbValue::FromReal(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: return DbValue::FromText(Utf8Column(sqlite3_column_text(stmt, column), sqlite3_column_bytes(stmt, column)));
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return DbValue::FromBytes(QByteArray(bytes, sqlite3_column_bytes(stmt, column)));
    }
    default: return DbValue::MakeNull();
    }
}

class SqliteCursor : public DbCursor {
public:
    explicit SqliteCursor(std::shared_ptr<SqliteBackend> backend) : backend_(std::move(backend)) {}
    ~SqliteCursor() override { sqlite3_finalize(stmt_); }

    bool Run(const QString& sql, const std::vector<DbParameter>& parameters, QString& error)
    {
        sqlite3* db = backend_->Database();
        const std::string text = WideStringToUtf8(sql);
        // Only the first statement is prepared; the tail of the text is never run.
        if (sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &stmt_, nullptr) != SQLITE_OK) {
            return Fail(error);
        }
        // Text holding only whitespace or comments prepares to no statement; the cursor then has
        // no columns, and Fetch returns no row.
        if (stmt_ == nullptr) return true;  // no statement: no columns
        const int wanted = sqlite3_bind_parameter_count(stmt_);
        if (wanted != static_cast<int>(parameters.size())) {
            error = QStringLiteral("SQL 语句有 %1 个参数，给出的值有 %2 个。").arg(wanted).arg(parameters.size());
            return false;
        }
        for (size_t i = 0; i < parameters.size(); ++i) Bind(static_cast<int>(i + 1), parameters[i]);
        if (!Step(error)) return false;
        // The first step has already happened here, so Fetch must hand out this row before it
        // steps again.
        pending_ = hasRow_;
        const int count = sqlite3_column_count(stmt_);
        for (int i = 0; i < count; ++i) {
            const char* declared = sqlite3_column_decltype(stmt_, i);
            // The declared type is used first; without one, the first row's storage class; with
            // neither (an expression over no rows), text.
            const int32_t type = declared != nullptr ? AdoTypeOfDeclaredType(QString::fromUtf8(declared))
                                 : hasRow_           ? AdoTypeOfStorageClass(sqlite3_column_type(stmt_, i))
                                                     : adVarWChar;
            columns_.push_back({QString::fromUtf8(sqlite3_column_name(stmt_, i)), type});
        }
        return true;
    }

    const std::vector<DbColumn>& Columns() const override { return columns_; }

    bool Fetch(std::vector<DbValue>& row, QString& error) override
    {
        if (columns_.empty()) return false;
        if (!pending_ && !Step(error)) return false;
        pending_ = false;
        // At the end of the rows Fetch returns false and leaves error as it was; a failed step
        // returns false with a message.
        if (!hasRow_) return false;
        row.resize(columns_.size());
        for (size_t i = 0; i < columns_.size(); ++i) row[i] = ColumnValue(stmt_, static_cast<int>(i));
        return true;
    }

private:
    bool Fail(QString& error) const
    {
        const int code = sqlite3_errcode(backend_->Database());
        // SQLITE_INTERRUPT is what a non-zero return from the progress handler causes, so it is
        // reported as the time-out.
        error = code == SQLITE_INTERRUPT ? QStringLiteral("查询超时，已停止。")
                                         : QString::fromUtf8(sqlite3_errmsg(backend_->Database()));
        return false;
    }

    // Steps to the next row within the time-out. Run reads the first row, so that column types can use it.
    bool Step(QString& error)
    {
        // The deadline is renewed before every step, so the time-out bounds each step, not the
        // whole command.
        backend_->StartDeadline();
        const int rc = sqlite3_step(stmt_);
        hasRow_ = rc == SQLITE_ROW;
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) return true;
        return Fail(error);
    }

    void Bind(int number, const DbParameter& parameter)
    {
        // Only integer, real and boolean bound values keep their kind; every other type binds the
        // parameter's own text.
        const DbValue value = parameter.BoundValue();
        switch (value.GetType()) {
        case DbValue::I8: sqlite3_bind_int64(stmt_, number, value.IntValue()); break;
        case DbValue::R8: sqlite3_bind_double(stmt_, number, value.RealValue()); break;
        case DbValue::Bool: sqlite3_bind_int(stmt_, number, value.BoolValue() ? 1 : 0); break;
        default: {
            const std::string text = WideStringToUtf8(parameter.value);
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because text dies at the end of this
            // block.
            sqlite3_bind_text(stmt_, number, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }

    std::shared_ptr<SqliteBackend> backend_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<DbColumn> columns_;
    bool hasRow_ = false;
    bool pending_ = false;  // the row read by Run has not been handed out yet
};

}  // namespace

SqliteBackend::SqliteBackend(sqlite3* db, int queryTimeoutSeconds) : db_(db), queryTimeoutSeconds_(queryTimeoutSeconds)
{
    // An attachment limit of 0 makes every ATTACH fail, so commands can reach only this database.
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
    // With a time-out of 0 or less no handler is installed, and commands run without a limit.
    if (queryTimeoutSeconds_ > 0) sqlite3_progress_handler(db_, kProgressSteps, &SqliteBackend::PastDeadline, this);
}

void SqliteBackend::StartDeadline()
{
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(queryTimeoutSeconds_);
}

int SqliteBackend::PastDeadline(void* self)
{
    // Called every kProgressSteps virtual-machine steps; a non-zero return makes SQLite interrupt
    // the running step.
    return std::chrono::steady_clock::now() > static_cast<SqliteBackend*>(self)->deadline_ ? 1 : 0;
}

SqliteBackend::~SqliteBackend()
{
    // Cursors hold shared pointers to the backend, so no cursor's statement is left unfinalized
    // when this runs.
    sqlite3_close(db_);
}

std::shared_ptr<SqliteBackend> SqliteBackend::Adopt(sqlite3* db, int queryTimeoutSeconds)
{
    // The constructor is private, out of std::make_shared's reach. The object must live in a
    // shared_ptr for Execute's shared_from_this.
    return std::shared_ptr<SqliteBackend>(new SqliteBackend(db, queryTimeoutSeconds));
}

bool SqliteBackend::ListTables(std::vector<DbTable>& tables, QString& error)
{
    tables.clear();
    // Names that start with "sqlite_" are SQLite's own tables; ESCAPE makes the "_" literal there.
    // Rowid order gives the order in which the objects were made.
    std::unique_ptr<DbCursor> cursor = Execute(QStringLiteral(
        "SELECT name, CASE WHEN name LIKE 'sqlite\\_%' ESCAPE '\\' THEN 'SYSTEM TABLE' ELSE upper(type) END "
        "FROM sqlite_schema WHERE type IN ('table', 'view') ORDER BY rowid"), {}, error);
    if (!cursor) return false;
    std::vector<DbValue> row;
    while (cursor->Fetch(row, error)) tables.push_back({row[0].TextValue(), row[1].TextValue()});
    // Fetch returns false both at the end and on failure; only the message set by a failing step
    // tells the two apart.
    return error.isEmpty();
}

std::unique_ptr<DbCursor> SqliteBackend::Execute(const QString& sql, const std::vector<DbParameter>& parameters,
                                                 QString& error)
{
    auto cursor = std::make_unique<SqliteCursor>(shared_from_this());
    if (!cursor->Run(sql, parameters, error)) return nullptr;
    return cursor;
}

}  // namespace morvak
