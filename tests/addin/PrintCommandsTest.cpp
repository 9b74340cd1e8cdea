// The add-in's print commands on an in-memory sheet: the header and the rows each command takes,
// the records handed to the preview (read back by Python's json), the label file checks, and the
// header template written after the print-setting dialog, whose long field names print their columns.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "addin/com/AddinPrintCommands.h"
#include "addin/com/AddinPrintUi.h"
#include "addin/com/LabelTemplateFields.h"
#include "addin/com/MemorySheetHost.h"
#include "addin/local/PreviewRequest.h"
#include "foundation/JsonParse.h"
#include "foundation/JsonStyledWriter.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/support/TestSupport.h"

namespace print_commands_test {

using namespace morvak;

namespace {

// A QString from a UTF-8 literal; the Chinese header names and messages are compared through it.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Records what the commands show instead of showing it.
class FakeUi : public AddinPrintUi {
public:
    void ShowMessage(const QString& text) override { messages.append(text); }
    // Logs folder and ini joined by '|' on every call. With settingOk false it returns false and
    // leaves out untouched, like a cancelled dialog; otherwise it hands back choice.
    bool RunPrintSetting(const QString& folder, const QString& ini, PrintSettingChoice& out) override
    {
        settingRuns.append(folder + QLatin1Char('|') + ini);
        if (!settingOk) return false;
        out = choice;
        return true;
    }
    void RunPreview(const PreviewRequest& request) override { previews.push_back(request); }

