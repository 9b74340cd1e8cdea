/*
 * Reads an .xlsx archive into a Workbook by following the package's relationships.
 * XlsxReader::Read opens the zip and runs XlsxWorkbookReader. Run finds the workbook part through
 * the root relationships, then reads the workbook's relationships and the workbook part for sheet
 * names and the date system. It then reads the styles that decide which cell formats are dates,
 * the shared strings, and finally each worksheet in workbook order. Styles and date1904 must be in
 * parts_ before any sheet is read. The first worksheet is handed to the zip's read-ahead thread
 * right after the styles, so it parses while the shared strings load; TakeSheetAhead uses its
 * cells if they were read in full, and otherwise the sheet is read again. On failure the workbook
 * is emptied and error holds the message.
 */
#include "data/XlsxReader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <memory>

#include "data/LimitedXmlReader.h"
#include "data/XlsxPartReader.h"
#include "data/ZipArchive.h"

namespace morvak {

namespace {

const QString kRelationshipsNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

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
    // A relative target starts from the source folder's pieces; a target starting with "/" starts
    // from nothing.
    if (!target.startsWith(QLatin1Char('/'))) parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& piece : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String("..")) {
            // A ".." past the root is dropped: folder "xl" with "../../a.xml" gives "a.xml".
            if (!parts.isEmpty()) parts.removeLast();
        } else if (piece != QLatin1String(".")) {
            parts.append(piece);
        }
    }
    return parts.join(QLatin1Char('/'));
}

QString FolderOf(const QString& part)
{
    // A part without a slash has an empty folder, because -1 is clamped to 0.
    return part.left(std::max<qsizetype>(part.lastIndexOf(QLatin1Char('/')), 0));
}

QString RelationshipsPart(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". With no slash, slash is -1 and the
    // result is "_rels/" followed by the name and ".rels".
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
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
            // Everything up to the closing quote is literal text.
            quoted = c != QLatin1Char('"');
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // Backslash, underscore and asterisk each take the next character with them, so "\d"
            // adds no token.
            ++i;
        } else if (c == QLatin1Char('[')) {
            ++bracket;
        } else if (c == QLatin1Char(']')) {
            // Clamped so a stray ']' cannot make the depth negative.
            bracket = std::max(0, bracket - 1);
        } else if (bracket == 0) {
            bare += c.toLower();
        }
    }
    // A code beginning with "general" is never a date, whatever follows it.
    if (bare.startsWith(QLatin1String("general"))) return false;
    static const QRegularExpression token(QStringLiteral("[dmyhs]"));
    // "yyyy-mm-dd" has tokens. "0.00" has none, and neither does "0 \"days\"", because its quoted
    // part is dropped.
    return bare.contains(token);
}

class XlsxWorkbookReader {
public:
    XlsxWorkbookReader(ZipArchive& zip, Workbook& workbook, QString& error)
        : zip_(zip), workbook_(workbook), error_(error), parts_(zip.Path(), error)
    {
    }
    XlsxWorkbookReader(const XlsxWorkbookReader&) = delete;
    XlsxWorkbookReader& operator=(const XlsxWorkbookReader&) = delete;
    // The destructor body runs before the members are destroyed, so the read-ahead thread has
    // stopped before sheetAhead_ is freed.
    ~XlsxWorkbookReader() { zip_.StopAhead(); }  // its thread reads into sheetAhead_

