/*
 * Lays out each sheet as a database table. LayOut finds the header row, the last row and the
 * width, takes the header texts, and notes which columns hold numbers and which hold anything
 * else. NameColumns turns these into unique names and REAL or TEXT types. OfWorkbook checks each
 * sheet's cell count and charges its text against one budget shared by the whole workbook. It also
 * gives each table a name that is unique regardless of case. CreateSql and InsertSql give the SQL
 * that WorkbookDatabase runs.
 */
#include "data/WorkbookTable.h"

#include "data/WorkbookDatabase.h"
#include "foundation/TextConversion.h"

namespace morvak {

namespace {

WorkbookTable LayOut(const WorkbookSheet& sheet)
{
    WorkbookTable layout;
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        if (sheet.rows[r].empty()) continue;
        // The first row with any value is the header.
        if (layout.headerRow < 0) layout.headerRow = static_cast<int64_t>(r);
        layout.lastRow = static_cast<int64_t>(r);
        // Cells ascend by column, so back() has the largest: a row with cells in columns 0 and 4
        // makes the width at least 5. A sheet without values keeps width 1, the single column F1.
        layout.width = std::max(layout.width, sheet.rows[r].back().column + 1);
    }
    layout.names.assign(static_cast<size_t>(layout.width), QString());
    std::vector<int64_t> numbers(static_cast<size_t>(layout.width), 0);
    std::vector<bool> others(static_cast<size_t>(layout.width), false);
    // The r >= 0 test skips the loop when the sheet has no header row.
    for (int64_t r = layout.headerRow; r >= 0 && r <= layout.lastRow; ++r) {
        for (const WorkbookCell& cell : sheet.rows[static_cast<size_t>(r)]) {
            const size_t c = static_cast<size_t>(cell.column);
            if (r == layout.headerRow) {
                layout.names[c] = WorkbookTable::CellText(cell);
            } else if (cell.isNumber) {
                ++numbers[c];
            } else {
                others[c] = true;
            }
        }
    }
    layout.NameColumns(numbers, others);
    return layout;
}

// The UTF-8 length of text, counted no further than past limit.
int64_t Utf8Length(const QString& text, int64_t limit)
{
    int64_t bytes = 0;
    const qsizetype size = text.size();
    // Counting stops once bytes exceeds limit, which is enough for the caller to see its budget go
    // negative.
    for (qsizetype i = 0; i < size && bytes <= limit; ++i) {
        const char16_t c = text[i].unicode();
        // UTF-8 sizes: "a" 1 byte, "é" 2, "中" 3, a surrogate pair 4, and a lone surrogate 3.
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
bool TakeTextBytes(const WorkbookSheet& sheet, const WorkbookTable& layout, int64_t& budget)
{
    for (int64_t r = layout.headerRow + 1; r <= layout.lastRow; ++r) {
        for (const WorkbookCell& cell : sheet.rows[static_cast<size_t>(r)]) {
            // REAL columns are bound as doubles and take no text bytes.
            if (layout.real[static_cast<size_t>(cell.column)]) continue;
            budget -= Utf8Length(WorkbookTable::CellText(cell), budget);
            if (budget < 0) return false;
        }
    }
    return true;
}

}  // namespace

void WorkbookTable::NameColumns(const std::vector<int64_t>& numbers, const std::vector<bool>& others)
{
    names.resize(static_cast<size_t>(width));
    QSet<QString> taken;
    std::vector<bool> named(names.size(), false);
    // First pass: a non-empty header name is kept if no earlier one matches it regardless of case.
    // For the headers "Id", "id" and "", only "Id" is kept.
    for (size_t c = 0; c < names.size(); ++c) {
        const QString key = names[c].toLower();
        named[c] = !names[c].isEmpty() && !taken.contains(key);
        if (named[c]) taken.insert(key);
    }
    real.assign(names.size(), false);
    for (size_t c = 0; c < names.size(); ++c) {
        if (!named[c]) {
            const QString name = names[c].isEmpty() ? QStringLiteral("F%1").arg(c + 1) : names[c];
            // Second pass: deferred columns get a new name. Continuing the example, "id" becomes
            // "id1" and the empty third header becomes "F3".
            names[c] = UniqueName(name, taken);
        }
        // A column with no numbers below the header, even an empty one, is TEXT.
        real[c] = c < numbers.size() && numbers[c] > 0 && !(c < others.size() && others[c]);
    }
}

bool WorkbookTable::OfWorkbook(const Workbook& workbook, std::vector<WorkbookTable>& tables, QString& error)
{
    tables.clear();
    QSet<QString> tableNames;
    // The budget is shared by all sheets, so it is the workbook's total text that is limited.
    int64_t textBudget = WorkbookDatabase::kMaxTextBytes;
    for (const WorkbookSheet& sheet : workbook.sheets) {
        WorkbookTable layout = LayOut(sheet);
        if (layout.TooManyCells()) {
            error = TooManyCellsMessage(sheet.name);
            return false;
        }
        if (!TakeTextBytes(sheet, layout, textBudget)) {
            error = TooMuchTextMessage(sheet.name);
            return false;
        }
        // Sheets "Data" and "data" become the tables "Data" and "data1".
        layout.name = UniqueName(sheet.name, tableNames);
        tables.push_back(std::move(layout));
    }
    return true;
}

QString WorkbookTable::CellText(const WorkbookCell& cell)
{
    return cell.isNumber && cell.text.isEmpty() ? WorkbookNumberText(cell.number) : cell.text;
}

bool WorkbookTable::TooManyCells() const
{
    // A header at row 0, last row 1000000 and width 60 gives 60000000 cells, which is refused. A
    // sheet without values gives (−1 − −1) × 1 = 0.
    return (lastRow - headerRow) * width > WorkbookDatabase::kMaxCells;
}

std::string WorkbookTable::CreateSql(const QString& quotedTable) const
{
    QString create = QStringLiteral("CREATE TABLE %1 (").arg(quotedTable);
    for (size_t c = 0; c < names.size(); ++c) {
        if (c > 0) create += QLatin1Char(',');
        create += Quoted(names[c]) + (real[c] ? QLatin1String(" REAL") : QLatin1String(" TEXT"));
    }
    create += QLatin1Char(')');
    return WideStringToUtf8(create);
}

std::string WorkbookTable::InsertSql(const QString& quotedTable) const
{
    QString sql = QStringLiteral("INSERT INTO %1 VALUES (?").arg(quotedTable);
    // The first ? is already in the text, so there is one per column.
    for (int32_t c = 1; c < width; ++c) sql += QStringLiteral(",?");
    sql += QLatin1Char(')');
    return WideStringToUtf8(sql);
}

QString WorkbookTable::UniqueName(const QString& name, QSet<QString>& taken)
{
    QString unique = name;
    // The number is added to the original name: with "sheet" and "sheet1" taken, "Sheet" becomes
    // "Sheet2".
    for (int n = 1; taken.contains(unique.toLower()); ++n) unique = name + QString::number(n);
    taken.insert(unique.toLower());
    return unique;
}

QString WorkbookTable::Quoted(const QString& name)
{
    QString quoted = name;
    // The name a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString WorkbookTable::TooManyCellsMessage(const QString& sheet)
{
    return QStringLiteral("工作表“%1”的单元格超过 %2 个，无法读取。").arg(sheet).arg(WorkbookDatabase::kMaxCells);
}

QString WorkbookTable::TooMuchTextMessage(const QString& sheet)
{
    return QStringLiteral("工作表“%1”的文字使工作簿超过 %2 MB，无法读取。")
        .arg(sheet)
        .arg(WorkbookDatabase::kMaxTextBytes / (1024 * 1024));
}

QString WorkbookTable::UnreadableMessage(const QString& sheet, const QString& detail)
{
    return QStringLiteral("工作表“%1”无法读取：%2").arg(sheet, detail);
}

}  // namespace morvak
