#pragma once
// One column of a dynamic table (grid) and the grid column JSON that the grid record's tail holds:
// an array of objects with the members "Align", "DataSource", "Multiline", "Name", "Value" and
// "Weight", strings as UTF-8 and the numbers as JSON integers. Both label models read it.

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvak {

struct GridColumn {
    QString Name;        // header caption
    QString Value;       // fixed cell text of an unbound column, or when no rows are given
    QString DataSource;  // member of each row record that fills the cell; empty = unbound
    int32_t Align = 0;   // 1 centre, 2 right, any other value left
    int32_t Weight = 1;  // share of the table width
    int32_t Multiline = 0;  // non-zero: the cell text wraps

    friend bool operator==(const GridColumn&, const GridColumn&) = default;
};

// The sum of the columns' weights in 64 bits, a negative weight counting as 0.
int64_t WeightSum(const std::vector<GridColumn>& columns);

// The columns as styled JSON (members in key order, 3-space indent, raw UTF-8, final newline);
// no columns give "[]\n".
std::string ColumnsToJson(const std::vector<GridColumn>& columns);

// The columns of a grid column JSON text. Text that does not parse, or a root other than an array
// or null, gives none. An element counts only when it is an object with "Name", "Value" and
// "DataSource" strings and "Align" and "Weight" JSON integers within int32 (1.0, 1e0 and true do
// not count); "Multiline" is taken when it is such an integer, else 0. Other elements are skipped.
std::vector<GridColumn> ColumnsFromJson(std::string_view text);

}  // namespace morvak
