#pragma once
// CSV text made into its workbook database straight from its bytes: the table is the one
// WorkbookDatabase::Build makes of the sheet CsvReader reads, without building that sheet's cells.

#include <QString>
#include <string_view>

struct sqlite3;

namespace morvak {

class CsvDatabase {
public:
    // The database of UTF-8 CSV text whose sheet is sheetName; null with the message CsvReader or
    // WorkbookDatabase would give. The text is read twice: once for the table's columns, once
    // for its rows.
    static sqlite3* Build(std::string_view utf8, const QString& sheetName, QString& error);
};

}  // namespace morvak
