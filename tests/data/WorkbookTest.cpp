// Workbooks as data sources: .xlsx, .xls and .csv fixtures written during the test by python3
// (openpyxl, xlwt, iconv) read alike through SQL; damaged and oversized files give messages.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringDecoder>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>
#include <sqlite3.h>
#include <vector>

#include "data/AdoTypes.h"
#include "data/CompoundFile.h"
#include "data/CsvDatabase.h"
#include "data/CsvReader.h"
#include "data/DbConnection.h"
#include "data/SqliteBackend.h"
#include "data/VariantToDisplayText.h"
#include "data/WorkbookDatabase.h"
#include "data/WorkbookReader.h"
#include "foundation/TextConversion.h"
#include "tests/data/DataAccessTestSupport.h"
#include "tests/data/SqliteDump.h"
#include "tests/support/TestSupport.h"

namespace workbook_test {

using namespace morvak;

namespace {

// Display text of one value, so that results compare as strings whatever type the column has.
QString Text(const DbValue& value)
{
    QString text;
    VariantToDisplayText(value, text);
    return text;
}

// Every row of a recordset as display texts.
std::vector<std::vector<QString>> Rows(DbRecordset& rows)
{
    std::vector<std::vector<QString>> texts;
    // Walks from the current position until IsEOF, reading every column by index.
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::vector<QString> row;
        for (size_t i = 0; i < rows.Columns().size(); ++i) row.push_back(Text(rows.Value(static_cast<int>(i))));
        texts.push_back(row);
    }
    // A cursor error ends the walk early, so this check keeps a short result from passing as fewer
    // rows.
    EXPECT_TRUE(rows.LastError().isEmpty()) << rows.LastError().toStdString();
    return texts;
}

// Makes the workbook files once per suite with make_workbooks.py, in a temporary folder that every
// test of the suite reads.
class WorkbookFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        const qdktest::CommandResult run = qdktest::RunCommand(
            qdktest::SystemPython(), {QString::fromStdString(qdktest::ToolPath("make_workbooks.py")), folder_->path()});
        // Failure is recorded rather than asserted, so that each test skips in SetUp and shows the
        // script's error output.
        made_ = run.exitCode == 0;
        if (!made_) message_ = run.err;
    }
    // Resetting the pointer deletes the temporary folder and the files made in it.
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override
    {
        if (!made_) QDK_SKIP_MISSING_TOOL() << "python3 with openpyxl and xlwt is needed: " << message_;
    }

    static QString Path(const char* relative) { return folder_->filePath(QString::fromUtf8(relative)); }

    static std::unique_ptr<QTemporaryDir> folder_;
    static bool made_;
    static std::string message_;
};

std::unique_ptr<QTemporaryDir> WorkbookFiles::folder_;
bool WorkbookFiles::made_ = false;
std::string WorkbookFiles::message_;

TEST_F(WorkbookFiles, OneQueryReadsAlikeInEveryFormat)
{
    // One table stored five ways: .xlsx, .xls, and .csv as UTF-8, UTF-8 with a byte-order mark,
    // and GBK. All must read alike.
    for (const char* file : {"xlsx/表1.xlsx", "xls/表1.xls", "utf8/表1.csv", "bom/表1.csv", "gbk/表1.csv"}) {
        SCOPED_TRACE(file);
        // libfreexl reports the booleans of .xls files as the integers 1 and 0.
        const bool xls = QString(file).endsWith(".xls");
        // 合格 is the only column whose type depends on the format. Elsewhere its booleans are text,
        // and only 数量 is numeric.
        const std::vector<DbColumn> columns = {{"名称", adVarWChar},
                                               {"数量", adDouble},
                                               {"日期", adVarWChar},
                                               {"合格", xls ? adDouble : adVarWChar},
                                               {"备注", adVarWChar}};
        const QString yes = xls ? "1" : "TRUE";
        const std::vector<std::vector<QString>> expected = {
            {"苹果,\"红\"", "5", "2024/3/5", yes, "第一行\n第二行"},
            {"橙子", "12.5", "", yes, "进口"},
        };
        DbConnection connection;
        ASSERT_TRUE(connection.Open(DbConnection::WorkbookConnectionText(Path(file)))) << connection.LastError().toStdString();
        // The parameter 2 is bound as a double, so 数量 is compared as a number. The rows kept are
        // those with 5 and 12.5.
        std::unique_ptr<DbRecordset> rows = connection.Execute("SELECT * FROM [表1] WHERE 数量 > ?", {{adDouble, "2"}});
        ASSERT_NE(rows, nullptr) << connection.LastError().toStdString();
        EXPECT_EQ(rows->Columns(), columns);
        // The empty date of the second row shows as an empty string.
        EXPECT_EQ(Rows(*rows), expected);
    }
}

