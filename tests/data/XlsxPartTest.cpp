// The worksheet and shared-strings parts of .xlsx workbooks: what PlainXmlReader reads itself and
// what it declines, and workbooks whose parts it declines, read by LimitedXmlReader as before.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <string>

#include "data/LimitedXmlReader.h"
#include "data/PlainXmlReader.h"
#include "data/WorkbookReader.h"
#include "data/XlsxPartReader.h"
#include "tests/data/XlsxParts.h"

namespace xlsx_part_test {

using namespace morvak;

namespace {

// The result of one sheet read through a chosen XML reader: whether ReadSheet succeeded, whether
// the XML reader reported an error, the message, and the first cell's text.
struct PartRead {
    bool read = false;
    bool xmlFailed = false;  // PlainXmlReader: declined
    QString error;
    QString firstText;  // the text of the first cell
};

// The same XlsxPartReader setup serves both reader types, so the tests differ only in the XML
// layer; the one shared string lets index 0 resolve.
template <class Xml>
PartRead ReadSheetWith(const QByteArray& bytes)
{
    PartRead result;
    XlsxPartReader reader(QStringLiteral("t.xlsx"), result.error);
    reader.sharedStrings = {QStringLiteral("共享")};
    Xml xml(bytes);
    WorkbookSheet sheet;
    sheet.name = QStringLiteral("S");
    result.read = reader.ReadSheet(xml, QStringLiteral("sheet.xml"), sheet);
    // This is taken from the XML reader and not from ReadSheet's result, so a decline by the
    // reader is told apart from other failures.
    result.xmlFailed = xml.HasError();
    // Each part here holds one row, so the last row's front cell is the first cell; the checks
    // guard against parts that give no row or an empty row.
    if (!sheet.rows.empty() && !sheet.rows.back().empty()) result.firstText = sheet.rows.back().front().text;
    return result;
}

QByteArray Cell(const QByteArray& type, const QByteArray& value)
{
    // type goes into the attribute unescaped, which lets a case add a second t attribute through
    // it.
    return "<worksheet><sheetData><row><c t=\"" + type + "\">" + value + "</c></row></sheetData></worksheet>";
}

}  // namespace

// Each part holds one cell: PlainXmlReader reads it to the text LimitedXmlReader gives, or declines.
TEST(XlsxPart, PlainReaderReadsOrDeclines)
{
    // <v> at depth kMaxDepth under three more elements
    const QByteArray deep = QByteArray("<a>").repeated(LimitedXmlReader::kMaxDepth - 5) + "<c t=\"str\"><v>x</v></c>" +
                            QByteArray("</a>").repeated(LimitedXmlReader::kMaxDepth - 5);
    // deep nests kMaxDepth - 5 a elements, then c and v, so v sits kMaxDepth - 3 levels into deep.
    // Three b wrappers bring it to kMaxDepth. The fourth b in the next case brings it to kMaxDepth
    // + 1, which must be declined.
    const struct {
        const char* name;
        QByteArray part;
        const char* text;  // nullptr: declined
    } cases[] = {
        {"declaration", "<?xml version='1.0' encoding=\"utf-8\" standalone='yes' ?>\n" + Cell("str", "<v>a</v>"), "a"},
        {"shared string", Cell("s", "<v> 0 </v>"), "共享"},
        {"U+FEFF kept",
         Cell("inlineStr",
              "<is><t>a</t><t>\xEF\xBB\xBF"
              "1&amp;\xEF\xBB\xBF"
              "2</t></is>"),
         "a\xEF\xBB\xBF"
         "1&\xEF\xBB\xBF"
         "2"},
        {"references", Cell("str", "<v>&lt;&amp;&gt;&quot;&apos;&#65;&#x4e59;&#x1F600;_x000D_</v>"), "<&>\"'A乙😀\r"},
        {"rich text without phonetic runs",
         Cell("inlineStr",
              "<is><r><t xml:space=\"preserve\">a </t></r><rPh><t>x</t></rPh><r><t>b<i>c</i></t></r></is>"),
         "a bc"},
        {"prefixes",
         "<x:worksheet xmlns:x=\"u\"><x:row><x:c t='str' x:s=\"1\"><x:v>p</x:v></x:c></x:row></x:worksheet>", "p"},
        {"deepest allowed", "<b><b><b>" + deep + "</b></b></b>", "x"},
        {"one level deeper", "<b><b><b><b>" + deep + "</b></b></b></b>", nullptr},
        {"byte-order mark", "\xEF\xBB\xBF" + Cell("str", "<v>a</v>"), nullptr},
        {"doctype", "<!DOCTYPE worksheet>" + Cell("str", "<v>a</v>"), nullptr},
        {"comment", Cell("str", "<v>a</v><!-- c -->"), nullptr},
        {"cdata", Cell("str", "<v><![CDATA[a]]></v>"), nullptr},
        {"processing instruction", Cell("str", "<?pi x?><v>a</v>"), nullptr},
        {"carriage return", Cell("str", "<v>a\r\nb</v>"), nullptr},
        {"latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + Cell("str", "<v>a</v>"), nullptr},
        {"version 1.1", "<?xml version=\"1.1\"?>" + Cell("str", "<v>a</v>"), nullptr},
        {"invalid UTF-8", Cell("str", "<v>\xC3\x28</v>"), nullptr},
        {"encoded surrogate", Cell("str", "<v>\xED\xA0\x80</v>"), nullptr},
        {"control character", Cell("str", "<v>a\x01</v>"), nullptr},
        {"reference to NUL", Cell("str", "<v>&#0;</v>"), nullptr},
        {"undeclared entity", Cell("str", "<v>&nbsp;</v>"), nullptr},
        {"undeclared prefix", Cell("str", "<x:v>a</x:v>"), nullptr},
        {"repeated attribute", Cell("str\" t=\"s", "<v>a</v>"), nullptr},
        {"non-ASCII name", Cell("str", "<v>a</v><值/>"), nullptr},
        {"mismatched end tag", Cell("str", "<v>a</V>"), nullptr},
        {"truncated", Cell("str", "<v>a</v>").chopped(3), nullptr},
        {"text after the root", Cell("str", "<v>a</v>") + "x", nullptr},
        {"child of a value", Cell("str", "<v>a<b/></v>"), nullptr},
        {"]]> in text", Cell("str", "<v>a]]>b</v>"), nullptr},
    };
    // Declined cases only check that the plain reader failed. Accepted cases must also read under
    // LimitedXmlReader and give the same text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PartRead plain = ReadSheetWith<PlainXmlReader>(c.part);
        // The plain reader must report an error exactly for the cases marked nullptr; accepting a
        // declined feature or declining an accepted one both fail here.
        EXPECT_EQ(plain.xmlFailed, c.text == nullptr);
        if (c.text == nullptr) continue;
        ASSERT_TRUE(plain.read) << plain.error.toStdString();
        const PartRead limited = ReadSheetWith<LimitedXmlReader>(c.part);
        ASSERT_TRUE(limited.read) << limited.error.toStdString();
        EXPECT_EQ(plain.firstText, QString::fromUtf8(c.text));
        EXPECT_EQ(limited.firstText, plain.firstText);
    }
}

// Parts with features PlainXmlReader leaves to LimitedXmlReader read as before: their cells and
// strings, and its messages. The strings of a declined attempt are not kept: the sheet's index 2
// is out of range with two strings.
TEST(XlsxPart, DeclinedPartsReadAsBefore)
{
    // The sheet carries a comment and carriage returns, and the strings carry CDATA and a comment.
    // The first test shows these are declined, so both parts are read by LimitedXmlReader.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes a one-sheet workbook whose relationships give the sheet rId1 and the shared strings
    // rId2. A failed write returns an empty path, so the following Read fails.
    const auto workbook = [&dir](const char* name, const QByteArray& rows, const QByteArray& strings) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        const QByteArray sheet = "<?xml version=\"1.0\"?>\r\n<!-- made by hand -->\r\n<worksheet><sheetData>" + rows +
                                 "</sheetData></worksheet>";
        const bool written = qdktest::WriteZip(
            path, {{"xl/_rels/workbook.xml.rels", qdktest::Relationships({{"worksheet", "worksheets/sheet1.xml"},
                                                                          {"sharedStrings", "sharedStrings.xml"}})},
                   {"xl/workbook.xml", qdktest::WorkbookPart(1)},
                   {"xl/worksheets/sheet1.xml", sheet},
                   {"xl/sharedStrings.xml", "<sst>" + strings + "</sst>"}});
        return written ? path : QString();
    };
    // Two strings: index 0 comes from CDATA, so its < is literal text, and index 1 is plain. The
    // trailing comment must be skipped.
    const QByteArray strings = "<si><t><![CDATA[a<b]]></t></si><si><t>甲</t></si><!-- end -->";
    Workbook book;
    QString error;
    ASSERT_TRUE(WorkbookReader::Read(
        workbook("good.xlsx", "<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c></row>", strings), book, error))
        << error.toStdString();
    ASSERT_EQ(book.sheets.size(), 1u);
    ASSERT_EQ(book.sheets[0].rows.size(), 1u);
    ASSERT_EQ(book.sheets[0].rows[0].size(), 2u);
    EXPECT_EQ(book.sheets[0].rows[0][0].text, "a<b");
    EXPECT_EQ(book.sheets[0].rows[0][1].text, "甲");

