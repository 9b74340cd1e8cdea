/*
 * Writes a workbook as .xlsx through libxlsxwriter, or one sheet as CSV text. Both go through
 * ReplaceWith, which fills a temporary file in the target's directory, gives it permissions and
 * renames it over the target. The temporary file is removed on every failure because auto-removal
 * is switched off only after the rename. WriteCsv first reads the old file's encoding and line
 * breaks, then builds and encodes the whole text before anything is written.
 */
#include "data/WorkbookWriter.h"

#include <xlsxwriter.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/TextConversion.h"

namespace morvak {

namespace {

QString XlsxReason(lxw_error code)
{
    return QString::fromUtf8(lxw_strerror(code));
}

lxw_error WriteCell(lxw_worksheet* sheet, lxw_row_t row, const WorkbookCell& cell, lxw_format* dateFormat)
{
    const auto column = static_cast<lxw_col_t>(cell.column);
    // isNumber is tested first, so only cells that are not numbers reach the kind switch.
    if (cell.isNumber) return worksheet_write_number(sheet, row, column, cell.number, nullptr);
    switch (cell.kind) {
        case WorkbookValueKind::Boolean:
            return worksheet_write_boolean(sheet, row, column, cell.number != 0, nullptr);
        case WorkbookValueKind::DateTime:
            // A date is stored as its number with the date format, so it shows as a date.
            return worksheet_write_number(sheet, row, column, cell.number, dateFormat);
        default:
            // Plain and Error cells are written as their text.
            return worksheet_write_string(sheet, row, column, cell.text.toUtf8().constData(), nullptr);
    }
}

lxw_error WriteSheet(lxw_workbook* book, const WorkbookSheet& sheet, size_t number, lxw_format* dateFormat)
{
    const QByteArray name = sheet.name.toUtf8();
    // An empty name or one libxlsxwriter rejects becomes Sheet<n>, where n is the sheet's 1-based
    // position: the third sheet becomes "Sheet3".
    const bool nameOk = !name.isEmpty() && workbook_validate_sheet_name(book, name.constData()) == LXW_NO_ERROR;
    const QByteArray fallback = QStringLiteral("Sheet%1").arg(number).toUtf8();
    lxw_worksheet* out = workbook_add_worksheet(book, nameOk ? name.constData() : fallback.constData());
    // A null worksheet is reported with an error code so that the caller has a reason text.
    if (out == nullptr) return LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (size_t row = 0; row < sheet.rows.size(); ++row) {
        for (const WorkbookCell& cell : sheet.rows[row]) {
            const lxw_error result = WriteCell(out, static_cast<lxw_row_t>(row), cell, dateFormat);
            if (result != LXW_NO_ERROR) return result;
        }
    }
    return LXW_NO_ERROR;
}

// Writes the bytes or the workbook into a new file beside path, then puts it in path's place.
template <typename Fill>
WorkbookWriteResult ReplaceWith(const QString& path, QString& reason, Fill fill)
{
    const QFileInfo target(path);
    // The temporary file sits in the target's directory, so the rename stays on the same file
    // system; QTemporaryFile replaces the XXXXXX.
    QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!partial.open()) {
        reason = partial.errorString();
        return WorkbookWriteResult::Failed;
    }
    // On failure the temporary file is deleted when partial goes out of scope.
    if (!fill(partial, reason)) return WorkbookWriteResult::Failed;
    partial.close();
    // The new file takes the old one's permissions (a temporary file is the owner's only).
    partial.setPermissions(target.exists()
                               ? QFile::permissions(path)
                               : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // If the rename fails, the old file is left as it was and the temporary file is removed.
    if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return WorkbookWriteResult::NotReplaced;
    }
    // Now that it is at path, the file must not be deleted with partial.
    partial.setAutoRemove(false);
    return WorkbookWriteResult::Written;
}

QString CsvField(const WorkbookCell& cell)
{
    QString text = cell.isNumber && cell.text.isEmpty() ? WorkbookNumberText(cell.number) : cell.text;
    static const QString special = QStringLiteral(",\"\r\n");
    // A field holding a comma, quote, CR or LF is quoted with its quotes doubled: a"b,c becomes
    // "a""b,c".
    for (const QChar c : text) {
        if (special.contains(c)) {
            text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + text + QLatin1Char('"');
        }
    }
    return text;
}

QString CsvText(const WorkbookSheet& sheet, const QString& lineBreak)
{
    QString text;
    size_t rows = sheet.rows.size();
    while (rows > 0 && sheet.rows[rows - 1].empty()) --rows;  // rows emptied at the end
    for (size_t row = 0; row < rows; ++row) {
        const std::vector<WorkbookCell>& cells = sheet.rows[row];
        int32_t column = 0;
        for (const WorkbookCell& cell : cells) {
            // Commas fill the gaps before a cell: cells only in columns 0 and 3 give "a,,,d".
            // Nothing is added after the last cell.
            for (; column < cell.column; ++column) text += QLatin1Char(',');
            text += CsvField(cell);
        }
        text += lineBreak;
    }
    return text;
}

}  // namespace

