// Hostile workbooks made by the test: each is refused with its message, within a memory ceiling
// measured in a child process.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "data/DbConnection.h"
#include "data/Workbook.h"
#include "data/WorkbookReader.h"
#include "tests/data/XlsxParts.h"
#include "tests/support/MemoryUse.h"
#include "tests/support/TestSupport.h"

namespace workbook_budget_test {

using namespace morvak;

namespace {

// Peak resident growth allowed for each hostile read, in kB. 300 × 1024 = 307,200 kB, which is 300
// MB and below the 400 MB text limit the messages name. A reader that expanded the text before
// refusing it would go past this.
constexpr int64_t kCeilingKb = 300 * 1024;

using qdktest::Part;
using qdktest::Relationships;
using qdktest::WorkbookPart;
using qdktest::WriteZip;

// Wraps row elements in the smallest worksheet document used here. An empty argument gives a sheet
// with no rows.
QByteArray Sheet(const QByteArray& rows)
{
    return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

// One sheet whose part holds the rows.
std::vector<Part> OneSheet(const QByteArray& rows)
{
    // Three parts: relationships that name sheet1.xml as the only worksheet, a workbook part
    // declaring one sheet, and the worksheet itself.
    return {{"xl/_rels/workbook.xml.rels", Relationships({{"worksheet", "worksheets/sheet1.xml"}})},
            {"xl/workbook.xml", WorkbookPart(1)},
            {"xl/worksheets/sheet1.xml", Sheet(rows)}};
}

// 100 sheets that all name one part of 2 MB.
std::vector<Part> RepeatedSheetPart()
{
    QByteArray rows;
    // The size is tested before each row is appended, so the text ends just past 2 MB. Each row
    // holds a number cell and an inline-string cell.
    for (int r = 1; rows.size() < 2 * 1024 * 1024; ++r) {
        const QByteArray n = QByteArray::number(r);
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c><c r=\"B" + n +
                "\" t=\"inlineStr\"><is><t>一段重复读取的文字</t></is></c></row>";
    }
    // A hundred identical relationships point at the same part. Inflated once per sheet, it would
    // come to about 200 MB of XML. The expected message instead refuses the part for being named
    // more than once.
    std::vector<std::pair<const char*, QByteArray>> relationships(100, {"worksheet", "worksheets/sheet1.xml"});
    return {{"xl/_rels/workbook.xml.rels", Relationships(relationships)},
            {"xl/workbook.xml", WorkbookPart(100)},
            {"xl/worksheets/sheet1.xml", Sheet(rows)}};
}

// One shared string of 20 MB as the value of 25 cells: 500 MB of text for the database.
std::vector<Part> SharedStringAmplification()
{
    // Row 1 gives the column its header. Rows 2 to 26 are the 25 cells that all carry shared
    // string 0.
    QByteArray rows = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>名称</t></is></c></row>)";
    for (int r = 2; r <= 26; ++r) {
        const QByteArray n = QByteArray::number(r);
        // t="s" makes the value an index into the shared strings, so every one of these cells
        // names the single 20 MB string.
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>0</v></c></row>";
    }
    return {{"xl/_rels/workbook.xml.rels",
             Relationships({{"worksheet", "worksheets/sheet1.xml"}, {"sharedStrings", "sharedStrings.xml"}})},
            {"xl/workbook.xml", WorkbookPart(1)},
            {"xl/worksheets/sheet1.xml", Sheet(rows)},
            {"xl/sharedStrings.xml", "<sst><si><t>" + QByteArray(20 * 1024 * 1024, 'x') + "</t></si></sst>"}};
}

// Three million nested elements (a few kB deflated) after the given start.
QByteArray Nested(const QByteArray& before, const QByteArray& tag)
{
    // Only opening tags, 3,000,000 of them with none closed, so a depth limit of 256 is reached
    // near the start of the text.
    return before + ("<" + tag + ">").repeated(3000000);
}

// Returns the connection's error text, or "opened" when the open succeeds, so a file that is
// wrongly accepted shows up as a mismatched message.
std::string OpenError(const QString& path)
{
    DbConnection connection;
    return connection.Open(DbConnection::WorkbookConnectionText(path)) ? std::string("opened")
                                                                        : connection.LastError().toStdString();
}

// Each case creates its file, then opens it in a child process with the limit 60000. This measures
// the child's own peak memory and reports a read that never ends as an unfinished run.
TEST(WorkbookBudget, HostileWorkbooksAreRefusedWithinTheCeiling)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The part lists are built when the case table is built and are captured by value. Each zip
    // file is written only when its case calls make.
    const auto zip = [&](const std::vector<Part>& parts) {
        return [&dir, parts](const QString& name) { return WriteZip(dir.filePath(name), parts); };
    };
    // Each case holds a file name, a function that creates that file in dir and reports success,
    // and the exact message expected.
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
        const char* message;
    } cases[] = {
        {"repeated.xlsx", zip(RepeatedSheetPart()),
         "工作簿“repeated.xlsx”已损坏，无法读取（xl/worksheets/sheet1.xml 被引用了不止一次）。"},
        {"shared.xlsx", zip(SharedStringAmplification()), "工作表“S1”的文字使工作簿超过 400 MB，无法读取。"},
        {"deep.xlsx", zip(OneSheet(Nested("", "a"))),
         "工作簿“deep.xlsx”已损坏，无法读取（xl/worksheets/sheet1.xml 第 1 行：元素嵌套超过 256 层）。"},
        {"deep-cell.xlsx", zip(OneSheet(Nested(R"(<row r="1"><c r="A1">)", "x"))),
         "工作簿“deep-cell.xlsx”已损坏，无法读取（xl/worksheets/sheet1.xml 第 1 行：元素嵌套超过 256 层）。"},
        {"deep-text.xlsx", zip(OneSheet(Nested(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)", "b"))),
         "工作簿“deep-text.xlsx”已损坏，无法读取（xl/worksheets/sheet1.xml 第 1 行：元素嵌套超过 256 层）。"},
        {"pipe.csv", [&dir](const QString& name) { return mkfifo(QFile::encodeName(dir.filePath(name)).constData(), 0600) == 0; },
         "“pipe.csv”不是普通文件，无法读取。"},
        {"zero.csv", [&dir](const QString& name) { return QFile::link("/dev/zero", dir.filePath(name)); },
         "“zero.csv”不是普通文件，无法读取。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Creation must succeed first, for example mkfifo or the symbolic link to /dev/zero, or
        // the read would test a missing file.
        ASSERT_TRUE(c.make(c.name));
        const QString path = dir.filePath(c.name);
        const qdktest::ChildRun run = qdktest::RunInChild([&] { return OpenError(path); }, 60000);
        ASSERT_TRUE(run.finished) << "the read did not end";
        EXPECT_EQ(run.text, c.message);
        // The ceiling applies to every case, including the pipe and /dev/zero, which must be
        // refused without reading from them.
        EXPECT_LT(run.peakGrowthKb, kCeilingKb);
        // Printed so the margin under the ceiling appears in the log even when the test passes.
        std::printf("%s: peak resident memory %lld kB above the start\n", c.name, static_cast<long long>(run.peakGrowthKb));
    }
}

// Parts read for one workbook share one budget of 400 MB, though each is under 100 MB: four
// style parts of 90 MB are read, and a fifth of 50 MB is refused before it is inflated.
TEST(WorkbookBudget, PartsShareOneTotal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Builds a style part of about the given size from 4,004-byte fillers. For 90: 94,371,840 /
    // 4,004 = 23,569 copies, 94,370,276 bytes.
    const auto styles = [](int megabytes) {
        const QByteArray filler = "<x/>" + QByteArray(4000, ' ');
        return "<styleSheet>" + filler.repeated(megabytes * 1024 * 1024 / filler.size()) + "</styleSheet>";
    };
    std::vector<std::pair<const char*, QByteArray>> relationships = {{"worksheet", "worksheets/sheet1.xml"}};
    std::vector<Part> parts = {{"xl/workbook.xml", WorkbookPart(1)}, {"xl/worksheets/sheet1.xml", Sheet("")}};
    const QByteArray large = styles(90);
    for (int i = 1; i <= 5; ++i) {
        const QByteArray name = "styles" + QByteArray::number(i) + ".xml";
        relationships.emplace_back("styles", name);
        // Parts 1 to 4 are 90 MB each, 360 MB in all. The fifth adds 50 MB to make 410 MB, which
        // passes 400 MB although no single part does.
        parts.emplace_back("xl/" + name.toStdString(), i < 5 ? large : styles(50));
    }
    // The relationships part is added after the loop, once all five style names are in its list.
    parts.emplace_back("xl/_rels/workbook.xml.rels", Relationships(relationships));
    const QString path = dir.filePath("total.xlsx");
    ASSERT_TRUE(WriteZip(path, parts));
    Workbook workbook;
    QString error;
    // Read in this process, since only the message is checked here.
    EXPECT_FALSE(WorkbookReader::Read(path, workbook, error));
    EXPECT_EQ(error, "工作簿“total.xlsx”的各部分合计超过 400 MB，无法读取。");
}

// An .xls whose cells all show one long shared string keeps that string once in memory; the
// database then refuses the 480 MB of text. (libfreexl reads shared strings of up to about 8,000
// characters.)
TEST(WorkbookBudget, XlsSharedStringIsKeptOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("shared.xls");
    // Writes "name" in A1, then the same 8,000-character string in column A of rows 1 to 60,000.
    // 60,000 × 8,000 = 480,000,000 characters, the 480 MB of the heading.
    const qdktest::CommandResult made = qdktest::RunCommand(
        qdktest::SystemPython(),
        {"-c",
         "import sys, xlwt\n"
         "book = xlwt.Workbook(); sheet = book.add_sheet('S1'); sheet.write(0, 0, 'name'); text = 'x' * 8000\n"
         "for row in range(1, 60001): sheet.write(row, 0, text)\n"
         "book.save(sys.argv[1])\n",
         path});
    // Without python3 and xlwt the test is skipped rather than failed, and the script's error
    // output is shown.
    if (made.exitCode != 0) QDK_SKIP_MISSING_TOOL() << "python3 with xlwt is needed: " << made.err;
    const qdktest::ChildRun run = qdktest::RunInChild([&] { return OpenError(path); }, 60000);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.text, "工作表“S1”的文字使工作簿超过 400 MB，无法读取。");
    EXPECT_LT(run.peakGrowthKb, kCeilingKb);
    std::printf("peak resident memory %lld kB above the start\n", static_cast<long long>(run.peakGrowthKb));
}

}  // namespace

}  // namespace workbook_budget_test
