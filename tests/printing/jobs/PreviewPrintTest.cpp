// The preview-and-print window printing: a label with two codes through a PDF file and a network
// printer, the print log and its keywords, the refusals before a job, the window kept open while a
// job runs, and a log that survives the process being killed mid-job.
#include "foundation/PrintDataMembers.h"
#include "printing/engine/NetworkPrint.h"
#include "printing/engine/VRLContext.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "tests/printing/jobs/PreviewTestSupport.h"
#include "ui/FeedbackRecorder.h"
#include "ui/UICheckBox.h"
#include "ui/UINumericUpDown.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <cstdio>

using namespace morvak;
using namespace previewtest;

namespace {

const char kThreeRecords[] = R"([{"sku":"S-01","code":"QDK-41-0001","$打印份数$":2},
                                 {"sku":"S-02","code":"QDK-41-0002","$打印份数$":3},
                                 {"sku":"S-03","code":"QDK-41-0003"}])";

std::string FileTarget(const QString& folder, const std::string& defaults = {})
{
    return "[DEFAULT]\nPrintPort=FILE\nPrintPortType=FILE\n" + defaults + "[FILE]\nType=FILE\nSaveType=0\nPath=" +
           folder.toStdString() + "\n";
}

std::string NetworkTarget(int port, const std::string& defaults = {})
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
        const PrintListItem& item = *list.Item(i);
        out += std::to_string(item.status);
        if (!item.statusText.isEmpty()) out += ' ' + item.statusText.toStdString();
        out += '\n';
    }
    return out;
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
    root.WriteIni(FileTarget(out));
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
    root.WriteIni(FileTarget(out, "UniqueKey=1\n"));
    Window again(CodesLabel(),
                 R"([{"sku":"S-01","code":"QDK-41-0001"},{"sku":"S-02","code":"QDK-41-0002"},
                     {"sku":"S-03","code":"QDK-41-0003"},{"sku":"S-04"},
                     {"sku":"S-05","code":"NEU"},{"sku":"S-06","code":"NEU"}])",
                 script);
    EXPECT_TRUE(again->UniqueKeyCheck()->IsChecked());
    again.Press(CQDKPreviewPro::kPrintButton);
    ASSERT_TRUE(again.WaitForJob());
    EXPECT_EQ(again->StatusText(), U("打印完成！总计：1 成功：1 失败：0"));
    EXPECT_EQ(Statuses(*again->PrintList()),
              "-1 关键词已存在！\n-1 关键词已存在！\n-1 关键词已存在！\n-1 关键词不能为空！\n2\n-1 关键词已存在！\n");
    EXPECT_EQ(Sql(log, "select count(*), sum(FKey = 'NEU') from b_LogDetail"), "4|1\n");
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

    root.WriteIni(FileTarget(out));
    Window w(CodesLabel(), data, script);
    w.Press(CQDKPreviewPro::kPrintButton);
    ASSERT_TRUE(w.WaitForJob());
    EXPECT_EQ(w->StatusText(), U("打印日志写入失败！"));
    EXPECT_EQ(Statuses(*w->PrintList()), "2\n2\n");

    root.WriteIni(FileTarget(out, "UniqueKey=1\n"));
    Window unique(CodesLabel(), data, script);
    unique.Press(CQDKPreviewPro::kPrintButton);
    EXPECT_EQ(unique->StatusText(), U("没有可打印数据"));
    EXPECT_EQ(Statuses(*unique->PrintList()), "-1 打印日志打开失败！\n-1 打印日志打开失败！\n");
    EXPECT_EQ(QDir(out).entryList({"*.pdf"}).size(), 1);
}

TEST(PreviewPrint, NetworkPrinterGetsTheLabelsZpl)
{
    ScratchRoot root;
    FakeNetworkPrinter printer;
    root.WriteIni(NetworkTarget(printer.Port()));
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

TEST(PreviewPrint, DeadNetworkPrintersEndTheJobWithinTheTimeOut)
{
    FakeNetworkPrinter silent(FakeNetworkPrinter::Silent);
    const struct {
        const char* name;
        int port;
        const char* message;
    } rows[] = {
        {"never answers", silent.Port(), "获取打印结果异常！"},
        {"closed port", ClosedPort(), "无法连接目标打印机！"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchRoot root;
        root.WriteIni(NetworkTarget(row.port));
        FakeDialogs::Script script;
        Window w(CodesLabel(), R"([{"sku":"S-01","code":"N1"}])", script);
        QElapsedTimer clock;
        clock.start();
        w.Press(CQDKPreviewPro::kPrintButton);
        ASSERT_TRUE(w.WaitForJob(10000));
        EXPECT_LT(clock.elapsed(), 4000);
        EXPECT_EQ(w->StatusText(), U("打印完成！总计：1 成功：0 失败：1"));
        EXPECT_EQ(Statuses(*w->PrintList()), "-1 " + std::string(row.message) + "\n");
        EXPECT_TRUE(w->Root()->enabled);
    }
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
        {"port out of range", NetworkTarget(70000), "打印端口参数初始化失败", false},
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
    root.WriteIni(NetworkTarget(printer.Port(), "AutoClose=1\nPrintInterval=0\n"));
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

// The child run of the test below: prints 20 items to a slow printer and reports every item
// printed on its standard output until it is killed.
TEST(PreviewPrintChild, PrintsTwentyItems)
{
    const QByteArray port = qgetenv("QDK_PREVIEW_CHILD_PORT");
    if (port.isEmpty()) GTEST_SKIP() << "run by PreviewPrint.KilledMidJobTheLogStaysSound";
    FakeDialogs::Script script;
    std::string data = "[";
    for (int i = 1; i <= 20; ++i) data += std::string(i > 1 ? "," : "") + R"({"sku":"S-)" + std::to_string(i) + R"(","code":"K)" + std::to_string(i) + "\"}";
    Window w(CodesLabel(), data + "]", script);
    w.Press(CQDKPreviewPro::kPrintButton);
    int reported = 0;
    qdktest::PumpUntil(
        [&] {
            int printed = 0;
            for (int i = 0; i < w->PrintList()->ItemCount(); ++i) printed += w->PrintList()->Item(i)->status == 2;
            for (; reported < printed; ++reported) std::printf("DONE %d\n", reported + 1);
            std::fflush(stdout);
            return !w->IsPrinting();
        },
        60000);
}

TEST(PreviewPrint, KilledMidJobTheLogStaysSound)
{
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    ScratchRoot root;
    FakeNetworkPrinter printer(FakeNetworkPrinter::Answer, 100);
    root.WriteIni(NetworkTarget(printer.Port(), "PrintInterval=0\n"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QDK_HOME", root.Path());
    env.insert("QDK_PREVIEW_CHILD_PORT", QString::number(printer.Port()));
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PreviewPrintChild.PrintsTwentyItems"});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    while (!output.contains("DONE 5\n") && clock.elapsed() < 60000) {
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    ASSERT_TRUE(output.contains("DONE 5\n")) << output.toStdString();
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    child.waitForFinished();
    output += child.readAllStandardOutput();
    EXPECT_FALSE(output.contains("DONE 20\n"));

    const QString log = root.LogPath(kLabelId);
    EXPECT_EQ(Sql(log, "PRAGMA integrity_check"), "ok\n");
    EXPECT_GE(std::stoi(Sql(log, "select count(*) from b_LogDetail")), output.count("DONE "));
}
