/*
 * Turns the XML of .xlsx worksheet and shared-strings parts into WorkbookCell values and strings.
 * Each public entry point runs the shared template code with PlainXmlReader first. If that reader
 * declines, the entry point undoes what was added, clears the message and runs the code again with
 * LimitedXmlReader. ReadSheet walks the row and c elements. ReadCell resolves a cell's reference
 * and type, and gathers its v or is text into value_. CellValue then converts that text using
 * sharedStrings, dateStyles and date1904, all of which must be set beforehand. In ahead mode
 * (cellsAhead_ set), cells go into growing runs with shared-string indices held in number, and
 * AddCellsAhead resolves those indices later.
 */
#include "data/XlsxPartReader.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "data/DbValueConversions.h"
#include "data/LimitedXmlReader.h"
#include "data/PlainXmlReader.h"
#include "platform/HugePages.h"

namespace morvak {

namespace {

constexpr int32_t kMaxSheetColumns = 16384;
constexpr int64_t kMaxSheetRows = 1048576;
constexpr qulonglong kMaxDeferredIndex = 1ULL << 40;  // past it no part has that many strings

// Cells read ahead are kept in runs of growing room.
constexpr size_t kFirstRunAhead = 4096;
// Each new run doubles the last run's capacity, clamped between 4096 and 1048576 cells.
constexpr size_t kRunAhead = 1 << 20;

// A shared-string cell of a sheet read ahead: no number and no text, its index in number. Every
// other cell kept has one or the other.
bool IsSharedAhead(const WorkbookCell& cell)
{
    // CellValue keeps a non-shared cell only with text or as a number, so this shape can only be a
    // pending index, including index 0.
    return !cell.isNumber && cell.text.isEmpty();
}

// "_x000D_" and the other escapes of characters XML cannot carry.
QString DecodeEscapes(const QString& text)
{
    // When "_x" is absent there can be no escape, so the text is returned without building a copy.
    if (!text.contains(QLatin1String("_x"))) return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        // The four hex digits become one UTF-16 unit, so "_x0041_" turns into "A".
        out += QChar(static_cast<char16_t>(match.captured(1).toUInt(nullptr, 16)));
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// Parses cell references such as "AB12" into a 0-based column and row.
bool ParseCellReference(QStringView reference, int32_t& column, int64_t& row)
{
    qsizetype i = 0;
    int64_t letters = 0;
    // The letters are read as bijective base 26, ASCII only and case-insensitive: "AB" is 1*26+2 =
    // 28, which becomes column 27.
    while (i < reference.size() && reference[i].isLetter() && reference[i].unicode() < 128) {
        letters = letters * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
        // Stops as soon as the limit is passed, so an overlong run of letters or digits cannot
        // overflow.
        if (letters > kMaxSheetColumns) return false;
        ++i;
    }
    int64_t number = 0;
    const qsizetype digitsStart = i;
    while (i < reference.size() && reference[i].isDigit()) {
        number = number * 10 + (reference[i].unicode() - u'0');
        if (number > kMaxSheetRows) return false;
        ++i;
    }
    // Rejects a reference without letters or digits, one with trailing characters, and row 0.
    // "AB12" gives column 27 and row 11.
    if (letters == 0 || i == digitsStart || i != reference.size() || number == 0) return false;
    column = static_cast<int32_t>(letters - 1);
    row = number - 1;
    return true;
}

// The rows of the range a sheet says it spans ("A1:C5000"), within what it may hold; 0 when it
// says nothing readable. Room is made for them; the rows are still added as their cells come.
size_t RowsSpanned(QStringView range)
{
    int32_t column = 0;
    int64_t last = 0;
    // With no colon, indexOf gives -1 and mid(0) parses the whole text. "A1:C5000" gives last
    // 4999, and the function returns 5000, capped at kWorkbookMaxRows.
    if (!ParseCellReference(range.mid(range.indexOf(QLatin1Char(':')) + 1), column, last)) return 0;
    return static_cast<size_t>(std::min<int64_t>(last + 1, kWorkbookMaxRows));
}

// How many string items the part has at most, as its items are written without a prefix: room for
// them is made at once rather than by growing the strings again and again.
size_t StringItemsIn(const QByteArray& data)
{
    const std::string_view text(data.constData(), static_cast<size_t>(data.size()));
    size_t items = 0;
    // A match counts only when the next character is '>', ' ' or '/', so longer element names that
    // begin with "si" are not counted.
    for (size_t at = text.find("<si"); at != std::string_view::npos; at = text.find("<si", at + 3)) {
        const char next = at + 3 < text.size() ? text[at + 3] : '\0';
        if (next == '>' || next == ' ' || next == '/') ++items;
    }
    return items;
}

}  // namespace

bool XlsxPartReader::ReadSharedStringsPart(const QString& part, const QByteArray& data)
{
    // The starting size is remembered so the strings a declined plain pass appended can be
    // removed.
    const size_t before = sharedStrings.size();
    ReserveLarge(sharedStrings, before + StringItemsIn(data));
    PlainXmlReader plain(data);
    if (ReadSharedStrings(plain, part)) return true;
    // The second pass starts from the same count and with no message, so the message comes from
    // LimitedXmlReader alone.
    sharedStrings.resize(before);
    error_.clear();
    LimitedXmlReader xml(data);
    return ReadSharedStrings(xml, part);
}

bool XlsxPartReader::ReadSheetPart(const QString& part, const QByteArray& data, WorkbookSheet& sheet)
{
    {
        // The plain pass fills a separate sheet, so its partial rows never mix with the second
        // pass.
        WorkbookSheet attempt;
        attempt.name = sheet.name;
        PlainXmlReader plain(data);
        if (ReadSheet(plain, part, attempt)) {
            sheet = std::move(attempt);
            return true;
        }
    }
    // A message set by Damaged during the plain pass is dropped; the LimitedXmlReader pass meets
    // the same fault and reports it again.
    error_.clear();
    LimitedXmlReader xml(data);
    return ReadSheet(xml, part, sheet);
}

bool XlsxPartReader::ReadSheetAhead(const QByteArray& data, SheetCellsAhead& cells, const std::atomic<bool>& stop)
{
    cellsAhead_ = &cells;
    stop_ = &stop;
    // With cellsAhead_ set, ReadCell sends every cell to KeepAhead and the dimension goes to
    // cells.rows, so none gets nothing.
    WorkbookSheet none;  // no cell reaches it
    PlainXmlReader plain(data);
    const bool read = ReadSheet(plain, QString(), none);
    // Cleared so later ReadSheetPart calls on this reader add cells straight into their sheet.
    cellsAhead_ = nullptr;
    stop_ = nullptr;
    return read;
}

void XlsxPartReader::KeepAhead(int64_t row, WorkbookCell cell)
{
    std::vector<std::vector<std::pair<int64_t, WorkbookCell>>>& runs = cellsAhead_->runs;
    // A full run is never grown; a new run is started instead, so cells already kept are never
    // moved. Runs go 4096, 8192, 16384 and so on, up to 1048576 each.
    if (runs.empty() || runs.back().size() == runs.back().capacity()) {
        const size_t last = runs.empty() ? 0 : runs.back().capacity();
        runs.emplace_back();
        ReserveLarge(runs.back(), std::clamp(2 * last, kFirstRunAhead, kRunAhead));
    }
    runs.back().emplace_back(row, std::move(cell));
}

bool XlsxPartReader::AddCellsAhead(SheetCellsAhead& cells, WorkbookSheet& sheet) const
{
    // cells.rows is the row count the dimension element gave during the read ahead.
    ReserveLarge(sheet.rows, cells.rows);
    QString error;
    for (std::vector<std::pair<int64_t, WorkbookCell>>& run : cells.runs) {
        for (auto& [row, cell] : run) {
            if (IsSharedAhead(cell)) {
                // The negated comparison also rejects NaN. An index below 2^40 converts back from
                // double exactly.
                if (!(cell.number < static_cast<double>(sharedStrings.size()))) return false;
                const QString& text = sharedStrings[static_cast<size_t>(cell.number)];
                if (text.isEmpty()) return false;
                cell.text = text;
                // number returns to 0, as in a cell that CellValue filled directly from a shared
                // string.
                cell.number = 0;
            }
            if (!sheet.AddCell(row, std::move(cell), error)) return false;
        }
        // Assigning an empty vector frees the run's memory as soon as its cells are moved out.
        run = {};
    }
    return true;
}

bool XlsxPartReader::Damaged(const QString& detail)
{
    error_ = WorkbookDamagedMessage(path_, detail);
    return false;
}

bool XlsxPartReader::XmlFailed(const QString& part, const LimitedXmlReader& xml)
{
    return Damaged(
        QStringLiteral("%1 第 %2 行：%3").arg(part).arg(xml.Stream().lineNumber()).arg(xml.Stream().errorString()));
}

bool XlsxPartReader::XmlFailed(const QString&, const PlainXmlReader&)
{
    return false;  // declined: read again with LimitedXmlReader
}

// The text of the current <si> or <is> element: its <t> pieces, phonetic runs left out.
template <class Xml>
QString XlsxPartReader::ReadRichText(Xml& xml)
{
    QString text;
    // depth starts at 1 for the si or is element already open, and the loop ends at that element's
    // matching end.
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && !xml.AtEnd()) {
        const QXmlStreamReader::TokenType token = xml.ReadNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // phonetic counts rPh nesting; t elements inside any rPh are left out.
            if (xml.Name() == QLatin1String("rPh")) ++phonetic;
            if (xml.Name() == QLatin1String("t") && phonetic == 0) {
                text += xml.ReadElementText(true);
                // ReadElementText consumes the t end tag itself, so no EndElement token comes for
                // it and depth is lowered here.
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (xml.Name() == QLatin1String("rPh")) --phonetic;
        }
    }
    return DecodeEscapes(text);
}

template <class Xml>
bool XlsxPartReader::ReadSharedStrings(Xml& xml, const QString& part)
{
    while (!xml.AtEnd()) {
        // An si at any depth is appended in document order, so a string's position in
        // sharedStrings is the index that cells use.
        if (xml.ReadNext() == QXmlStreamReader::StartElement && xml.Name() == QLatin1String("si")) {
            sharedStrings.push_back(ReadRichText(xml));
        }
    }
    return xml.HasError() ? XmlFailed(part, xml) : true;
}

template <class Xml>
bool XlsxPartReader::ReadSheet(Xml& xml, const QString& part, WorkbookSheet& sheet)
{
    // Both start at -1 so that a first row or cell without an r attribute becomes 0.
    int64_t row = -1;
    int32_t column = -1;
    while (!xml.AtEnd()) {
        if (xml.ReadNext() != QXmlStreamReader::StartElement) continue;
        if (xml.Name() == QLatin1String("row")) {
            // Stop is checked once per row with a relaxed load, so a stop takes effect at the next
            // row element.
            if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) return false;
            const QStringView number = xml.Attribute(QLatin1String("r"));
            bool ok = true;
            // r is 1-based, so r="3" gives row 2. Without r, the row follows the previous one.
            row = number.isEmpty() ? row + 1 : number.toLongLong(&ok) - 1;
            if (!ok || row < 0 || row >= kMaxSheetRows)
                return Damaged(QStringLiteral("%1 的行号 %2 不对").arg(part, number));
            // Reset so that cells without r in this row start at column 0.
            column = -1;
        } else if (xml.Name() == QLatin1String("c")) {
            if (!ReadCell(xml, part, sheet, row, column)) return false;
        } else if (xml.Name() == QLatin1String("dimension")) {
            // In ahead mode the count is only noted, because the rows are made on the thread that
            // adds the cells.
            const size_t rows = RowsSpanned(xml.Attribute(QLatin1String("ref")));
            if (cellsAhead_ != nullptr)
                cellsAhead_->rows = rows;
            else
                ReserveLarge(sheet.rows, rows);
        }
    }
    return xml.HasError() ? XmlFailed(part, xml) : true;
}

