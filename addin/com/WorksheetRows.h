#pragma once
// Worksheet rows as print records. Row 1 is the header: its texts from column A rightwards up to
// the first empty one name the fields, and every row reads those columns only. A record maps
// each field name to the row's cell text in that column ("" for an empty cell); of two columns
// with the same name the right-hand one wins. A row is filled when one of its texts is not empty.
// Every failure ends the reading with the message to show.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <json/value.h>
#include <string>

namespace morvak {

class SheetHost;

class WorksheetRows {
public:
    explicit WorksheetRows(SheetHost& host) : host_(host) {}

    // Reads the field names; false with "获取列信息失败！", "获取单元格失败！", "列名不能为空！"
    // or the invalid cell's message.
    bool ReadHeader(QString& message);
    const QStringList& FieldNames() const { return names_; }

    // Reads row as a record (an object); false with "获取单元格失败！" or the invalid cell's message.
    bool ReadRow(int32_t row, Json::Value& record, bool& filled, QString& message);
    // Appends the filled rows from first on, up to the first row that is not filled or past last.
    bool AppendRows(int64_t first, int64_t last, Json::Value& records, QString& message);

private:
    bool CellText(int32_t row, int32_t column, QString& text, QString& message);

    SheetHost& host_;
    QStringList names_;
};

// "B3" for row 3, column 2.
QString CellA1Reference(int32_t row, int32_t column);

// The JSON text of the records handed to the preview (UTF-8, styled, members in byte order).
std::string ExcelPrintData(const Json::Value& records);

}  // namespace morvak
