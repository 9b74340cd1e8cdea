// The program's own preview runner: the print-only preview opens the preview-and-print window on
// the label and its data.
#include "ScratchUser.h"
#include "app/shell/CQDKProApp.h"
#include "printing/jobs/dialogs/CQDKPreviewPro.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "tests/printing/jobs/PreviewTestSupport.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>

namespace preview_runner_test {

using namespace morvak;

TEST(Startup, PreviewOpensThePrintWindowOnTheLabelAndItsData)
{
    qdktest::ScratchUser user;
    QDir().mkpath(user.Path("in"));
    const QString label = user.Path("in/a.vrl");
    const QString data = user.Path("in/data.json");
    const std::vector<uint8_t> bytes = previewtest::CodesLabel();
    QFile labelFile(label);
    ASSERT_TRUE(labelFile.open(QIODevice::WriteOnly));
    labelFile.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    labelFile.close();
    QFile dataFile(data);
    ASSERT_TRUE(dataFile.open(QIODevice::WriteOnly));
    dataFile.write(R"([{"sku":"S-1","code":"A"},{"sku":"S-2","code":"B"}])");
    dataFile.close();

    QString status;
    int items = -1;
    bool dataButton = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<CQDKPreviewPro*>(widget);
            if (window == nullptr || !window->isVisible()) continue;
            status = window->StatusText();
            items = window->PrintList()->ItemCount();
            dataButton = window->Button(CQDKPreviewPro::kDataButton)->visible;
            window->reject();
        }
    });
    poll.start(20);
    CQDKProApp app;
    EXPECT_FALSE(app.InitInstance({"QDKPro", "preview", label, data}));
    EXPECT_EQ(app.ExitCode(), 0);
    app.ExitInstance();
    EXPECT_EQ(status, QString::fromUtf8("打印数据加载成功！"));
    EXPECT_EQ(items, 2);
    EXPECT_FALSE(dataButton);  // the command-line preview brings its own data
}

namespace {

// {"sku":"S-n","code":"Q-n"} for n from 1 to count.
std::string CodeRecords(int count)
{
    std::string data = "[";
    for (int i = 1; i <= count; ++i)
        data += (i > 1 ? "," : "") + QString::asprintf(R"({"sku":"S-%d","code":"Q-%d"})", i, i).toStdString();
    return data + "]";
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

// The child of the test below: the print-only preview of QDK_QUIT_CHILD_RECORDS records in its
// data root, printed as soon as the window shows. It tells "DONE n" as the n-th item is printed,
// and "ENDED <exit code>" once the program's start has returned.
TEST(PreviewQuitChild, PrintsUntilTheProgramQuits)
{
    const int count = qEnvironmentVariableIntValue("QDK_QUIT_CHILD_RECORDS");
    if (count == 0) GTEST_SKIP() << "run by Startup.QuittingDuringAJobStopsItAtAnItemAndLogsWhatPrinted";
    const QString root = qEnvironmentVariable("QDK_HOME");
    const std::vector<uint8_t> bytes = previewtest::CodesLabel();
    WriteFile(root + "/a.vrl", QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    WriteFile(root + "/data.json", QByteArray::fromStdString(CodeRecords(count)));

    bool pressed = false;
    int reported = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<CQDKPreviewPro*>(widget);
            if (window == nullptr || !window->isVisible()) continue;
            if (!pressed) window->OnClick(window->Button(CQDKPreviewPro::kPrintButton));
            pressed = true;
            int printed = 0;
            for (int i = 0; i < window->PrintList()->ItemCount(); ++i) printed += window->PrintList()->Item(i).status == 2;
            for (; reported < printed; ++reported) std::printf("DONE %d\n", reported + 1);
            std::fflush(stdout);
        }
    });
    poll.start(10);
    CQDKProApp app;
    EXPECT_FALSE(app.InitInstance({"QDKPro", "preview", root + "/a.vrl", root + "/data.json"}));
    std::printf("ENDED %d\n", app.ExitCode());
    std::fflush(stdout);
    app.ExitInstance();
}

// SIGTERM while the print-only preview prints to a network printer: the program ends through its
// quit, which stops the job at an item boundary. The item in flight is finished and logged before
// the program ends: the printer got exactly the items in the log, and nothing once it ended.
TEST(Startup, QuittingDuringAJobStopsItAtAnItemAndLogsWhatPrinted)
{
    if (!qdktest::HaveTool("sqlite3")) QDK_SKIP_MISSING_TOOL() << "sqlite3 missing";
    constexpr int kRecords = 20;
    qdktest::ScratchUser user;
    previewtest::FakeNetworkPrinter printer(previewtest::FakeNetworkPrinter::Answer, 300);
    ASSERT_TRUE(QDir().mkpath(user.Root() + "/Files/Logs"));
    WriteFile(user.Root() + "/QDKPro.ini",
              QStringLiteral("[DEFAULT]\nPrintPort=NETWORK1\nPrintPortType=NETWORK\nPrintInterval=0\n"
                             "[NETWORK1]\nType=NETWORK\nAddress=127.0.0.1\nPort=%1\n")
                  .arg(printer.Port())
                  .toUtf8());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QDK_QUIT_CHILD_RECORDS", QString::number(kRecords));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PreviewQuitChild.PrintsUntilTheProgramQuits"});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray output;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            output += child.readAllStandardOutput();
            return output.contains("DONE 2\n") || child.state() == QProcess::NotRunning;
        },
        60000));
    child.terminate();  // SIGTERM
    ASSERT_TRUE(child.waitForFinished(60000));
    output += child.readAllStandardOutput();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("ENDED 0")) << output.toStdString();

    const size_t sent = printer.Requests().size();
    EXPECT_GE(sent, 2u);
    EXPECT_LT(sent, size_t(kRecords));
    const QString log = user.Root() + "/Files/Logs/" + previewtest::kLabelId + ".db";
    const qdktest::CommandResult rows = qdktest::RunCommand("sqlite3", {log, "select count(*) from b_LogDetail"});
    EXPECT_EQ(rows.out, std::to_string(sent) + "\n") << rows.err;
    QTest::qWait(500);
    EXPECT_EQ(printer.Requests().size(), sent);
}

}  // namespace preview_runner_test
