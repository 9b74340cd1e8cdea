#include "data/XlsReader.h"

#include <QFile>
#include <QFileInfo>
#include <freexl.h>
#include <unordered_map>

#include "data/DbValueConversions.h"
#include "data/VariantToDisplayText.h"

namespace morvak {

namespace {

// Closes the workbook when the read ends.
struct XlsHandle {
    const void* handle = nullptr;
    ~XlsHandle()
    {
        if (handle != nullptr) freexl_close(handle);
    }
};

QString FreexlError(int code)
{
    return QStringLiteral("libfreexl 错误 %1").arg(code);
}

// Texts of the shared-string table by their place in libfreexl's table: cells that show the same
// shared string share one QString.
using SharedTexts = std::unordered_map<const char*, QString>;

const QString& SharedText(const char* text, SharedTexts& shared)
{
    auto found = shared.find(text);
    if (found == shared.end()) found = shared.emplace(text, QString::fromUtf8(text)).first;
    return found->second;
}

// The cell as a workbook cell; false for an empty cell.
bool TakeCell(const FreeXL_CellValue& value, SharedTexts& shared, WorkbookCell& cell)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.isNumber = true;
        cell.number = value.value.int_value;
        return true;
    case FREEXL_CELL_DOUBLE:
        cell.isNumber = true;
        cell.number = value.value.double_value;
        return true;
    case FREEXL_CELL_TEXT: cell.text = QString::fromUtf8(value.value.text_value); return !cell.text.isEmpty();
    case FREEXL_CELL_SST_TEXT: cell.text = SharedText(value.value.text_value, shared); return !cell.text.isEmpty();
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
        cell.text = QString::fromUtf8(value.value.text_value);
        double days = 0;
        if (OleDateFromText(cell.text, days)) {
            VariantToDisplayText(DbValue::FromDate(days), cell.text);
            cell.kind = WorkbookValueKind::DateTime;
            cell.number = days;
        }
        return !cell.text.isEmpty();
    }
    default: return false;
    }
}

bool ReadSheet(const void* handle, unsigned short index, SharedTexts& shared, WorkbookSheet& sheet, QString& error,
               const QString& path)
{
    const char* name = nullptr;
    int rc = freexl_get_worksheet_name(handle, index, &name);
    if (rc == FREEXL_OK) rc = freexl_select_active_worksheet(handle, index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (rc == FREEXL_OK) rc = freexl_worksheet_dimensions(handle, &rows, &columns);
    if (rc != FREEXL_OK) {
        error = WorkbookDamagedMessage(path, FreexlError(rc));
        return false;
    }
    sheet.name = QString::fromUtf8(name != nullptr ? name : "");
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value {};
            rc = freexl_get_cell_value(handle, row, column, &value);
            if (rc != FREEXL_OK) {
                error = WorkbookDamagedMessage(path, FreexlError(rc));
                return false;
            }
            WorkbookCell cell;
            cell.column = column;
            if (TakeCell(value, shared, cell) && !sheet.AddCell(row, std::move(cell), error)) return false;
        }
    }
    return true;
}

}  // namespace

bool XlsReader::Read(const QString& path, Workbook& workbook, QString& error)
{
    workbook = Workbook();
    if (QFileInfo(path).size() > kWorkbookMaxEntryBytes) {
        error = WorkbookTooLargeMessage(path, QFileInfo(path).fileName());
        return false;
    }
    XlsHandle xls;
    int rc = freexl_open(QFile::encodeName(path).constData(), &xls.handle);
    unsigned int count = 0;
    if (rc == FREEXL_OK) rc = freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &count);
    if (rc != FREEXL_OK) {
        error = rc == FREEXL_FILE_NOT_FOUND ? QStringLiteral("无法打开工作簿“%1”。").arg(QFileInfo(path).fileName())
                                            : WorkbookDamagedMessage(path, FreexlError(rc));
        return false;
    }
    SharedTexts shared;
    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
        WorkbookSheet sheet;
        if (!ReadSheet(xls.handle, static_cast<unsigned short>(i), shared, sheet, error, path)) return false;
        workbook.sheets.push_back(std::move(sheet));
    }
    return true;
}

}  // namespace morvak
