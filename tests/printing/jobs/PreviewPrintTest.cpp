// The preview-and-print window printing: a label with two codes through a PDF file and a network
// printer, the print log and its keywords, the refusals before a job, the window kept open while a
// job runs, two processes printing the same keywords, and jobs whose process is killed mid-job.
#include "data/DBFlowHelper.h"
#include "foundation/JsonStyledWriter.h"
#include "foundation/PrintDataMembers.h"
#include "printing/engine/NetworkPrint.h"
#include "printing/engine/VRLContext.h"
#include "printing/jobs/JobPrintLog.h"
#include "printing/jobs/PrintRecords.h"
#include "printing/jobs/SQLiteHelper.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "tests/printing/jobs/PreviewTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PrivateCupsd.h"
#include "tests/support/TestSupport.h"
#include "ui/FeedbackRecorder.h"
#include "ui/UICheckBox.h"
#include "ui/UINumericUpDown.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <thread>

namespace preview_print_test {

using namespace morvak;
using namespace previewtest;

namespace {

const char kThreeRecords[] = R"([{"sku":"S-01","code":"QDK-41-0001","$打印份数$":2},
                                 {"sku":"S-02","code":"QDK-41-0002","$打印份数$":3},
                                 {"sku":"S-03","code":"QDK-41-0003"}])";

std::string FileTargetIni(const QString& folder, const std::string& defaults = {})
{
    return "[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n" + defaults + "[FILE]\nType=FILE\nSaveType=0\nPath=" +
           folder.toStdString() + "\n";
}

std::string NetworkTargetIni(int port, const std::string& defaults = {})
{
    return "[DEFAULT]\nPrintPort=NETWORK1\nPrintPortType=NETWORK\n" + defaults +
           "[NETWORK1]\nType=NETWORK\nAddress=127.0.0.1\nPort=" + std::to_string(port) + "\n";
}

std::string Sql(const QString& db, const QString& sql)
{
    const qdktest::CommandResult r = qdktest::RunCommand("sqlite3", {db, sql});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

std::string Statuses(const UIBasePrint& list)
{
    std::string out;
    for (int i = 0; i < list.ItemCount(); ++i) {
        const PrintListItem item = list.Item(i);
        out += std::to_string(item.status);
        if (!item.statusText.isEmpty()) out += ' ' + item.statusText.toStdString();
        out += '\n';
    }
    return out;
}

// Every item of the list failed with the message, the spooler's reason after it.
void ExpectFailedWithReason(const UIBasePrint& list, const QString& message)
{
    for (int i = 0; i < list.ItemCount(); ++i) {
        const PrintListItem item = list.Item(i);
        EXPECT_EQ(item.status, PrintListItem::kFailed);
        EXPECT_TRUE(item.statusText.startsWith(message) && item.statusText.size() > message.size())
            << item.statusText.toStdString();
    }
}

// The first port on loopback that refuses connections.
int ClosedPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(s);
    return ntohs(address.sin_port);
}

}  // namespace

TEST(PreviewPrint, ThreeRecordsThroughAPdfFileIntoTheLog)
{
    for (const char* tool : {"qpdf", "pdftoppm", "sqlite3"}) {
        if (!qdktest::HaveTool(tool)) QDK_SKIP_MISSING_TOOL() << tool << " missing";
    }
    ScratchRoot root;
    const QString out = root.Path("out");
    ASSERT_TRUE(QDir().mkpath(out));
    root.WriteIni(FileTargetIni(out));
    FakeDialogs::Script script;
    Window w(CodesLabel(), kThreeRecords, script);
    ASSERT_EQ(w->StatusText(), U("打印数据加载成功！"));

    w.Press(CQDKPreviewPro::kPrintButton);
    EXPECT_TRUE(w->IsPrinting());
    ASSERT_TRUE(w.WaitForJob());
    EXPECT_EQ(w->StatusText(), U("打印完成！总计：3 成功：3 失败：0"));
    EXPECT_TRUE(w->Root()->enabled);
    EXPECT_EQ(Statuses(*w->PrintList()), "2\n2\n2\n");
    EXPECT_EQ(root.ReadIni().count("UniqueKey=0"), 1);

    // The PDF: one page per record, each showing the record's two values.
    const QStringList pdfs = QDir(out).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    const QString pdf = QDir(out).filePath(pdfs[0]);
    const qdktest::CommandResult check = qdktest::RunCommand("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    const qdktest::CommandResult pages = qdktest::RunCommand("pdftoppm", {"-r", "150", "-png", pdf, root.Path("page")});
    ASSERT_EQ(pages.exitCode, 0) << pages.err;
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const QImage page(root.Path(QString("page-%1.png").arg(i)));
        ASSERT_FALSE(page.isNull());
        const int split = page.height() * 16 / 40;  // the Code 128 above 16 mm, the QR Code below
        const qdktest::Decoded top = qdktest::DecodeBarcode(page.copy(0, 0, page.width(), split));
        const qdktest::Decoded bottom = qdktest::DecodeBarcode(page.copy(0, split, page.width(), page.height() - split));
        EXPECT_EQ(top.text, "S-0" + std::to_string(i));
        EXPECT_EQ(bottom.text, "QDK-41-000" + std::to_string(i));
        EXPECT_EQ(bottom.format, "QRCode");
    }

    // One log row per record: the keyword, the record's copies and the record.
    const QString log = root.LogPath(kLabelId);
    EXPECT_EQ(Sql(log, "select FKey, FAmount, json_extract(FData, '$.sku'), json_extract(FData, '$.\"$页码$\"') "
                       "from b_LogDetail order by FID"),
              "QDK-41-0001|2|S-01|1\nQDK-41-0002|3|S-02|2\nQDK-41-0003|1|S-03|3\n");

    w.Press(CQDKPreviewPro::kPrintButton);
    EXPECT_EQ(w->StatusText(), U("没有可打印数据"));
    EXPECT_EQ(QDir(out).entryList({"*.pdf"}).size(), 1);

    // Again with unique keywords: the logged ones, one without a keyword and a repeat in the job.
    root.WriteIni(FileTargetIni(out, "UniqueKey=1\n"));
    Window again(CodesLabel(),
                 R"([{"sku":"S-01","code":"QDK-41-0001"},{"sku":"S-02","code":"QDK-41-0002"},
                     {"sku":"S-03","code":"QDK-41-0003"},{"sku":"S-04"},
                     {"sku":"S-05","code":"NEU"},{"sku":"S-06","code":"NEU"}])",
                 script);
    EXPECT_TRUE(again->UniqueKeyCheck()->IsChecked());
    again.Press(CQDKPreviewPro::kPrintButton);
    ASSERT_TRUE(again.WaitForJob());
    // The refused items count among the run's items.
    EXPECT_EQ(again->StatusText(), U("打印完成！总计：6 成功：1 失败：5"));
    EXPECT_EQ(Statuses(*again->PrintList()),
              "-1 关键词已存在！\n-1 关键词已存在！\n-1 关键词已存在！\n-1 关键词不能为空！\n2\n-1 关键词已存在！\n");
    EXPECT_EQ(Sql(log, "select count(*), sum(FKey = 'NEU') from b_LogDetail"), "4|1\n");
}

