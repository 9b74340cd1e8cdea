#include "data/WorkbookDatabase.h"

#include <QSet>
#include <sqlite3.h>

#include "data/SqliteBackend.h"
#include "data/WorkbookReader.h"
#include "foundation/TextConversion.h"

namespace morvak {

namespace {

// Closes the database unless it was handed on.
struct Database {
    sqlite3* db = nullptr;
    ~Database() { sqlite3_close(db); }
    sqlite3* Release() { return std::exchange(db, nullptr); }
};

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

QString Quoted(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The name, or the name with the smallest number added that no taken name (in any case) is.
QString UniqueName(const QString& name, QSet<QString>& taken)
{
    QString unique = name;
    for (int n = 1; taken.contains(unique.toLower()); ++n) unique = name + QString::number(n);
    taken.insert(unique.toLower());
    return unique;
}

QString CellText(const WorkbookCell& cell)
{
    return cell.isNumber && cell.text.isEmpty() ? WorkbookNumberText(cell.number) : cell.text;
}

// Where a sheet's table comes from.
struct TableLayout {
    int64_t headerRow = -1;  // -1: the sheet has no value
    int64_t lastRow = -1;
    int32_t width = 1;
    std::vector<QString> names;
    std::vector<bool> real;
};

TableLayout LayOut(const WorkbookSheet& sheet)
{
    TableLayout layout;
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        if (sheet.rows[r].empty()) continue;
        if (layout.headerRow < 0) layout.headerRow = static_cast<int64_t>(r);
        layout.lastRow = static_cast<int64_t>(r);
        layout.width = std::max(layout.width, sheet.rows[r].back().column + 1);
    }
    layout.names.assign(static_cast<size_t>(layout.width), QString());
    std::vector<int> numbers(static_cast<size_t>(layout.width), 0);
    std::vector<bool> others(static_cast<size_t>(layout.width), false);
    for (int64_t r = layout.headerRow; r >= 0 && r <= layout.lastRow; ++r) {
        for (const WorkbookCell& cell : sheet.rows[static_cast<size_t>(r)]) {
            const size_t c = static_cast<size_t>(cell.column);
            if (r == layout.headerRow) {
                layout.names[c] = CellText(cell);
            } else if (cell.isNumber) {
                ++numbers[c];
            } else {
                others[c] = true;
            }
        }
    }
    // Header names are kept first; repeated and empty ones then get names no other column has.
    QSet<QString> taken;
    std::vector<bool> named(layout.names.size(), false);
    for (size_t c = 0; c < layout.names.size(); ++c) {
        const QString key = layout.names[c].toLower();
        named[c] = !layout.names[c].isEmpty() && !taken.contains(key);
        if (named[c]) taken.insert(key);
    }
    layout.real.resize(static_cast<size_t>(layout.width));
    for (size_t c = 0; c < layout.names.size(); ++c) {
        if (!named[c]) {
            const QString name = layout.names[c].isEmpty() ? QStringLiteral("F%1").arg(c + 1) : layout.names[c];
            layout.names[c] = UniqueName(name, taken);
        }
        layout.real[c] = numbers[c] > 0 && !others[c];
    }
    return layout;
}

// The UTF-8 length of text, counted no further than past limit.
int64_t Utf8Length(const QString& text, int64_t limit)
{
    int64_t bytes = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size && bytes <= limit; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

// Takes the bytes of the table's text cells from the budget; false when they are more than is left.
bool TakeTextBytes(const WorkbookSheet& sheet, const TableLayout& layout, int64_t& budget)
{
    for (int64_t r = layout.headerRow + 1; r <= layout.lastRow; ++r) {
        for (const WorkbookCell& cell : sheet.rows[static_cast<size_t>(r)]) {
            if (layout.real[static_cast<size_t>(cell.column)]) continue;
            budget -= Utf8Length(CellText(cell), budget);
            if (budget < 0) return false;
        }
    }
    return true;
}

bool Run(sqlite3* db, const std::string& sql, QString& error)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
}

// Binds a row's cells to the statement; text goes through one buffer per column, which lives
// until the row is stored.
void BindRow(sqlite3_stmt* insert, const std::vector<WorkbookCell>& cells, const TableLayout& layout,
             std::vector<std::string>& texts)
{
    for (const WorkbookCell& cell : cells) {
        const size_t c = static_cast<size_t>(cell.column);
        if (layout.real[c]) {
            sqlite3_bind_double(insert, cell.column + 1, cell.number);
        } else {
            const QString text = CellText(cell);
            WideToUtf8(reinterpret_cast<const char16_t*>(text.constData()), text.size(), texts[c]);
            sqlite3_bind_text(insert, cell.column + 1, texts[c].data(), static_cast<int>(texts[c].size()),
                              SQLITE_STATIC);
        }
    }
}

// Stores the rows, releasing each one's cells once it is stored.
bool InsertRows(sqlite3* db, WorkbookSheet& sheet, const TableLayout& layout, const QString& table, QString& error)
{
    QString sql = QStringLiteral("INSERT INTO %1 VALUES (?").arg(table);
    for (int32_t c = 1; c < layout.width; ++c) sql += QStringLiteral(",?");
    sql += QLatin1Char(')');
    Statement insert;
    const std::string utf8 = WideStringToUtf8(sql);
    if (sqlite3_prepare_v2(db, utf8.c_str(), static_cast<int>(utf8.size()), &insert.stmt, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    std::vector<std::string> texts(static_cast<size_t>(layout.width));
    for (int64_t r = layout.headerRow + 1; r <= layout.lastRow; ++r) {
        std::vector<WorkbookCell>& cells = sheet.rows[static_cast<size_t>(r)];
        sqlite3_reset(insert.stmt);
        sqlite3_clear_bindings(insert.stmt);
        BindRow(insert.stmt, cells, layout, texts);
        if (sqlite3_step(insert.stmt) != SQLITE_DONE) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
        std::vector<WorkbookCell>().swap(cells);
    }
    return true;
}

bool AddTable(sqlite3* db, WorkbookSheet& sheet, QSet<QString>& tableNames, int64_t& textBudget, QString& error)
{
    const TableLayout layout = LayOut(sheet);
    if ((layout.lastRow - layout.headerRow) * layout.width > WorkbookDatabase::kMaxCells) {
        error = QStringLiteral("工作表“%1”的单元格超过 %2 个，无法读取。").arg(sheet.name).arg(WorkbookDatabase::kMaxCells);
        return false;
    }
    if (!TakeTextBytes(sheet, layout, textBudget)) {
        error = QStringLiteral("工作表“%1”的文字使工作簿超过 %2 MB，无法读取。")
                    .arg(sheet.name)
                    .arg(WorkbookDatabase::kMaxTextBytes / (1024 * 1024));
        return false;
    }
    const QString table = Quoted(UniqueName(sheet.name, tableNames));
    QString create = QStringLiteral("CREATE TABLE %1 (").arg(table);
    for (size_t c = 0; c < layout.names.size(); ++c) {
        if (c > 0) create += QLatin1Char(',');
        create += Quoted(layout.names[c]) + (layout.real[c] ? QLatin1String(" REAL") : QLatin1String(" TEXT"));
    }
    create += QLatin1Char(')');
    QString detail;
    if (Run(db, WideStringToUtf8(create), detail) && InsertRows(db, sheet, layout, table, detail)) {
        std::vector<std::vector<WorkbookCell>>().swap(sheet.rows);
        return true;
    }
    error = QStringLiteral("工作表“%1”无法读取：%2").arg(sheet.name, detail);
    return false;
}

}  // namespace

sqlite3* WorkbookDatabase::Build(Workbook workbook, QString& error)
{
    Database database;
    if (sqlite3_open_v2(":memory:", &database.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = QStringLiteral("无法创建工作簿的内存数据库。");
        return nullptr;
    }
    if (!Run(database.db, "BEGIN", error)) return nullptr;
    QSet<QString> tableNames;
    int64_t textBudget = kMaxTextBytes;
    for (WorkbookSheet& sheet : workbook.sheets) {
        if (!AddTable(database.db, sheet, tableNames, textBudget, error)) return nullptr;
    }
    if (!Run(database.db, "COMMIT", error)) return nullptr;
    return database.Release();
}

std::shared_ptr<DbBackend> WorkbookDatabase::Open(const QString& path, int queryTimeoutSeconds, QString& error)
{
    QString csvText;  // outlives the workbook, whose cells may refer into it
    Workbook workbook;
    if (!WorkbookReader::ReadSharingText(path, workbook, csvText, error)) return nullptr;
    sqlite3* db = Build(std::move(workbook), error);
    if (db == nullptr) return nullptr;
    return SqliteBackend::Adopt(db, queryTimeoutSeconds);
}

}  // namespace morvak
