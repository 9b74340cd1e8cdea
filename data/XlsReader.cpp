/*
 * Reads a .xls workbook into Workbook sheets through libfreexl, with one open handle that XlsBook
 * passes to every sheet. XlsReader::Read opens the file, asks for the sheet count and calls
 * ReadSheet for each sheet in turn. ReadSheet queries every row and column within the sheet's
 * dimensions, turns each value into a WorkbookCell with TakeCell and notes where the date cells
 * are. When a sheet has date cells, ReadDates swaps their text-derived values for the numbers in
 * the workbook's own records; ReadNumbers loads those numbers once per read, from the compound
 * file's "Workbook" stream. On any failure the workbook is cleared and error holds the message.
 */
#include "data/XlsReader.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <freexl.h>
#include <limits>
#include <map>
#include <unordered_map>

#include "data/CompoundFile.h"
#include "data/DbValueConversions.h"
#include "data/XlsCellNumbers.h"

namespace morvak {

namespace {

// Closes the workbook when the read ends.
struct XlsHandle {
    // Stays null unless freexl_open sets it, and only a non-null handle is closed.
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

// The map is keyed by pointer, not by content. The first lookup of a pointer converts its UTF-8
// once, and later lookups return that same QString. Because unordered_map nodes never move, the
// returned reference stays valid while other texts are added.
const QString& SharedText(const char* text, SharedTexts& shared)
{
    auto found = shared.find(text);
    if (found == shared.end()) found = shared.emplace(text, QString::fromUtf8(text)).first;
    return found->second;
}

// The cell as a workbook cell; false for an empty cell.
bool TakeCell(const FreeXL_CellValue& value, SharedTexts& shared, WorkbookCell& cell)
{
    // INT and DOUBLE cells always count as present. Text kinds count only when their text is
    // non-empty, so an empty string cell is skipped just like a blank one.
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
    // The cell keeps libfreexl's text for display. SetDate runs only when OleDateFromText parses
    // that text, and ReadDates may later replace the value with the record's number.
    case FREEXL_CELL_TIME: {
        cell.text = QString::fromUtf8(value.value.text_value);
        double days = 0;
        if (OleDateFromText(cell.text, days)) cell.SetDate(days);
        return !cell.text.isEmpty();
    }
    default: return false;
    }
}

// What one read shares between sheets: libfreexl's handle and texts, and the cell numbers of the
// workbook's records, read when the first sheet with dates needs them.
struct XlsBook {
    // Borrowed from the XlsHandle in Read, which closes it after every sheet is read.
    const void* handle = nullptr;
    QString path;
    SharedTexts shared;
    // Set only after a successful load, so the file is opened and parsed at most once per read
    // however many sheets have dates.
    bool numbersRead = false;
    XlsCellNumbers numbers;
};

bool Damaged(const XlsBook& book, const QString& detail, QString& error)
{
    error = WorkbookDamagedMessage(book.path, detail);
    return false;
}

// Opens the file a second time on its own and reads at most kWorkbookMaxEntryBytes, the same limit
// Read checks the file size against.
bool ReadNumbers(XlsBook& book, QString& error)
{
    if (book.numbersRead) return true;
    QFile file(book.path);
    if (!file.open(QIODevice::ReadOnly)) return Damaged(book, file.errorString(), error);
    CompoundFile compound;
    QByteArray stream;
    QString detail;
    if (!compound.Open(file.read(kWorkbookMaxEntryBytes), detail)) return Damaged(book, detail, error);
    // Without a "Workbook" stream (an older workbook) libfreexl's texts stay.
    if (!compound.ReadStream(QStringLiteral("Workbook"), stream, detail) && !detail.isEmpty()) {
        return Damaged(book, detail, error);
    }
    // An empty stream skips Open, so numbers keeps no sheets and numbersRead is still set.
    if (!stream.isEmpty() && !book.numbers.Open(stream, detail)) return Damaged(book, detail, error);
    book.numbersRead = true;
    return true;
}

// libfreexl gives dates as texts, without the time when the format shows only the date: the
// cells of dates take the numbers of their records instead.
bool ReadDates(XlsBook& book, std::map<uint64_t, double>& dates, WorkbookSheet& sheet, QString& error)
{
    QString detail;
    // ReadNumbers writes its own message into error; detail collects only what numbers.Read
    // reports.
    if (!ReadNumbers(book, error)) return false;
    if (!book.numbers.Read(sheet.name, dates, detail)) return Damaged(book, detail, error);
    // Entries start as NaN, and numbers.Read fills in only those it finds as number cells. The
    // entries still NaN are skipped and keep the value taken from libfreexl's text.
    for (const auto& [key, number] : dates) {
        if (!std::isfinite(number)) continue;
        // Undoes Key: row 3, column 5 gives key 196613; 196613 >> 16 is 3 and 196613 & 0xFFFF is
        // 5. ReadSheet added the date cell to this row.
        std::vector<WorkbookCell>& cells = sheet.rows[static_cast<size_t>(key >> 16)];
        const int32_t column = static_cast<int32_t>(key & 0xFFFF);
        // ReadSheet's loop adds each row's cells in increasing column order, so a binary search by
        // column can find them.
        const auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                         [](const WorkbookCell& c, int32_t wanted) { return c.column < wanted; });
        if (at == cells.end() || at->column != column) continue;
        // Works on a copy so the stored cell is replaced only when SetDate leaves it a text.
        WorkbookCell dated = *at;
        dated.SetDate(OleDateFromSerial(number, book.numbers.Date1904()));
        if (!dated.text.isEmpty()) *at = std::move(dated);  // a number past the dates shown keeps libfreexl's text
    }
    return true;
}

bool ReadSheet(XlsBook& book, unsigned short index, WorkbookSheet& sheet, QString& error)
{
    const char* name = nullptr;
    // Each call runs only if the one before succeeded, so the first failure code is the one
    // reported.
    int rc = freexl_get_worksheet_name(book.handle, index, &name);
    if (rc == FREEXL_OK) rc = freexl_select_active_worksheet(book.handle, index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (rc == FREEXL_OK) rc = freexl_worksheet_dimensions(book.handle, &rows, &columns);
    if (rc != FREEXL_OK) return Damaged(book, FreexlError(rc), error);
    // If the name stays null it becomes an empty string.
    sheet.name = QString::fromUtf8(name != nullptr ? name : "");
    std::map<uint64_t, double> dates;  // by XlsCellNumbers::Key, not a number until read
    // Every position inside the dimensions is queried, blanks included; TakeCell drops the empty
    // ones.
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value{};
            rc = freexl_get_cell_value(book.handle, row, column, &value);
            if (rc != FREEXL_OK) return Damaged(book, FreexlError(rc), error);
            WorkbookCell cell;
            cell.column = column;
            if (!TakeCell(value, book.shared, cell)) continue;
            // The kind is read before the cell is moved into AddCell.
            const bool date = cell.kind == WorkbookValueKind::DateTime;
            if (!sheet.AddCell(row, std::move(cell), error)) return false;
            if (date) dates.emplace(XlsCellNumbers::Key(row, column), std::numeric_limits<double>::quiet_NaN());
        }
    }
    // The file is read a second time only for sheets that hold dates.
    return dates.empty() || ReadDates(book, dates, sheet, error);
}

}  // namespace