// An item with a code that cannot be drawn fails with the reason: nothing is sent or written for it,
// it gets no log row, and the serial number it took stays used. The other items print. Pictures,
// a PDF and a network printer on loopback.
TEST(PreviewPrint, ItemsWithCodesThatCannotBeDrawnFailAndPrintNothing)
{
    for (const char* tool : {"qpdf", "sqlite3"}) {
        if (!qdktest::HaveTool(tool)) QDK_SKIP_MISSING_TOOL() << tool << " missing";
    }
    ScratchRoot root;
    const RefusedCodes data = RefusedCodeRecords();
    std::string statuses;
    for (const std::string& status : data.statuses) statuses += status + '\n';
    FakeNetworkPrinter printer;
    const struct {
        const char* target;
        std::string ini;
    } targets[] = {
        {"picture", "[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n[FILE]\nType=FILE\nSaveType=1\nPath="},
        {"pdf", "[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n[FILE]\nType=FILE\nSaveType=0\nPath="},
        {"network", NetworkTargetIni(printer.Port())},
    };
    int n = 0;
    for (const auto& t : targets) {
        SCOPED_TRACE(t.target);
        const std::string factor = "F" + std::to_string(++n);
        FlowNO flow;
        flow.FID = flow.FName = flow.FPrefix = QString::fromStdString(factor);
        flow.FDateFormat.clear();
        flow.FIndexLength = 3;
        flow.FIndexType = 0;
        ASSERT_TRUE(DBFlowHelper::Instance()->InsertFlow(flow));
        const QString out = root.Path(t.target);
        ASSERT_TRUE(QDir().mkpath(out));
        root.WriteIni(t.ini + (t.ini.back() == '=' ? out.toStdString() + "\n" : ""));
        LabelOptions label;
        label.serialFields = {{"sn", factor}};
        label.labelId = std::string(kLabelId).replace(0, 1, std::to_string(n));
        FakeDialogs::Script script;
        Window w(CodesLabel(label), data.records, script);
        w.Press(CQDKPreviewPro::kPrintButton);
        ASSERT_TRUE(w.WaitForJob());
        EXPECT_EQ(w->StatusText(), U("打印完成！总计：5 成功：3 失败：2"));
        EXPECT_EQ(Statuses(*w->PrintList()), statuses);
        EXPECT_EQ(Sql(root.LogPath(QString::fromStdString(label.labelId)),
                      "select FKey || ' ' || json_extract(FData, '$.sn') from b_LogDetail order by FID"),
                  "G1 " + factor + "000\nG4 " + factor + "003\nG5 " + factor + "004\n");

        // What left the program: the three printed items only.
        if (std::string(t.target) == "picture") {
            QStringList suffixes;
            for (const QString& name : QDir(out).entryList(QDir::Files, QDir::Name)) suffixes << name.right(10);
            EXPECT_EQ(suffixes, (QStringList{"_00001.png", "_00004.png", "_00005.png"}));
        } else if (std::string(t.target) == "pdf") {
            const QStringList pdfs = QDir(out).entryList({"*.pdf"});
            ASSERT_EQ(pdfs.size(), 1);
            EXPECT_EQ(qdktest::RunCommand("qpdf", {"--show-npages", QDir(out).filePath(pdfs[0])}).out, "3\n");
        } else {
            const std::vector<std::string> requests = printer.Requests();
            ASSERT_EQ(requests.size(), 3u);
            for (size_t i = 0; i < 3; ++i)
                EXPECT_NE(requests[i].find(",G" + std::string(1, "145"[i])), std::string::npos);
        }
    }
}

// A folder where the label's log should be: rows cannot be written, keywords cannot be checked.
TEST(PreviewPrint, AnUnusableLogIsReported)
{
    ScratchRoot root;
    const QString out = root.Path("out");
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(QDir().mkpath(root.LogPath(kLabelId)));
    const char data[] = R"([{"sku":"S-01","code":"L1"},{"sku":"S-02","code":"L2"}])";
    FakeDialogs::Script script;

    root.WriteIni(FileTargetIni(out));
    Window w(CodesLabel(), data, script);
    w.Press(CQDKPreviewPro::kPrintButton);
    ASSERT_TRUE(w.WaitForJob());
    EXPECT_EQ(w->StatusText(), U("打印完成！总计：2 成功：2 失败：0 打印日志写入失败！2 项已打印但未记入日志"));
    EXPECT_EQ(Statuses(*w->PrintList()), "2\n2\n");

    root.WriteIni(FileTargetIni(out, "UniqueKey=1\n"));
    Window unique(CodesLabel(), data, script);
    unique.Press(CQDKPreviewPro::kPrintButton);
    EXPECT_EQ(unique->StatusText(), U("没有可打印数据"));
    EXPECT_EQ(Statuses(*unique->PrintList()), "-1 打印日志打开失败！\n-1 打印日志打开失败！\n");
    EXPECT_EQ(QDir(out).entryList({"*.pdf"}).size(), 1);
}

