/*
 * Keeps workbooks in memory after they are read. Each sheet holds its rows as vectors of cells
 * sorted by column, and AddCell enforces the row and column limits while filling them.
 * OleDateFromSerial turns workbook date serials into OLE dates, and VariantToDisplayText gives
 * their display text. The message helpers word the limit and damage errors with the file name
 * alone.
 */
#include "data/Workbook.h"

#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/VariantToDisplayText.h"

namespace morvak {

QString WorkbookTooManyRowsMessage(const QString& sheet)
{
    return QStringLiteral("工作表“%1”超过 %2 行，无法读取。").arg(sheet).arg(kWorkbookMaxRows);
}

QString WorkbookTooManyColumnsMessage(const QString& sheet)
{
    return QStringLiteral("工作表“%1”超过 %2 列，无法读取。").arg(sheet).arg(kWorkbookMaxColumns);
}

bool WorkbookSheet::AddCell(int64_t row, WorkbookCell cell, QString& error)
{
    // A failed check leaves rows unchanged and names the sheet in error.
    if (row < 0 || row >= kWorkbookMaxRows) {
        error = WorkbookTooManyRowsMessage(name);
        return false;
    }
    if (cell.column < 0 || cell.column >= kWorkbookMaxColumns) {
        error = WorkbookTooManyColumnsMessage(name);
        return false;
    }
    // Rows skipped in between stay as empty vectors.
    if (static_cast<int64_t>(rows.size()) <= row) rows.resize(static_cast<size_t>(row) + 1);
    std::vector<WorkbookCell>& cells = rows[static_cast<size_t>(row)];
    if (cells.empty() && row > 0) cells.reserve(rows[static_cast<size_t>(row) - 1].size());  // rows tend to be alike
    // Cells that arrive in column order are simply appended; only a column at or below the last
    // one takes the sorted search.
    if (!cells.empty() && cells.back().column >= cell.column) {
        // Out of order or repeated: keep the cells sorted, a later value replacing an earlier one.
        auto at = std::lower_bound(cells.begin(), cells.end(), cell.column,
                                   [](const WorkbookCell& c, int32_t column) { return c.column < column; });
        if (at != cells.end() && at->column == cell.column) {
            *at = std::move(cell);
        } else {
            cells.insert(at, std::move(cell));
        }
        return true;
    }
    cells.push_back(std::move(cell));
    return true;
}

void WorkbookCell::SetDate(double oleDate)
{
    // The text is fixed when the date is set, and number keeps the OLE date itself.
    VariantToDisplayText(DbValue::FromDate(oleDate), text);
    kind = WorkbookValueKind::DateTime;
    number = oleDate;
}

int Workbook::SheetIndex(const QString& name) const
{
    for (size_t i = 0; i < sheets.size(); ++i) {
        // Names match regardless of case before the "#" form is tried, so a sheet actually named
        // "#2" wins over the second sheet.
        if (sheets[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const qlonglong number = name.mid(1).toLongLong(&ok);
        // "#1" is the first sheet; "#0", a number beyond the sheet count or a non-number gives -1.
        if (ok && number >= 1 && number <= static_cast<qlonglong>(sheets.size())) return static_cast<int>(number - 1);
    }
    return -1;
}

// The 1904 system starts 1462 days later; the 1900 system counts a 1900-02-29 that never was, so
// its first two months are one day behind.
double OleDateFromSerial(double serial, bool date1904)
{
    if (date1904) return serial + 1462;
    // Serial 1 becomes OLE date 2, which is 1900-01-01 counted from 1899-12-30; serials below 1
    // and from 60 on pass unchanged.
    if (serial >= 1 && serial < 60) return serial + 1;
    return serial;
}

QString WorkbookDamagedMessage(const QString& path, const QString& detail)
{
    return QStringLiteral("工作簿“%1”已损坏，无法读取（%2）。").arg(QFileInfo(path).fileName(), detail);
}

QString WorkbookTooLargeMessage(const QString& path, const QString& part)
{
    // Integer division, so the limit shows in whole megabytes.
    return QStringLiteral("工作簿“%1”中的“%2”超过 %3 MB，无法读取。")
        .arg(QFileInfo(path).fileName(), part)
        .arg(kWorkbookMaxEntryBytes / (1024 * 1024));
}

QString WorkbookTotalTooLargeMessage(const QString& path)
{
    return QStringLiteral("工作簿“%1”的各部分合计超过 %2 MB，无法读取。")
        .arg(QFileInfo(path).fileName())
        .arg(kWorkbookMaxTotalBytes / (1024 * 1024));
}

QString WorkbookNumberText(double number)
{
    // Infinity and NaN give "". Any other number gets the shortest text that reads back to the
    // same double, so 0.1 shows as "0.1".
    if (!std::isfinite(number)) return QString();
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

}  // namespace morvak
