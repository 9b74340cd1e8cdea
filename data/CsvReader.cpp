#include "data/CsvReader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "foundation/TextConversion.h"

namespace morvak {

namespace {

WorkbookCell FieldCell(int32_t column, QString&& text)
{
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9]\\d*)(\\.\\d+)?([eE][+-]?\\d+)?$"));
    WorkbookCell cell;
    cell.column = column;
    if (number.match(text).hasMatch()) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        cell.isNumber = ok && std::isfinite(value);
        cell.number = cell.isNumber ? value : 0;
    }
    cell.text = std::move(text);
    return cell;
}

}  // namespace

bool CsvReader::Parse(const QString& text, WorkbookSheet& sheet, QString& error)
{
    int64_t row = 0;
    int32_t column = 0;
    QString field;
    bool quoted = false;
    int64_t quoteRow = 0;
    const auto endField = [&]() {
        const bool ok = field.isEmpty() || sheet.AddCell(row, FieldCell(column, std::move(field)), error);
        field = QString();
        ++column;
        return ok;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != QLatin1Char('"')) {
                field += c;
            } else if (i + 1 < size && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            quoteRow = row;
        } else if (c == QLatin1Char(',')) {
            if (!endField()) return false;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n')) ++i;
            if (!endField()) return false;
            ++row;
            column = 0;
        } else {
            field += c;  // a quote inside an unquoted field is taken as it is
        }
    }
    if (quoted) {
        error = QStringLiteral("“%1”第 %2 行的引号没有结束，无法读取。").arg(sheet.name).arg(quoteRow + 1);
        return false;
    }
    return column == 0 && field.isEmpty() ? true : endField();
}

bool CsvReader::Read(const QString& path, Workbook& workbook, QString& error)
{
    workbook = Workbook();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("无法打开工作簿“%1”：%2").arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    if (file.size() > kWorkbookMaxEntryBytes) {
        error = WorkbookTooLargeMessage(path, QFileInfo(path).fileName());
        return false;
    }
    const QByteArray bytes = file.read(kWorkbookMaxEntryBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kWorkbookMaxEntryBytes) {
        error = WorkbookDamagedMessage(path, file.errorString());
        return false;
    }
    WorkbookSheet sheet;
    sheet.name = QFileInfo(path).completeBaseName();
    bool byteOrderMark = false;
    if (!Parse(DecodeUtf8OrAnsi(bytes, byteOrderMark), sheet, error)) return false;
    workbook.sheets.push_back(std::move(sheet));
    return true;
}

}  // namespace morvak
