/*
 * Builds a one-sheet workbook whose first row holds the field names as text cells and hands it to
 * WorkbookWriter::WriteXlsx, turning the writer's result into a user message.
 */
#include "data/ExcelTemplate.h"

#include <QFileInfo>

#include "data/WorkbookWriter.h"

namespace morvak {

bool WriteExcelTemplate(const QString& path, const QStringList& fieldNames, QString& error)
{
    // Cleared first, so a true result always leaves error empty.
    error.clear();
    Workbook workbook;
    workbook.sheets.emplace_back();
    WorkbookSheet& sheet = workbook.sheets.back();
    sheet.name = QStringLiteral("Sheet1");
    sheet.rows.emplace_back();
    for (qsizetype column = 0; column < fieldNames.size(); ++column) {
        WorkbookCell cell;
        cell.column = static_cast<int32_t>(column);
        cell.text = fieldNames[column];
        sheet.rows[0].push_back(std::move(cell));
    }
    // Taken before the write, so a NotReplaced result can be reported either as a failed overwrite
    // of an existing file or as a file that could not be written at all.
    const bool existed = QFileInfo::exists(path);
    QString reason;
    switch (WorkbookWriter::WriteXlsx(path, workbook, reason)) {
        case WorkbookWriteResult::Written:
            return true;
        case WorkbookWriteResult::Failed:
            error = QStringLiteral("生成Excel模板失败：%1").arg(reason);
            break;
        case WorkbookWriteResult::NotReplaced:
            error = existed ? QStringLiteral("覆盖文件失败！") : QStringLiteral("生成Excel模板失败：无法写入文件。");
            break;
    }
    return false;
}

}  // namespace morvak