// A keyword that is a JSON number is logged by the text the check compares: printed again, it
// is refused as its string neighbour is.
TEST(PreviewPrint, ANumberKeywordIsLoggedAndRefusedByItsText)
{
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    ScratchRoot root;
    const QString out = root.Path("out");
    ASSERT_TRUE(QDir().mkpath(out));
    root.WriteIni(FileTargetIni(out, "UniqueKey=1\n"));
    const char data[] = R"([{"sku":"S-01","code":1001},{"sku":"S-02","code":"T-1"}])";
    FakeDialogs::Script script;
    Window w(CodesLabel(), data, script);
    w.Press(CQDKPreviewPro::kPrintButton);
    ASSERT_TRUE(w.WaitForJob());
    EXPECT_EQ(Statuses(*w->PrintList()), "2\n2\n");
    EXPECT_EQ(Sql(root.LogPath(kLabelId), "select FKey from b_LogDetail order by FID"), "1001\nT-1\n");

    Window again(CodesLabel(), data, script);
    again.Press(CQDKPreviewPro::kPrintButton);
    EXPECT_EQ(again->StatusText(), U("没有可打印数据"));
    EXPECT_EQ(Statuses(*again->PrintList()), "-1 关键词已存在！\n-1 关键词已存在！\n");
}

// A driver queue that refuses jobs (cupsreject): every item fails with the spooler's reason and
// nothing is logged, so its keywords can print once the queue takes jobs again.
TEST(PreviewPrint, ADriverQueueThatRefusesJobsFailsItsItemsAndLogsNothing)
{
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    const QByteArray ppd = qdktest::PdfPrinterPpd60x40();
    if (ppd.isEmpty()) QDK_SKIP_MISSING_TOOL() << "no generic PDF printer PPD (cups-filters)";
    ScratchRoot root;
    qdktest::PrivateCupsd cupsd;
    cupsd.UseDriver(U("QDKDriver"), ppd);
    if (!cupsd.Start(ClosedPort(), U("Accepting No"))) QDK_SKIP_MISSING_TOOL() << "no private cupsd: " << cupsd.Why();
    root.WriteIni(
        "[DEFAULT]\nPrintPort=QDKDriver\nPrintPortType=LOCAL\nUniqueKey=1\nPrintInterval=0\n"
        "[QDKDriver]\nType=LOCAL\n");
    FakeDialogs::Script script;
    Window w(CodesLabel(), R"([{"sku":"S-01","code":"D1"},{"sku":"S-02","code":"D2"}])", script);
    w.Press(CQDKPreviewPro::kPrintButton);
    ASSERT_TRUE(w.WaitForJob());
    EXPECT_EQ(w->StatusText(), U("打印完成！总计：2 成功：0 失败：2"));
    ExpectFailedWithReason(*w->PrintList(), U("打印失败：无法启动打印！"));
    EXPECT_EQ(Sql(root.LogPath(kLabelId), "select count(*) from b_LogDetail"), "0\n");
}

// The printer's own language through a raw queue: a queue that takes the jobs has each item
// printed and logged once; one that refuses them fails every item with the spooler's reason.
TEST(PreviewPrint, ARawQueueLogsWhatItTakesAndFailsWhatItRefuses)
{
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    for (const bool accepting : {true, false}) {
        SCOPED_TRACE(accepting);
        ScratchRoot root;
        qdktest::PrivateCupsd cupsd;
        if (!cupsd.Start(ClosedPort(), accepting ? U("") : U("Accepting No")))
            QDK_SKIP_MISSING_TOOL() << "no private cupsd: " << cupsd.Why();
        root.WriteIni(
            "[DEFAULT]\nPrintPort=QDKRaw\nPrintPortType=LOCAL\nUniqueKey=1\nPrintInterval=0\n"
            "[QDKRaw]\nType=LOCAL\nLangSet=1\n");
        FakeDialogs::Script script;
        Window w(CodesLabel(), R"([{"sku":"S-01","code":"W1"},{"sku":"S-02","code":"W2"}])", script);
        w.Press(CQDKPreviewPro::kPrintButton);
        ASSERT_TRUE(w.WaitForJob());
        const std::string log = Sql(root.LogPath(kLabelId), "select FKey from b_LogDetail order by FID");
        if (accepting) {
            EXPECT_EQ(w->StatusText(), U("打印完成！总计：2 成功：2 失败：0"));
            EXPECT_EQ(log, "W1\nW2\n");
            continue;
        }
        EXPECT_EQ(w->StatusText(), U("打印完成！总计：2 成功：0 失败：2"));
        ExpectFailedWithReason(*w->PrintList(), U("打印失败：无法创建打印任务！"));
        EXPECT_EQ(log, "");
    }
}

