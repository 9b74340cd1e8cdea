/*
 * Reads worksheet cells through SheetHost into JSON records. ReadHeader must run first, because
 * ReadRow and AppendRows read only as many columns as it found names. Every cell goes through
 * CellText, which turns a failed host call or a value that cannot be converted into the message to
 * show. That message names the cell in A1 form.
 */
#include "addin/com/WorksheetRows.h"

#include <algorithm>

#include "addin/com/CellValueToText.h"
#include "addin/com/SheetHost.h"
#include "foundation/JsonStyledWriter.h"

namespace morvak {

QString CellA1Reference(int32_t row, int32_t column)
{
    QString letters;
    // Columns are numbered in bijective base 26. For column 28, n=28 gives 'B' ((28−1)%26=1), then
    // n=27/26=1 gives 'A', so the result is "AB". A column of 0 or less gives no letters.
    for (int64_t n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(static_cast<char16_t>(u'A' + (n - 1) % 26)));
    return letters + QString::number(row);
}

std::string ExcelPrintData(const Json::Value& records)
{
    return JsonStyledWriter::Write(records);
}

bool WorksheetRows::CellText(int32_t row, int32_t column, QString& text, QString& message)
{
    CellValue value;
    if (Failed(host_.cell(row, column, value))) {
        message = QStringLiteral("获取单元格失败！");
        return false;
    }
    if (!CellValueToText(value, text)) {
        message = QStringLiteral("单元格%1的值无效！").arg(CellA1Reference(row, column));
        return false;
    }
    return true;
}

bool WorksheetRows::ReadHeader(QString& message)
{
    names_.clear();
    int32_t columns = 0;
    if (Failed(host_.columnCount(columns))) {
        message = QStringLiteral("获取列信息失败！");
        return false;
    }
    for (int32_t column = 1; column <= columns; ++column) {
        QString name;
        if (!CellText(1, column, name, message)) return false;
        // The first empty header cell ends the fields, even when columns further right hold names.
        if (name.isEmpty()) break;
        names_.append(name);
    }
    if (names_.isEmpty()) {
        message = QStringLiteral("列名不能为空！");
        return false;
    }
    return true;
}

bool WorksheetRows::ReadRow(int32_t row, Json::Value& record, bool& filled, QString& message)
{
    record = Json::Value(Json::objectValue);
    filled = false;
    for (int32_t column = 1; column <= names_.size(); ++column) {
        QString text;
        if (!CellText(row, column, text, message)) return false;
        filled = filled || !text.isEmpty();
        record[names_[column - 1].toStdString()] = text.toStdString();
    }
    return true;
}

bool WorksheetRows::AppendRows(int64_t first, int64_t last, Json::Value& records, QString& message)
{
    // The int64_t bounds are clamped to rows 1 through INT32_MAX so that each row fits the host's
    // int32_t. For example, first 0 and last 5 reads rows 1 to 5 at most.
    for (int64_t row = std::max<int64_t>(first, 1); row <= std::min<int64_t>(last, INT32_MAX); ++row) {
        Json::Value record;
        bool filled = false;
        if (!ReadRow(static_cast<int32_t>(row), record, filled, message)) return false;
        // The first row whose texts are all empty stops the loop, and no row below it is read.
        if (!filled) break;
        records.append(std::move(record));
    }
    return true;
}

}  // namespace morvak
