#pragma once
// The empty workbook a user fills with print data: an .xlsx file whose worksheet "Sheet1" holds
// the data-field names in its first row, one per column, as text. Any spreadsheet program and
// the workbook reader (WorkbookReader.h) read it.

#include <QString>
#include <QStringList>

namespace morvak {

// Writes the template to path, beside it first, then replacing the old file only once the new
// one is complete. False with the reason in error: "覆盖文件失败！" when an existing file
// cannot be replaced.
bool WriteExcelTemplate(const QString& path, const QStringList& fieldNames, QString& error);

}  // namespace morvak