template <class Xml>
bool XlsxPartReader::ReadCell(Xml& xml, const QString& part, WorkbookSheet& sheet, int64_t& row, int32_t& column)
{
    const QStringView reference = xml.Attribute(QLatin1String("r"));
    // A cell without r takes the next column. Its row is raised to 0 when no row element came
    // before it.
    if (reference.isEmpty()) {
        ++column;
        row = std::max<int64_t>(row, 0);
    } else if (!ParseCellReference(reference, column, row)) {
        return Damaged(QStringLiteral("%1 的单元格引用“%2”不对").arg(part, reference));
    }
    const QStringView typeName = xml.Attribute(QLatin1String("t"));
    // An absent t, or any value not listed below, is treated as a number.
    CellType type = CellType::Number;
    if (typeName == QLatin1String("s")) {
        type = CellType::Shared;
    } else if (typeName == QLatin1String("b")) {
        type = CellType::Boolean;
    } else if (typeName == QLatin1String("d")) {
        type = CellType::Date;
    } else if (typeName == QLatin1String("e")) {
        type = CellType::Error;
    } else if (typeName == QLatin1String("str") || typeName == QLatin1String("inlineStr")) {
        type = CellType::Text;
    }
    // When s is absent, toUInt gives 0, so the cell uses format 0.
    const size_t style = xml.Attribute(QLatin1String("s")).toUInt();
    QString& value = value_;  // its room kept from cell to cell
    bool hasValue = false;
    // Walks the children of c up to its end. Only v and is supply a value; every other child,
    // formulas included, is skipped whole.
    while (xml.ReadNextStartElement()) {
        if (xml.Name() == QLatin1String("v")) {
            xml.ReadElementText(false, value);
            hasValue = true;
        } else if (xml.Name() == QLatin1String("is")) {
            value = ReadRichText(xml);
            hasValue = true;
        } else {
            xml.SkipCurrentElement();
        }
    }
    if (xml.HasError()) return XmlFailed(part, xml);
    // A c with no v or is is skipped, and reading goes on.
    if (!hasValue) return true;
    WorkbookCell cell;
    cell.column = column;
    // A style past dateStyles counts as not a date. A false result fails the read only when error_
    // was set; otherwise the cell is empty and skipped.
    if (!CellValue(type, value, style < dateStyles.size() && dateStyles[style], cell)) return error_.isEmpty();
    if (cellsAhead_ == nullptr) return sheet.AddCell(row, std::move(cell), error_);
    KeepAhead(row, std::move(cell));
    return true;
}

