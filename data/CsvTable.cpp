/*
 * Surveys CSV text for the table WorkbookDatabase builds, without building cells. Survey scans the
 * text once and takes the first row with any value as the header that names the columns. Below the
 * header it counts, per column, the numbers, other values and text bytes. WorkbookTable then types
 * the columns, and every limit is checked. ForEachValue scans the text again for the values and
 * relies on headerRow, so it needs a Survey of the same text first.
 */
#include "data/CsvTable.h"

#include <algorithm>

#include "data/CsvReader.h"
#include "data/Workbook.h"
#include "data/WorkbookDatabase.h"
#include "foundation/TextConversion.h"

namespace morvak {

bool CsvTable::Survey(std::string_view utf8, const QString& sheetName, QString& error)
{
    *this = CsvTable();
    // Even text with no field at all gives a table of one column.
    Widen(1);
    CsvScanner scanner(utf8);
    CsvField field;
    while (scanner.Next(field)) {
        // The limits are checked before Take, so the per-column vectors never grow past
        // kWorkbookMaxColumns.
        if (field.row >= kWorkbookMaxRows) {
            error = WorkbookTooManyRowsMessage(sheetName);
            return false;
        }
        if (field.column >= kWorkbookMaxColumns) {
            error = WorkbookTooManyColumnsMessage(sheetName);
            return false;
        }
        Take(field);
    }
    if (scanner.Unclosed()) {
        error = CsvReader::UnclosedQuoteMessage(sheetName, scanner.UnclosedRow());
        return false;
    }
    table_.NameColumns(numbers_, others_);
    if (table_.TooManyCells()) {
        error = WorkbookTable::TooManyCellsMessage(sheetName);
        return false;
    }
    if (TooMuchText()) {
        error = WorkbookTable::TooMuchTextMessage(sheetName);
        return false;
    }
    return true;
}

void CsvTable::ForEachValue(std::string_view utf8,
                            const std::function<bool(int64_t row, const CsvField& field)>& take) const
{
    CsvScanner scanner(utf8);
    CsvField field;
    while (scanner.Next(field)) {
        // Example: with the header on row 2, a value on row 5 is given as row 2. The header row
        // and any rows above it are skipped.
        if (field.row > table_.headerRow && !take(field.row - table_.headerRow - 1, field)) return;
    }
}

void CsvTable::Widen(int32_t width)
{
    // Never shrinks, and all four per-column vectors are resized together, so one index c is valid
    // in each of them.
    table_.width = std::max(table_.width, width);
    const auto size = static_cast<size_t>(table_.width);
    table_.names.resize(size);
    numbers_.resize(size, 0);
    others_.resize(size, false);
    textBytes_.resize(size, 0);
}

void CsvTable::Take(const CsvField& field)
{
    // Empty fields never reach here, so blank rows above the first value are skipped and the
    // header is the first row holding a value.
    if (table_.headerRow < 0) table_.headerRow = field.row;
    table_.lastRow = field.row;
    Widen(field.column + 1);
    const auto c = static_cast<size_t>(field.column);
    if (field.row == table_.headerRow) {
        Utf8ToWide(field.text.data(), static_cast<int64_t>(field.text.size()), table_.names[c]);
        return;
    }
    if (field.isNumber) {
        ++numbers_[c];
    } else {
        others_[c] = true;
    }
    textBytes_[c] += static_cast<int64_t>(field.text.size());
}

bool CsvTable::TooMuchText() const
{
    int64_t bytes = 0;
    // Only columns whose real flag is off count. Their size is the UTF-8 byte count that Take
    // summed.
    for (size_t c = 0; c < textBytes_.size(); ++c) bytes += table_.real[c] ? 0 : textBytes_[c];
    return bytes > WorkbookDatabase::kMaxTextBytes;
}

}  // namespace morvak