    QStringList messages;
    QStringList settingRuns;
    bool settingOk = true;
    PrintSettingChoice choice;
    std::vector<PreviewRequest> previews;
};

// Deleter for HostPtr: the host is given up through its Release call, never through delete.
struct HostRelease {
    void operator()(MemorySheetHost* host) const { host->Release(); }
};
using HostPtr = std::unique_ptr<MemorySheetHost, HostRelease>;

// The records as Python's json reads them, written back compactly with sorted keys.
std::string PythonJson(const std::string& printData)
{
    // Feeds printData to Python on stdin, decodes it as UTF-8 and prints it again in compact form,
    // with sorted keys and non-ASCII characters kept. The comparison then does not depend on the
    // writer's spacing or key order, and it also shows that Python accepts the bytes as JSON.
    const auto result = qdktest::RunCommand(
        qdktest::SystemPython(),
        {QStringLiteral("-c"), QStringLiteral("import json,sys; d=json.loads(sys.stdin.buffer.read().decode('utf-8'));"
                                              "print(json.dumps(d, ensure_ascii=False, sort_keys=True, separators=(',',':')))")},
        printData);
    // A nonzero exit means Python could not parse the data; its stderr is shown.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Python's print ends the output with a line break, which may come as \r\n; both characters
    // are stripped before comparing.
    std::string out = result.out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// The sheet most rows start from: header a, b, (C1 empty), d; rows 2-10 and 12 filled in a and
// b; every row has text in D, and row 11 only there.
void FillBaseSheet(MemorySheetHost& host)
{
    host.SetCell(1, 1, TextCell(QStringLiteral("a")));
    host.SetCell(1, 2, TextCell(QStringLiteral("b")));
    host.SetCell(1, 4, TextCell(QStringLiteral("d")));
    for (int row = 2; row <= 12; ++row) {
        host.SetCell(row, 4, TextCell(QStringLiteral("d%1").arg(row)));
        // Row 11 keeps only its D value, so it is the first row empty in A and B; PrintPage stops
        // there and never reaches row 12.
        if (row == 11) continue;
        host.SetCell(row, 1, TextCell(QStringLiteral("a%1").arg(row)));
        host.SetCell(row, 2, TextCell(QStringLiteral("b%1").arg(row)));
    }
}

// The base sheet's records of rows, as PythonJson gives them.
std::string BaseRows(std::initializer_list<int> rows)
{
    // Builds the compact, key-sorted form that PythonJson returns: BaseRows({8, 9}) gives
    // [{"a":"a8","b":"b8"},{"a":"a9","b":"b9"}].
    std::string out = "[";
    for (int row : rows) {
        if (out.size() > 1) out += ',';
        const std::string r = std::to_string(row);
        out += "{\"a\":\"a" + r + "\",\"b\":\"b" + r + "\"}";
    }
    return out + "]";
}

class PrintCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The label file has a non-ASCII name and holds labelBytes; tests that need a valid label
        // point the context at it.
        labelPath = dir.filePath(QStringLiteral("价签.vrl"));
        QFile file(labelPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(labelBytes);
    }

    // A context over host, with the scratch folder as add-in folder, an ini path inside it that
    // need not exist yet, and the given label path.
    AddinCommandContext Context(MemorySheetHost* host, const QString& label)
    {
        AddinCommandContext context;
        context.host = host;
        context.addinFolder = dir.path();
        context.iniPath = dir.filePath(QStringLiteral("QDKProAddin.so.ini"));
        context.labelPath = label;
        return context;
    }

    QTemporaryDir dir;
    QString labelPath;
    // QByteArrayLiteral keeps the bytes after the embedded NUL, so a preview that cut the label at
    // that byte would fail the byte comparison.
    const QByteArray labelBytes = QByteArrayLiteral("VRL\0label bytes");
    FakeUi ui;
};

}  // namespace

TEST_F(PrintCommandsTest, RowsOfEachCommand)
{
    using Setup = std::function<void(MemorySheetHost&)>;
    // rows3to4 and rows8to9 start at rows 3 and 8 and span two rows but differ in their columns;
    // the cases show that a selected row is printed with every header column either way.
    const CellRange rows3to4{3, 1, 2, 5}, rows8to9{8, 2, 2, 1};
    const struct {
        const char* name;
        AddinCommand command;
        // Changes the base sheet before the command runs. For example, "values as text" shows
        // numbers and logical values become text: 12.50 as "12.5" and true as "-1".
        Setup setup;
        std::string records;  // empty: none printed
        const char* message;
    } cases[] = {
        {"page ends at the first empty row; D is never read", AddinCommand::PrintPage, [](MemorySheetHost&) {},
         BaseRows({2, 3, 4, 5, 6, 7, 8, 9, 10}), ""},
        {"page without row 2", AddinCommand::PrintPage,
         [](MemorySheetHost& h) { h.SetCell(2, 1, {}); h.SetCell(2, 2, {}); }, "", "本页无打印数据！"},
        {"line on the header, other rows selected", AddinCommand::PrintLine,
         [&](MemorySheetHost& h) { h.SetActiveCellRow(1); h.SetSelection({rows3to4}); }, "", "不能打印表头！"},
        {"line on a row with text only right of the fields", AddinCommand::PrintLine,
         [](MemorySheetHost& h) { h.SetActiveCellRow(11); }, "", "所选行数据为空！"},
        {"line on row 12", AddinCommand::PrintLine, [](MemorySheetHost& h) { h.SetActiveCellRow(12); }, BaseRows({12}),
         ""},
        {"line without an active cell", AddinCommand::PrintLine, [](MemorySheetHost&) {}, "", "请选择一行记录！"},
        {"two areas in order", AddinCommand::PrintSelect,
         [&](MemorySheetHost& h) { h.SetSelection({rows8to9, rows3to4}); }, BaseRows({8, 9, 3, 4}), ""},
        {"an area starting empty gives nothing", AddinCommand::PrintSelect,
         [&](MemorySheetHost& h) { h.SetSelection({rows3to4, rows8to9}); h.SetCell(3, 1, {}); h.SetCell(3, 2, {}); },
         BaseRows({8, 9}), ""},
        {"area through the empty row 11", AddinCommand::PrintSelect,
         [](MemorySheetHost& h) { h.SetSelection({{10, 1, 3, 1}}); }, BaseRows({10}), ""},
        {"a shape selected", AddinCommand::PrintSelect, [](MemorySheetHost&) {}, "", "获取选中范围失败！"},
        {"a chart sheet", AddinCommand::PrintPage, [](MemorySheetHost& h) { h.SetSheetKind(SheetKind::Other); }, "",
         "请选择一个Worksheet！"},
        {"A1 empty", AddinCommand::PrintPage, [](MemorySheetHost& h) { h.SetCell(1, 1, {}); }, "", "列名不能为空！"},
        {"two headers of one name: the right-hand value", AddinCommand::PrintLine,
         [](MemorySheetHost& h) {
             // Both headers read 数量, and the record keeps one member, whose value is B2, the
             // right-hand one.
             h.SetCell(1, 1, TextCell(U("数量"))); h.SetCell(1, 2, TextCell(U("数量"))); h.SetActiveCellRow(2);
         },
         "[{\"数量\":\"b2\"}]", ""},
        {"values as text", AddinCommand::PrintLine,
         [](MemorySheetHost& h) { h.SetCell(5, 1, NumberCell(12.50)); h.SetCell(5, 2, BoolCell(true)); h.SetActiveCellRow(5); },
         "[{\"a\":\"12.5\",\"b\":\"-1\"}]", ""},
        {"an empty cell is an empty member", AddinCommand::PrintLine,
         [](MemorySheetHost& h) { h.SetCell(6, 1, {}); h.SetActiveCellRow(6); }, "[{\"a\":\"\",\"b\":\"b6\"}]", ""},
        {"an error value in a printed row", AddinCommand::PrintPage,
         [](MemorySheetHost& h) { h.SetCell(3, 2, ErrorCell(QStringLiteral("#N/A"))); }, "", "单元格B3的值无效！"},
        {"an error value below the page is not read", AddinCommand::PrintPage,
         [](MemorySheetHost& h) { h.SetCell(12, 2, ErrorCell(QStringLiteral("#N/A"))); },
         BaseRows({2, 3, 4, 5, 6, 7, 8, 9, 10}), ""},
        {"columns cannot be had", AddinCommand::PrintPage,
         [](MemorySheetHost& h) { h.SetFailing(MemorySheetHost::Call::ColumnCount); }, "", "获取列信息失败！"},
        {"cells cannot be had", AddinCommand::PrintSelect,
         [&](MemorySheetHost& h) { h.SetSelection({rows3to4}); h.SetFailing(MemorySheetHost::Call::Cell); }, "",
         "获取单元格失败！"},
    };
    // Each case starts from a fresh base sheet and a reset FakeUi, then applies its own setup.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostPtr host(new MemorySheetHost);
        FillBaseSheet(*host);
        c.setup(*host);
        ui = FakeUi();
        AddinCommandContext context = Context(host.get(), labelPath);
        // Run returns S_OK for refused cases too; problems reach the user through ShowMessage, not
        // through the return value.
        ASSERT_EQ(AddinPrintCommands(ui).Run(c.command, context), S_OK);

        EXPECT_EQ(ui.messages.join(QLatin1Char('|')).toStdString(), c.message);
        // A command either shows exactly one preview with its records, compared through
        // PythonJson, or none at all.
        ASSERT_EQ(ui.previews.size(), c.records.empty() ? 0u : 1u);
        if (!c.records.empty()) {
            EXPECT_EQ(PythonJson(ui.previews[0].printData), c.records);
        }
        // Every cell read stays within columns 1 to 3, because C1 is the first empty header cell;
        // so column D is never read, even though every row fills it. For PrintPage no read goes
        // below row 11, the first row empty in A and B, which also keeps the #N/A in B12 unseen.
        for (const auto& [row, column] : host->CellReads()) {
            EXPECT_LE(column, 3) << "read column " << column << " of row " << row;
            if (c.command == AddinCommand::PrintPage) {
                EXPECT_LE(row, 11) << "read row " << row;
            }
        }
    }
}

