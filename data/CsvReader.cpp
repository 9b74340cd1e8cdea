#include "data/CsvReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringView>
#include <algorithm>
#include <cmath>

#include "foundation/TextConversion.h"

namespace morvak {

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Moves i past a run of digits; false when there is none.
bool SkipDigits(QStringView text, qsizetype& i)
{
    const qsizetype start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i > start;
}

// An optional minus, an integer part without leading zeros, then an optional fraction and
// exponent; one line break may follow.
bool WrittenAsNumber(QStringView text)
{
    if (text.endsWith(u'\n')) text.chop(1);
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'-') ++i;
    if (i < text.size() && text[i] == u'0') {
        ++i;
    } else if (!SkipDigits(text, i)) {
        return false;
    }
    if (i < text.size() && text[i] == u'.' && !SkipDigits(text, ++i)) return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
        if (!SkipDigits(text, i)) return false;
    }
    return i == text.size();
}

WorkbookCell FieldCell(int32_t column, QString&& text)
{
    WorkbookCell cell;
    cell.column = column;
    if (WrittenAsNumber(text)) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        cell.isNumber = ok && std::isfinite(value);
        cell.number = cell.isNumber ? value : 0;
    }
    cell.text = std::move(text);
    return cell;
}

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool EndsField(QChar c)
{
    return c == u',' || IsLineBreak(c);
}

// Moves i to the end of the field that starts at i.
void SkipToFieldEnd(QStringView text, qsizetype& i)
{
    while (i < text.size() && !EndsField(text[i])) ++i;
}

// The text of a field: a copy, or when refer is set, a string that refers into text.
QString FieldText(QStringView text, qsizetype start, qsizetype end, bool refer)
{
    const QStringView span = text.sliced(start, end - start);
    return refer ? QString::fromRawData(span.data(), span.size()) : span.toString();
}

// The field whose opening quote is at text[i], with what follows its closing quote (quotes there
// taken as they are); i ends at the field's end. False when the quotes do not close.
bool ReadQuoted(QStringView text, qsizetype& i, bool refer, QString& field)
{
    qsizetype start = i + 1;
    qsizetype close = text.indexOf(u'"', start);
    for (; close >= 0 && close + 1 < text.size() && text[close + 1] == u'"'; close = text.indexOf(u'"', start)) {
        field += text.sliced(start, close + 1 - start);  // a doubled quote is one quote
        start = close + 2;
    }
    if (close < 0) return false;
    i = close + 1;
    SkipToFieldEnd(text, i);
    if (field.isEmpty() && i == close + 1) {
        field = FieldText(text, start, close, refer);
    } else {
        field += text.sliced(start, close - start);
        field += text.sliced(close + 1, i - close - 1);
    }
    return true;
}

bool ParseFields(QStringView text, bool refer, WorkbookSheet& sheet, QString& error)
{
    // A line break inside quotes makes this more than the records; the limit bounds it.
    sheet.rows.reserve(static_cast<size_t>(std::min<qsizetype>(text.count(u'\n') + 1, kWorkbookMaxRows)));
    int64_t row = 0;
    int32_t column = 0;
    for (qsizetype i = 0; i < text.size();) {
        QString field;
        if (text[i] == u'"') {
            if (!ReadQuoted(text, i, refer, field)) {
                error = QStringLiteral("“%1”第 %2 行的引号没有结束，无法读取。").arg(sheet.name).arg(row + 1);
                return false;
            }
        } else {
            const qsizetype start = i;
            SkipToFieldEnd(text, i);
            field = FieldText(text, start, i, refer);
        }
        if (!field.isEmpty() && !sheet.AddCell(row, FieldCell(column, std::move(field)), error)) return false;
        ++column;
        if (i == text.size()) break;
        const QChar end = text[i++];
        if (IsLineBreak(end)) {
            if (end == u'\r' && i < text.size() && text[i] == u'\n') ++i;
            ++row;
            column = 0;
        }
    }
    return true;
}

// The file's text, decoded, and its sheet's name.
bool ReadText(const QString& path, QString& text, WorkbookSheet& sheet, QString& error)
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
    QByteArray bytes = file.read(kWorkbookMaxEntryBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kWorkbookMaxEntryBytes) {
        error = WorkbookDamagedMessage(path, file.errorString());
        return false;
    }
    sheet.name = QFileInfo(path).completeBaseName();
    bool byteOrderMark = false;
    text = DecodeUtf8OrAnsi(std::move(bytes), byteOrderMark);  // the bytes are freed here
    return true;
}

bool ReadSheet(const QString& path, Workbook& workbook, QString& text, bool refer, QString& error)
{
    workbook = Workbook();
    WorkbookSheet sheet;
    if (!ReadText(path, text, sheet, error) || !ParseFields(text, refer, sheet, error)) return false;
    workbook.sheets.push_back(std::move(sheet));
    return true;
}

}  // namespace

bool CsvReader::Parse(const QString& text, WorkbookSheet& sheet, QString& error)
{
    return ParseFields(text, false, sheet, error);
}

bool CsvReader::Read(const QString& path, Workbook& workbook, QString& error)
{
    QString text;
    return ReadSheet(path, workbook, text, false, error);
}

bool CsvReader::ReadSharingText(const QString& path, Workbook& workbook, QString& text, QString& error)
{
    return ReadSheet(path, workbook, text, true, error);
}

}  // namespace morvak
