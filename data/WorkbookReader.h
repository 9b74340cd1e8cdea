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

    // The file is one Read takes as CSV.
    static bool IsCsv(const QString& path);

private:
    enum class Kind { None, Xlsx, Xls, Csv };
    // None with the message Read gives.
    static Kind KindOf(const QString& path, QString& error);
};

}  // namespace morvak