// Fills the cell from its type and value text; false for an empty cell or (error set) a bad string index.
bool XlsxPartReader::CellValue(CellType type, const QString& value, bool dateStyle, WorkbookCell& cell)
{
    switch (type) {
        case CellType::Shared: {
            bool ok = false;
            const qulonglong index = value.trimmed().toULongLong(&ok);
            // The strings are not read yet, so the index is kept in number. Below 2^40 it is held
            // exactly as a double.
            if (cellsAhead_ != nullptr && ok && index < kMaxDeferredIndex) {
                cell.number = static_cast<double>(index);
                return true;
            }
            // Outside ahead mode, a non-numeric or out-of-range index is damage, and Damaged sets
            // error_ so ReadCell fails.
            if (!ok || index >= sharedStrings.size())
                return Damaged(QStringLiteral("共享字符串编号 %1 超出范围").arg(value));
            cell.text = sharedStrings[index];
            break;
        }
        case CellType::Boolean: {
            // Only "1" is true; any other text reads as FALSE.
            const bool truth = value.trimmed() == QLatin1String("1");
            cell.text = truth ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            cell.kind = WorkbookValueKind::Boolean;
            cell.number = truth ? 1 : 0;
            break;
        }
        case CellType::Date: {
            double days = 0;
            cell.text = value;
            // The text stays for display, and the date is set only when OleDateFromText parses it.
            if (OleDateFromText(value, days)) cell.SetDate(days);
            break;
        }
        case CellType::Error:
            cell.text = value.trimmed();
            cell.kind = WorkbookValueKind::Error;
            break;
        case CellType::Text:
            cell.text = DecodeEscapes(value);
            break;
        case CellType::Number: {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            // Text that is not a finite number stays as the cell's text.
            if (!ok || !std::isfinite(number)) {
                cell.text = value;
            } else if (dateStyle) {
                // A number in a date-styled cell becomes a date through its serial and the
                // workbook's date system, not a number cell.
                cell.SetDate(OleDateFromSerial(number, date1904));
            } else {
                cell.isNumber = true;
                cell.number = number;
                // Returns early because a number cell has no text, and the check below would drop
                // it.
                return true;
            }
            break;
        }
    }
    // Every kind but a valid number is kept only with non-empty text.
    return !cell.text.isEmpty();
}

// The template bodies live in this file, so both reader types are instantiated here. ReadRichText
// and ReadCell follow from these.
template bool XlsxPartReader::ReadSharedStrings(LimitedXmlReader&, const QString&);
template bool XlsxPartReader::ReadSharedStrings(PlainXmlReader&, const QString&);
template bool XlsxPartReader::ReadSheet(LimitedXmlReader&, const QString&, WorkbookSheet&);
template bool XlsxPartReader::ReadSheet(PlainXmlReader&, const QString&, WorkbookSheet&);

}  // namespace morvak