TEST_F(PrintCommandsTest, LabelFileChecks)
{
    // Row 2 is active, so once a label passes its checks PrintLine has a record to print.
    HostPtr host(new MemorySheetHost);
    FillBaseSheet(*host);
    host->SetActiveCellRow(2);
    // A folder named like a label and an empty label file give the two read failures in the table.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.vrl")));
    // The temporary QFile creates the empty file and closes it when it goes out of scope.
    QFile(dir.filePath(QStringLiteral("empty.vrl"))).open(QIODevice::WriteOnly);

    const struct {
        QString label;
        const char* messages;
        // How often the print-setting dialog is expected to open: once for an empty path or an
        // absent file, never when the file exists but cannot be used.
        int settingRuns;
    } cases[] = {
        {QString(), "请先设置标签！", 1},
        {dir.filePath(QStringLiteral("gone.vrl")), "请先设置标签！", 1},
        {dir.filePath(QStringLiteral("empty.vrl")), "标签模板内容为空！", 0},
        {dir.filePath(QStringLiteral("folder.vrl")), "标签模板读取出错！", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        ui = FakeUi();
        // If the dialog opens it picks the valid label, yet the command still stops after its
        // message and shows no preview.
        ui.choice.labelPath = labelPath;
        AddinCommandContext context = Context(host.get(), c.label);
        AddinPrintCommands(ui).Run(AddinCommand::PrintLine, context);
        EXPECT_EQ(ui.messages.join(QLatin1Char('|')).toStdString(), c.messages);
        EXPECT_EQ(ui.settingRuns.size(), c.settingRuns);
        if (c.settingRuns) {
            EXPECT_EQ(ui.settingRuns.value(0), dir.path() + QLatin1Char('|') + dir.filePath(QStringLiteral("QDKProAddin.so.ini")))
                << "the setting dialog gets the add-in's folder and ini file";
        }
        EXPECT_TRUE(ui.previews.empty());
        // After "请先设置标签！" the dialog's choice becomes the label.
        EXPECT_EQ(context.labelPath, c.settingRuns ? labelPath : c.label);
    }

    // With the valid label no message is shown, and exactly one preview carries the label path,
    // the label's bytes unchanged and the records.
    ui = FakeUi();
    AddinCommandContext context = Context(host.get(), labelPath);
    AddinPrintCommands(ui).Run(AddinCommand::PrintLine, context);
    EXPECT_TRUE(ui.messages.isEmpty());
    ASSERT_EQ(ui.previews.size(), 1u);
    const PreviewRequest& request = ui.previews[0];
    EXPECT_EQ(request.labelPath, labelPath);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(request.labelBytes.data()), request.labelBytes.size()), labelBytes);
    // printData itself comes in the styled writer's layout, with three-space indents and " : "
    // between key and value, not the compact form PythonJson compares.
    EXPECT_EQ(request.printData, "[\n   {\n      \"a\" : \"a2\",\n      \"b\" : \"b2\"\n   }\n]\n");
}

