#pragma once
// Reads a workbook file of any kind we know: .xlsx/.xlsm (zip), .xls (compound file) by their
// contents, .csv by its extension.

#include <QString>

#include "data/Workbook.h"

namespace morvak {

class WorkbookReader {
public:
    // False with a message in Chinese that names the file: cannot be opened, not a regular file,
    // damaged, over the limits of Workbook.h, or not a workbook.
    static bool Read(const QString& path, Workbook& workbook, QString& error);
    // As Read, but the cells of a .csv refer into csvText (CsvReader::ReadSharingText), which
    // must outlive them and every copy of them.
    static bool ReadSharingText(const QString& path, Workbook& workbook, QString& csvText, QString& error);

private:
    static bool Read(const QString& path, Workbook& workbook, QString* csvText, QString& error);
};

}  // namespace morvak
