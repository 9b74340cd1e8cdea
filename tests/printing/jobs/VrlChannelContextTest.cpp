// Output channels on a real print context: a loaded label drawn into a PDF file, encoded jobs sent
// to port nodes, and printer jobs handed to the caller's driver output.
#include "printing/jobs/ParamFile.h"
#include "printing/jobs/ParamLPT.h"
#include "printing/jobs/ParamPrinter.h"
#include "printing/jobs/ParamUSB.h"
#include "printing/jobs/PrintParamsFactory.h"
#include "printing/jobs/VrlChannelContext.h"
#include "printing/engine/PortOutput.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/printing/engine/PortTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace morvak;

namespace {

class VrlChannelContextTest : public ::testing::Test {
protected:
    // A 40 × 20 mm label at 254 dpi (400 × 200 dots) with a Code 128, in IPL.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        PaperRecord paper = enginetest::Paper254(4000, 2000);
        paper.backgroundColor = 0xFFFFFF;
        paper.language = "IPL";
        BarcodeRecord code;
        code.typeName = "Code 128";
        code.rawContent = "QDK-35";
        code.moduleWidth = 2;
        code.barHeight = 1000;
        code.x = 800;
        code.y = 500;
        const std::vector<uint8_t> bytes = enginetest::LabelBytes(paper, {PackRecord(code)});
        ASSERT_EQ(vrl.LoadLabelBytes(bytes.data(), bytes.size(), 0, 1), 0) << vrl.Message().toStdString();
        settings.devRoot = dir.filePath("dev");
        settings.sendMs = 1000;
        ASSERT_TRUE(QDir().mkpath(settings.devRoot + "/usb"));
    }

    QTemporaryDir dir;
    VRLContext vrl;
    PortSettings settings;
};

}  // namespace

TEST_F(VrlChannelContextTest, PdfChannelDrawsTheLabel)
{
    if (!qdktest::HaveTool("pdftoppm")) QDK_SKIP_MISSING_TOOL() << "pdftoppm missing";
    const QString out = dir.filePath("out");
    ASSERT_TRUE(QDir().mkpath(out));
    const QString iniPath = dir.filePath("settings.ini");
    QFile ini(iniPath);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[FILE]\nType=FILE\nSaveType=0\nPath=" + out + "\n").toUtf8());
    ini.close();
    std::unique_ptr<PrintParams> channel;
    ASSERT_EQ(CreatePrintParams(CIniFile(iniPath), "FILE", "FILE", channel), ChannelSetup::Created);

    VrlChannelContext context(vrl, settings);
    ASSERT_EQ(channel->Begin(context), 0);
    EXPECT_EQ(channel->Write(context, "{}", 1), 0) << context.LastMessage().toStdString();
    EXPECT_NE(channel->Write(context, "[1]", 1), 0);
    EXPECT_EQ(context.LastMessage(), vrl.Message());
    EXPECT_FALSE(context.LastMessage().isEmpty());
    ASSERT_EQ(channel->End(context), 0);

    const QStringList pdfs = QDir(out).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    const qdktest::CommandResult run = qdktest::RunCommand(
        "pdftoppm", {"-r", "144", "-gray", "-png", "-singlefile", QDir(out).filePath(pdfs[0]), dir.filePath("page")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage page(dir.filePath("page.png"));
    EXPECT_EQ(page.size(), QSize(800, 400));
    const qdktest::Decoded decoded = qdktest::DecodeBarcode(page);
    EXPECT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, "QDK-35");
}

TEST_F(VrlChannelContextTest, PortChannelsSendTheEncodedJob)
{
    std::vector<uint8_t> expected;
    ASSERT_EQ(vrl.EncodeJob(true, 6, "{}", expected), 0);
    ParamLPT lpt;
    lpt.target = "LPT1";
    ParamUSB usb;
    usb.target = settings.devRoot + "/usb/lp0";
    const struct {
        PrintParams* channel;
        const char* node;
    } rows[] = {{&lpt, "/lp0"}, {&usb, "/usb/lp0"}};
    VrlChannelContext context(vrl, settings);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.node);
        const QByteArray path = QFile::encodeName(settings.devRoot + row.node);
        ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
        const int reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        row.channel->copiesMultiplier = 2;
        row.channel->printDefaultValue = 1;
        EXPECT_EQ(row.channel->Write(context, "{}", 3), 0) << context.LastMessage().toStdString();
        EXPECT_EQ(porttest::Drain(reader), std::string(expected.begin(), expected.end()));
        ::close(reader);
    }
    usb.target = settings.devRoot + "/usb/lp9";
    EXPECT_EQ(usb.Write(context, "{}", 1), kUsbOpenFailed);
    EXPECT_EQ(context.LastMessage(), QString::fromUtf8("打印失败：无法打开USB端口！"));
}

TEST_F(VrlChannelContextTest, PrinterJobsNeedTheCallersDriverOutput)
{
    ParamPrinter printer;
    printer.target = "办公室打印机";
    printer.langSet = 1;
    printer.singleColor = 1;
    VrlChannelContext context(vrl, settings);
    EXPECT_EQ(printer.Write(context, "{}", 2), VrlChannelContext::kNoPrinterOutput);
    EXPECT_EQ(context.LastMessage(), QString::fromUtf8("打印失败：未接入打印机驱动输出！"));

    QString got;
    context.SetPrinterOutput([&](VRLContext& c, bool useDefaults, std::string_view records, int32_t copies,
                                 const QString& name, bool sendLanguage, bool fitToPage, bool monochrome) {
        EXPECT_EQ(&c, &vrl);
        got = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                  .arg(useDefaults)
                  .arg(QString::fromUtf8(records.data(), static_cast<qsizetype>(records.size())))
                  .arg(copies)
                  .arg(name)
                  .arg(sendLanguage)
                  .arg(fitToPage)
                  .arg(monochrome);
        return c.SetResult(-101, QStringLiteral("no printer"));
    });
    EXPECT_EQ(printer.Write(context, "{}", 2), -101);
    EXPECT_EQ(got, QString::fromUtf8("0 {} 2 办公室打印机 1 0 1"));
    EXPECT_EQ(context.LastMessage(), "no printer");
}
