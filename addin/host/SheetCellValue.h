#pragma once
// Workbook cells as the typed cells the add-in reads, and text typed into a cell.

#include "addin/com/SheetHost.h"
#include "data/Workbook.h"

namespace morvak {

CellValue SheetCellValue(const WorkbookCell& cell);

// A text cell in column (0-based).
WorkbookCell WorkbookTextCell(int32_t column, const QString& text);

}  // namespace morvak
