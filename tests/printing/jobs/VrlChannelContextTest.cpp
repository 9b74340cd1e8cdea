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
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vrl_channel_context_test {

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
    // At twice the label's resolution the page is two pixels a dot.
    const qdktest::CommandResult run = qdktest::RunCommand(
        "pdftoppm", {"-r", "508", "-gray", "-png", "-singlefile", QDir(out).filePath(pdfs[0]), dir.filePath("page")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage page(dir.filePath("page.png"));
    EXPECT_NEAR(page.width(), 800, 1);
    EXPECT_NEAR(page.height(), 400, 1);
    const qdktest::Decoded decoded = qdktest::DecodeBarcode(page);
    EXPECT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, "QDK-35");
}

// A 60 × 40 mm label is a 170.08 × 113.39 pt page at any print resolution; with the border option
// the PDF page and the picture show the label's outline.
TEST_F(VrlChannelContextTest, FileTargetsHaveTheLabelsSizeAndItsBorder)
{
    if (!qdktest::HaveTool("qpdf") || !qdktest::HaveTool("pdftoppm")) GTEST_SKIP() << "qpdf or pdftoppm missing";
    PaperRecord paper = enginetest::Paper254(6000, 4000);
    paper.dpi = 203;
    paper.backgroundColor = 0xFFFFFF;
    const std::vector<uint8_t> bytes = enginetest::LabelBytes(paper, {PackRecord(enginetest::TextAt(1000, 1000, "QDK"))});
    for (const int32_t dpi : {203, 300}) {
        for (const int border : {0, 1}) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi, border " + std::to_string(border));
            VRLContext label;
            ASSERT_EQ(label.LoadLabelBytes(bytes.data(), bytes.size(), dpi, 1), 0);
            const QString out = dir.filePath(QStringLiteral("out-%1-%2").arg(dpi).arg(border));
            ASSERT_TRUE(QDir().mkpath(out));
            const QString iniPath = out + ".ini";
            for (const char* saveType : {"0", "3"}) {
                QFile ini(iniPath);
                ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ini.write(QStringLiteral("[FILE]\nType=FILE\nSaveType=%1\nBorder=%2\nPath=%3\n")
                              .arg(saveType).arg(border).arg(out).toUtf8());
                ini.close();
                std::unique_ptr<PrintParams> channel;
                ASSERT_EQ(CreatePrintParams(CIniFile(iniPath), "FILE", "FILE", channel), ChannelSetup::Created);
                VrlChannelContext context(label, settings);
                ASSERT_EQ(channel->Begin(context), 0);
                ASSERT_EQ(channel->Write(context, "{}", 1), 0) << context.LastMessage().toStdString();
                ASSERT_EQ(channel->End(context), 0);
            }

            const QString pdf = QDir(out).filePath(QDir(out).entryList({"*.pdf"}).value(0));
            const auto check = qdktest::RunCommand("qpdf", {"--check", pdf});
            EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
            const std::vector<uint8_t> file = qdktest::ReadFileBytes(pdf.toStdString());
            const std::string text(file.begin(), file.end());
            const size_t box = text.find("/MediaBox [0 0 ");
            ASSERT_NE(box, std::string::npos);
            double width = 0, height = 0;
            ASSERT_EQ(std::sscanf(text.c_str() + box, "/MediaBox [0 0 %lf %lf]", &width, &height), 2);
            EXPECT_NEAR(width, 6000 * 72 / 2540.0, 0.5);
            EXPECT_NEAR(height, 4000 * 72 / 2540.0, 0.5);

            // The PDF page rendered at twice the print resolution, and the picture: dark edges with the
            // border.
            const auto run = qdktest::RunCommand(
                "pdftoppm", {"-r", QString::number(2 * dpi), "-gray", "-png", "-singlefile", pdf, out + "/page"});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const QImage page(out + "/page.png");
            const QImage picture(QDir(out).filePath(QDir(out).entryList({"*.bmp"}).value(0)));
            ASSERT_EQ(picture.size(), QSize(label.Paper().dots.width, label.Paper().dots.height));
            EXPECT_LE(std::abs(page.width() - 2 * picture.width()), 1);
            // The darkest of the two outermost pixels in the middle of each edge (the rendered page's
            // last row or column may be cut by the rounding of its size).
            for (const QImage& image : {page, picture}) {
                const int w = image.width(), h = image.height();
                const auto darkest = [&image](QPoint a, QPoint b) { return std::min(qGray(image.pixel(a)), qGray(image.pixel(b))); };
                const int edges[] = {darkest({w / 2, 0}, {w / 2, 1}), darkest({w / 2, h - 1}, {w / 2, h - 2}),
                                     darkest({0, h / 2}, {1, h / 2}), darkest({w - 1, h / 2}, {w - 2, h / 2})};
                for (const int gray : edges) EXPECT_EQ(gray < 128, border == 1) << gray;
                EXPECT_GT(qGray(image.pixel(w / 2, h / 2 + 40)), 128);  // inside stays white
            }
        }
    }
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

}  // namespace vrl_channel_context_test
