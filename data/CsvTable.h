#pragma once
// CSV text as the table WorkbookDatabase makes of the sheet CsvReader reads, taken straight from
// the text: one pass finds the table's rows, column names and types, another gives its values.

#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "data/CsvScanner.h"
#include "data/WorkbookTable.h"

namespace morvak {

class CsvTable {
public:
    // Reads what the table is; false with the message CsvReader or WorkbookDatabase would give.
    bool Survey(std::string_view utf8, const QString& sheetName, QString& error);

    const WorkbookTable& Layout() const { return table_; }
    // The rows below the header, those without any value among them.
    int64_t RowCount() const { return table_.headerRow < 0 ? 0 : table_.lastRow - table_.headerRow; }

    // Gives every value below the header in order, with its row counted from 0 below the header;
    // stops when take returns false. utf8 is the surveyed text.
    void ForEachValue(std::string_view utf8, const std::function<bool(int64_t row, const CsvField& field)>& take) const;

private:
    void Widen(int32_t width);
    void Take(const CsvField& field);
    bool TooMuchText() const;

    WorkbookTable table_;
    std::vector<int64_t> numbers_;    // per column, numbers below the header
    std::vector<bool> others_;        // per column, other values below the header
    std::vector<int64_t> textBytes_;  // per column, bytes of the values below the header
};

}  // namespace morvak
