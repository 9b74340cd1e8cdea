// The add-in's local preview: print data expanded into items, provisional serial numbers, rows of
// an ODBC query, the stored options, the interface operations, label files, and the dialog that
// hosts it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "addin/local/CQDKPreviewLocal.h"
#include "addin/local/LocalPreviewEvents.h"
#include "addin/local/PreviewRequest.h"
#include "addin/local/UILocalPreview.h"
#include "addin/local/VariantToText.h"
#include "data/DBFlowHelper.h"
#include "foundation/PrintDataMembers.h"
#include "printing/jobs/PrintTargetSettings.h"
#include "printing/jobs/dialogs/PreviewDialogs.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "tests/data/DataAccessTestSupport.h"
#include "tests/printing/jobs/PrintListLabels.h"
#include "tests/support/TestSupport.h"
#include "ui/FeedbackRecorder.h"
#include "ui/UICheckBox.h"
#include "ui/UIImageButton.h"
#include "ui/UILabel.h"
#include "ui/UINumericUpDown.h"

namespace local_preview_test {

using namespace morvak;
using printlisttest::Bound;
using printlisttest::LabelBuilder;

namespace {

// Converts a UTF-8 literal to QString, so that the Chinese texts expected in this file compare
// equal to the widgets' QString values.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Converts the status text, which the preview holds as UTF-16, to a UTF-8 std::string so that it
// can be compared with the literals in the tables.
std::string Status(UILocalPreview& preview)
{
    return QString::fromUtf16(preview.GetStatusText()).toStdString();
}

// Each item's value of member, "-" where it has none; sheets give their records in order.
std::string Column(const UIBasePrint& list, const char* member)
{
    std::string out;
    // Entries are separated by single spaces, and a record without the member still takes a place
    // as "-", so the positions in the expected strings line up with the labels.
    auto add = [&](const Json::Value& record) {
        if (!out.empty()) out += ' ';
        out += record.isMember(member) ? record[member].asString() : "-";
    };
    for (int i = 0; i < list.ItemCount(); ++i) {
        const Json::Value& value = list.Item(i).value;
        // An item whose value is an array is one sheet holding several records, as happens with
        // labels across. Each record is listed on its own, so a two-across list of five records
        // still gives five entries.
        if (value.isArray()) {
            for (const Json::Value& record : value) add(record);
        } else {
            add(value);
        }
    }
    return out;
}

// A label with one text bound to the member "name". It is the smallest label that print data can
// be loaded against.
std::vector<uint8_t> PlainLabel()
{
    LabelBuilder label;
    label.Text(Bound("name"));
    return label.Bytes();
}

// A data root of its own (Flow.db) and the add-in's files in a scratch folder: the ini is
// <folder>/QDKProAddin.so.ini.
class LocalPreview : public ::testing::Test {
protected:
    // QDK_HOME is pointed at the scratch folder before the window is built, so the data root and
    // Flow.db are created there. The previous value is kept for TearDown.
    void SetUp() override
    {
        savedHome_ = qgetenv("QDK_HOME");
        qputenv("QDK_HOME", dir.path().toUtf8());
        host.resize(900, 600);
        ASSERT_TRUE(preview.CreateLocalUI(&host));
        preview.root->SetEnabled(true);
        // WriteIni and the ini checks use preview.iniPath, which is only set by this call, so it
        // must come before any of them.
        preview.SetFolders(dir.filePath("QDKProAddin.so"));
    }
    // Restores QDK_HOME so that later tests in the same process do not see this folder, which is
    // deleted together with dir.
    void TearDown() override { qputenv("QDK_HOME", savedHome_); }