TEST_F(PrintCommandsTest, PrintConfigTakesTheChoiceAndWritesTheTemplate)
{
    HostPtr host(new MemorySheetHost);
    // A 20 × 5 block of numbers is 100 cells; the #DIV/0! at C3 replaces one of them, so the count
    // stays 100.
    for (int row = 1; row <= 20; ++row)
        for (int column = 1; column <= 5; ++column) host->SetCell(row, column, NumberCell(row * 10 + column));
    host->SetCell(3, 3, ErrorCell(QStringLiteral("#DIV/0!")));
    const QStringList names{U("品名"), U("$打印份数$"), U("$流水份数$")};

    // Cancelled: nothing changes.
    ui.settingOk = false;
    AddinCommandContext context = Context(host.get(), QStringLiteral("/old.vrl"));
    AddinPrintCommands(ui).Run(AddinCommand::PrintConfig, context);
    EXPECT_EQ(context.labelPath, QStringLiteral("/old.vrl"));

    // OK without the template: the label only.
    ui.settingOk = true;
    // The choice holds the label path, whether to write the template, and the field names; with
    // the flag false no cell is written.
    ui.choice = {labelPath, false, {}};
    AddinPrintCommands(ui).Run(AddinCommand::PrintConfig, context);
    EXPECT_EQ(context.labelPath, labelPath);
    EXPECT_EQ(host->Cells().size(), 100u);

    // On a chart sheet no cell changes.
    ui.choice = {labelPath, true, names};
    host->SetSheetKind(SheetKind::Other);
    AddinPrintCommands(ui).Run(AddinCommand::PrintConfig, context);
    EXPECT_EQ(host->Cells().size(), 100u);

    // On a worksheet the names go after the header; every cell that was there stays.
    host->SetSheetKind(SheetKind::Worksheet);
    const auto before = host->Cells();
    AddinPrintCommands(ui).Run(AddinCommand::PrintConfig, context);
    // Row 1 is full from A to E, so the three names land in F1, G1 and H1: 100 + 3 cells.
    EXPECT_EQ(host->Cells().size(), 103u);
    for (const auto& [at, value] : before) EXPECT_EQ(host->Cells().at(at).number, value.number);
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(host->Cells().at({1, 6 + k}).text, names[k]);
    EXPECT_TRUE(ui.messages.isEmpty());
}

