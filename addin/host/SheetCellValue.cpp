/*
 * Converts between the workbook's stored cells and the typed CellValue the add-in reads.
 */
#include "addin/host/SheetCellValue.h"

namespace morvak {

CellValue SheetCellValue(const WorkbookCell& cell)
{
    CellValue value;
    // isNumber takes precedence: such a cell is a plain number whatever its kind.
    if (cell.isNumber) {
        value.kind = CellValue::Kind::Number;
        value.number = cell.number;
        return value;
    }
    switch (cell.kind) {
        case WorkbookValueKind::Boolean:
            value.kind = CellValue::Kind::Bool;
            // Booleans are stored in number, and any nonzero value is true.
            value.boolean = cell.number != 0;
            break;
        case WorkbookValueKind::DateTime:
            value.kind = CellValue::Kind::Number;
            value.number = cell.number;
            // Date-times stay numbers with a flag, so a reader that ignores the flag sees the
            // stored number.
            value.isDateTime = true;
            break;
        case WorkbookValueKind::Error:
            value.kind = CellValue::Kind::Error;
            value.text = cell.text;
            break;
        case WorkbookValueKind::Plain:
            // A plain cell with empty text reads as Empty, not as empty Text.
            value.kind = cell.text.isEmpty() ? CellValue::Kind::Empty : CellValue::Kind::Text;
            value.text = cell.text;
            break;
    }
    return value;
}

WorkbookCell WorkbookTextCell(int32_t column, const QString& text)
{
    WorkbookCell cell;
    cell.column = column;
    cell.text = text;
    return cell;
}

}  // namespace morvak
