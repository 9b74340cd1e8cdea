#pragma once
// Excel 97-2003 workbooks (.xls) through libfreexl: every worksheet with its cells; dates become
// display texts.

#include <QString>

#include "data/Workbook.h"

namespace morvak {

class XlsReader {
public:
    // False with a message for a file that cannot be opened, is damaged or over the limits.
    static bool Read(const QString& path, Workbook& workbook, QString& error);
};

}  // namespace morvak
