// The preview-and-print window's print data: expansion by copies and serial copies, sheets,
// failures that keep the previous items, serial numbers previewed and taken, and the dialogs and
// options reached from its controls.
#include "data/DBFlowHelper.h"
#include "foundation/PrintDataMembers.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "tests/printing/jobs/PreviewTestSupport.h"
#include "ui/UICheckBox.h"
#include "ui/UILabel.h"
#include "ui/UINumericUpDown.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QProcess>

namespace preview_data_test {

using namespace morvak;
using namespace previewtest;

namespace {

int Int(const Json::Value& record, const char* member)
{
    // On a missing member jsoncpp's asInt gives 0, so a missing value fails as 0 and not as an
    // exception.
    return record[member].asInt();
}

// Every item, with the values the window gave it.
std::string Describe(const UIBasePrint& list, const char* member)
{
    // The result is one space-separated token per item, so its length also checks the item count.
    std::string out;
    for (int i = 0; i < list.ItemCount(); ++i) {
        if (!out.empty()) out += ' ';
        const Json::Value& v = list.Item(i).value;
        // A missing member shows as "-" so positions stay aligned; asString turns an integer value
        // into its decimal text.
        out += v.isMember(member) ? v[member].asString() : "-";
    }
    return out;
}

}  // namespace

TEST(PreviewData, ExpandsCopiesSerialCopiesAndSheets)
{
    ScratchRoot root;
    // Each row loads its data into a new window that already holds one item, then checks the
    // return code, status, item count and print button.
    struct Row {
        const char* name;
        std::string data;
        int serialCopies;
        LabelOptions label;
        int32_t code;
        const char* status;
        int items;  // after the row; failures keep the one item loaded before
        std::function<void(const UIBasePrint&)> check;
    };
    // A 2 x 2 sheet puts four records into each item, as an array.
    LabelOptions sheet;
    sheet.rows = 2;
    sheet.columns = 2;
    LabelOptions copiesFormat;
    // The copies format names member n, whose value gives each record's copies.
    copiesFormat.copiesFormat = "{\"n\"}";
    const Row rows[] = {
        {"serial copies of the window", R"([{"a":"1"}])", 3, {}, 0, "打印数据加载成功！", 3,
         [](const UIBasePrint& list) {
             // One record times the window's 3 serial copies: each item is numbered 1 to 3 of 3.
             EXPECT_EQ(Describe(list, kSerialCopiesMember), "3 3 3");
             EXPECT_EQ(Describe(list, kSerialPageMember), "1 2 3");
             EXPECT_EQ(Describe(list, kPageMember), "1 2 3");
             EXPECT_EQ(Describe(list, kTotalPagesMember), "3 3 3");
         }},
        {"own serial copies times the window's", R"([{"$流水份数$":4},{"$流水份数$":"1"}])", 3, {}, 0,
         "打印数据加载成功！", 15,
         [](const UIBasePrint& list) {
             // 4 of the record's own times 3 of the window's gives 12 for the first record, so
             // item 11 is its 12th; "1" times 3 gives the second record 3, for 15 pages in all.
             EXPECT_EQ(Int(list.Item(11).value, kSerialCopiesMember), 12);
             EXPECT_EQ(Int(list.Item(11).value, kSerialPageMember), 12);
             EXPECT_EQ(Int(list.Item(14).value, kSerialPageMember), 3);
             EXPECT_EQ(Int(list.Item(14).value, kTotalPagesMember), 15);
         }},
        {"cut at 10000", R"([{"$流水份数$":5000}])", 3, {}, 0, "打印数据加载成功！", 10000,
         [](const UIBasePrint& list) { EXPECT_EQ(Int(list.Item(9999).value, kSerialCopiesMember), 10000); }},
        {"0 and x take the window's", R"([{"$流水份数$":0},{"$流水份数$":"x"},null,7])", 2, {}, 0,
         "打印数据加载成功！", 6,
         [](const UIBasePrint& list) {
             // Six items in pairs numbered 1 and 2: each record counted takes the window's 2.
             EXPECT_EQ(Describe(list, kSerialCopiesMember), "2 2 2 2 2 2");
             EXPECT_EQ(Describe(list, kSerialPageMember), "1 2 1 2 1 2");
         }},
        {"2 x 2 sheets of 5 records", R"([{"a":"1"},{"a":"2"},{"a":"3"},{"a":"4"},{"a":"5"}])", 1, sheet, 0,
         "打印数据加载成功！", 2,
         [](const UIBasePrint& list) {
             // Five records fill one sheet of 4 and a second sheet holding only record 5, whose
             // page is 5.
             ASSERT_TRUE(list.Item(1).value.isArray());
             EXPECT_EQ(list.Item(0).value.size(), 4u);
             EXPECT_EQ(list.Item(1).value.size(), 1u);
             EXPECT_EQ(list.Item(1).value[0]["a"].asString(), "5");
             EXPECT_EQ(Int(list.Item(1).value[0], kPageMember), 5);
         }},
        {"copies from a format", R"([{"n":"20000"},{"n":"7"},{"n":"-2","$打印份数$":3}])", 1, copiesFormat, 0,
         "打印数据加载成功！", 3, [](const UIBasePrint& list) { EXPECT_EQ(Describe(list, kCopiesMember), "10000 7 3"); }},
        {"root object", R"({"a":"1"})", 1, {}, -2, "打印数据格式不正确！", 1, nullptr},
        {"not JSON", "[{", 1, {}, -1, "打印数据格式不正确！", 1, nullptr},
        {"empty array", "[]", 1, {}, -3, "打印数据不能为空！", 1, nullptr},
        {"strings only", R"(["a","b"])", 1, {}, -4, "打印数据不能为空！", 1, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeDialogs::Script script;
        // The window loads the "before" record first, so failed loads can be shown to keep it.
        Window w(CodesLabel(row.label), R"([{"a":"before"}])", script);
        ASSERT_EQ(w->PrintList()->ItemCount(), 1);
        // This sets the box's value field without calling OnValueChanged, so only the next load
        // reads it.
        w->SerialCopiesBox()->value = row.serialCopies;
        EXPECT_EQ(w->LoadPrintData(row.data), row.code);
        EXPECT_EQ(w->StatusText(), U(row.status));
        EXPECT_EQ(w->PrintList()->ItemCount(), row.items);
        // Print is enabled only after a successful load.
        EXPECT_EQ(w->Button(CQDKPreviewPro::kPrintButton)->enabled, row.code == 0);
        if (row.code == 0) {
            EXPECT_EQ(w->TotalLabel()->Text(), U("总计：%1 张标签").arg(row.items));
            row.check(*w->PrintList());
        } else {
            // A failed load leaves the earlier item in place.
            EXPECT_EQ(w->PrintList()->Item(0).value["a"].asString(), "before");
        }
    }
}

TEST(PreviewData, WithoutLabelBytesTheWindowStaysDisabled)
{
    ScratchRoot root;
    FakeDialogs::Script script;
    // With no label bytes, the status asks for a login, the whole window is disabled and no data
    // is loaded.
    Window w({}, R"([{"a":"1"}])", script);
    EXPECT_EQ(w->StatusText(), U("请登录"));
    EXPECT_FALSE(w->Root()->enabled);
    EXPECT_EQ(w->PrintList()->ItemCount(), 0);

    // Bytes that are not a label give a different status, and the window is still disabled.
    Window broken({1, 2, 3}, R"([{"a":"1"}])", script);
    EXPECT_EQ(broken->StatusText(), U("载入标签文件失败！"));
    EXPECT_FALSE(broken->Root()->enabled);
}

// Previews show the numbers the records would take; a job takes one per factor and item.
TEST(PreviewData, SerialNumbersArePreviewedThenTakenByTheJob)
{
    // The store is read with the sqlite3 command line, so the test is skipped without it.
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    ScratchRoot root;
    for (const char* id : {"F1", "F2"}) {
        FlowNO flow;
        flow.FID = id;
        flow.FName = id;
        flow.FDateFormat.clear();
        flow.FPrefix = id;
        // Starting at 7 with a length of 3 and the id as prefix, the first numbers are F1007 and
        // F2007.
        flow.FIndex = 7;
        flow.FIndexLength = 3;
        flow.FIndexType = 0;
        ASSERT_TRUE(DBFlowHelper::Instance()->InsertFlow(flow));
    }
    const QString out = root.Path("out");
    ASSERT_TRUE(QDir().mkpath(out));
    // Prints go to a FILE target writing into out, so the job needs no device.
    root.WriteIni("[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n[FILE]\nType=FILE\nSaveType=0\nPath=" +
                  out.toStdString() + "\n");
    LabelOptions label;
    label.keyword = false;
    // sn and sn2 share flow F1; each item then gets one F1 number, used by both fields.
    label.serialFields = {{"sn", "F1"}, {"lot", "F2"}, {"sn2", "F1"}};
    FakeDialogs::Script script;
    Window w(CodesLabel(label), R"([{"sku":"S-1","code":"a"},{"sku":"S-2","code":"b"}])", script);
    w->SerialCopiesBox()->value = 2;
    ASSERT_EQ(w->LoadPrintData(w.request.printData), 0);
    // 2 records times 2 serial copies give 4 items, numbered 7 to 10 in the preview.
    EXPECT_EQ(Describe(*w->PrintList(), "sn"), "F1007 F1008 F1009 F1010");
    EXPECT_EQ(Describe(*w->PrintList(), "sn2"), "F1007 F1008 F1009 F1010");
    EXPECT_EQ(Describe(*w->PrintList(), "lot"), "F2007 F2008 F2009 F2010");
    const QString flowDb = root.Path("Flow.db");
    const QStringList query{flowDb, "select FID || ' ' || FIndex from b_FlowNo order by FID"};
    // The preview takes nothing, so both flows are still at 7.
    EXPECT_EQ(qdktest::RunCommand("sqlite3", query).out, "F1 7\nF2 7\n");

    w.Press(CQDKPreviewPro::kPrintButton);
    ASSERT_TRUE(w.WaitForJob());
    EXPECT_EQ(w->StatusText(), U("打印完成！总计：4 成功：4 失败：0"));
    // The job took four numbers from each flow; F1, used by two fields, also moved by 4, from 7 to
    // 11.
    EXPECT_EQ(qdktest::RunCommand("sqlite3", query).out, "F1 11\nF2 11\n");
    EXPECT_EQ(Describe(*w->PrintList(), "sn"), "F1007 F1008 F1009 F1010");
    EXPECT_EQ(Describe(*w->PrintList(), "lot"), "F2007 F2008 F2009 F2010");

    // Numbers taken elsewhere between the preview and the print: the list shows those printed.
    ASSERT_EQ(w->LoadPrintData(w.request.printData), 0);
    EXPECT_EQ(Describe(*w->PrintList(), "sn"), "F1011 F1012 F1013 F1014");
    QStringList elsewhere;
    // Three F1 numbers, 11 to 13, are taken as if by another user, which leaves the store at 14.
    ASSERT_TRUE(DBFlowHelper::Instance()->NextSerialNumber(true, "F1", 3, elsewhere));
    w.Press(CQDKPreviewPro::kPrintButton);
    ASSERT_TRUE(w.WaitForJob());
    // The items are rewritten with the numbers actually taken, 14 to 17, in place of the previewed
    // 11 to 14; F2 was not touched and keeps 11 to 14.
    EXPECT_EQ(Describe(*w->PrintList(), "sn"), "F1014 F1015 F1016 F1017");
    EXPECT_EQ(Describe(*w->PrintList(), "sn2"), "F1014 F1015 F1016 F1017");
    EXPECT_EQ(Describe(*w->PrintList(), "lot"), "F2011 F2012 F2013 F2014");
}

// A serial number that cannot be taken and committed never reaches a label: with the store
// locked by another process past its time-out, and with a damaged store, every item fails with
// the message and the printer gets nothing. Only the first item waits on the locked store.
TEST(PreviewData, ItemsWithoutCommittedSerialNumbersAreNotPrinted)
{
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    ScratchRoot root;
    FlowNO flow;
    flow.FID = "P";
    flow.FName = "P";
    flow.FDateFormat.clear();
    flow.FPrefix = "P";
    // Index 0 with a length of 7 previews P0000000 for the first item.
    flow.FIndex = 0;
    flow.FIndexLength = 7;
    flow.FIndexType = 0;
    ASSERT_TRUE(DBFlowHelper::Instance()->InsertFlow(flow));
    const QString flowDb = DBFlowHelper::Instance()->Path();
    // The settings send prints to this fake printer on the loopback address, so the end of the
    // test can show that it received nothing.
    FakeNetworkPrinter printer;
    root.WriteIni("[DEFAULT]\nPrintPort=N\nPrintPortType=NETWORK\n[N]\nType=NETWORK\nAddress=127.0.0.1\nPort=" +
                  std::to_string(printer.Port()) + "\n");
    LabelOptions label;
    label.keyword = false;
    label.serialFields = {{"sn", "P"}};
    const char records[] = R"([{"sku":"S-1"},{"sku":"S-2"},{"sku":"S-3"}])";
    // The expected status of each of the three items: -1 and the failure message.
    const std::string refused = "-1 流水号获取失败！\n-1 流水号获取失败！\n-1 流水号获取失败！\n";
    FakeDialogs::Script script;
    const auto statuses = [](const UIBasePrint& list) {
        std::string out;
        for (int i = 0; i < list.ItemCount(); ++i)
            out += std::to_string(list.Item(i).status) + ' ' + list.Item(i).statusText.toStdString() + '\n';
        return out;
    };
    {
        SCOPED_TRACE("locked by another process");
        QProcess locker;
        // A second sqlite3 process holds a write lock: BEGIN IMMEDIATE plus an update, then a
        // SELECT whose output proves that the lock is held before the window prints.
        locker.start("sqlite3", {flowDb});
        ASSERT_TRUE(locker.waitForStarted());
        locker.write("BEGIN IMMEDIATE;\nUPDATE b_FlowNo SET FName = FName;\nSELECT 'locked';\n");
        ASSERT_TRUE(locker.waitForReadyRead(10000));
        Window w(CodesLabel(label), records, script);
        EXPECT_EQ(Describe(*w->PrintList(), "sn"), "P0000000 P0000001 P0000002");  // previewed only
        QElapsedTimer clock;
        clock.start();
        w.Press(CQDKPreviewPro::kPrintButton);
        // Three items each waiting out the busy time-out would take about three time-outs; the
        // bound allows one time-out and 3 seconds.
        EXPECT_LT(clock.elapsed(), SqliteFileStore::kBusyTimeoutMs + 3000);
        EXPECT_EQ(w->StatusText(), U("没有可打印数据"));
        EXPECT_EQ(statuses(*w->PrintList()), refused);
        // Rolling back releases the lock, and the index is still 0, so nothing was committed.
        locker.write("ROLLBACK;\n.quit\n");
        locker.closeWriteChannel();
        ASSERT_TRUE(locker.waitForFinished());
        EXPECT_EQ(qdktest::RunCommand("sqlite3", {flowDb, "select FIndex from b_FlowNo where FID = 'P'"}).out, "0\n");
    }
    {
        SCOPED_TRACE("damaged");
        QFile file(flowDb);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes of 'x' leave a file that is not a database.
        file.write(QByteArray(4096, 'x'));
        file.close();
        Window w(CodesLabel(label), records, script);
        w.Press(CQDKPreviewPro::kPrintButton);
        EXPECT_EQ(w->StatusText(), U("没有可打印数据"));
        EXPECT_EQ(statuses(*w->PrintList()), refused);
        QFile::remove(flowDb);  // the next use makes a new store
    }
    // In neither case did any bytes reach the printer.
    EXPECT_TRUE(printer.Requests().empty());
}

TEST(PreviewData, ControlsReachTheirDialogsAndOptions)
{
    ScratchRoot root;
    // PrintInterval 12 is out of range, and AutoClose and PrintDefaultValue turn on both checks.
    root.WriteIni("[DEFAULT]\nPrintPort=LPT1\nPrintInterval=12\nAutoClose=1\nPrintDefaultValue=1\n");
    FakeDialogs::Script script;
    Window w(CodesLabel(), {}, script);
    EXPECT_EQ(w->PortLabel()->Text(), "LPT1");
    EXPECT_EQ(w->IntervalBox()->GetValue(), 1);  // 12 is outside 0..10
    EXPECT_TRUE(w->AutoCloseCheck()->IsChecked());
    EXPECT_TRUE(w->DefaultValueCheck()->IsChecked());
    EXPECT_TRUE(w->PrintList()->defaultValueMode);
    EXPECT_FALSE(w->UniqueKeyCheck()->IsChecked());
    EXPECT_TRUE(w->UniqueKeyCheck()->visible);  // the label has a keyword field
    EXPECT_FALSE(w->Button(CQDKPreviewPro::kBatchButton)->visible);  // and no editable one
    EXPECT_TRUE(w->Button(CQDKPreviewPro::kDataButton)->visible);
    // The window starts with empty data, so Print is disabled.
    EXPECT_FALSE(w->Button(CQDKPreviewPro::kPrintButton)->enabled);

    script.printData = R"([{"sku":"S-9","code":"Z"}])";
    w.Press(CQDKPreviewPro::kDataButton);
    // The data dialog is given the label's field names, and its data is loaded.
    EXPECT_EQ(script.calls.back(), "data sku,code");
    ASSERT_EQ(w->PrintList()->ItemCount(), 1);
    EXPECT_EQ(w->PrintList()->Item(0).value["sku"].asString(), "S-9");
    EXPECT_TRUE(w->Button(CQDKPreviewPro::kPrintButton)->enabled);

    // Serial copies reload the data the dialog gave.
    w->SerialCopiesBox()->value = 3;
    // Setting value does not call back, so the handler is called by hand; 1 record times 3 gives 3
    // items.
    w->OnValueChanged(w->SerialCopiesBox(), 3);
    EXPECT_EQ(w->PrintList()->ItemCount(), 3);
    w->CopiesBox()->value = 20000;
    w->OnValueChanged(w->CopiesBox(), 20000);
    // Copies of 20000 are cut to 10000, as with the copies from a format.
    EXPECT_EQ(w->PrintList()->copiesFactor, 10000);

    script.chosenTarget = "COM2";
    w.Press(CQDKPreviewPro::kSettingsButton);
    // The settings dialog opens on the current target, and its choice is shown after an accept.
    EXPECT_EQ(script.calls.back(), "settings LPT1");
    EXPECT_EQ(w->PortLabel()->Text(), "COM2");
    script.accept = false;
    // A declined settings dialog leaves the label as it was.
    w.Press(CQDKPreviewPro::kSettingsButton);
    EXPECT_EQ(w->PortLabel()->Text(), "COM2");

    w.Press(CQDKPreviewPro::kDataButton);
    EXPECT_EQ(w->PrintList()->ItemCount(), 3);  // cancelled: nothing reloaded

    // Unchecking turns off the list's default-value mode.
    w->OnCheckChanged(w->DefaultValueCheck(), false);
    EXPECT_FALSE(w->PrintList()->defaultValueMode);
}

TEST(PreviewData, EditedFieldsAreWrittenBackIntoTheItems)
{
    ScratchRoot root;
    FakeDialogs::Script script;
    // The fake form sets each entry to its own name plus "!", so the result shows which field was
    // written.
    script.editForm = [](FormInputMap& form) {
        for (auto& [name, entry] : form.entries) entry.value = name + "!";
    };
    // The fake batch dialog writes the same text into the first entry of every row.
    script.editRows = [](FormInputMapArray& rows) {
        for (auto& map : rows.maps) map->entries.begin()->second.value = U("批量");
    };
    // The barcode is editable in the preview.
    morvak::PaperRecord paper;
    paper.width = 6000;
    paper.height = 4000;
    paper.labelId = kLabelId;
    paper.language = "ZPL";
    morvak::TextRecord text = enginetest::TextAt(100, 100, "x", "名称");
    // An editable field makes the batch button visible; a label without one hides it.
    text.previewEditable = 1;
    text.singleLine = 1;
    Window w(enginetest::LabelBytes(paper, {morvak::PackRecord(text)}), R"([{"名称":"a"},{"名称":"b"}])", script);
    ASSERT_EQ(w->PrintList()->ItemCount(), 2);
    EXPECT_TRUE(w->Button(CQDKPreviewPro::kBatchButton)->visible);

    // Double-clicking item 1 opens the form for that item only, and item 0 keeps "a".
    w->OnDataItemDbClick(w->PrintList(), 1);
    EXPECT_EQ(script.calls.back(), "form 1");
    EXPECT_EQ(w->PrintList()->Item(1).value["名称"].asString(), "名称!");
    EXPECT_EQ(w->PrintList()->Item(0).value["名称"].asString(), "a");

    // The batch dialog gets one row per item, 2 here, and both items are rewritten.
    w.Press(CQDKPreviewPro::kBatchButton);
    EXPECT_EQ(script.calls.back(), "list 2");
    EXPECT_EQ(w->PrintList()->Item(0).value["名称"].asString(), "批量");
    EXPECT_EQ(w->PrintList()->Item(1).value["名称"].asString(), "批量");
}

// The query dialog opens at a print from the designer only when the label's solution file binds it
// to a data set that is there; a file left with query solutions alone asks nothing.
TEST(PreviewData, TheQueryDialogOpensOnlyForABindingThatCanRun)
{
    ScratchRoot root;
    // Returns false on any failure; the directories are made first so that nested paths can be
    // written.
    const auto write = [](const QString& path, const QString& text) {
        QFile file(path);
        return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(text.toUtf8()) >= 0;
    };
    // The data set 商品 exists; 旧, used below, does not.
    ASSERT_TRUE(write(root.Path("DataSet/商品.json"), "{\"Fields\":[]}"));
    // %1 is the data set's name and %2 the mapping count; a count of 0 binds no field.
    const QString binding = "[默认方案]\nDataSet=" + root.Path("DataSet/%1.json") +
                            "\nMappingCount=%2\n"
                            "ElementName0=code\nFieldName0=编号\n";
    const struct {
        const char* what;
        QString ini;  // the solution file; null: none
        bool asks;
    } cases[] = {{"no solution file", QString(), false},
                 {"query solutions only", "[查询一]\nCount=0\n", false},
                 {"data set gone", "[查询一]\nCount=0\n" + binding.arg("旧").arg(1), false},
                 {"no field bound", binding.arg("商品").arg(0), false},
                 {"bound", "[查询一]\nCount=0\n" + binding.arg("商品").arg(1), true}};
    for (const auto& c : cases) {
        const QString ini = root.Path(QString("Solution/%1.ini").arg(kLabelId));
        // Removed first so that one case's file cannot reach the next.
        QFile::remove(ini);
        if (!c.ini.isNull()) {
            ASSERT_TRUE(write(ini, c.ini));
        }
        FakeDialogs::Script script;
        // The query dialog, if opened, is declined, so only the call itself is recorded.
        script.accept = false;
        Window window(CodesLabel(), "", script);
        // When it asks, exactly one call is recorded, naming the label's solution file; otherwise
        // none.
        const std::vector<std::string> expected =
            c.asks ? std::vector<std::string>{"solution " + std::string(kLabelId) + ".ini"}
                   : std::vector<std::string>{};
        EXPECT_EQ(script.calls, expected) << c.what;
        // The filter button is shown exactly when the dialog was asked for.
        EXPECT_EQ(window->Button(CQDKPreviewPro::kFilterButton)->visible, c.asks) << c.what;
    }
}

}  // namespace preview_data_test
