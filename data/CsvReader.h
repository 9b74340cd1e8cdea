#pragma once
// CSV files (read by CsvScanner) as a one-sheet workbook named after the file. UTF-8 with or
// without a byte-order mark, else the ANSI code page.

#include <QByteArray>
#include <QString>
#include <string_view>

#include "data/Workbook.h"

namespace morvak {

class CsvReader {
public:
    // False with a message for a file that cannot be read, is over kWorkbookMaxEntryBytes or
    // kWorkbookMaxRows, or ends inside a quoted field.
    static bool Read(const QString& path, Workbook& workbook, QString& error);

    // The file's bytes as they are, and the name of its sheet; false with the message Read gives.
    static bool ReadBytes(const QString& path, QByteArray& bytes, QString& sheetName, QString& error);

    // The records of CSV text into the sheet's rows; messages name the sheet.
    static bool Parse(const QString& text, WorkbookSheet& sheet, QString& error);
    static bool ParseUtf8(std::string_view utf8, WorkbookSheet& sheet, QString& error);

    // "“<sheet>”第 <row + 1> 行的引号没有结束，无法读取。"
    static QString UnclosedQuoteMessage(const QString& sheetName, int64_t row);
};

}  // namespace morvak
