#pragma once
// Writes workbooks as the readers leave them: a new .xlsx file (every sheet, values only) or a
// one-sheet .csv file in the encoding of the file it replaces. A file is written beside its
// target first and replaces the old one only once it is complete.

#include <QString>

#include "data/Workbook.h"

namespace morvak {

enum class WorkbookWriteResult { Written, Failed, NotReplaced };

class WorkbookWriter {
public:
    // Texts as strings, numbers, logical values, dates and times with a date format, error
    // values as their text. Sheet names a workbook cannot hold become "Sheet<n>". Failed: reason
    // holds libxlsxwriter's or the file system's reason.
    static WorkbookWriteResult WriteXlsx(const QString& path, const Workbook& workbook, QString& reason);

    // The sheet's cells as CSV text (numbers as written, fields with a comma, quote or line break
    // quoted). The file at path, when there is one, keeps its encoding (UTF-8 with or without a
    // byte-order mark, else the ANSI code page) and its line breaks (CR LF unless it has only LF).
    // Failed also when the ANSI code page cannot hold a character of the sheet.
    static WorkbookWriteResult WriteCsv(const QString& path, const WorkbookSheet& sheet, QString& reason);
};

}  // namespace morvak