WorkbookWriteResult WorkbookWriter::WriteXlsx(const QString& path, const Workbook& workbook, QString& reason)
{
    return ReplaceWith(path, reason, [&](QTemporaryFile& file, QString& why) {
        // Qt's handle is closed; libxlsxwriter writes the file by its name.
        file.close();
        lxw_workbook* book = workbook_new(QFile::encodeName(file.fileName()).constData());
        if (book == nullptr) {
            why = QStringLiteral("无法创建文件");
            return false;
        }
        lxw_format* dateFormat = workbook_add_format(book);
        format_set_num_format(dateFormat, "yyyy/m/d h:mm:ss");
        lxw_error result = LXW_NO_ERROR;
        // The loop stops at the first error, and later sheets are not written.
        for (size_t i = 0; result == LXW_NO_ERROR && i < workbook.sheets.size(); ++i)
            result = WriteSheet(book, workbook.sheets[i], i + 1, dateFormat);
        // A workbook without sheets still gets one unnamed worksheet.
        if (result == LXW_NO_ERROR && workbook.sheets.empty())
            result = workbook_add_worksheet(book, nullptr) != nullptr ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
        const lxw_error closed = workbook_close(book);  // frees the workbook in any case
        // The result of closing counts only when nothing failed before, so the first error is the
        // one reported.
        if (result == LXW_NO_ERROR) result = closed;
        if (result != LXW_NO_ERROR) why = XlsxReason(result);
        return result == LXW_NO_ERROR;
    });
}

WorkbookWriteResult WorkbookWriter::WriteCsv(const QString& path, const WorkbookSheet& sheet, QString& reason)
{
    bool byteOrderMark = false;
    bool utf8 = true;
    QString lineBreak = QStringLiteral("\r\n");
    QFile old(path);
    if (old.exists()) {
        // An unreadable old file, or one over the entry limit, fails before anything is written.
        if (!old.open(QIODevice::ReadOnly) || old.size() > kWorkbookMaxEntryBytes) {
            reason = old.errorString();
            return WorkbookWriteResult::Failed;
        }
        const QByteArray bytes = old.readAll();
        const QString text = DecodeUtf8OrAnsi(bytes, byteOrderMark);
        // UTF-8 when there is a byte-order mark or the bytes read back unchanged as UTF-8;
        // otherwise the ANSI code page. An empty old file counts as UTF-8.
        utf8 = byteOrderMark || text.toUtf8() == bytes;
        // LF is used only when the old file has LF and no CR LF anywhere; a file with no line
        // break at all gets CR LF.
        if (bytes.contains('\n') && !bytes.contains("\r\n")) lineBreak = QStringLiteral("\n");
    }
    const QString text = CsvText(sheet, lineBreak);
    QByteArray bytes;
    if (utf8) {
        bytes = (byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    } else {
        std::vector<uint8_t> ansi;
        WideToAnsi(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), ansi);
        bytes = QByteArray(reinterpret_cast<const char*>(ansi.data()), static_cast<qsizetype>(ansi.size()));
        // Converting back and comparing finds any character the code page replaced, and fails
        // before the file is touched.
        if (AnsiToWide(bytes.constData(), bytes.size()) != text) {
            reason =
                QStringLiteral("文件的编码（%1）不能表示表格中的某些字符").arg(QString::fromStdString(AnsiCodePage()));
            return WorkbookWriteResult::Failed;
        }
    }
    return ReplaceWith(path, reason, [&](QTemporaryFile& file, QString& why) {
        // A short write or a failed flush counts as failure.
        if (file.write(bytes) == bytes.size() && file.flush()) return true;
        why = file.errorString();
        return false;
    });
}

}  // namespace morvak