TEST_F(WorkbookFiles, XlsxSheetsBecomeTables)
{
    DbConnection connection;
    ASSERT_TRUE(connection.Open(DbConnection::WorkbookConnectionText(Path("xlsx/表1.xlsx"))));
    std::vector<DbTable> tables;
    ASSERT_TRUE(connection.ListTables(tables));
    ASSERT_EQ(tables.size(), 3u);
    // Tables are listed in the order the sheets appear.
    const QString names[] = {"表1", "其他", "空"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tables[i].name, names[i]);
        EXPECT_EQ(tables[i].type, "TABLE");
    }
    // 其他 holds one value, at B2: it names the second column and there is no row.
    std::unique_ptr<DbRecordset> other = connection.Execute("SELECT * FROM [其他]");
    ASSERT_NE(other, nullptr);
    // The first column has no header and no value, yet it is kept and named F1 after its position.
    // B2 is the header row, so no data rows follow.
    EXPECT_EQ(other->Columns(), (std::vector<DbColumn> {{"F1", adVarWChar}, {"值", adVarWChar}}));
    EXPECT_TRUE(other->IsEOF());
    std::unique_ptr<DbRecordset> empty = connection.Execute("SELECT * FROM [空]");
    ASSERT_NE(empty, nullptr);
    // A sheet with no values still gives a table with one column, F1.
    EXPECT_EQ(empty->Columns(), (std::vector<DbColumn> {{"F1", adVarWChar}}));
    // The empty 备注 of 香蕉 is NULL; the boolean FALSE is text.
    std::unique_ptr<DbRecordset> banana = connection.Execute("SELECT 合格, 备注 FROM [表1] WHERE 名称 = ?", {{adVarWChar, "香蕉"}});
    ASSERT_NE(banana, nullptr);
    EXPECT_EQ(banana->Value("合格").TextValue(), "FALSE");
    // An empty cell reads as NULL rather than as empty text.
    EXPECT_TRUE(banana->Value("备注").IsNull());
}

TEST_F(WorkbookFiles, EveryTruncationOfAnXlsxGivesAMessage)
{
    // A file over 1,000 bytes makes the loop cut through every part of the zip layout.
    const std::vector<uint8_t> bytes = qdktest::ReadFileBytes(Path("xlsx/表1.xlsx").toStdString());
    ASSERT_GT(bytes.size(), 1000u);
    const QString cut = Path("cut.xlsx");
    // Each prefix length from 0 to size − 1 is tried. Every one must fail with a message naming
    // the file, never succeed or give a bare error.
    for (size_t length = 0; length < bytes.size(); ++length) {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(length));
        file.close();
        Workbook workbook;
        QString error;
        EXPECT_FALSE(WorkbookReader::Read(cut, workbook, error)) << length;
        EXPECT_TRUE(error.contains("cut.xlsx")) << length << ": " << error.toStdString();
    }
}

