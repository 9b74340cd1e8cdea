#pragma once
// CSV files (RFC 4180: quoted fields, doubled quotes, line breaks inside quotes) as a one-sheet
// workbook named after the file. UTF-8 with or without a byte-order mark, else the ANSI code page.

#include <QString>

#include "data/Workbook.h"

namespace morvak {

class CsvReader {
public:
    // False with a message for a file that cannot be read, is over kWorkbookMaxEntryBytes or
    // kWorkbookMaxRows, or ends inside a quoted field.
    static bool Read(const QString& path, Workbook& workbook, QString& error);
    // As Read, without a copy of each field: the texts of the cells refer into text, the file's
    // decoded text (but for fields with a doubled quote), so text must outlive them and every
    // copy of them.
    static bool ReadSharingText(const QString& path, Workbook& workbook, QString& text, QString& error);

    // The records of CSV text into the sheet's rows; messages name the sheet. A field counts as a number only when it
    // is written as one without leading zeros ("12", "-0.5", "1e3"; not "007" or " 12"), so codes keep their text.
    // Empty fields leave no cell.
    static bool Parse(const QString& text, WorkbookSheet& sheet, QString& error);
};

}  // namespace morvak
