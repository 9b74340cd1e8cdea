#include "data/XlsxReader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <zip.h>

#include "data/DbValueConversions.h"
#include "data/LimitedXmlReader.h"

namespace morvak {

namespace {

const QString kRelationshipsNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
constexpr int32_t kMaxSheetColumns = 16384;
constexpr int64_t kMaxSheetRows = 1048576;

// The archive, discarded (never written) when the read ends.
class ZipArchive {
public:
    ~ZipArchive()
    {
        if (zip_ != nullptr) zip_discard(zip_);
    }

    bool Open(const QString& path, QString& error)
    {
        path_ = path;
        int code = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (zip_ != nullptr) return true;
        zip_error_t detail;
        zip_error_init_with_code(&detail, code);
        error = code == ZIP_ER_OPEN || code == ZIP_ER_NOENT
                    ? QStringLiteral("无法打开工作簿“%1”：%2").arg(QFileInfo(path).fileName(), QString::fromUtf8(zip_error_strerror(&detail)))
                    : WorkbookDamagedMessage(path, QString::fromUtf8(zip_error_strerror(&detail)));
        zip_error_fini(&detail);
        return false;
    }

    bool Has(const QString& name) const { return zip_name_locate(zip_, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0; }

    // The whole entry, checked against its size and CRC; false with a message. Each entry is
    // read once, and all entries read share one budget of kWorkbookMaxTotalBytes.
    bool Read(const QString& name, QByteArray& data, QString& error)
    {
        const zip_int64_t index = zip_name_locate(zip_, name.toUtf8().constData(), ZIP_FL_NOCASE);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (index < 0 || zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0) {
            error = WorkbookDamagedMessage(path_, QStringLiteral("缺少 %1").arg(name));
            return false;
        }
        if (!read_.insert(index).second) {
            error = WorkbookDamagedMessage(path_, QStringLiteral("%1 被引用了不止一次").arg(name));
            return false;
        }
        if (stat.size > static_cast<zip_uint64_t>(kWorkbookMaxEntryBytes)) {
            error = WorkbookTooLargeMessage(path_, name);
            return false;
        }
        if (stat.size > static_cast<zip_uint64_t>(kWorkbookMaxTotalBytes - readBytes_)) {
            error = WorkbookTotalTooLargeMessage(path_);
            return false;
        }
        readBytes_ += static_cast<int64_t>(stat.size);
        zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
        if (file == nullptr) {
            error = WorkbookDamagedMessage(path_, QStringLiteral("%1：%2").arg(name, QString::fromUtf8(zip_strerror(zip_))));
            return false;
        }
        data = QByteArray(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        zip_int64_t total = 0;
        zip_int64_t got = 0;
        while (total < static_cast<zip_int64_t>(stat.size) &&
               (got = zip_fread(file, data.data() + total, stat.size - static_cast<zip_uint64_t>(total))) > 0) {
            total += got;
        }
        char extra = 0;
        // One more read reaches the end of the data, where the CRC is checked.
        if (got >= 0 && total == static_cast<zip_int64_t>(stat.size)) got = zip_fread(file, &extra, 1);
        const bool ok = got == 0 && total == static_cast<zip_int64_t>(stat.size);
        if (!ok) error = WorkbookDamagedMessage(path_, QStringLiteral("%1：%2").arg(name, QString::fromUtf8(zip_file_strerror(file))));
        zip_fclose(file);
        if (!ok && got > 0) error = WorkbookDamagedMessage(path_, QStringLiteral("%1 比记录的大小更长").arg(name));
        return ok;
    }

    const QString& Path() const { return path_; }

private:
    zip_t* zip_ = nullptr;
    QString path_;
    std::set<zip_int64_t> read_;  // entries read so far
    int64_t readBytes_ = 0;       // their sizes
};

struct Relationship {
    QString id;
    QString type;
    QString target;  // resolved part name
};

// A relationship target seen from the folder of its source part ("xl" + "../docProps/x.xml" →
// "docProps/x.xml"); a target starting with "/" is from the root.
QString ResolvePart(const QString& folder, const QString& target)
{
    QStringList parts;
    if (!target.startsWith(QLatin1Char('/'))) parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& piece : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String("..")) {
            if (!parts.isEmpty()) parts.removeLast();
        } else if (piece != QLatin1String(".")) {
            parts.append(piece);
        }
    }
    return parts.join(QLatin1Char('/'));
}

QString FolderOf(const QString& part)
{
    return part.left(std::max<qsizetype>(part.lastIndexOf(QLatin1Char('/')), 0));
}

QString RelationshipsPart(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// "_x000D_" and the other escapes of characters XML cannot carry.
QString DecodeEscapes(const QString& text)
{
    if (!text.contains(QLatin1String("_x"))) return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += QChar(static_cast<char16_t>(match.captured(1).toUInt(nullptr, 16)));
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// Excel's own numbers of date and time formats (the Chinese ones included).
bool IsBuiltInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A format code shows a date or time when, outside quotes, escapes and brackets, it has a
// date or time token.
bool IsDateFormatCode(const QString& code)
{
    QString bare;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != QLatin1Char('"');
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            ++bracket;
        } else if (c == QLatin1Char(']')) {
            bracket = std::max(0, bracket - 1);
        } else if (bracket == 0) {
            bare += c.toLower();
        }
    }
    if (bare.startsWith(QLatin1String("general"))) return false;
    static const QRegularExpression token(QStringLiteral("[dmyhs]"));
    return bare.contains(token);
}

// Parses cell references such as "AB12" into a 0-based column and row.
bool ParseCellReference(QStringView reference, int32_t& column, int64_t& row)
{
    qsizetype i = 0;
    int64_t letters = 0;
    while (i < reference.size() && reference[i].isLetter() && reference[i].unicode() < 128) {
        letters = letters * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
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
    if (letters == 0 || i == digitsStart || i != reference.size() || number == 0) return false;
    column = static_cast<int32_t>(letters - 1);
    row = number - 1;
    return true;
}

class XlsxWorkbookReader {
public:
    XlsxWorkbookReader(ZipArchive& zip, Workbook& workbook, QString& error) : zip_(zip), workbook_(workbook), error_(error) {}

    bool Run()
    {
        std::vector<Relationship> rootRelationships;
        if (!ReadRelationships(QStringLiteral("_rels/.rels"), QString(), rootRelationships, false)) return false;
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        for (const Relationship& relationship : rootRelationships) {
            if (relationship.type.endsWith(QLatin1String("/officeDocument"))) workbookPart = relationship.target;
        }
        std::vector<Relationship> relationships;
        if (!ReadRelationships(RelationshipsPart(workbookPart), FolderOf(workbookPart), relationships, true)) return false;
        std::vector<std::pair<QString, QString>> sheets;  // name, relationship id
        if (!ReadWorkbookPart(workbookPart, sheets)) return false;
        for (const Relationship& relationship : relationships) {
            if (relationship.type.endsWith(QLatin1String("/sharedStrings")) && !ReadSharedStrings(relationship.target)) return false;
            if (relationship.type.endsWith(QLatin1String("/styles")) && !ReadStyles(relationship.target)) return false;
        }
        for (const auto& [name, id] : sheets) {
            const Relationship* relationship = Find(relationships, id);
            if (relationship == nullptr) return Damaged(QStringLiteral("工作表“%1”没有对应的部件").arg(name));
            if (!relationship->type.endsWith(QLatin1String("/worksheet"))) continue;  // chart sheets and the like
            WorkbookSheet sheet;
            sheet.name = name;
            if (!ReadSheet(relationship->target, sheet)) return false;
            workbook_.sheets.push_back(std::move(sheet));
        }
        return true;
    }

private:
    static const Relationship* Find(const std::vector<Relationship>& relationships, const QString& id)
    {
        for (const Relationship& relationship : relationships) {
            if (relationship.id == id) return &relationship;
        }
        return nullptr;
    }

    bool Damaged(const QString& detail)
    {
        error_ = WorkbookDamagedMessage(zip_.Path(), detail);
        return false;
    }

    bool XmlFailed(const QString& part, const LimitedXmlReader& xml)
    {
        return Damaged(QStringLiteral("%1 第 %2 行：%3").arg(part).arg(xml.Stream().lineNumber()).arg(xml.Stream().errorString()));
    }

    bool ReadPart(const QString& part, QByteArray& data) { return zip_.Read(part, data, error_); }

    // The relationships of a part, their targets resolved from the part's folder.
    bool ReadRelationships(const QString& part, const QString& folder, std::vector<Relationship>& relationships,
                           bool required)
    {
        if (!required && !zip_.Has(part)) return true;
        QByteArray data;
        if (!ReadPart(part, data)) return false;
        LimitedXmlReader xml(data);
        while (!xml.AtEnd()) {
            if (xml.ReadNext() != QXmlStreamReader::StartElement || xml.Stream().name() != QLatin1String("Relationship")) continue;
            const QXmlStreamAttributes attributes = xml.Stream().attributes();
            if (attributes.value(QLatin1String("TargetMode")) == QLatin1String("External")) continue;
            relationships.push_back({attributes.value(QLatin1String("Id")).toString(),
                                     attributes.value(QLatin1String("Type")).toString(),
                                     ResolvePart(folder, attributes.value(QLatin1String("Target")).toString())});
        }
        return xml.Stream().hasError() ? XmlFailed(part, xml) : true;
    }

    bool ReadWorkbookPart(const QString& part, std::vector<std::pair<QString, QString>>& sheets)
    {
        QByteArray data;
        if (!ReadPart(part, data)) return false;
        LimitedXmlReader xml(data);
        while (!xml.AtEnd()) {
            if (xml.ReadNext() != QXmlStreamReader::StartElement) continue;
            const QXmlStreamAttributes attributes = xml.Stream().attributes();
            if (xml.Stream().name() == QLatin1String("workbookPr")) {
                const QStringView value = attributes.value(QLatin1String("date1904"));
                date1904_ = value == QLatin1String("1") || value == QLatin1String("true");
            } else if (xml.Stream().name() == QLatin1String("sheet")) {
                QString id = attributes.value(kRelationshipsNamespace, QLatin1String("id")).toString();
                for (const QXmlStreamAttribute& attribute : attributes) {
                    if (id.isEmpty() && attribute.name() == QLatin1String("id")) id = attribute.value().toString();
                }
                sheets.emplace_back(attributes.value(QLatin1String("name")).toString(), id);
            }
        }
        return xml.Stream().hasError() ? XmlFailed(part, xml) : true;
    }

    // The text of the current <si> or <is> element: its <t> pieces, phonetic runs left out.
    static QString ReadRichText(LimitedXmlReader& xml)
    {
        QString text;
        int depth = 1;
        int phonetic = 0;
        while (depth > 0 && !xml.AtEnd()) {
            const QXmlStreamReader::TokenType token = xml.ReadNext();
            if (token == QXmlStreamReader::StartElement) {
                ++depth;
                if (xml.Stream().name() == QLatin1String("rPh")) ++phonetic;
                if (xml.Stream().name() == QLatin1String("t") && phonetic == 0) {
                    text += xml.ReadElementText(true);
                    --depth;
                }
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
                if (xml.Stream().name() == QLatin1String("rPh")) --phonetic;
            }
        }
        return DecodeEscapes(text);
    }

    bool ReadSharedStrings(const QString& part)
    {
        QByteArray data;
        if (!ReadPart(part, data)) return false;
        LimitedXmlReader xml(data);
        while (!xml.AtEnd()) {
            if (xml.ReadNext() == QXmlStreamReader::StartElement && xml.Stream().name() == QLatin1String("si")) {
                sharedStrings_.push_back(ReadRichText(xml));
            }
        }
        return xml.Stream().hasError() ? XmlFailed(part, xml) : true;
    }

    bool ReadStyles(const QString& part)
    {
        QByteArray data;
        if (!ReadPart(part, data)) return false;
        LimitedXmlReader xml(data);
        std::map<int, bool> customDate;
        bool inCellFormats = false;
        while (!xml.AtEnd()) {
            const QXmlStreamReader::TokenType token = xml.ReadNext();
            if (token == QXmlStreamReader::EndElement && xml.Stream().name() == QLatin1String("cellXfs")) inCellFormats = false;
            if (token != QXmlStreamReader::StartElement) continue;
            const QXmlStreamAttributes attributes = xml.Stream().attributes();
            if (xml.Stream().name() == QLatin1String("numFmt")) {
                customDate[attributes.value(QLatin1String("numFmtId")).toInt()] =
                    IsDateFormatCode(attributes.value(QLatin1String("formatCode")).toString());
            } else if (xml.Stream().name() == QLatin1String("cellXfs")) {
                inCellFormats = true;
            } else if (inCellFormats && xml.Stream().name() == QLatin1String("xf")) {
                const int id = attributes.value(QLatin1String("numFmtId")).toInt();
                const auto custom = customDate.find(id);
                dateStyles_.push_back(custom != customDate.end() ? custom->second : IsBuiltInDateFormat(id));
            }
        }
        return xml.Stream().hasError() ? XmlFailed(part, xml) : true;
    }

    bool ReadSheet(const QString& part, WorkbookSheet& sheet)
    {
        QByteArray data;
        if (!ReadPart(part, data)) return false;
        LimitedXmlReader xml(data);
        int64_t row = -1;
        int32_t column = -1;
        while (!xml.AtEnd()) {
            if (xml.ReadNext() != QXmlStreamReader::StartElement) continue;
            if (xml.Stream().name() == QLatin1String("row")) {
                const QStringView number = xml.Stream().attributes().value(QLatin1String("r"));
                bool ok = true;
                row = number.isEmpty() ? row + 1 : number.toLongLong(&ok) - 1;
                if (!ok || row < 0 || row >= kMaxSheetRows) return Damaged(QStringLiteral("%1 的行号 %2 不对").arg(part, number));
                column = -1;
            } else if (xml.Stream().name() == QLatin1String("c")) {
                if (!ReadCell(xml, part, sheet, row, column)) return false;
            }
        }
        return xml.Stream().hasError() ? XmlFailed(part, xml) : true;
    }

    bool ReadCell(LimitedXmlReader& xml, const QString& part, WorkbookSheet& sheet, int64_t& row, int32_t& column)
    {
        const QXmlStreamAttributes attributes = xml.Stream().attributes();
        const QStringView reference = attributes.value(QLatin1String("r"));
        if (reference.isEmpty()) {
            ++column;
            row = std::max<int64_t>(row, 0);
        } else if (!ParseCellReference(reference, column, row)) {
            return Damaged(QStringLiteral("%1 的单元格引用“%2”不对").arg(part, reference));
        }
        const QString type = attributes.value(QLatin1String("t")).toString();
        const size_t style = attributes.value(QLatin1String("s")).toUInt();
        QString value;
        bool hasValue = false;
        while (xml.ReadNextStartElement()) {
            if (xml.Stream().name() == QLatin1String("v")) {
                value = xml.ReadElementText(false);
                hasValue = true;
            } else if (xml.Stream().name() == QLatin1String("is")) {
                value = ReadRichText(xml);
                hasValue = true;
            } else {
                xml.SkipCurrentElement();
            }
        }
        if (xml.Stream().hasError()) return XmlFailed(part, xml);
        if (!hasValue) return true;
        WorkbookCell cell;
        cell.column = column;
        if (!CellValue(type, value, style < dateStyles_.size() && dateStyles_[style], cell)) return error_.isEmpty();
        return sheet.AddCell(row, std::move(cell), error_);
    }

    // Fills the cell from its type and value text; false for an empty cell or (error set) a bad string index.
    bool CellValue(const QString& type, const QString& value, bool dateStyle, WorkbookCell& cell)
    {
        if (type == QLatin1String("s")) {
            bool ok = false;
            const qulonglong index = value.trimmed().toULongLong(&ok);
            if (!ok || index >= sharedStrings_.size()) return Damaged(QStringLiteral("共享字符串编号 %1 超出范围").arg(value));
            cell.text = sharedStrings_[index];
        } else if (type == QLatin1String("b")) {
            const bool truth = value.trimmed() == QLatin1String("1");
            cell.text = truth ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            cell.kind = WorkbookValueKind::Boolean;
            cell.number = truth ? 1 : 0;
        } else if (type == QLatin1String("d")) {
            double days = 0;
            cell.text = value;
            if (OleDateFromText(value, days)) cell.SetDate(days);
        } else if (type == QLatin1String("e")) {
            cell.text = value.trimmed();
            cell.kind = WorkbookValueKind::Error;
        } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
            cell.text = DecodeEscapes(value);
        } else {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(number)) {
                cell.text = value;
            } else if (dateStyle) {
                cell.SetDate(OleDateFromSerial(number, date1904_));
            } else {
                cell.isNumber = true;
                cell.number = number;
                return true;
            }
        }
        return !cell.text.isEmpty();
    }

    ZipArchive& zip_;
    Workbook& workbook_;
    QString& error_;
    std::vector<QString> sharedStrings_;
    std::vector<bool> dateStyles_;  // by cell format index
    bool date1904_ = false;
};

}  // namespace

bool XlsxReader::Read(const QString& path, Workbook& workbook, QString& error)
{
    workbook = Workbook();
    error.clear();
    ZipArchive zip;
    if (!zip.Open(path, error)) return false;
    XlsxWorkbookReader reader(zip, workbook, error);
    if (reader.Run()) return true;
    workbook = Workbook();
    return false;
}

}  // namespace morvak