// A date-time whose format shows only the date keeps its time in an .xls as in an .xlsx; so do
// times and dates, whichever record form holds their number.
TEST_F(WorkbookFiles, XlsDatesReadAsXlsxDates)
{
    // One expected text per row, in sheet order. Both files must give each row one DateTime cell.
    const char* texts[] = {"2024/3/5", "2024/3/5 13:04:05", "2024/3/5 12:00:00",
                           "13:04:05", "2024/3/5 13:04:05", "1900/2/28"};
    Workbook xls;
    Workbook xlsx;
    QString error;
    ASSERT_TRUE(WorkbookReader::Read(Path("dates/日期.xls"), xls, error)) << error.toStdString();
    ASSERT_TRUE(WorkbookReader::Read(Path("dates/日期.xlsx"), xlsx, error)) << error.toStdString();
    for (const Workbook* book : {&xls, &xlsx}) {
        ASSERT_EQ(book->sheets.size(), 1u);
        const std::vector<std::vector<WorkbookCell>>& rows = book->sheets[0].rows;
        ASSERT_EQ(rows.size(), std::size(texts));
        for (size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(texts[r]);
            ASSERT_EQ(rows[r].size(), 1u);
            EXPECT_EQ(rows[r][0].text, QString::fromUtf8(texts[r]));
            EXPECT_EQ(rows[r][0].kind, WorkbookValueKind::DateTime);
            // The .xls number must match the .xlsx number within 1e-9 of a day, about 86
            // microseconds.
            EXPECT_NEAR(rows[r][0].number, xlsx.sheets[0].rows[r][0].number, 1e-9);
        }
    }
}

