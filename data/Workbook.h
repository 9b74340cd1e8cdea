#pragma once
// The cells of a workbook's sheets as the workbook readers leave them, sparse: only cells with a
// value are kept. Booleans, dates and error values are already display texts ("TRUE", "2024/3/5");
// their kind tells what they were.

#include <QString>
#include <cstdint>
#include <vector>

namespace morvak {

// What a cell held beyond its text: a logical value (number 1 or 0), a date or time (number: its
// OLE date, days since 1899-12-30) or an error value (text "#N/A" …).
enum class WorkbookValueKind : uint8_t { Plain, Boolean, DateTime, Error };

struct WorkbookCell {
    int32_t column = 0;  // 0-based
    bool isNumber = false;
    WorkbookValueKind kind = WorkbookValueKind::Plain;  // beside isNumber, so a cell takes 40 bytes
    double number = 0;
    QString text;  // the text; for a number read from text (CSV), its text as written

    // Makes the cell the date or time oleDate, shown as its display text.
    void SetDate(double oleDate);
};

struct WorkbookSheet {
    QString name;
    // rows[r] holds the cells of row r (0-based) with a value, by ascending column.
    std::vector<std::vector<WorkbookCell>> rows;

    // Adds a cell; rows in between are added empty. False (nothing added) past the limits below,
    // with the reason in error.
    bool AddCell(int64_t row, WorkbookCell cell, QString& error);
};

struct Workbook {
    std::vector<WorkbookSheet> sheets;

    // The sheet named name (without regard to case, as spreadsheet programs compare sheet
    // names), or by its 1-based number when name is "#<n>"; -1 when there is none.
    int SheetIndex(const QString& name) const;
};

// What a workbook may hold before it is refused: per zip entry (or .xls/.csv file) in bytes, all
// entries read for one workbook together, rows per sheet, and the columns a sheet's table can
// have (SQLite's column limit).
constexpr int64_t kWorkbookMaxEntryBytes = 256LL * 1024 * 1024;
constexpr int64_t kWorkbookMaxTotalBytes = 400LL * 1024 * 1024;
constexpr int64_t kWorkbookMaxRows = 1000000;
constexpr int32_t kWorkbookMaxColumns = 2000;

// "工作表“<sheet>”超过 1000000 行，无法读取。" and "工作表“<sheet>”超过 2000 列，无法读取。"
QString WorkbookTooManyRowsMessage(const QString& sheet);
QString WorkbookTooManyColumnsMessage(const QString& sheet);
// "工作簿“<file name>”已损坏，无法读取（<detail>）。"
QString WorkbookDamagedMessage(const QString& path, const QString& detail);
// "工作簿“<file name>”中的“<part>”超过 256 MB，无法读取。"
QString WorkbookTooLargeMessage(const QString& path, const QString& part);
// "工作簿“<file name>”的各部分合计超过 400 MB，无法读取。"
QString WorkbookTotalTooLargeMessage(const QString& path);

// Excel's serial day number as an OLE date, in the 1900 or the 1904 date system.
double OleDateFromSerial(double serial, bool date1904);

// The display text of a number cell as SQL text: the shortest text that reads back as the number.
QString WorkbookNumberText(double number);

}  // namespace morvak