    // Only two strings exist, so index 2 is out of range. The message must be the usual one.
    EXPECT_FALSE(
        WorkbookReader::Read(workbook("index.xlsx", "<row><c t=\"s\"><v>2</v></c></row>", strings), book, error));
    EXPECT_EQ(error, "工作簿“index.xlsx”已损坏，无法读取（共享字符串编号 2 超出范围）。");
    EXPECT_FALSE(WorkbookReader::Read(workbook("broken.xlsx", "<row>\n<c><v>1</c></row>", strings), book, error));
    EXPECT_TRUE(error.startsWith("工作簿“broken.xlsx”已损坏，无法读取（xl/worksheets/sheet1.xml 第 4 行："))
        << error.toStdString();
}

namespace {

// Every cell of a sheet as "row:column kind number text" lines.
std::string Dump(const WorkbookSheet& sheet)
{
    // r is the position in rows, not a sheet row number. The number is printed with
    // std::to_string's six decimals, so two dumps match only if every cell's kind, number and text
    // match.
    std::string dump;
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        for (const WorkbookCell& cell : sheet.rows[r]) {
            dump += std::to_string(r) + ":" + std::to_string(cell.column) + " " +
                    std::to_string(static_cast<int>(cell.kind)) + (cell.isNumber ? " n" : " t") +
                    std::to_string(cell.number) + " " + cell.text.toStdString() + "\n";
        }
    }
    // The row count ends the dump, so sheets that differ only by rows without cells still compare
    // unequal.
    return dump + std::to_string(sheet.rows.size()) + " rows";
}

}  // namespace

