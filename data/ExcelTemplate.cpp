#include "data/ExcelTemplate.h"

#include <xlsxwriter.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace morvak {

namespace {

// Writes the workbook to path; false with libxlsxwriter's reason.
bool WriteWorkbook(const QString& path, const QStringList& fieldNames, QString& error)
{
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    if (workbook == nullptr) {
        error = QStringLiteral("生成Excel模板失败：无法创建文件。");
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sheet1");
    lxw_error result = sheet != nullptr ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (qsizetype column = 0; result == LXW_NO_ERROR && column < fieldNames.size(); ++column) {
        result = worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column),
                                        fieldNames[column].toUtf8().constData(), nullptr);
    }
    const lxw_error closed = workbook_close(workbook);  // frees the workbook in any case
    if (result == LXW_NO_ERROR) result = closed;
    if (result != LXW_NO_ERROR)
        error = QStringLiteral("生成Excel模板失败：%1").arg(QString::fromUtf8(lxw_strerror(result)));
    return result == LXW_NO_ERROR;
}

}  // namespace

bool WriteExcelTemplate(const QString& path, const QStringList& fieldNames, QString& error)
{
    error.clear();
    const QFileInfo target(path);
    QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!partial.open()) {
        error = QStringLiteral("生成Excel模板失败：%1").arg(partial.errorString());
        return false;
    }
    partial.close();
    if (!WriteWorkbook(partial.fileName(), fieldNames, error)) return false;
    const bool existed = target.exists();
    if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        error = existed ? QStringLiteral("覆盖文件失败！") : QStringLiteral("生成Excel模板失败：无法写入文件。");
        return false;
    }
    partial.setAutoRemove(false);
    return true;
}

}  // namespace morvak