// A reprint of logged rows prints one label per row, each with the texts its row logged: no
// serial copies, copies or page numbers again, and no new serial number.
TEST(PreviewPrint, AReprintPrintsEachRowOnceAsLogged)
{
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    ScratchRoot root;
    FlowNO flow;
    flow.FID = flow.FName = flow.FPrefix = "SN-";
    flow.FDateFormat.clear();
    flow.FIndexLength = 5;
    flow.FIndexType = 0;
    ASSERT_TRUE(DBFlowHelper::Instance()->InsertFlow(flow));
    LabelOptions options;
    options.serialFields = {{"sn", "SN-"}};
    const std::vector<uint8_t> label = CodesLabel(options);
    FakeNetworkPrinter printer;
    root.WriteIni(NetworkTargetIni(printer.Port(), "PrintInterval=0\n"));
    FakeDialogs::Script script;
    {
        Window w(label, R"([{"sku":"S-01","code":"R1","$打印份数$":3,"$流水份数$":20}])", script);
        w.Press(CQDKPreviewPro::kPrintButton);
        ASSERT_TRUE(w.WaitForJob());
        EXPECT_EQ(w->StatusText(), U("打印完成！总计：20 成功：20 失败：0"));
    }
    const QString log = root.LogPath(kLabelId);
    const QString flowDb = DBFlowHelper::Instance()->Path();
    const std::string taken = Sql(flowDb, "select FIndex from b_FlowNo where FID = 'SN-'");
    // The second and fifth labels' rows, as the log browser hands them over.
    const std::string second = Sql(log, "select json(FData) from b_LogDetail order by FID limit 1 offset 1");
    const std::string fifth = Sql(log, "select json(FData) from b_LogDetail order by FID limit 1 offset 4");
    Json::Value rows(Json::arrayValue);
    for (const std::string& row : {second, fifth}) {
        Json::Value record;
        ASSERT_TRUE(ParseRecordJson(record, row));
        rows.append(record);
    }
    ASSERT_NE(rows[0]["sn"], rows[1]["sn"]);

    Window reprint(label, JsonStyledWriter::Write(rows), script, 0, true);
    ASSERT_EQ(reprint->PrintList()->ItemCount(), 2);
    EXPECT_FALSE(reprint->SerialCopiesBox()->enabled);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(reprint->PrintList()->ItemValue(i), rows[i]);
    reprint.Press(CQDKPreviewPro::kPrintButton);
    ASSERT_TRUE(reprint.WaitForJob());
    EXPECT_EQ(reprint->StatusText(), U("打印完成！总计：2 成功：2 失败：0"));

    // Each label as the engine encodes its logged record once; no number was taken.
    VRLContext vrl;
    ASSERT_EQ(vrl.LoadLabelBytes(label.data(), label.size(), 0, 1), 0);
    const std::vector<std::string> requests = printer.Requests();
    ASSERT_EQ(requests.size(), 22u);
    for (Json::ArrayIndex i = 0; i < 2; ++i) {
        std::vector<uint8_t> zpl;
        ASSERT_EQ(vrl.EncodeJob(false, 1, JsonStyledWriter::Write(rows[i]), zpl), 0);
        EXPECT_EQ(requests[20 + i].substr(8), std::string(zpl.begin(), zpl.end()));
    }
    EXPECT_EQ(Sql(flowDb, "select FIndex from b_FlowNo where FID = 'SN-'"), taken);
    EXPECT_EQ(Sql(log, "select json_extract(FData, '$.sn'), FAmount from b_LogDetail order by FID limit 2 offset 20"),
              rows[0]["sn"].asString() + "|1\n" + rows[1]["sn"].asString() + "|1\n");
}

TEST(PreviewPrint, NetworkPrinterGetsTheLabelsZpl)
{
    ScratchRoot root;
    FakeNetworkPrinter printer;
    root.WriteIni(NetworkTargetIni(printer.Port()));
    FakeDialogs::Script script;
    Window w(CodesLabel(), R"([{"sku":"S-01","code":"N1","$打印份数$":2},{"sku":"S-02","code":"N2"}])", script);
    w->CopiesBox()->value = 3;
    w.Press(CQDKPreviewPro::kPrintButton);
    ASSERT_TRUE(w.WaitForJob());
    EXPECT_EQ(w->StatusText(), U("打印完成！总计：2 成功：2 失败：0"));

    // The same label and records encoded directly: 2 × 3 and 1 × 3 labels.
    const std::vector<uint8_t> label = CodesLabel();
    VRLContext vrl;
    ASSERT_EQ(vrl.LoadLabelBytes(label.data(), label.size(), 0, 1), 0);
    const struct {
        const char* record;
        int32_t count;
    } expected[] = {{R"({"sku":"S-01","code":"N1"})", 6}, {R"({"sku":"S-02","code":"N2"})", 3}};
    const std::vector<std::string> requests = printer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        std::vector<uint8_t> zpl;
        ASSERT_EQ(vrl.EncodeJob(false, expected[i].count, expected[i].record, zpl), 0);
        const auto header = NetworkPrintHeader(kNetworkPrintCommand, static_cast<uint32_t>(zpl.size()));
        EXPECT_EQ(requests[i].substr(0, 8), std::string(header.begin(), header.end()));
        EXPECT_EQ(requests[i].substr(8), std::string(zpl.begin(), zpl.end()));
        EXPECT_NE(requests[i].find("^XA"), std::string::npos);
    }
}