    bool Run()
    {
        std::vector<Relationship> rootRelationships;
        // The root relationships are optional; without them the default workbook part is used.
        if (!ReadRelationships(QStringLiteral("_rels/.rels"), QString(), rootRelationships, false)) return false;
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        for (const Relationship& relationship : rootRelationships) {
            // The last officeDocument relationship wins.
            if (relationship.type.endsWith(QLatin1String("/officeDocument"))) workbookPart = relationship.target;
        }
        std::vector<Relationship> relationships;
        if (!ReadRelationships(RelationshipsPart(workbookPart), FolderOf(workbookPart), relationships, true))
            return false;
        std::vector<std::pair<QString, QString>> sheets;  // name, relationship id
        if (!ReadWorkbookPart(workbookPart, sheets)) return false;
        for (const Relationship& relationship : relationships) {
            // Styles come before the read ahead, because the read-ahead reader copies dateStyles
            // when it starts.
            if (relationship.type.endsWith(QLatin1String("/styles")) && !ReadStyles(relationship.target)) return false;
        }
        // Started after the styles and before the shared strings, so the two reads overlap.
        ReadFirstSheetAhead(sheets, relationships);
        for (const Relationship& relationship : relationships) {
            if (relationship.type.endsWith(QLatin1String("/sharedStrings")) && !ReadSharedStrings(relationship.target))
                return false;
        }
        for (const auto& [name, id] : sheets) {
            const Relationship* relationship = Find(relationships, id);
            // A sheet whose id has no relationship counts as damage.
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
    // The first worksheet read on a thread of its own while the shared strings are read, its
    // shared-string cells filled in afterwards.
    struct SheetAhead {
        QString part;
        QString error;
        // Declared after error, so error exists before the reader binds to it. Failures of the
        // read ahead stay here and never reach the caller.
        XlsxPartReader reader{QString(), error};
        XlsxPartReader::SheetCellsAhead cells;
        bool read = false;
    };

    // The first worksheet's part is inflated and read while the shared strings are read (the
    // styles its dates depend on read already).
    void ReadFirstSheetAhead(const std::vector<std::pair<QString, QString>>& sheets,
                             const std::vector<Relationship>& relationships)
    {
        for (const auto& [name, id] : sheets) {
            const Relationship* relationship = Find(relationships, id);
            // Only the first sheet of worksheet type is read ahead; other kinds are passed over.
            if (relationship == nullptr || !relationship->type.endsWith(QLatin1String("/worksheet"))) continue;
            sheetAhead_ = std::make_unique<SheetAhead>();
            SheetAhead* ahead = sheetAhead_.get();
            ahead->part = relationship->target;
            // Copied so the thread works with its own reader and never touches parts_, which the
            // shared strings are being read into.
            ahead->reader.dateStyles = parts_.dateStyles;
            ahead->reader.date1904 = parts_.date1904;
            // The raw pointer stays valid: the SheetAhead lives in sheetAhead_ until
            // TakeSheetAhead takes it or the destructor stops the read ahead.
            zip_.ReadAhead(relationship->target, [ahead](const QByteArray& data, const std::atomic<bool>& stop) {
                ahead->read = ahead->reader.ReadSheetAhead(data, ahead->cells, stop);
            });
            return;
        }
    }

    // The sheet read ahead from data, its shared strings filled in; false when it is to be read again.
    bool TakeSheetAhead(const QString& part, WorkbookSheet& sheet)
    {
        // Moved out so the read-ahead state is freed after this call whatever the outcome, and
        // later sheets find none.
        const std::unique_ptr<SheetAhead> ahead = std::move(sheetAhead_);
        // Used only for the same part and only when the read ahead finished in full.
        if (!ahead || ahead->part != part || !ahead->read) return false;
        WorkbookSheet filled;
        filled.name = sheet.name;
        // Filled into a fresh sheet so that a failure leaves sheet as it was for ReadSheetPart.
        if (!parts_.AddCellsAhead(ahead->cells, filled)) return false;
        // Only the rows are taken; sheet keeps its own name.
        sheet.rows = std::move(filled.rows);
        return true;
    }

    static const Relationship* Find(const std::vector<Relationship>& relationships, const QString& id)
    {
        for (const Relationship& relationship : relationships) {
            if (relationship.id == id) return &relationship;
        }
        return nullptr;
    }

    bool Damaged(const QString& detail) { return parts_.Damaged(detail); }
    bool XmlFailed(const QString& part, const LimitedXmlReader& xml) { return parts_.XmlFailed(part, xml); }

    bool ReadPart(const QString& part, QByteArray& data) { return zip_.Read(part, data, error_); }

    // The relationships of a part, their targets resolved from the part's folder.
    bool ReadRelationships(const QString& part, const QString& folder, std::vector<Relationship>& relationships,
                           bool required)
    {
        // A missing optional part gives no relationships and counts as success.
        if (!required && !zip_.Has(part)) return true;
        QByteArray data;
        if (!ReadPart(part, data)) return false;
        LimitedXmlReader xml(data);
        while (!xml.AtEnd()) {
            if (xml.ReadNext() != QXmlStreamReader::StartElement ||
                xml.Stream().name() != QLatin1String("Relationship"))
                continue;
            const QXmlStreamAttributes attributes = xml.Stream().attributes();
            // External targets are left out because they are not parts of the package.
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
                // Only "1" or "true" select the 1904 system.
                parts_.date1904 = value == QLatin1String("1") || value == QLatin1String("true");
            } else if (xml.Stream().name() == QLatin1String("sheet")) {
                // The namespaced id comes first. Failing that, an attribute named id in any
                // namespace is used.
                QString id = attributes.value(kRelationshipsNamespace, QLatin1String("id")).toString();
                for (const QXmlStreamAttribute& attribute : attributes) {
                    if (id.isEmpty() && attribute.name() == QLatin1String("id")) id = attribute.value().toString();
                }
                sheets.emplace_back(attributes.value(QLatin1String("name")).toString(), id);
            }
        }
        return xml.Stream().hasError() ? XmlFailed(part, xml) : true;
    }

    bool ReadSharedStrings(const QString& part)
    {
        QByteArray data;
        return ReadPart(part, data) && parts_.ReadSharedStringsPart(part, data);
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
            // Leaving cellXfs stops the count, so dateStyles holds only the cellXfs entries.
            // Position n answers for cells with s="n".
            if (token == QXmlStreamReader::EndElement && xml.Stream().name() == QLatin1String("cellXfs"))
                inCellFormats = false;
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
                // Ids defined by a numFmt element seen earlier use that code's test; any other id
                // uses the built-in list.
                parts_.dateStyles.push_back(custom != customDate.end() ? custom->second : IsBuiltInDateFormat(id));
            }
        }
        return xml.Stream().hasError() ? XmlFailed(part, xml) : true;
    }

    bool ReadSheet(const QString& part, WorkbookSheet& sheet)
    {
        QByteArray data;
        bool readAhead = false;
        // readAhead reports whether the zip started this part on the read-ahead thread.
        if (!zip_.Read(part, data, error_, &readAhead)) return false;
        // The inflated data is parsed here only when the read-ahead result is not used.
        return (readAhead && TakeSheetAhead(part, sheet)) || parts_.ReadSheetPart(part, data, sheet);
    }

    ZipArchive& zip_;
    Workbook& workbook_;
    QString& error_;
    XlsxPartReader parts_;  // the shared strings and date styles the sheets are read with
    std::unique_ptr<SheetAhead> sheetAhead_;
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
    // Cleared so a failed read leaves no partial sheets.
    workbook = Workbook();
    return false;
}

}  // namespace morvak