// A sheet read ahead of its shared strings and filled in afterwards equals the sheet read after
// them; where the strings or the sheet's limits would give a message or leave a cell out, it is
// not filled, and the sheet is read again as usual.
TEST(XlsxPart, SheetReadAheadEqualsTheSheetReadAfterItsStrings)
{
    // Row 1 mixes a shared string with a number in style 1, a boolean, an inline string and a
    // plain number. Row 3 lists B3 before A3, pads A3's index with spaces and gives B3 twice. The
    // ahead read must treat order, padding and repeats as the usual read does.
    const QByteArray mixed =
        "<worksheet><dimension ref=\"A1:E3\"/><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" "
        "s=\"1\"><v>45000.5</v></c>"
        "<c r=\"C1\" t=\"b\"><v>1</v></c><c r=\"D1\" t=\"inlineStr\"><is><t>内</t></is></c><c r=\"E1\"><v>2.5</v></c>"
        "</row><row r=\"3\"><c r=\"B3\" t=\"s\"><v>0</v></c><c r=\"A3\" t=\"s\"><v> 1 </v></c>"
        "<c r=\"B3\" t=\"s\"><v>1</v></c></row></sheetData></worksheet>";
    // Row 1 always holds shared index 0, so each such part has a resolvable string before the
    // cells under test in row 2.
    const auto row = [](const QByteArray& cells) {
        return "<worksheet><sheetData><row r=\"1\"><c t=\"s\"><v>0</v></c></row><row r=\"2\">" + cells +
               "</row></sheetData></worksheet>";
    };
    // 3000 rows of two cells give 6000 cells, with the shared index alternating 1 and 0.
    QByteArray many = "<worksheet><sheetData>";  // more cells than the first run of cells kept ahead
    for (int r = 1; r <= 3000; ++r)
        many += "<row><c t=\"s\"><v>" + QByteArray::number(r % 2) + "</v></c><c><v>" + QByteArray::number(r) +
                "</v></c></row>";
    many += "</sheetData></worksheet>";
    // aheadRead is what ReadSheetAhead must return without the strings. filled is whether
    // AddCellsAhead can use those cells; it is false where the usual read would give a message or
    // leave a cell out.
    const struct {
        const char* name;
        QByteArray part;
        bool aheadRead;
        bool filled;
    } cases[] = {
        {"6,000 cells", many, true, true},
        {"a row past the sheet's limit",
         "<worksheet><sheetData><row r=\"1000001\"><c t=\"s\"><v>0</v></c></row></sheetData></worksheet>", true, false},
        {"shared strings among other cells, out of order and repeated", mixed, true, true},
        {"index past the strings", row("<c t=\"s\"><v>3</v></c>"), true, false},
        {"index of an empty string, left out", row("<c t=\"s\"><v>2</v></c>"), true, false},
        {"empty string over a value", row("<c r=\"A2\"><v>7</v></c><c r=\"A2\" t=\"s\"><v>2</v></c>"), true, false},
        {"index past the strings, replaced", row("<c r=\"A2\" t=\"s\"><v>3</v></c><c r=\"A2\"><v>7</v></c>"), true,
         false},
        {"empty string, replaced", row("<c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"A2\"><v>7</v></c>"), true, false},
        {"index not a number", row("<c t=\"s\"><v>x</v></c>"), false, false},
        {"index past every count", row("<c t=\"s\"><v>18446744073709551615</v></c>"), false, false},
        {"declined part", "<!-- c -->" + row("<c t=\"s\"><v>1</v></c>"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString aheadError;
        XlsxPartReader ahead(QStringLiteral("t.xlsx"), aheadError);
        // Style 1 is a date for both readers, so only the timing of the strings differs between
        // them.
        ahead.dateStyles = {false, true};
        XlsxPartReader::SheetCellsAhead cells;
        const std::atomic<bool> stop{false};
        const bool aheadRead = ahead.ReadSheetAhead(c.part, cells, stop);
        EXPECT_EQ(aheadRead, c.aheadRead);
        // Parts the ahead read rejects, such as an index that is not a number or a declined part,
        // are left to the usual reading.
        if (!aheadRead) continue;

        QString error;
        XlsxPartReader after(QStringLiteral("t.xlsx"), error);
        after.dateStyles = {false, true};
        // Three strings, the last one empty: index 2 is the empty string that the cases leave out
        // or let replace a value, and index 3 is past the end.
        after.sharedStrings = {QStringLiteral("甲"), QStringLiteral("乙"), QString()};
        WorkbookSheet sheet;
        // When AddCellsAhead fills the sheet, the result must equal ReadSheetPart's reading of the
        // same part after the strings are known.
        EXPECT_EQ(after.AddCellsAhead(cells, sheet), c.filled);
        if (!c.filled) continue;
        WorkbookSheet usual;
        ASSERT_TRUE(after.ReadSheetPart(QStringLiteral("sheet.xml"), c.part, usual)) << error.toStdString();
        EXPECT_EQ(Dump(sheet), Dump(usual));
    }

    // A stop ends it early.
    QString error;
    XlsxPartReader stopped(QStringLiteral("t.xlsx"), error);
    XlsxPartReader::SheetCellsAhead cells;
    const std::atomic<bool> stop{true};
    // With stop already set, ReadSheetAhead must return false, even on the mixed part it otherwise
    // reads.
    EXPECT_FALSE(stopped.ReadSheetAhead(mixed, cells, stop));
}

// Whole workbooks whose first sheet is read ahead: the cells as read after the strings, and the
// messages and left-out cells of the usual reading where the strings do not fill it.
TEST(XlsxPart, WorkbooksReadTheirFirstSheetAhead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Style xf 1 has number format 14, a built-in date format, so a number in s=1 reads as a date.
    // The strings are 甲 and an empty one.
    const auto read = [&dir](const char* name, const QByteArray& rows, Workbook& book, QString& error) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        const bool written = qdktest::WriteZip(
            path, {{"xl/_rels/workbook.xml.rels", qdktest::Relationships({{"worksheet", "worksheets/sheet1.xml"},
                                                                          {"sharedStrings", "sharedStrings.xml"},
                                                                          {"styles", "styles.xml"}})},
                   {"xl/workbook.xml", qdktest::WorkbookPart(1)},
                   {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"},
                   {"xl/sharedStrings.xml", "<sst><si><t>甲</t></si><si><t/></si></sst>"},
                   {"xl/styles.xml",
                    "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>"
                    "</styleSheet>"}});
        return written && WorkbookReader::Read(path, book, error);
    };
    Workbook book;
    QString error;
    ASSERT_TRUE(read("filled.xlsx", "<row><c t=\"s\"><v>0</v></c><c s=\"1\"><v>45000</v></c></row>", book, error))
        << error.toStdString();
    ASSERT_EQ(book.sheets.size(), 1u);
    ASSERT_EQ(book.sheets[0].rows.size(), 1u);
    ASSERT_EQ(book.sheets[0].rows[0].size(), 2u);
    EXPECT_EQ(book.sheets[0].rows[0][0].text, "甲");
    EXPECT_EQ(book.sheets[0].rows[0][1].kind, WorkbookValueKind::DateTime);

    // A2 first gets 5 from a cell with no r, then the empty string at index 1 names A2 again. Row
    // 3 holds only that empty string.
    ASSERT_TRUE(read("empty.xlsx",
                     "<row><c t=\"s\"><v>0</v></c></row><row><c><v>5</v></c><c r=\"A2\" t=\"s\"><v>1</v></c></row>"
                     "<row><c t=\"s\"><v>1</v></c></row>",
                     book, error))
        << error.toStdString();
    ASSERT_EQ(book.sheets.size(), 1u);
    const WorkbookSheet& sheet = book.sheets[0];
    ASSERT_EQ(sheet.rows.size(), 2u);  // the third row holds only an empty string
    ASSERT_EQ(sheet.rows[1].size(), 1u);
    EXPECT_TRUE(sheet.rows[1][0].isNumber);  // an empty string does not replace the 5
    EXPECT_EQ(sheet.rows[1][0].number, 5);

    // Index 2 is past the two strings, so the workbook fails with the usual message even though
    // its first sheet was read ahead.
    EXPECT_FALSE(
        read("index.xlsx", "<row><c t=\"s\"><v>0</v></c></row><row><c t=\"s\"><v>2</v></c></row>", book, error));
    EXPECT_EQ(error, "工作簿“index.xlsx”已损坏，无法读取（共享字符串编号 2 超出范围）。");
}

}  // namespace xlsx_part_test