// The compound file of an .xls with its sector tables, chains or directory damaged: a reason, no
// stream.
TEST_F(WorkbookFiles, DamagedCompoundFilesGiveAReason)
{
    QFile file(Path("dates/日期.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto at = [&bytes](qsizetype offset) { return qFromLittleEndian<uint32_t>(bytes.constData() + offset); };
    // Sector n starts at byte (n + 1) × 512, because the 512-byte header comes first. For example,
    // sector 0 is at offset 512.
    const qsizetype fat = (at(0x4C) + 1) * 512;      // the first sector table
    const qsizetype entries = (at(0x30) + 1) * 512;  // the directory: root, then "Workbook"
    // entries + 128 is the second 128-byte directory entry. The field read from it gives the first
    // sector of its stream, and fat + 4 × n is the table entry for sector n.
    const uint32_t first = at(entries + 128 + 0x74);
    const struct {
        const char* what;
        qsizetype offset;
        uint32_t value;
        const char* stream;  // the one looked for
        const char* reason;
    } cases[] = {
        {"sector size", 0x1C, 0x000CFFFE, "Workbook", "版本"},
        {"table count", 0x2C, 1000, "Workbook", "扇区表比文件还大"},
        {"table outside", 0x4C, 5000, "Workbook", "扇区表位于文件之外"},
        {"directory outside", 0x30, 5000, "Workbook", "扇区链损坏"},
        {"mini table outside", 0x3C, 5000, "Workbook", "扇区链损坏"},
        {"mini stream missing", entries + 0x78, 100, "Workbook", "比它的扇区链长"},
        {"chain loops", fat + 4 * (first + 2), first + 1, "Workbook", "扇区链损坏"},
        {"chain ends early", fat + 4 * (first + 2), 0xFFFFFFFE, "Workbook", "比它的扇区链长"},
        {"chain leaves the table", fat + 4 * first, 0x00FFFFFF, "Workbook", "扇区链损坏"},
        {"root child outside", entries + 0x4C, 77, "Workbook", "目录损坏"},
        {"sibling loops", entries + 128 + 0x48, 1, "Book", "目录损坏"},
        {"no root", entries + 0x40, 0x00010000, "Workbook", "根目录"},
    };
    // Each case patches one little-endian uint32 in a copy of the file. The reason must appear in
    // the error, whether Open or ReadStream fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray damaged = bytes;
        qToLittleEndian(c.value, damaged.data() + c.offset);
        CompoundFile compound;
        QByteArray stream;
        QString error;
        // ReadStream runs only when Open succeeds, so damage caught at either step counts.
        EXPECT_FALSE(compound.Open(damaged, error) && compound.ReadStream(c.stream, stream, error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    }
    CompoundFile compound;
    QByteArray stream;
    QString error;
    ASSERT_TRUE(compound.Open(bytes, error)) << error.toStdString();
    // "WORKBOOK" finds the stream "Workbook", so names match without regard to case. The stream is
    // 4,096 bytes, eight 512-byte sectors.
    EXPECT_TRUE(compound.ReadStream("WORKBOOK", stream, error)) << error.toStdString();
    EXPECT_EQ(stream.size(), 4096);
    // A stream that is absent fails with an empty error, which keeps absence apart from damage.
    EXPECT_FALSE(compound.ReadStream("Book", stream, error));
    EXPECT_TRUE(error.isEmpty());
}

// An .xls with dates cut short anywhere, or damaged where only its date numbers are read, gives a
// message that names it.
TEST_F(WorkbookFiles, DamagedXlsGivesAMessage)
{
    QFile file(Path("dates/日期.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const qsizetype entries = (qFromLittleEndian<uint32_t>(bytes.constData() + 0x30) + 1) * 512;
    // libfreexl reads past a directory entry outside the directory and a mini sector table outside
    // the file; reading the dates does not.
    std::vector<QByteArray> damaged;
    // Two patches: a child index for the root set to entry 77, and the mini sector table moved to
    // sector 5000.
    for (const auto& [offset, value] : {std::pair<qsizetype, uint32_t> {entries + 0x4C, 77}, {0x3C, 5000}}) {
        damaged.push_back(bytes);
        qToLittleEndian(value, damaged.back().data() + offset);
    }
    // Prefixes of length 0, 7, 14, … up to the file size are added as further damaged files.
    for (qsizetype length = 0; length < bytes.size(); length += 7) damaged.push_back(bytes.left(length));
    const QString cut = Path("cut.xls");
    for (const QByteArray& data : damaged) {
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(data);
        out.close();
        Workbook workbook;
        QString error;
        EXPECT_FALSE(WorkbookReader::Read(cut, workbook, error)) << data.size();
        EXPECT_TRUE(error.startsWith(QStringLiteral("工作簿“cut.xls”已损坏")))
            << data.size() << ": " << error.toStdString();
        // A failed read must leave the workbook without sheets, not with the part it read before
        // the damage.
        EXPECT_TRUE(workbook.sheets.empty());
    }
}

// Entries are checked against the sizes they claim and their CRC.
TEST_F(WorkbookFiles, EntriesAreChecked)
{
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"xlsx/claim.xlsx", "工作簿“claim.xlsx”中的“xl/worksheets/sheet1.xml”超过 256 MB，无法读取。"},
        {"xlsx/short.xlsx", "工作簿“short.xlsx”已损坏，无法读取（xl/worksheets/sheet1.xml 比记录的大小更长）。"},
        {"xlsx/crc.xlsx", "工作簿“crc.xlsx”已损坏，无法读取（xl/worksheets/sheet1.xml：CRC error"},
    };
    // Messages are matched by their start. The CRC message ends with text that follows "CRC
    // error", which may vary.
    for (const auto& c : cases) {
        DbConnection connection;
        EXPECT_FALSE(connection.Open(DbConnection::WorkbookConnectionText(Path(c.file)))) << c.file;
        EXPECT_TRUE(connection.LastError().startsWith(QString::fromUtf8(c.message))) << connection.LastError().toStdString();
    }
}

TEST(WorkbookErrors, DamagedOrMissingFilesGiveMessages)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        // A null QByteArray differs from an empty one, so only gone.xlsx goes unwritten.
        QByteArray bytes;  // null: the file is not made
        const char* message;
    } cases[] = {
        {"gone.xlsx", QByteArray(), "无法打开工作簿“gone.xlsx”。"},
        {"text.xlsx", "not a workbook", "工作簿“text.xlsx”已损坏，无法读取（文件头不是工作簿的格式）。"},
        {"note.pdf", "%PDF-1.4", "“note.pdf”不是可以读取的工作簿（.xlsx、.xls 或 .csv）。"},
        {"bad.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x'), "工作簿“bad.xls”已损坏"},
        {"open.csv", "a,\"b\nc,d\n", "“open”第 1 行的引号没有结束，无法读取。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        if (!c.bytes.isNull()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        DbConnection connection;
        EXPECT_FALSE(connection.Open(DbConnection::WorkbookConnectionText(path)));
        EXPECT_TRUE(connection.LastError().startsWith(QString::fromUtf8(c.message))) << connection.LastError().toStdString();
    }
}

// CSV records: quotes, doubled quotes, line breaks of every kind, and which fields are numbers.
TEST(CsvReader, ParsesRecordsAndNumbers)
{
    const struct {
        const char* text;
        // Index r is the row and index col is the column. An empty string means no cell at all,
        // and "#" means isNumber with the text after it.
        std::vector<std::vector<const char*>> rows;  // "" for a missing cell; "#" before a number
    } cases[] = {
        {"a,\"b,c\"\r\n\"d\"\"e\",f", {{"a", "b,c"}, {"d\"e", "f"}}},
        {"a\rb\nc\r\n", {{"a"}, {"b"}, {"c"}}},
        {"\"x\r\ny\",z\n", {{"x\r\ny", "z"}}},
        {"1,-0.5,1e3,007,0, 12,1.,+1", {{"#1", "#-0.5", "1e3", "007", "#0", " 12", "1.", "+1"}}},
        {",,x\n\nq", {{"", "", "x"}, {}, {"q"}}},
        {"ab\"c,\"\"", {{"ab\"c"}}},
        {"\"ab\"cd\"e,\"\"\"\",\"\"x\"\r\"\",\"\"\"q\"\"\"", {{"abcd\"e", "\"", "x\""}, {"", "\"q\""}}},
        {"1e5,-0,1E+2,0.5e-3,01,-01,00,-,1e,1e+,.5,1.5.5,--1,1e999,\xEF\xBC\x91,\"12\n\",\"7\"",
         {{"1e5", "-0", "1E+2", "0.5e-3", "01", "-01", "00", "-", "1e", "1e+", ".5", "1.5.5", "--1", "1e999",
           "\xEF\xBC\x91", "12\n", "#7"}}},
        // Only numbers that print back as written: 15 digits, 9 before a fraction, 6 places, 0.0001.
        {"123456789012345,1234567890123456,123456789.123456,1234567890.5,9.1234567,9.90,9.9,0.0001,0.00001,-0.0001",
         {{"#123456789012345", "1234567890123456", "#123456789.123456", "1234567890.5", "9.1234567", "9.90", "#9.9",
           "#0.0001", "0.00001", "#-0.0001"}}},
    };
    // Examples: "a\rb\nc\r\n" ends a record at CR, LF and CRLF alike, with no empty row after the
    // last break. In ",,x", x is column 2, and an empty line is a row with no cells.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WorkbookSheet sheet;
        QString error;
        ASSERT_TRUE(CsvReader::Parse(QString::fromUtf8(c.text), sheet, error)) << error.toStdString();
        ASSERT_EQ(sheet.rows.size(), c.rows.size());
        for (size_t r = 0; r < c.rows.size(); ++r) {
            std::vector<QString> expected;
            std::vector<QString> got;
            for (size_t col = 0; col < c.rows[r].size(); ++col) {
                // Empty expectations are dropped, so an empty field, quoted or not, must produce
                // no cell rather than a cell with empty text.
                if (*c.rows[r][col] != '\0') expected.push_back(QString::number(col) + ":" + QString::fromUtf8(c.rows[r][col]));
            }
            for (const WorkbookCell& cell : sheet.rows[r]) {
                // Number cells keep their written form in text, so "#1" checks both the flag and
                // the text.
                got.push_back(QString::number(cell.column) + ":" + (cell.isNumber ? "#" : "") + cell.text);
            }
            EXPECT_EQ(got, expected) << "row " << r;
        }
    }
}

// Opened as a data source, the fields read as they parse: quoted, with doubled quotes, after a
// quoted part, and numbers that would not print as written.
TEST(CsvReader, OpenedFieldsReadAsParsed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("fields.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A byte-order mark, then a header and three records. "c"d reads as cd, x"y keeps its quote,
    // and the last record opens with an empty field and a quoted empty one.
    file.write("\xEF\xBB\xBF" "code,name,n\r\n\"01\",\"a,\"\"b\"\"\",1e2\r\nx\"y,\"c\"d,-0\n,\"\",7");
    file.close();
    DbConnection connection;
    ASSERT_TRUE(connection.Open(DbConnection::WorkbookConnectionText(path))) << connection.LastError().toStdString();
    std::unique_ptr<DbRecordset> rows = connection.Execute("SELECT * FROM fields");
    ASSERT_NE(rows, nullptr) << connection.LastError().toStdString();
    // Column n is text: 1e2 and -0 are not numbers, so the one number 7 does not make it REAL.
    EXPECT_EQ(rows->Columns(), (std::vector<DbColumn> {{"code", adVarWChar}, {"name", adVarWChar}, {"n", adVarWChar}}));
    // The missing field and the quoted empty field both show as empty strings.
    const std::vector<std::vector<QString>> expected = {{"01", "a,\"b\"", "1e2"}, {"x\"y", "cd", "-0"}, {"", "", "7"}};
    EXPECT_EQ(Rows(*rows), expected);
}

// Codes past 2^53 and decimals written with trailing zeros read as written; a column whose
// numbers all print as written stays REAL and compares as numbers.
TEST(CsvReader, CodesAndDecimalsReadAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("codes.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("条码,价格,名称,数量\r\n"
               "123456789012345678,9.90,苹果,12\r\n"
               "100000000000000001,1.50,梨,9\r\n"
               "6901234567892,12,桃,100\r\n"
               "00012,1E2,-0,-2.5\r\n");
    file.close();
    DbConnection connection;
    ASSERT_TRUE(connection.Open(DbConnection::WorkbookConnectionText(path))) << connection.LastError().toStdString();
    std::unique_ptr<DbRecordset> rows = connection.Execute("SELECT * FROM codes");
    ASSERT_NE(rows, nullptr) << connection.LastError().toStdString();
    // 18-digit codes are more than 15 digits, and 9.90 and 1.50 would not print back as written,
    // so those columns are text. Every 数量 value prints as written, so that column is a double.
    EXPECT_EQ(rows->Columns(), (std::vector<DbColumn> {{"条码", adVarWChar}, {"价格", adVarWChar},
                                                        {"名称", adVarWChar}, {"数量", adDouble}}));
    const std::vector<std::vector<QString>> expected = {{"123456789012345678", "9.90", "苹果", "12"},
                                                        {"100000000000000001", "1.50", "梨", "9"},
                                                        {"6901234567892", "12", "桃", "100"},
                                                        {"00012", "1E2", "-0", "-2.5"}};
    EXPECT_EQ(Rows(*rows), expected);
    // Compared as numbers, 12 and 100 pass > 10 and sort as 12, 100. Compared as text, "100" would
    // sort before "12".
    rows = connection.Execute("SELECT 名称 FROM codes WHERE 数量 > 10 ORDER BY 数量");
    ASSERT_NE(rows, nullptr) << connection.LastError().toStdString();
    EXPECT_EQ(Rows(*rows), (std::vector<std::vector<QString>> {{"苹果"}, {"桃"}}));
}

// Names of columns, their types, and how values of mixed columns read.
TEST(WorkbookDatabase, TablesFromSheets)
{
    // The text argument is the number's written form. It is shown in place of the number when the
    // column ends up as text.
    const auto number = [](int32_t column, double value, const char* text = "") {
        return WorkbookCell {.column = column, .isNumber = true, .number = value, .text = QString::fromUtf8(text)};
    };
    const auto text = [](int32_t column, const char* value) { return WorkbookCell {.column = column, .text = QString::fromUtf8(value)}; };
    Workbook workbook;
    WorkbookSheet sheet;
    sheet.name = "Sheet \"1\"";
    // The header row has index 1. Column 1 has no header and becomes F2. The second 名称 becomes
    // 名称2, the number 2024 becomes "2024", and column 5, with no header, becomes F6.
    sheet.rows = {
        {},  // rows before the first value are left out
        {text(0, "名称"), text(2, "名称"), number(3, 2024), text(4, "名称1")},
        {text(0, "a"), number(1, 1, "1.50"), text(2, "b"), number(3, 3), number(4, 0.1)},
        {},
        {text(0, "c"), text(1, "x"), number(3, 4.25), number(5, 7)},
    };
    // Two copies of one sheet: the second table's name has 1 appended, which the check below
    // shows.
    workbook.sheets = {sheet, sheet};
    QString error;
    sqlite3* db = WorkbookDatabase::Build(workbook, error);
    ASSERT_NE(db, nullptr) << error.toStdString();
    std::shared_ptr<SqliteBackend> backend = SqliteBackend::Adopt(db, 30);
    std::vector<DbTable> tables;
    ASSERT_TRUE(backend->ListTables(tables, error));
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[1].name, "Sheet \"1\"1");

    // The table name inside double quotes, with each quote in it doubled.
    auto cursor = backend->Execute("SELECT * FROM \"Sheet \"\"1\"\"\"", {}, error);
    ASSERT_NE(cursor, nullptr) << error.toStdString();
    DbRecordset rows(std::move(cursor));
    const std::vector<DbColumn> columns = {{"名称", adVarWChar}, {"F2", adVarWChar}, {"名称2", adVarWChar},
                                           {"2024", adDouble},   {"名称1", adDouble},  {"F6", adDouble}};
    EXPECT_EQ(rows.Columns(), columns);
    // The empty row between the data rows stays as a row of empty values. The empty row before the
    // header is dropped.
    const std::vector<std::vector<QString>> expected = {
        {"a", "1.50", "b", "3", "0.1", ""},
        {"", "", "", "", "", ""},
        {"c", "x", "", "4.25", "", "7"},
    };
    EXPECT_EQ(Rows(rows), expected);
}

TEST(WorkbookDatabase, LimitsGiveMessages)
{
    WorkbookSheet sheet;
    sheet.name = "大";
    QString error;
    const auto number = [](int32_t column) {
        return WorkbookCell {.column = column, .isNumber = true, .number = 1, .text = {}};
    };
    // The last allowed row and column. The two checks after it go one past each limit.
    EXPECT_TRUE(sheet.AddCell(kWorkbookMaxRows - 1, number(kWorkbookMaxColumns - 1), error));
    EXPECT_FALSE(sheet.AddCell(kWorkbookMaxRows, number(0), error));
    EXPECT_EQ(error, "工作表“大”超过 1000000 行，无法读取。");
    EXPECT_FALSE(sheet.AddCell(0, number(kWorkbookMaxColumns), error));
    EXPECT_EQ(error, "工作表“大”超过 2000 列，无法读取。");
    // A header cell and one far cell would make 2,000 columns of a million rows.
    EXPECT_TRUE(sheet.AddCell(0, {.column = 0, .text = "名称"}, error));
    Workbook workbook;
    workbook.sheets.push_back(std::move(sheet));
    EXPECT_EQ(WorkbookDatabase::Build(workbook, error), nullptr);
    EXPECT_EQ(error, "工作表“大”的单元格超过 50000000 个，无法读取。");
}


// A .csv made into its database straight from its text (CsvDatabase) gives the table, and the
// messages, of the sheet CsvReader reads made into one (WorkbookDatabase::Build).
TEST(CsvDatabase, TableEqualsTheTableOfTheSheetRead)
{
    std::string wide = "h";
    // One header cell then kWorkbookMaxColumns commas makes one field more than the column limit.
    // Both paths must give the same refusal.
    for (int c = 1; c <= kWorkbookMaxColumns; ++c) wide += ",";
    const std::string texts[] = {
        "a,b,c\n1,x,2\n\n3,\"y,\"\"z\"\"\",4e1\n",
        "\n\n,name,NAME,\n1,2,3,4,5\n\n\n",
        "F1,F2,f1\n1\n",
        "only a header\n",
        "",
        "\n,\n\"\"\n",
        "x,y\r\n007,1\r\n-0,\"2\n\"\r\n\"q\"\"\",\"\"\"\"\r",
        "n\n1e999\n1e-999\n1.5\n",
        "a,b\n1,2\n\"open,3\n",
        wide + "\n",
        "\xE4\xB8\xAD,\xE6\x96\x87\n\xE7\x94\xB2,1\n",
        "\xEF\xBB\xBFh,\xEF\xBB\xBFi\n\xEF\xBB\xBF" "1,2\n",  // a U+FEFF that begins a field is kept
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        WorkbookSheet sheet;
        sheet.name = "s";
        QString sheetError;
        Workbook workbook;
        sqlite3* fromSheet = nullptr;
        // If the parse fails, fromSheet stays null and sheetError holds the parse message. The
        // direct build must then fail with the same text.
        if (CsvReader::ParseUtf8(text, sheet, sheetError)) {
            workbook.sheets.push_back(std::move(sheet));
            fromSheet = WorkbookDatabase::Build(std::move(workbook), sheetError);
        }
        QString textError;
        sqlite3* fromText = CsvDatabase::Build(text, "s", textError);
        EXPECT_EQ(textError, sheetError);
        ASSERT_EQ(fromText == nullptr, fromSheet == nullptr);
        if (fromText != nullptr) {
            // The two databases are compared through their dumps, so tables, column names, types
            // and values must all match.
            EXPECT_EQ(SqliteDump(fromText), SqliteDump(fromSheet));
        }
        // Passing a null handle to sqlite3_close does nothing, so both closes run whichever builds
        // failed.
        sqlite3_close(fromText);
        sqlite3_close(fromSheet);
    }
}

// Well-formed UTF-8 as Qt's decoder judges it, and Utf8ToWide's text of it.
TEST(CsvReader, Utf8IsJudgedAsQtJudgesIt)
{
    const char* const cases[] = {
        "", "ascii only, longer than eight bytes", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF",
        "\xEE\x80\x80", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xC0\x80", "\xC1\xBF", "\xE0\x9F\xBF",
        "\xED\xA0\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\x80", "\xBF",
        "\xC2", "\xE4\xB8", "abcdefg\xE4\xB8", "\xFF", "\xFE", "\xE4\xB8\xAD" "abcdefghij\xF0\x9F\x98\x80",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(QByteArray(c).toHex().toStdString());
        // Stateless, so each case is judged alone, with nothing carried over from the case before.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(QByteArray(c));
        // IsUtf8 must accept exactly the inputs that Qt decodes without error. For those inputs,
        // Utf8ToWide must give the same text as Qt.
        EXPECT_EQ(IsUtf8(c), !decoder.hasError());
        QString wide;
        if (!decoder.hasError()) {
            EXPECT_EQ(Utf8ToWide(c, -1, wide), decoded);
        }
    }
}

}  // namespace

}  // namespace workbook_test
