#pragma once
// Office Open XML workbooks (.xlsx, .xlsm) through libzip and QXmlStreamReader (worksheets and
// shared strings through XlsxPartReader): every worksheet with shared and inline strings, numbers,
// booleans, error values and dates (by number format, 1900 and 1904 date systems). Formulas give
// their cached values.

#include <QString>

#include "data/Workbook.h"

namespace morvak {

class XlsxReader {
public:
    // False with a message for a file that cannot be opened, is damaged (broken zip, CRC, XML,
    // a missing part, a string index out of range) or over the limits (an entry over
    // kWorkbookMaxEntryBytes, as its header claims or as it inflates).
    static bool Read(const QString& path, Workbook& workbook, QString& error);
};

}  // namespace morvak