bool XlsReader::Read(const QString& path, Workbook& workbook, QString& error)
{
    // Cleared first so a failed read always leaves an empty workbook.
    workbook = Workbook();
    if (QFileInfo(path).size() > kWorkbookMaxEntryBytes) {
        error = WorkbookTooLargeMessage(path, QFileInfo(path).fileName());
        return false;
    }
    XlsHandle xls;
    // The C API takes the path in the local 8-bit encoding given by QFile::encodeName.
    int rc = freexl_open(QFile::encodeName(path).constData(), &xls.handle);
    XlsBook book;
    book.handle = xls.handle;
    book.path = path;
    unsigned int count = 0;
    if (rc == FREEXL_OK) rc = freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &count);
    if (rc != FREEXL_OK) {
        error = rc == FREEXL_FILE_NOT_FOUND ? QStringLiteral("无法打开工作簿“%1”。").arg(QFileInfo(path).fileName())
                                            : WorkbookDamagedMessage(path, FreexlError(rc));
        return false;
    }
    // Sheet indices are passed as unsigned short. The bound stops the cast from wrapping back to
    // an earlier sheet.
    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
        WorkbookSheet sheet;
        if (!ReadSheet(book, static_cast<unsigned short>(i), sheet, error)) {
            // Sheets already read are dropped together with the one that failed.
            workbook = Workbook();
            return false;
        }
        workbook.sheets.push_back(std::move(sheet));
    }
    return true;
}

}  // namespace morvak