    void WriteIni(const std::string& text)
    {
        // Truncate matters when one table writes several inis in a row. Without it, a shorter or
        // empty text would leave the end of the previous file in place.
        QFile file(preview.iniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    void Load(const std::vector<uint8_t>& bytes)
    {
        // Any data load needs a label first: without one, LoadPrintData returns -2 (see
        // PrintDataNeedsAListALabelAndData).
        ASSERT_EQ(preview.LoadLabelBytes(U("/labels/a.vrl"), bytes.data(), bytes.size(), true), 0);
    }
    int32_t Data(const std::string& json) { return preview.LoadPrintData(json.data(), int32_t(json.size()), true); }

    // Members are destroyed in reverse order, so preview and host are gone before dir deletes the
    // files they used.
    QTemporaryDir dir;
    QWidget host;
    UILocalPreview preview{7};

private:
    QByteArray savedHome_;
};

TEST_F(LocalPreview, ParsesExpandsAndGroupsPrintData)
{
    // With two columns across, the accepted records are grouped two to an item, and the last item
    // may hold fewer.
    LabelBuilder across;
    across.paper.columns = 2;
    across.Text(Bound("name"));
    LabelBuilder copies;
    // The format text names the member n, so a record's n value can supply its copies. The last
    // row of the table relies on this; serialFormat does the same for serial copies through m.
    copies.Text(Bound("$打印份数$", false, false, "", "{\"n\"}"));
    LabelBuilder serialFormat;
    serialFormat.Text(Bound("$流水份数$", false, false, "", "{\"m\"}"));
    // code is the expected return value and status the expected status text. check runs only when
    // code is 0.
    struct Row {
        const char* name;
        std::vector<uint8_t> label;
        int serialCopies;
        std::string data;
        int32_t code;
        const char* status;
        std::function<void(UILocalPreview&)> check;
    };
    // In the copies row, "12a" and " 12" are not strict numbers, so their items get no copies
    // member and show "-". The last record yields 4 from its own member rather than 0 from n.
    const Row rows[] = {
        {"empty array", PlainLabel(), 1, "[]", -103, "打印数据不能为空！", nullptr},
        {"object root", PlainLabel(), 1, "{}", -102, "打印数据格式不正确！", nullptr},
        {"null root", PlainLabel(), 1, "null", -103, "打印数据不能为空！", nullptr},
        {"numbers only", PlainLabel(), 1, "[1,2]", -104, "打印数据不能为空！", nullptr},
        {"not JSON", PlainLabel(), 1, "[{", -101, "打印数据格式不正确！", nullptr},
        {"own serial copies times the box's", PlainLabel(), 2, R"([{"name":"a","$流水份数$":"3"}])", 0,
         "打印数据加载成功！",
         [](UILocalPreview& p) {
             // One record with its own serial copies of 3, and the box set to 2, gives 3 × 2 = 6
             // items. The serial page and the page both run 1 to 6, and each item carries the
             // total 6.
             EXPECT_EQ(Column(*p.printList, kSerialPageMember), "1 2 3 4 5 6");
             EXPECT_EQ(Column(*p.printList, kSerialCopiesMember), "6 6 6 6 6 6");
             EXPECT_EQ(Column(*p.printList, kPageMember), "1 2 3 4 5 6");
         }},
        {"the box's serial copies", PlainLabel(), 1, R"([{"name":"a"},{"name":"b"}])", 0, "打印数据加载成功！",
         [](UILocalPreview& p) {
             // Without an own member, each record takes the box's 1, and the serial page starts
             // again at 1 for every record.
             EXPECT_EQ(Column(*p.printList, kSerialCopiesMember), "1 1");
             EXPECT_EQ(Column(*p.printList, kSerialPageMember), "1 1");
         }},
        {"two across, five records", across.Bytes(), 1, R"([{"name":"1"},{"name":"2"},{"name":"3"},{"name":"4"},{"name":"5"}])",
         0, "打印数据加载成功！",
         [](UILocalPreview& p) {
             // Five records at two across give 3 sheets, the last holding one record. The
             // total-pages member counts labels (5), while the total line counts sheets (3).
             ASSERT_EQ(p.printList->ItemCount(), 3);
             EXPECT_EQ(p.printList->Item(2).value.size(), 1u);
             EXPECT_EQ(Column(*p.printList, kTotalPagesMember), "5 5 5 5 5");
             EXPECT_EQ(Column(*p.printList, "name"), "1 2 3 4 5");
             EXPECT_EQ(p.totalLine->Text(), U("总计：3 张标签"));
         }},
        {"serial copies from a format; a refused text takes the box's", serialFormat.Bytes(), 2,
         R"([{"m":"x"},{"m":"2"}])", 0, "打印数据加载成功！",
         [](UILocalPreview& p) {
             // The box is 2. "x" is refused, so that record takes 2 and makes 2 items paged 1 to
             // 2. "2" times the box gives 4 items paged 1 to 4.
             EXPECT_EQ(Column(*p.printList, kSerialCopiesMember), "2 2 4 4 4 4");
             EXPECT_EQ(Column(*p.printList, kSerialPageMember), "1 2 1 2 3 4");
         }},
        {"copies only from a strict number", copies.Bytes(), 1,
         R"([{"n":"12a"},{"n":" 12"},{"n":"12"},{"n":"0","$打印份数$":4}])", 0, "打印数据加载成功！",
         [](UILocalPreview& p) { EXPECT_EQ(Column(*p.printList, kCopiesMember), "- - 12 4"); }},
    };
    // Every row first loads a known accepted text, so a refused row can be checked against it
    // afterwards.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.label);
        // The field is set directly rather than through OnValueChanged, so no reload happens now.
        // The box's value is read when the next data is loaded.
        preview.serialCopiesBox->value = row.serialCopies;
        ASSERT_EQ(Data(R"([{"name":"before"}])"), 0);
        // Refused texts return distinct codes. "numbers only" gets -104 but the same status as an
        // empty array, because an array without object records leaves nothing to print.
        EXPECT_EQ(Data(row.data), row.code);
        EXPECT_EQ(Status(preview), row.status);
        // The print button is enabled exactly when the last load was accepted.
        EXPECT_EQ(preview.printButton->enabled, row.code == 0);
        if (row.code == 0) {
            // The stored text is the raw input, not the expanded items.
            EXPECT_EQ(preview.printDataText, row.data);
            row.check(preview);
        } else {
            // A refused text changes neither the items nor the stored text.
            EXPECT_EQ(Column(*preview.printList, "name"), "before");
            EXPECT_EQ(preview.printDataText, R"([{"name":"before"}])");
        }
    }
}

TEST_F(LocalPreview, PrintDataNeedsAListALabelAndData)
{
    // Without a built window there is no list, so the call fails with -1 before the label or the
    // data is looked at.
    UILocalPreview bare(1);  // no window built
    const std::string data = R"([{"a":"1"}])";
    EXPECT_EQ(bare.LoadPrintData(data.data(), int32_t(data.size()), true), -1);
    // The list exists but no label has been loaded: -2, and the status names the missing label.
    EXPECT_EQ(Data(data), -2);
    EXPECT_EQ(Status(preview), "加载标签数据失败：标签版本不存在！");
    Load(PlainLabel());
    // A null pointer counts as empty data even with a non-zero length, and so does an empty UTF-16
    // text: both return -3.
    EXPECT_EQ(preview.LoadPrintData(nullptr, 5, true), -3);
    EXPECT_EQ(Status(preview), "加载标签数据失败：打印数据不能为空！");
    EXPECT_EQ(preview.LoadPrintDataText(u"", true), -3);
    // The UTF-16 text is stored as UTF-8 in printDataText, which is why it compares equal to a
    // UTF-8 literal.
    EXPECT_EQ(preview.LoadPrintDataText(u"[{\"name\":\"甲\"}]", false), 0);
    EXPECT_EQ(Column(*preview.printList, "name"), "甲");
    EXPECT_EQ(preview.printDataText, "[{\"name\":\"甲\"}]");
}

// The preview shows the numbers printing would take next and takes none of them.
TEST_F(LocalPreview, ProvisionalSerialNumbersLeaveTheStoreUnchanged)
{
    // The sqlite3 tool reads the store directly, independent of DBFlowHelper, so the test is
    // skipped without it.
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    // Prefix S, no date part, index 7, three digits: the next number is S007.
    FlowNO flow;
    flow.FID = "F1";
    flow.FName = "F1";
    flow.FPrefix = "S";
    flow.FDateFormat.clear();
    flow.FIndex = 7;
    flow.FIndexLength = 3;
    flow.FIndexType = 0;
    // InsertFlow writes to the Flow.db under QDK_HOME, which SetUp pointed at dir; that is why the
    // query opens dir's Flow.db.
    ASSERT_TRUE(DBFlowHelper::Instance()->InsertFlow(flow));
    const QStringList query{dir.filePath("Flow.db"), "select FIndex from b_FlowNo"};
    ASSERT_EQ(qdktest::RunCommand("sqlite3", query).out, "7\n");

    LabelBuilder label;
    label.paper.columns = 2;
    // The fourth argument ties the bound text to flow F1.
    label.Text(Bound("sn", false, false, "F1"));
    Load(label.Bytes());
    preview.serialCopiesBox->value = 2;
    ASSERT_EQ(Data(R"([{"a":"1"},{"a":"2"}])"), 0);
    // Two records with serial copies 2 make four labels. They are numbered one after another from
    // the stored index: 7, 8, 9 and 10 at three digits.
    EXPECT_EQ(Column(*preview.printList, "sn"), "S007 S008 S009 S010");
    // The stored index is still 7, so the preview only computed the numbers and took none of them.
    EXPECT_EQ(qdktest::RunCommand("sqlite3", query).out, "7\n");
}

TEST_F(LocalPreview, DatabaseRowsBecomeItems)
{
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    // Returns an empty string when the SQLite ODBC driver can be used, otherwise the reason to
    // skip.
    const std::string skip = UseSqliteOdbcDriver(dir);
    if (!skip.empty()) QDK_SKIP_MISSING_TOOL() << skip;
    const QString db = dir.filePath("print.db");
    // The rows cover a REAL, a NULL text, an integer that needs 64 bits and an empty string.
    ASSERT_EQ(qdktest::RunCommand("sqlite3", {db, "create table t(r REAL, n TEXT, i INTEGER, s TEXT);"
                                                  "insert into t values(1.5, NULL, 6901234567892, '甲');"
                                                  "insert into t values(-2.25, 'x', 7, '');"})
                  .exitCode,
              0);
    const std::u16string connection = u"Driver={SQLite3};Database=" + db.toStdU16String();

    // Without a label the call returns -1. This status lacks the load-failure prefix that the
    // later failures carry.
    EXPECT_EQ(preview.LoadPrintDataFromDatabase(connection.c_str(), u"select * from t"), -1);
    EXPECT_EQ(Status(preview), "标签版本不存在！");
    Load(PlainLabel());
    // "kept" is the baseline that every failure below must leave in place.
    ASSERT_EQ(Data(R"([{"name":"kept"}])"), 0);

    struct Failure {
        const char16_t* connection;
        const char16_t* sql;
        const char* status;  // start of the status text
        const char* detail;  // in the rest of it: the driver's own words
    };
    // Empty connection strings and empty SQL are refused before connecting. An empty result set is
    // a failure of its own, and driver errors are appended after the prefix.
    const Failure failures[] = {
        {u"", u"select 1", "数据库连接字符串不能为空！", ""},
        {connection.c_str(), u"", "SQL语句不能为空！", ""},
        {connection.c_str(), u"select * from t where 0", "打印数据加载失败：查询结果集为空！", ""},
        {connection.c_str(), u"selec * from t", "打印数据加载失败：", "syntax error"},
        {u"Driver={No Such Driver}", u"select 1", "打印数据加载失败：", "No Such Driver"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.status);
        EXPECT_EQ(preview.LoadPrintDataFromDatabase(f.connection, f.sql), -1);
        const std::string status = Status(preview);
        // rfind with position 0 only matches at the start, so this checks that the status begins
        // with the prefix.
        EXPECT_EQ(status.rfind(f.status, 0), 0u) << status;
        EXPECT_NE(status.find(f.detail), std::string::npos) << status;
        EXPECT_EQ(Column(*preview.printList, "name"), "kept");
    }

    // Ordering by i descending puts the 64-bit row first.
    ASSERT_EQ(preview.LoadPrintDataFromDatabase(connection.c_str(), u"select * from t order by i desc"), 0);
    EXPECT_EQ(Status(preview), "打印数据加载成功！");
    EXPECT_EQ(preview.totalLine->Text(), U("总计：2 张标签"));
    EXPECT_TRUE(preview.printButton->enabled);
    ASSERT_EQ(preview.printList->ItemCount(), 2);
    const Json::Value& first = preview.printList->Item(0).value;
    // REAL values come out as VariantToText writes them: width 10 with six decimals. NULL becomes
    // an empty string.
    EXPECT_EQ(first["r"].asString(), "  1.500000");
    EXPECT_EQ(first["n"].asString(), "");
    EXPECT_EQ(first["i"].asString(), "6901234567892");
    EXPECT_EQ(first["s"].asString(), "甲");
    EXPECT_FALSE(first.isMember(kSerialCopiesMember));  // rows are taken as they are
    EXPECT_EQ(preview.printList->Item(1).value["r"].asString(), " -2.250000");
    // A database load leaves printDataText alone; it still holds the last accepted JSON text.
    EXPECT_EQ(preview.printDataText, R"([{"name":"kept"}])");
}

TEST(VariantToText, KeepsTheFormsOfEachType)
{
    // 12345 at scale 2, negative, is -123.45.
    DbDecimal decimal;
    decimal.lo = 12345;
    decimal.scale = 2;
    decimal.negative = true;
    struct Row {
        DbValue value;
        const char* text;
        bool ok;
    };
    // Empty and NULL values both give "" and true. Reals are padded to width 10 with six decimals
    // and are not cut when wider. The currency pair shows a scale of 10000. Byte arrays and
    // by-reference values return false with an "Unk type" text.
    const Row rows[] = {
        {DbValue(), "", true},
        {DbValue::MakeNull(), "", true},
        {DbValue::FromInt(-42, DbValue::I2), "-42", true},
        {DbValue::FromInt(6901234567892, DbValue::I8), "6901234567892", true},
        {DbValue::FromUInt(18446744073709551615ull, DbValue::UI8), "18446744073709551615", true},
        {DbValue::FromReal(1.5), "  1.500000", true},
        {DbValue::FromReal(0.25, DbValue::R4), "  0.250000", true},
        {DbValue::FromReal(123456789.5), "123456789.500000", true},
        {DbValue::FromCurrency(12345000), "¥1,234.50", true},
        {DbValue::FromDate(45356.5), "2024/3/5 12:00:00", true},
        {DbValue::FromDate(45356.0), "2024/3/5", true},
        {DbValue::FromText(U("甲乙")), "甲乙", true},
        {DbValue::FromBool(true), "TRUE", true},
        {DbValue::FromBool(false), "FALSE", true},
        {DbValue::FromDecimal(decimal), "-123.45", true},
        {DbValue::FromBytes(QByteArray("ab")), "Unk type 65/n", false},
        {DbValue::OfType(DbValue::ByRefFlag | DbValue::I4), "Unk type 16387/n", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Starting from "old" shows that every row overwrites the text, including rows whose
        // result is empty.
        QString text = U("old");
        EXPECT_EQ(VariantToText(row.value, text), row.ok);
        EXPECT_EQ(text, U(row.text));
    }
}

TEST_F(LocalPreview, ReadsTheStoredOptions)
{
    struct Row {
        std::string ini;
        int interval;
        bool autoClose, defaultValue, uniqueKey;
        const char* port;
    };
    // PrintInterval=15 is not taken and the box shows 1; 0 is taken. PrintDefaultValue=2 counts as
    // checked. An empty ini gives the same defaults as the first row.
    const Row rows[] = {
        {"[DEFAULT]\nPrintInterval=15\n", 1, false, false, false, ""},
        {"[DEFAULT]\nPrintInterval=0\nAutoClose=1\nPrintDefaultValue=2\nUniqueKey=1\nPrintPort=打印机 1\n", 0, true,
         true, true, "打印机 1"},
        {"", 1, false, false, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ini);
        WriteIni(row.ini);
        preview.ReadStoredOptions();
        EXPECT_EQ(preview.intervalBox->GetValue(), row.interval);
        EXPECT_EQ(preview.autoCloseBox->IsChecked(), row.autoClose);
        EXPECT_EQ(preview.defaultValueBox->IsChecked(), row.defaultValue);
        // The default-value option also sets the list's mode, not only the check box.
        EXPECT_EQ(preview.printList->defaultValueMode, row.defaultValue);
        EXPECT_EQ(preview.uniqueKeyBox->IsChecked(), row.uniqueKey);
        EXPECT_EQ(preview.portLine->Text(), U(row.port));
        // The copies box stays at 1 whatever the ini says.
        EXPECT_EQ(preview.copiesBox->GetValue(), 1);
    }
}

TEST_F(LocalPreview, SelectPrintPortStoresTheSectionItFound)
{
    // A port is found by its section. The section Net 打印机 has no PrintPortType entry of its own.
    WriteIni("[DEFAULT]\nPrintPort=LPT1\nPrintPortType=LPT\n[LPT1]\nType=LPT\n[Net 打印机]\nType=NETWORK\n");
    // The lower-case name still finds the section. The port line shows the argument as it was
    // given.
    EXPECT_EQ(preview.SelectPrintPort(u"net 打印机"), 0);
    EXPECT_EQ(preview.portLine->Text(), U("net 打印机"));
    // Reads the ini with Python's configparser, with interpolation off and key case kept through
    // optionxform, independent of the add-in's own ini code.
    const qdktest::CommandResult read = qdktest::RunCommand(
        qdktest::SystemPython(),
        {"-c", "import configparser,sys; c = configparser.ConfigParser(interpolation=None); c.optionxform = str; "
               "c.read(sys.argv[1], encoding='utf-8'); d = c['DEFAULT'];"
               "sys.stdout.write(d['PrintPort'] + '|' + d['PrintPortType'])",
         preview.iniPath});
    // The section's own spelling is stored, and PrintPortType, formerly LPT, is left empty.
    EXPECT_EQ(read.out, "Net 打印机|") << read.err;

    // An unknown section and a null name both return -1 and leave the port line unchanged.
    EXPECT_EQ(preview.SelectPrintPort(u"LPT9"), -1);
    EXPECT_EQ(preview.SelectPrintPort(nullptr), -1);
    EXPECT_EQ(preview.portLine->Text(), U("net 打印机"));
}

TEST_F(LocalPreview, SetPrintCopiesTakesValuesInRange)
{
    // Zero and negative values are refused. 20000 returns 0 but leaves the box at 1.
    EXPECT_EQ(preview.SetPrintCopies(0), -1);
    EXPECT_EQ(preview.SetPrintCopies(-3), -1);
    EXPECT_EQ(preview.SetPrintCopies(20000), 0);
    EXPECT_EQ(preview.copiesBox->GetValue(), 1);
    EXPECT_EQ(preview.SetPrintCopies(12), 0);
    EXPECT_EQ(preview.copiesBox->GetValue(), 12);
    // The list's copies factor follows the box.
    EXPECT_EQ(preview.printList->copiesFactor, 12);
    UILocalPreview bare(1);
    // Without a built window the call fails.
    EXPECT_EQ(bare.SetPrintCopies(5), -1);
}

TEST_F(LocalPreview, StatusTextAndModeRejections)
{
    // The status before any load is the login prompt.
    EXPECT_EQ(Status(preview), "请登录");
    preview.SetStatusText(nullptr);
    EXPECT_EQ(Status(preview), "");
    // SetDataFields is refused in the preview mode with -1 and a status that says so.
    EXPECT_EQ(preview.SetDataFields(u"[]"), -1);
    EXPECT_EQ(Status(preview), "该函数不能在预览模式调用！");
    FeedbackRecorder recorder;
    // While recorder lives, ShowMessage's text reaches it as exactly one entry.
    preview.ShowMessage(u"提示");
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_EQ(recorder.entries[0].text, U("提示"));
}

TEST_F(LocalPreview, LabelFilesAndWhatTheyShow)
{
    const QString empty = dir.filePath("empty.vrl");
    // The temporary QFile is closed at the end of the statement, leaving a zero-byte file.
    QFile(empty).open(QIODevice::WriteOnly);
    // An empty file gets a status of its own and disables the root.
    EXPECT_EQ(preview.LoadLabelFile(reinterpret_cast<const char16_t*>(empty.utf16())), -1);
    EXPECT_EQ(Status(preview), "标签模板内容为空！");
    EXPECT_FALSE(preview.root->enabled);
    EXPECT_EQ(preview.LoadLabelFile(u"/no/such.vrl"), -1);
    EXPECT_EQ(Status(preview), "加载标签失败：标签版本不存在！");
    // A folder path is refused like a missing file.
    EXPECT_EQ(preview.LoadLabelFile(reinterpret_cast<const char16_t*>(dir.path().utf16())), -1);

    // Serial copies changed before any data was accepted change nothing.
    preview.serialCopiesBox->value = 3;
    // Without accepted data there is nothing to expand again, so the list stays empty and the
    // status is unchanged.
    preview.OnValueChanged(preview.serialCopiesBox, 3);
    EXPECT_EQ(preview.printList->ItemCount(), 0);
    EXPECT_EQ(Status(preview), "加载标签失败：标签版本不存在！");

    const QString broken = dir.filePath("broken.vrl");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a label");
    }
    // Bytes that do not parse as a label fail with -1 and disable the root, as the empty file did.
    EXPECT_EQ(preview.LoadLabelFile(reinterpret_cast<const char16_t*>(broken.utf16())), -1);
    EXPECT_EQ(Status(preview), "载入标签文件失败！");
    EXPECT_FALSE(preview.root->enabled);

    LabelBuilder label;
    label.Text(Bound("code", true, true));
    const std::vector<uint8_t> bytes = label.Bytes();
    const QString good = dir.filePath("good.vrl");
    {
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    EXPECT_EQ(preview.LoadLabelFile(reinterpret_cast<const char16_t*>(good.utf16())), 0);
    EXPECT_EQ(Status(preview), "载入标签文件成功！");
    EXPECT_TRUE(preview.root->enabled);
    EXPECT_EQ(preview.printList->LabelPath(), good);
    // The field's two true flags make it editable and a keyword, which shows the list-edit button,
    // the unique-key box and the key label.
    EXPECT_TRUE(preview.listEditButton->visible);  // an editable field
    EXPECT_TRUE(preview.uniqueKeyBox->visible);    // a keyword field
    EXPECT_TRUE(preview.keyOptionLabel->visible);
    EXPECT_FALSE(preview.dataSourceButton->visible);
}

// Dialogs that record what they were asked and answer with the test's values.
struct FakeDialogs : PreviewDialogs {
    // Points at the test's vector and must be set before any dialog runs.
    std::vector<std::string>* calls = nullptr;
    std::string printData;
    QString target;
    QString settingsIni;  // the ini the print-settings dialog was given

    // Records the field names the data-entry dialog was given and answers with printData as if the
    // user had entered it.
    bool RunDataEntry(QWidget*, const QStringList& names, std::string& data) override
    {
        calls->push_back("data " + names.join(',').toStdString());
        data = printData;
        return true;
    }
    // Returns false, as if cancelled, so the rows are left unchanged.
    bool RunList(QWidget*, FormInputMapArray& rows) override
    {
        calls->push_back("list " + std::to_string(rows.maps.size()));
        return false;
    }
    bool RunForm(QWidget*, FormInputMap& form) override
    {
        calls->push_back("form " + std::to_string(form.itemIndex));
        return false;
    }
    // Records the current port and the ini the dialog was given, then answers with target.
    bool RunPrintSetting(QWidget*, const PrintTargetSettings& settings, const QString& current, QString& chosen) override
    {
        calls->push_back("settings " + current.toStdString());
        settingsIni = settings.Ini().Path();
        chosen = target;
        return true;
    }
};

TEST_F(LocalPreview, ButtonsReachTheirDialogs)
{
    std::vector<std::string> calls;
    auto dialogs = std::make_unique<FakeDialogs>();
    // The reference is taken before the move, so settingsIni can still be read once the preview
    // owns the dialogs.
    const FakeDialogs& seen = *dialogs;
    dialogs->calls = &calls;
    dialogs->printData = R"([{"code":"A"},{"code":"B"}])";
    dialogs->target = U("USB001");
    preview.SetDialogs(std::move(dialogs));
    LabelBuilder label;
    label.paper.columns = 2;
    label.Text(Bound("code", false, true));
    Load(label.Bytes());

    // Two records at two across make one item.
    preview.OnClick(preview.dataSourceButton);
    EXPECT_EQ(preview.printList->ItemCount(), 1);
    EXPECT_EQ(preview.printDataText, R"([{"code":"A"},{"code":"B"}])");
    preview.serialCopiesBox->value = 2;
    // Now that data has been accepted, a change of serial copies reloads it: each record appears
    // twice.
    preview.OnValueChanged(preview.serialCopiesBox, 2);
    EXPECT_EQ(Column(*preview.printList, "code"), "A A B B");

    // The list dialog gets one row per label, 4 after the expansion.
    preview.OnClick(preview.listEditButton);
    // Item 1 is the second of two sheets and holds two records, hence "list 2".
    preview.OnDataItemDbClick(preview.printList, 1);  // two across: the sheet's records
    // The ini names no port, so the settings dialog is given an empty current port and its answer
    // fills the port line.
    preview.OnClick(preview.changeButton);
    EXPECT_EQ(preview.portLine->Text(), U("USB001"));
    EXPECT_EQ(seen.settingsIni, preview.iniPath);  // the add-in's own, which its print run reads
    EXPECT_EQ(calls, (std::vector<std::string>{"data code", "list 4", "list 2", "settings "}));
}

TEST(PreviewDialog, ShowsTheRequestAndClosesOnlyWhenItMay)
{
    // An empty request gives the login status, no items and a disabled print button.
    PreviewRequest nothing;
    {
        CQDKPreviewLocal dialog(3, &nothing);
        dialog.show();
        ASSERT_NE(dialog.Preview(), nullptr);
        EXPECT_EQ(dialog.windowTitle(), U("打印预览"));
        EXPECT_EQ(Status(*dialog.Preview()), "请登录");
        EXPECT_FALSE(dialog.Preview()->printButton->enabled);
        EXPECT_EQ(dialog.Preview()->printList->ItemCount(), 0);
        // The id given to the dialog is passed on to its preview.
        EXPECT_EQ(dialog.Preview()->id, 3);
    }

    PreviewRequest request;
    request.labelPath = U("/labels/a.vrl");
    request.labelBytes = PlainLabel();
    CQDKPreviewLocal dialog(3, &request);
    dialog.show();
    UILocalPreview& preview = *dialog.Preview();
    // Label bytes in the request are loaded when the dialog is shown. With no data the print
    // button stays disabled.
    EXPECT_EQ(Status(preview), "载入标签文件成功！");
    EXPECT_EQ(preview.printList->ItemCount(), 0);
    EXPECT_FALSE(preview.printButton->enabled);
    EXPECT_TRUE(preview.dataSourceButton->visible);
    EXPECT_TRUE(preview.root->enabled);

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &enter);
    // Return does not close the dialog.
    EXPECT_TRUE(dialog.isVisible());

    // A print run puts Escape, the close box and the close request off until it ends.
    preview.BeginPrintRun();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &escape);
    EXPECT_FALSE(dialog.close());
    preview.RequestClose();
    // Events are processed for 50 ms to show that the pending close does not happen while the run
    // pumps events.
    QTest::qWait(50);  // the run pumps the thread's events meanwhile
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.IsClosePending());
    // Ending the run lets the pending close take place on the next event processing, and the
    // dialog ends as Rejected.
    preview.EndPrintRun();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.show();
    // With no run going, Escape closes the dialog.
    QCoreApplication::sendEvent(&dialog, &escape);
    EXPECT_FALSE(dialog.isVisible());