// The window's port time-outs are 1 s each. A printer that took the item and gave no whole answer
// may have printed it: its outcome is unknown, not failed.
TEST(PreviewPrint, DeadNetworkPrintersEndTheJobWithinTheTimeOut)
{
    FakeNetworkPrinter silent(FakeNetworkPrinter::Silent);
    FakeNetworkPrinter trickling(FakeNetworkPrinter::Trickle, 100);  // the reply would take 10.4 s
    const char* unknown = "打印完成！总计：1 成功：0 失败：0 结果未知：1";
    const struct {
        const char* name;
        int port;
        const char* item;
        const char* status;
    } rows[] = {
        {"never answers", silent.Port(), "3 打印结果未知！", unknown},
        {"trickles its reply", trickling.Port(), "3 打印结果未知！", unknown},
        {"closed port", ClosedPort(), "-1 无法连接目标打印机！", "打印完成！总计：1 成功：0 失败：1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchRoot root;
        root.WriteIni(NetworkTargetIni(row.port));
        FakeDialogs::Script script;
        Window w(CodesLabel(), R"([{"sku":"S-01","code":"N1"}])", script);
        QElapsedTimer clock;
        clock.start();
        w.Press(CQDKPreviewPro::kPrintButton);
        ASSERT_TRUE(w.WaitForJob(15000));
        EXPECT_LT(clock.elapsed(), 3000);  // the reply's time-out and 2 s
        EXPECT_EQ(w->StatusText(), U(row.status));
        EXPECT_EQ(Statuses(*w->PrintList()), std::string(row.item) + "\n");
        EXPECT_TRUE(w->Root()->enabled);
    }
}

// A printer that takes the job and stalls past the reply's time-out may still print it once it
// resumes: the item's outcome is unknown, its keyword stays unconfirmed in the log, and a reprint
// with unique keywords asks before printing it again.
TEST(PreviewPrint, AStalledPrinterLeavesItsItemUnconfirmedAndAReprintAsks)
{
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    ScratchRoot root;
    const char data[] = R"([{"sku":"S-01","code":"U1"},{"sku":"S-02","code":"U2"}])";
    FakeDialogs::Script script;
    {
        FakeNetworkPrinter stalled(FakeNetworkPrinter::Stall);
        root.WriteIni(NetworkTargetIni(stalled.Port(), "UniqueKey=1\nPrintInterval=0\n"));
        Window w(CodesLabel(), data, script);
        w.Press(CQDKPreviewPro::kPrintButton);
        ASSERT_TRUE(w.WaitForJob());
        EXPECT_EQ(stalled.Requests().size(), 2u);
        EXPECT_EQ(w->StatusText(), U("打印完成！总计：2 成功：0 失败：0 结果未知：2"));
        EXPECT_EQ(Statuses(*w->PrintList()), "3 打印结果未知！\n3 打印结果未知！\n");
    }
    const QString log = root.LogPath(kLabelId);
    EXPECT_EQ(Sql(log, "select count(*) from b_LogDetail"), "0\n");
    EXPECT_EQ(Sql(log, "select FKey from b_LogPending where FOutput is null order by FKey"), "U1\nU2\n");
    EXPECT_EQ(Sql(log, "select count(*) from b_KeyClaim"), "0\n");

    // The printer answers again; the user keeps U1 from a second print and prints U2 again.
    FakeNetworkPrinter printer;
    root.WriteIni(NetworkTargetIni(printer.Port(), "UniqueKey=1\nPrintInterval=0\n"));
    FeedbackRecorder feedback;
    feedback.answers = {false, true};
    Window reprint(CodesLabel(), data, script);
    reprint.Press(CQDKPreviewPro::kPrintButton);
    ASSERT_TRUE(reprint.WaitForJob());
    ASSERT_EQ(feedback.entries.size(), 2u);
    EXPECT_EQ(feedback.entries[0].kind, FeedbackRecorder::Kind::Ask);
    EXPECT_TRUE(feedback.entries[0].text.contains("U1"));
    EXPECT_TRUE(feedback.entries[1].text.contains("U2"));
    EXPECT_EQ(Statuses(*reprint->PrintList()), "-1 打印结果未知，未再次打印！\n2\n");
    EXPECT_EQ(printer.Requests().size(), 1u);
    EXPECT_EQ(Sql(log, "select FKey from b_LogDetail"), "U2\n");
    EXPECT_EQ(Sql(log, "select FKey from b_LogPending"), "U1\n");
}

TEST(PreviewPrint, RefusalsBeforeAJobLeaveTheWindowIdle)
{
    const struct {
        const char* name;
        std::string ini;
        const char* status;
        bool iniUntouched;
    } rows[] = {
        {"no target", "[DEFAULT]\nAutoClose=0\n", "请设置打印端口！", true},
        {"lower-case kind", "[DEFAULT]\nPrintPort=LPT1\nPrintPortType=lpt\n", "未知打印端口", false},
        {"partner RFID", "[DEFAULT]\nPrintPort=NARVO1\n[NARVO1]\nType=NARVO\n", "未知打印端口", false},
        {"print service", "[DEFAULT]\nPrintPort=SERVICE1\nPrintPortType=SERVICE\n", "未知打印端口", false},
        {"port out of range", NetworkTargetIni(70000), "打印端口参数初始化失败", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchRoot root;
        root.WriteIni(row.ini);
        FakeDialogs::Script script;
        Window w(CodesLabel(), R"([{"sku":"S-01","code":"N1"}])", script);
        w.Press(CQDKPreviewPro::kPrintButton);
        EXPECT_FALSE(w->IsPrinting());
        EXPECT_EQ(w->StatusText(), U(row.status));
        EXPECT_TRUE(w->Root()->enabled);
        EXPECT_EQ(Statuses(*w->PrintList()), "0\n");
        if (row.iniUntouched)
            EXPECT_EQ(root.ReadIni().toStdString(), row.ini);
        else
            EXPECT_EQ(root.ReadIni().count("PrintInterval=1"), 1);
    }
}

TEST(PreviewPrint, ARunningJobKeepsTheWindowAndAutoCloseWaitsForItsEnd)
{
    ScratchRoot root;
    FakeNetworkPrinter printer(FakeNetworkPrinter::Answer, 150);
    root.WriteIni(NetworkTargetIni(printer.Port(), "AutoClose=1\nPrintInterval=0\n"));
    FakeDialogs::Script script;
    Window w(CodesLabel(), R"([{"sku":"S-01","code":"N1"},{"sku":"S-02","code":"N2"},{"sku":"S-03","code":"N3"}])",
             script);
    w.Press(CQDKPreviewPro::kPrintButton);
    ASSERT_TRUE(w->IsPrinting());
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    w.Press(CQDKPreviewPro::kCloseButton);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->Root()->enabled);

    QString statusWhenClosed;
    QObject::connect(w.window.get(), &QDialog::finished, [&] { statusWhenClosed = w->StatusText(); });
    ASSERT_TRUE(qdktest::PumpUntil([&] { return !w->isVisible(); }, 20000));
    EXPECT_EQ(statusWhenClosed, U("打印完成！总计：3 成功：3 失败：0"));
    EXPECT_EQ(printer.Requests().size(), 3u);
}

namespace {

// Records {"sku": "S-n", "code": "KW-000n"} for n from 1 to count: the keyword is the QR Code's.
std::string KeywordRecords(int count)
{
    std::string data = "[";
    for (int i = 1; i <= count; ++i)
        data += (i > 1 ? "," : "") + QString::asprintf(R"({"sku":"S-%d","code":"KW-%04d"})", i, i).toStdString();
    return data + "]";
}

}  // namespace

namespace {

// The step of the log at which the child kills itself, and how many times it passes it before.
JobPrintLog::Step g_killStep = JobPrintLog::Step::Staged;
int g_killCountdown = 0;

void KillAtStep(JobPrintLog::Step step)
{
    if (step == g_killStep && --g_killCountdown == 0) ::raise(SIGKILL);
}

// QDK_PREVIEW_CHILD_KILL_AT: "staged 4" kills the child as the fourth item's rows are staged.
void AimKill()
{
    const QStringList aim = qEnvironmentVariable("QDK_PREVIEW_CHILD_KILL_AT").split(' ');
    if (aim.size() != 2) return;
    const std::map<QString, JobPrintLog::Step> steps{{"staged", JobPrintLog::Step::Staged},
                                                     {"written", JobPrintLog::Step::Written},
                                                     {"logged", JobPrintLog::Step::Logged}};
    g_killStep = steps.at(aim[0]);
    g_killCountdown = aim[1].toInt();
    JobPrintLog::SetStepHook(&KillAtStep);
}

}  // namespace

// An output that fails mid-job (files of this process may grow to 64 KiB only, as if the disk were
// full past it) stops the job: one message gives the reason, the failed item and those drawn
// with it carry it, the items never taken are marked, and every item of the run counts.
TEST(PreviewPrint, AnOutputThatFailsStopsTheJobWithOneMessage)
{
    constexpr int kRecords = 40;
    const struct {
        const char* name;
        int saveType;
        const char* reason;
    } rows[] = {
        {"BMP pictures", 3, "图片保存失败：文件过大！"},
        {"a PDF", 0, "生成PDF失败：文件过大！"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchRoot root;
        const QString out = root.Path("out");
        ASSERT_TRUE(QDir().mkpath(out));
        root.WriteIni("[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n[FILE]\nType=FILE\nSaveType=" +
                      std::to_string(row.saveType) + "\nPath=" + out.toStdString() + "\n");
        FakeDialogs::Script script;
        FeedbackRecorder feedback;
        Window w(CodesLabel(), KeywordRecords(kRecords), script);
        {
            const qdktest::FileSizeLimit limit(64 * 1024);
            w.Press(CQDKPreviewPro::kPrintButton);
            ASSERT_TRUE(w.WaitForJob(120000));
        }
        EXPECT_EQ(feedback.Texts(), QStringList{U(row.reason)});
        EXPECT_EQ(w->StatusText(), U("打印完成！总计：40 成功：0 失败：40"));
        std::map<std::string, int> statuses;
        for (int i = 0; i < kRecords; ++i) {
            const PrintListItem item = w->PrintList()->Item(i);
            ++statuses[std::to_string(item.status) + ' ' + item.statusText.toStdString()];
        }
        const std::string failed = "-1 " + std::string(row.reason);
        EXPECT_EQ(w->PrintList()->Item(0).statusText, U(row.reason));
        EXPECT_GE(statuses[failed], 1);
        EXPECT_GE(statuses["-1 打印已停止！"], 1);
        EXPECT_EQ(statuses[failed] + statuses["-1 打印已停止！"], kRecords);
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// The child of the tests below: prints KeywordRecords(QDK_PREVIEW_CHILD_RECORDS) to the target of
// its data root's ini and tells its standard output "STARTED" once the job runs, "DONE n" as the
// n-th item is printed and "FINISHED <status>" at the end, unless it is killed on the way (at a
// step of the log with QDK_PREVIEW_CHILD_KILL_AT).
TEST(PreviewPrintChild, PrintsKeywordRecords)
{
    const int count = qEnvironmentVariableIntValue("QDK_PREVIEW_CHILD_RECORDS");
    if (count == 0) GTEST_SKIP() << "run by the PreviewPrint tests that race or kill it";
    AimKill();
    FakeDialogs::Script script;
    Window w(CodesLabel(), KeywordRecords(count), script);
    w.Press(CQDKPreviewPro::kPrintButton);
    std::printf("STARTED\n");
    std::fflush(stdout);
    int reported = 0;
    qdktest::PumpUntil(
        [&] {
            int printed = 0;
            for (int i = 0; i < w->PrintList()->ItemCount(); ++i) printed += w->PrintList()->Item(i).status == 2;
            for (; reported < printed; ++reported) std::printf("DONE %d\n", reported + 1);
            std::fflush(stdout);
            return !w->IsPrinting();
        },
        120000);
    std::printf("FINISHED %s\n", w->StatusText().toStdString().c_str());
    std::fflush(stdout);
}

namespace {

// PreviewPrintChild.PrintsKeywordRecords in a process of its own on the root's data.
class ChildPrint {
public:
    ChildPrint(const ScratchRoot& root, int records, const QString& killAt = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QDK_HOME", root.Path());
        env.insert("QDK_PREVIEW_CHILD_RECORDS", QString::number(records));
        if (!killAt.isEmpty()) env.insert("QDK_PREVIEW_CHILD_KILL_AT", killAt);
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_filter=PreviewPrintChild.PrintsKeywordRecords"});
        EXPECT_TRUE(process.waitForStarted());
    }
    ~ChildPrint() { Kill(); }

    // Reads the output until it holds line (true) or the time is up.
    bool WaitFor(const QByteArray& line, int timeoutMs = 120000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!output.contains(line) && clock.elapsed() < timeoutMs) {
            process.waitForReadyRead(50);
            output += process.readAllStandardOutput();
            if (process.state() == QProcess::NotRunning) {
                output += process.readAllStandardOutput();
                break;
            }
        }
        return output.contains(line);
    }
    // SIGKILL, then the process is reaped.
    void Kill()
    {
        if (process.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished();
        output += process.readAllStandardOutput();
    }

    QProcess process;
    QByteArray output;
};

// The keywords of the log's rows, in the order they were logged.
QStringList LoggedKeys(const ScratchRoot& root)
{
    const QString log = root.LogPath(kLabelId);
    if (!QFile::exists(log)) return {};
    return QString::fromStdString(Sql(log, "select FKey from b_LogDetail order by FID"))
        .split('\n', Qt::SkipEmptyParts);
}

QStringList Keys(int from, int to)
{
    QStringList keys;
    for (int i = from; i <= to; ++i) keys << QString::asprintf("KW-%04d", i);
    return keys;
}

}  // namespace

// Two processes print the same keywords at once with unique keywords on: the printer gets every
// keyword exactly once, and the log holds one row for each.
TEST(PreviewPrint, TwoProcessesPrintEachKeywordOnce)
{
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    constexpr int kRecords = 60;
    ScratchRoot root;
    FakeNetworkPrinter printer;
    root.WriteIni(NetworkTargetIni(printer.Port(), "UniqueKey=1\nPrintInterval=0\n"));
    ChildPrint first(root, kRecords);
    ChildPrint second(root, kRecords);
    ASSERT_TRUE(first.WaitFor("FINISHED")) << first.output.toStdString();
    ASSERT_TRUE(second.WaitFor("FINISHED")) << second.output.toStdString();

    std::map<QString, int> printed;
    const QRegularExpression keyword("KW-\\d{4}");
    for (const std::string& request : printer.Requests()) {
        const QRegularExpressionMatch match = keyword.match(QString::fromLatin1(request));
        ++printed[match.hasMatch() ? match.captured() : QStringLiteral("no keyword")];
    }
    ASSERT_EQ(printed.size(), size_t(kRecords));
    for (const QString& key : Keys(1, kRecords)) EXPECT_EQ(printed[key], 1) << key.toStdString();
    EXPECT_EQ(Sql(root.LogPath(kLabelId), "select count(*), count(distinct FKey) from b_LogDetail"), "60|60\n");
    EXPECT_EQ(first.output.count("DONE ") + second.output.count("DONE "), kRecords);
}

// File jobs killed at several points, with unique keywords on: at random moments, and at each step
// of an item's way out (rows staged, file named, rows logged). Once the log is opened again, every
// picture has its row and every row its picture; a PDF is there with every page and every row, or
// neither is (and no half-written file is left). A reprint of the same records then prints exactly
// the items without a row.
TEST(PreviewPrint, KilledFileJobsKeepFilesAndLogInStep)
{
    for (const char* tool : {"sqlite3", "qpdf"}) {
        if (!qdktest::HaveTool(tool)) QDK_SKIP_MISSING_TOOL() << tool << " missing";
    }
    constexpr int kRecords = 12;
    const struct {
        const char* name;
        int saveType;        // 0 PDF, 1 PNG pictures
        const char* after;   // the child's line the kill waits for
        int delayMs;         // then this long
        const char* killAt;  // or the child kills itself at this step
        int printed;         // items then in the output, or -1 for any
    } rows[] = {
        {"pictures, after the first", 1, "DONE 1\n", 0, "", -1},
        {"pictures, mid-job", 1, "DONE 6\n", 30, "", -1},
        {"pictures, the fourth staged", 1, "", 0, "staged 4", 3},
        {"pictures, the fourth named", 1, "", 0, "written 4", 4},
        {"pictures, the fourth logged", 1, "", 0, "logged 4", 4},
        {"PDF, at once", 0, "STARTED", 0, "", -1},
        {"PDF, a while in", 0, "STARTED", 300, "", -1},
        {"PDF, staged", 0, "", 0, "staged 1", 0},
        {"PDF, named", 0, "", 0, "written 1", kRecords},
        {"PDF, not killed", 0, "FINISHED", 0, "", kRecords},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchRoot root;
        const QString out = root.Path("out");
        ASSERT_TRUE(QDir().mkpath(out));
        const std::string target =
            "[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\nUniqueKey=1\n[FILE]\nType=FILE\nSaveType=" +
            std::to_string(row.saveType) + "\nPath=" + out.toStdString() + "\n";
        root.WriteIni(target);
        {
            ChildPrint child(root, kRecords, row.killAt);
            if (*row.killAt != '\0') {
                EXPECT_FALSE(child.WaitFor("FINISHED")) << "not killed at " << row.killAt;
                EXPECT_EQ(child.process.exitStatus(), QProcess::CrashExit);
            } else {
                ASSERT_TRUE(child.WaitFor(row.after)) << child.output.toStdString();
                QThread::msleep(row.delayMs);
            }
            child.Kill();
        }
        // The log opened again, as the reprint below does.
        ASSERT_NE(SQLiteHelper::GetInstance(root.LogPath(kLabelId)), nullptr);
        const QStringList logged = LoggedKeys(root);
        const QStringList files = QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        qsizetype inOutput = files.size();
        if (row.saveType == 1) {
            // Items are printed in order: n rows, n pictures.
            ASSERT_EQ(logged, Keys(1, int(logged.size())));
            EXPECT_EQ(files.size(), logged.size()) << files.join(' ').toStdString();
        } else if (files.isEmpty()) {
            EXPECT_EQ(logged, QStringList());
        } else {
            ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
            EXPECT_TRUE(files[0].endsWith(".pdf"));
            EXPECT_EQ(qdktest::RunCommand("qpdf", {"--show-npages", QDir(out).filePath(files[0])}).out,
                      std::to_string(kRecords) + "\n");
            EXPECT_EQ(logged, Keys(1, kRecords));
            inOutput = kRecords;
        }
        if (row.printed >= 0) {
            EXPECT_EQ(inOutput, row.printed);
        }

        // The reprint refuses the logged keywords and prints the rest.
        FakeDialogs::Script script;
        Window reprint(CodesLabel(), KeywordRecords(kRecords), script);
        reprint.Press(CQDKPreviewPro::kPrintButton);
        if (logged.size() < kRecords) {
            ASSERT_TRUE(reprint.WaitForJob(120000));
        }
        std::string statuses;
        for (int i = 0; i < kRecords; ++i) statuses += i < logged.size() ? "-1 关键词已存在！\n" : "2\n";
        EXPECT_EQ(Statuses(*reprint->PrintList()), statuses);
        EXPECT_EQ(LoggedKeys(root).mid(logged.size()), Keys(int(logged.size()) + 1, kRecords));
    }
}

TEST(PreviewPrint, KilledMidJobTheLogStaysSound)
{
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    ScratchRoot root;
    FakeNetworkPrinter printer(FakeNetworkPrinter::Answer, 100);
    root.WriteIni(NetworkTargetIni(printer.Port(), "PrintInterval=0\n"));
    ChildPrint child(root, 20);
    ASSERT_TRUE(child.WaitFor("DONE 5\n", 60000)) << child.output.toStdString();
    child.Kill();
    EXPECT_FALSE(child.output.contains("DONE 20\n"));

    const QString log = root.LogPath(kLabelId);
    EXPECT_EQ(Sql(log, "PRAGMA integrity_check"), "ok\n");
    // Every item the window saw printed is logged, and at most the one in flight besides.
    const int rows = std::stoi(Sql(log, "select count(*) from b_LogDetail"));
    EXPECT_GE(rows, child.output.count("DONE "));
    EXPECT_LE(rows, child.output.count("DONE ") + 1);
}

namespace {

// A print log cut to half its size (or that rounded down to SQLite's page) by something else, after
// a number of logged items: between two writes of the job, or during its next writes. A cut during
// a write comes after SQLite has taken the file's length: the pages it writes land past the cut
// again, the rest past the cut reads as zeros, and a write that grows the file sets its length.
struct LogCut {
    QString path;
    bool atPage = false;
    bool duringWrite = false;
    int countdown = 0;
    bool done = false;
    QByteArray before;  // the file as the writes during the cut found it
};
LogCut* g_logCut = nullptr;

constexpr qsizetype kSqlitePage = 4096;

qsizetype CutSize(qsizetype size, bool atPage)
{
    return atPage ? size / 2 / kSqlitePage * kSqlitePage : size / 2;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file after writes that grew it from before, made after a cut they did not see.
QByteArray CutDuringWrite(const QByteArray& before, const QByteArray& after, bool atPage)
{
    const qsizetype cut = CutSize(before.size(), atPage);
    QByteArray bytes = after.left(cut) + QByteArray(after.size() - cut, '\0');
    for (qsizetype page = cut / kSqlitePage * kSqlitePage; page < after.size(); page += kSqlitePage) {
        if (after.mid(page, kSqlitePage) == before.mid(page, kSqlitePage)) continue;
        bytes.replace(page, kSqlitePage, after.mid(page, kSqlitePage));
    }
    return bytes;
}

void CutAtStep(JobPrintLog::Step step)
{
    if (step != JobPrintLog::Step::Logged || g_logCut == nullptr || g_logCut->done) return;
    LogCut& cut = *g_logCut;
    if (--cut.countdown > 0) return;
    if (!cut.duringWrite) {
        cut.done =
            ::truncate(QFile::encodeName(cut.path).constData(), CutSize(FileBytes(cut.path).size(), cut.atPage)) == 0;
        return;
    }
    if (cut.before.isEmpty()) {
        cut.before = FileBytes(cut.path);
        return;
    }
    const QByteArray after = FileBytes(cut.path);
    if (after.size() <= cut.before.size()) return;
    QFile file(cut.path);
    const QByteArray bytes = CutDuringWrite(cut.before, after, cut.atPage);
    cut.done = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

// A print log cut under a running job, between two of its writes or during one, at half its size or
// at a page boundary: the job always says how many labels it printed that a reader of the log does
// not find, and the log file stays where it is.
TEST(PreviewPrint, ALogCutUnderARunningJobIsNeverSilent)
{
    constexpr int kRecords = 150;
    constexpr int kCutAfter = 50;
    // Records with a note, so that the log's tables start in its first half.
    std::string records = "[";
    for (int i = 1; i <= kRecords; ++i)
        records += (i > 1 ? "," : "") + QString::asprintf(R"({"sku":"S-%d","code":"KW-%04d","note":"%s"})", i, i,
                                                          std::string(600, 'n').c_str())
                                            .toStdString();
    records += "]";
    for (const bool duringWrite : {false, true}) {
        for (const bool atPage : {false, true}) {
            SCOPED_TRACE(std::string(duringWrite ? "during a write" : "between writes") +
                         (atPage ? ", at a page" : ", at half"));
            ScratchRoot root;
            const QString out = root.Path("out");
            ASSERT_TRUE(QDir().mkpath(out));
            root.WriteIni(
                "[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\nPrintInterval=0\n[FILE]\nType=FILE\n"
                "SaveType=1\nPath=" +
                out.toStdString() + "\n");
            LogCut cut;
            cut.path = root.LogPath(kLabelId);
            cut.atPage = atPage;
            cut.duringWrite = duringWrite;
            cut.countdown = kCutAfter;
            g_logCut = &cut;
            JobPrintLog::SetStepHook(&CutAtStep);
            FakeDialogs::Script script;
            Window w(CodesLabel(), records, script);
            w.Press(CQDKPreviewPro::kPrintButton);
            const bool ended = w.WaitForJob(120000);
            JobPrintLog::SetStepHook(nullptr);
            g_logCut = nullptr;
            ASSERT_TRUE(ended);
            ASSERT_TRUE(cut.done) << "the log was not cut";

            const QRegularExpression told(
                QStringLiteral("^打印完成！总计：%1 成功：%1 失败：0 打印日志写入失败！(\\d+) "
                               "项已打印但未记入日志$")
                    .arg(kRecords));
            const QRegularExpressionMatch match = told.match(w->StatusText());
            ASSERT_TRUE(match.hasMatch()) << w->StatusText().toStdString();
            EXPECT_GT(match.captured(1).toInt(), 0);
            EXPECT_TRUE(QFileInfo::exists(cut.path));
        }
    }
}

}  // namespace preview_print_test
