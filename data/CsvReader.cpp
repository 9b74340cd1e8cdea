/*
 * Loads a CSV file as a workbook of one sheet. ReadBytes takes the file's bytes within
 * kWorkbookMaxEntryBytes and names the sheet after the file. The bytes are then made UTF-8, and
 * ParseUtf8 runs CsvScanner over them, adding each non-empty field as a cell. Parse does the same
 * for text already in memory, converting it to UTF-8 first. Each step stops at its first failure
 * with a message for the user.
 */
#include "data/CsvReader.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "data/CsvScanner.h"
#include "foundation/TextConversion.h"
#include "platform/HugePages.h"

namespace morvak {

bool CsvReader::Read(const QString& path, Workbook& workbook, QString& error)
{
    // Cleared first, so a failure leaves an empty workbook rather than one from an earlier read.
    workbook = Workbook();
    QByteArray bytes;
    WorkbookSheet sheet;
    // The sheet name is set here, before parsing, so parse messages can name it.
    if (!ReadBytes(path, bytes, sheet.name, error)) return false;
    bytes = Utf8OrAnsiAsUtf8(std::move(bytes));
    if (!ParseUtf8(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), sheet, error)) return false;
    workbook.sheets.push_back(std::move(sheet));
    return true;
}

bool CsvReader::ReadBytes(const QString& path, QByteArray& bytes, QString& sheetName, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("无法打开工作簿“%1”：%2").arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    if (file.size() > kWorkbookMaxEntryBytes) {
        error = WorkbookTooLargeMessage(path, QFileInfo(path).fileName());
        return false;
    }
    const qint64 size = file.size();
    // One byte more than the reported size is asked for, since getting that byte shows the file
    // grew after size() was read.
    ReserveLarge(bytes, static_cast<size_t>(size) + 1);
    bytes.resize(size + 1);
    const qint64 got = file.read(bytes.data(), size + 1);
    // A failed read (got is -1) leaves the buffer empty instead of resizing it to a negative
    // length.
    bytes.resize(std::max<qint64>(got, 0));
    // Example: size 10 and 11 bytes read. The rest is then read up to kWorkbookMaxEntryBytes + 1
    // bytes in all, so growth past the limit is still caught by the check below.
    if (got == size + 1) bytes += file.read(kWorkbookMaxEntryBytes + 1 - got);  // it grew since
    if (got < 0 || file.error() != QFileDevice::NoError || bytes.size() > kWorkbookMaxEntryBytes) {
        error = WorkbookDamagedMessage(path, file.errorString());
        return false;
    }
    sheetName = QFileInfo(path).completeBaseName();
    return true;
}

bool CsvReader::Parse(const QString& text, WorkbookSheet& sheet, QString& error)
{
    const std::string utf8 = WideStringToUtf8(text);
    return ParseUtf8(utf8, sheet, error);
}

bool CsvReader::ParseUtf8(std::string_view utf8, WorkbookSheet& sheet, QString& error)
{
    // A line break inside quotes makes this more than the records; the limit bounds it.
    const auto lines = static_cast<int64_t>(std::count(utf8.begin(), utf8.end(), '\n')) + 1;
    sheet.rows.reserve(static_cast<size_t>(std::min(lines, kWorkbookMaxRows)));
    CsvScanner scanner(utf8);
    CsvField field;
    while (scanner.Next(field)) {
        WorkbookCell cell;
        cell.column = field.column;
        cell.isNumber = field.isNumber;
        cell.number = field.number;
        Utf8ToWide(field.text.data(), static_cast<int64_t>(field.text.size()), cell.text);  // keeps a leading U+FEFF
        // A failure of AddCell ends the parse with its message, leaving in sheet the cells added
        // so far.
        if (!sheet.AddCell(field.row, std::move(cell), error)) return false;
    }
    // Next also returns false at an unclosed quote, so leaving the loop alone does not mean the
    // whole text was read.
    if (!scanner.Unclosed()) return true;
    error = UnclosedQuoteMessage(sheet.name, scanner.UnclosedRow());
    return false;
}

QString CsvReader::UnclosedQuoteMessage(const QString& sheetName, int64_t row)
{
    return QStringLiteral("“%1”第 %2 行的引号没有结束，无法读取。").arg(sheetName).arg(row + 1);
}

}  // namespace morvak