// The header's cells by column ("" empty, "!x" an error value x), before and after the template
// {品名, $打印份数$}; row 2 holds a cell under every column and must not change.
TEST_F(PrintCommandsTest, TemplateAddsOnlyTheMissingNamesIntoEmptyHeaderCells)
{
    const QStringList names{U("品名"), U("$打印份数$")};
    const struct {
        const char* name;
        QStringList header;
        QStringList expected;
    } cases[] = {
        {"empty sheet", {}, {U("品名"), U("$打印份数$")}},
        {"after the header", {"a", "b"}, {"a", "b", U("品名"), U("$打印份数$")}},
        {"a name present stays where it is", {U("$打印份数$")}, {U("$打印份数$"), U("品名")}},
        {"gaps are filled, no cell replaced", {"a", "", "!#N/A", ""}, {"a", U("品名"), "!#N/A", U("$打印份数$")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostPtr host(new MemorySheetHost);
        // Turns the case's notation into row 1: "!x" becomes an error cell x, other text becomes a
        // text cell, and "" leaves the cell absent.
        const auto put = [&](int32_t column, const QString& text) {
            if (text.startsWith('!')) host->SetCell(1, column, ErrorCell(text.mid(1)));
            else if (!text.isEmpty()) host->SetCell(1, column, TextCell(text));
        };
        for (int32_t k = 0; k < c.header.size(); ++k) put(k + 1, c.header[k]);
        // Row 2 under columns 1 to 5 must come through unchanged.
        for (int32_t column = 1; column <= 5; ++column) host->SetCell(2, column, NumberCell(column));
        // Each name not yet in row 1 goes into the first empty header cell, left to right. For
        // example, a, "", #N/A, "" becomes a, 品名, #N/A, $打印份数$, with the error cell untouched.
        ASSERT_TRUE(AddinPrintCommands::WriteExcelTemplate(*host, names));
        QStringList header;
        for (int32_t column = 1; column <= 5; ++column) {
            const auto found = host->Cells().find({1, column});
            const CellValue value = found == host->Cells().end() ? CellValue{} : found->second;
            // Absent cells read as empty text, and error cells get the "!" prefix to match the
            // case notation.
            header << (value.kind == CellValue::Kind::Error ? "!" + value.text : value.text);
            EXPECT_EQ(host->Cells().at({2, column}).number, column);
        }
        while (!header.isEmpty() && header.back().isEmpty()) header.removeLast();
        EXPECT_EQ(header, c.expected);
    }
}

// A label whose field names are longer than their records' fields (two of them starting with the
// same 49 bytes): the header the add-in writes from the field-name block, filled in and printed
// line by line, prints each column where the label names it.
TEST_F(PrintCommandsTest, HeaderNamesLongerThanTheRecordsPrintTheirColumns)
{
    // Two names that agree until their last characters; the label prints each from its own field.
    const std::string name = "商品名称规格型号及产地说明生产日期批次号码";
    const std::string twin = "商品名称规格型号及产地说明生产日期批次编号";
    // A label with a field-name block listing both names, plus two text items at different
    // positions, one per name.
    const std::vector<uint8_t> label = AssembleLabel(
        enginetest::Paper254(), "[\"" + name + "\", \"" + twin + "\"]\n", "",
        {PackRecord(enginetest::TextAt(0, 0, "D", name)), PackRecord(enginetest::TextAt(0, 10, "D", twin))});
    QFile file(labelPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(label.data()), static_cast<qint64>(label.size()));
    file.close();

    QStringList names;
    // An empty QString means the block was read; $打印份数$ and $流水份数$ follow the label's own names.
    ASSERT_EQ(ReadTemplateFields(label, names), QString());
    EXPECT_EQ(names, (QStringList{QString::fromStdString(name), QString::fromStdString(twin), U("$打印份数$"),
                                  U("$流水份数$")}));
    HostPtr host(new MemorySheetHost);
    // In an empty sheet the template puts the four names in A1 to D1; row 2 then fills only the
    // two long-named columns.
    ASSERT_TRUE(AddinPrintCommands::WriteExcelTemplate(*host, names));
    host->SetCell(2, 1, TextCell(QStringLiteral("A1")));
    host->SetCell(2, 2, TextCell(QStringLiteral("B2")));
    host->SetActiveCellRow(2);
    AddinCommandContext context = Context(host.get(), labelPath);
    ASSERT_EQ(AddinPrintCommands(ui).Run(AddinCommand::PrintLine, context), S_OK);
    // If the command refused instead of showing a preview, its messages are printed with the
    // failure.
    ASSERT_EQ(ui.previews.size(), 1u) << ui.messages.join(QLatin1Char('|')).toStdString();

    enginetest::Calls calls;
    const EncoderFactory factory = enginetest::RecordingFactory(calls);
    // The preview's label bytes are loaded into a print engine whose encoder factory records each
    // call as text.
    VRLContext print;
    print.SetEncoderFactory(factory);
    const std::vector<uint8_t>& bytes = ui.previews[0].labelBytes;
    ASSERT_EQ(print.LoadLabelBytes(bytes.data(), bytes.size(), 0, 1), 0);
    Json::Value records;
    ASSERT_TRUE(ParseJson(ui.previews[0].printData, records));
    ASSERT_EQ(records.size(), 1u);
    std::vector<uint8_t> out;
    // The single record, written back out as JSON, drives the job. Each value must be printed
    // exactly once at its own item's place: A1 for the first name and B2 for the second.
    ASSERT_EQ(print.EncodeJob(false, 1, JsonStyledWriter::Write(records[0]), out), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "text A1 @0,0"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "text B2 @0,1"), 1);
}

}  // namespace print_commands_test