    // The cancel button's request closes at once when nothing runs.
    dialog.show();
    preview.OnClick(preview.cancelButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(PreviewDialog, LoadsTheRequestsPrintData)
{
    PreviewRequest request;
    // A request without a label path still loads its bytes, and then its print data.
    request.labelBytes = PlainLabel();
    request.printData = R"([{"name":"甲"},{"name":"乙"}])";
    CQDKPreviewLocal dialog(1, &request);
    dialog.show();
    UILocalPreview& preview = *dialog.Preview();
    EXPECT_EQ(Status(preview), "打印数据加载成功！");
    EXPECT_EQ(Column(*preview.printList, "name"), "甲 乙");
    EXPECT_EQ(preview.printDataText, request.printData);
    EXPECT_TRUE(preview.printButton->enabled);

    // A label that does not load leaves the data alone.
    PreviewRequest broken;
    // These bytes are not a label. The load fails, so the request's print data is never loaded and
    // the list stays empty.
    broken.labelBytes = {1, 2, 3};
    broken.printData = request.printData;
    CQDKPreviewLocal other(1, &broken);
    other.show();
    EXPECT_EQ(Status(*other.Preview()), "载入标签文件失败！");
    EXPECT_EQ(other.Preview()->printList->ItemCount(), 0);
}

}  // namespace

}  // namespace local_preview_test
