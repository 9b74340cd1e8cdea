// Output channels against a recording print context: what the direct channels send, and the PDF
// and picture files of the file channels, checked with pdfinfo and file.
#include "printing/jobs/ParamCOM.h"
#include "printing/jobs/ParamFile.h"
#include "printing/jobs/ParamImage.h"
#include "printing/jobs/ParamLPT.h"
#include "printing/jobs/ParamNetwork.h"
#include "printing/jobs/ParamPrinter.h"
#include "printing/jobs/ParamUSB.h"
#include "printing/jobs/PrintParamsFactory.h"
#include "tests/printing/jobs/RecordingContext.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace output_channel_test {

using namespace morvak;
using qdktest::RecordingContext;

namespace {

const QDateTime kJobTime(QDate(2024, 3, 5), QTime(8, 9, 10));
constexpr std::string_view kItem = R"({"名称":"梨"})";

QImage Sheet(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(1, 1, qRgb(0, 0, 0));
    return image;
}

class FileChannelTest : public ::testing::Test {
protected:
    void SetUp() override { context.sheet = Sheet(40, 20); }

    // A channel of the FILE target with these keys, writing into the test's folder at kJobTime,
    // its messages collected.
    std::unique_ptr<PrintParams> FileChannel(const QString& keys)
    {
        const QString iniPath = dir.filePath("settings.ini");
        QFile::remove(iniPath);
        QFile file(iniPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("[FILE]\nType=FILE\nPath=" + out + "\n" + keys).toUtf8());
        file.close();
        std::unique_ptr<PrintParams> channel;
        EXPECT_EQ(CreatePrintParams(CIniFile(iniPath), "FILE", "FILE", channel), ChannelSetup::Created);
        auto* fileChannel = dynamic_cast<FileChannelParams*>(channel.get());
        EXPECT_NE(fileChannel, nullptr);
        fileChannel->SetClock([] { return kJobTime; });
        fileChannel->SetMessageSink([this](const QString& text) { messages << text; });
        return channel;
    }

    QStringList OutFiles() const { return QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name); }

    QTemporaryDir dir;
    QString out = [this] {
        QDir(dir.path()).mkdir("out");
        return dir.filePath("out");
    }();
    RecordingContext context;
    QStringList messages;
};

}  // namespace

TEST(DirectChannel, SendsCopiesTimesMultiplierWithModeZero)
{
    ParamLPT lpt;
    lpt.target = "LPT1";
    ParamCOM com;
    com.target = "COM2";
    com.rate = 19200;
    com.byteSize = 7;
    com.parity = 2;
    com.stopBits = 1;
    ParamNetwork network;
    network.target = "10.0.0.9";
    network.port = 9100;
    ParamUSB usb;
    usb.target = "/dev/usb/lp0";
    ParamPrinter printer;
    printer.target = "办公室打印机";
    printer.langSet = 1;
    printer.singleColor = 1;
    const struct {
        PrintParams* channel;
        const char* call;
    } cases[] = {
        {&lpt, "Lpt mode=0 default=1 count=6 LPT1 "},
        {&com, "Com mode=0 default=1 count=6 COM2 19200 7 2 1 "},
        {&network, "Network mode=0 default=1 count=6 10.0.0.9 9100 "},
        {&usb, "Usb mode=0 default=1 count=6 /dev/usb/lp0 "},
        {&printer, "Printer mode=0 default=1 count=6 办公室打印机 1 0 1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        RecordingContext context;
        context.code = -73;
        c.channel->copiesMultiplier = 2;
        c.channel->printDefaultValue = 1;
        EXPECT_EQ(c.channel->Begin(context), 0);
        EXPECT_EQ(c.channel->Write(context, kItem, 3), -73);  // the context's code, unchanged
        context.code = 0;
        EXPECT_EQ(c.channel->Write(context, kItem, 999), 0);
        EXPECT_EQ(c.channel->End(context), 0);
        const QString item = QString::fromUtf8(kItem.data(), kItem.size());
        EXPECT_EQ(context.calls, QStringList({c.call + item, QString(c.call).replace("count=6", "count=1998") + item}));
    }
    RecordingContext context;
    printer.Write(context, kItem, 1);
    EXPECT_EQ(context.printerChannel, &printer);

    // Saturates instead of wrapping.
    lpt.copiesMultiplier = 10000;
    lpt.Write(context, kItem, 1'000'000);
    EXPECT_TRUE(context.calls.back().startsWith("Lpt mode=0 default=1 count=2147483647 "));
}

TEST(DirectChannel, ServicePrintingNeedsASignedInUser)
{
    ParamLPT lpt;
    lpt.copiesMultiplier = 2;
    RecordingContext context;
    ServicePrintOutcome outcome;
    EXPECT_EQ(lpt.PrintThroughService(context, kItem, 3, outcome), 0);
    EXPECT_EQ(outcome.copies, 3);
    EXPECT_EQ(outcome.code, -1);
    EXPECT_EQ(outcome.message, "打印失败：请先登录！");
    EXPECT_TRUE(context.calls.isEmpty());
}

TEST_F(FileChannelTest, PdfHasOnePagePerItemWhateverTheCopies)
{
    if (!qdktest::HaveTool("pdfinfo")) QDK_SKIP_MISSING_TOOL() << "poppler-utils not installed";
    for (const char* saveType : {"0", "4"}) {
        SCOPED_TRACE(saveType);
        for (const QString& name : OutFiles()) QFile::remove(QDir(out).filePath(name));
        context.calls.clear();
        auto channel = FileChannel(QStringLiteral("SaveType=%1\nSingleColor=1\nBorder=1\n").arg(saveType));
        ASSERT_EQ(channel->type, PrintParams::Pdf);
        channel->copiesMultiplier = 4;
        channel->printDefaultValue = 1;
        ASSERT_EQ(channel->Begin(context), 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(channel->Write(context, kItem, 5), 0);
        EXPECT_EQ(channel->End(context), 0);

        EXPECT_EQ(OutFiles(), QStringList({"20240305080910.pdf"}));
        EXPECT_EQ(context.calls.size(), 3);
        EXPECT_EQ(context.calls[0],
                  "Sheet single=1 transparent=0 background=0 border=1 default=1 " + QString::fromUtf8(kItem.data()));
        const auto info = qdktest::RunCommand("pdfinfo", {QDir(out).filePath("20240305080910.pdf")});
        EXPECT_NE(info.out.find("Pages:           3\n"), std::string::npos) << info.out << info.err;
        EXPECT_NE(info.out.find("Page size:       40 x 20 pts"), std::string::npos) << info.out;
        EXPECT_TRUE(messages.isEmpty());
    }
}

TEST_F(FileChannelTest, PicturesAreNumberedFilesOfTheirType)
{
    if (!qdktest::HaveTool("file")) QDK_SKIP_MISSING_TOOL() << "file not installed";
    const struct {
        int saveType;
        const char* extension;
        const char* transparent;
        const char* fileSays;
    } cases[] = {
        {1, "png", "1", "PNG image data, 40 x 20, 8-bit/color RGBA"},
        {2, "jpg", "0", "JPEG image data"},
        {3, "bmp", "0", "PC bitmap, Windows 3.x format, 40 x 20 x 24"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        for (const QString& name : OutFiles()) QFile::remove(QDir(out).filePath(name));
        context.calls.clear();
        auto channel = FileChannel(QStringLiteral("SaveType=%1\nBackColor=1\n").arg(c.saveType));
        ASSERT_EQ(channel->type, PrintParams::Image);
        ASSERT_EQ(channel->Begin(context), 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(channel->Write(context, kItem, 7), 0);
        EXPECT_EQ(channel->End(context), 0);

        QStringList expected;
        for (int n = 1; n <= 3; ++n) expected << QStringLiteral("20240305080910_0000%1.%2").arg(n).arg(c.extension);
        ASSERT_EQ(OutFiles(), expected);
        EXPECT_TRUE(context.calls[0].startsWith(QStringLiteral("Sheet single=0 transparent=%1 background=1 border=0 default=0 ")
                                                    .arg(c.transparent)));
        for (const QString& name : expected) {
            const auto kind = qdktest::RunCommand("file", {"-b", QDir(out).filePath(name)});
            EXPECT_TRUE(kind.out.starts_with(c.fileSays)) << kind.out;
        }
    }
}

TEST_F(FileChannelTest, BeginFailsWithoutAnOutputFolder)
{
    QFile plain(dir.filePath("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const char* saveType : {"0", "1"}) {
        for (const QString& path : {dir.filePath("missing"), plain.fileName(), QString()}) {
            SCOPED_TRACE(saveType + (" " + path.toStdString()));
            auto channel = FileChannel(QStringLiteral("SaveType=%1\n").arg(saveType));
            channel->target = path;
            EXPECT_EQ(channel->Begin(context), -1);
        }
    }
    ParamImage gif;
    gif.target = out;
    gif.saveType = 5;
    EXPECT_EQ(gif.Begin(context), -1);
    EXPECT_TRUE(context.calls.isEmpty());
    EXPECT_TRUE(OutFiles().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
}

TEST_F(FileChannelTest, ASecondJobInTheSameSecondTakesANewName)
{
    for (int job = 0; job < 3; ++job) {
        auto channel = FileChannel("SaveType=0\n");
        ASSERT_EQ(channel->Begin(context), 0);
        EXPECT_EQ(channel->Write(context, kItem, 1), 0);
        EXPECT_EQ(channel->End(context), 0);
    }
    for (int job = 0; job < 2; ++job) {
        auto channel = FileChannel("SaveType=1\n");
        ASSERT_EQ(channel->Begin(context), 0);
        EXPECT_EQ(channel->Write(context, kItem, 1), 0);
    }
    EXPECT_EQ(OutFiles(), QStringList({"20240305080910.pdf", "20240305080910_00001.png", "20240305080910_2.pdf",
                                       "20240305080910_2_00001.png", "20240305080910_3.pdf"}));
    for (const char* name : {"20240305080910.pdf", "20240305080910_2.pdf", "20240305080910_3.pdf"}) {
        const std::vector<uint8_t> bytes = qdktest::ReadFileBytes(QDir(out).filePath(name).toStdString());
        EXPECT_TRUE(std::string(bytes.begin(), bytes.end()).ends_with("%%EOF\r\n")) << name;  // none cut short
    }
}

// Two jobs begun into one folder at the same instant, round after round: every item of both is
// written, under names of its own.
TEST_F(FileChannelTest, TwoJobsAtOnceInOneFolderNeverCollide)
{
    constexpr int kRounds = 4;
    constexpr int kItems = 12;
    for (const char* keys : {"SaveType=1\n", "SaveType=0\n"}) {
        SCOPED_TRACE(keys);
        const bool pictures = std::string_view(keys) == "SaveType=1\n";
        for (int round = 0; round < kRounds; ++round) {
            for (const QString& name : OutFiles()) QFile::remove(QDir(out).filePath(name));
            std::unique_ptr<PrintParams> jobs[2] = {FileChannel(keys), FileChannel(keys)};
            RecordingContext contexts[2];
            std::atomic<int> ready{0};
            std::atomic<int> failures{0};
            std::vector<std::thread> threads;
            for (int j = 0; j < 2; ++j) {
                contexts[j].sheet = Sheet(40, 20);
                jobs[j]->SetMessageSink([&failures](const QString&) { ++failures; });
                threads.emplace_back([&, j] {
                    ++ready;
                    while (ready < 2) std::this_thread::yield();
                    if (jobs[j]->Begin(contexts[j]) != 0) ++failures;
                    for (int i = 0; i < kItems; ++i)
                        if (jobs[j]->Write(contexts[j], kItem, 1) != 0) ++failures;
                    if (jobs[j]->End(contexts[j]) != 0) ++failures;
                });
            }
            for (std::thread& thread : threads) thread.join();
            ASSERT_EQ(failures, 0) << "round " << round;
            const QStringList files = OutFiles();
            if (pictures) {
                ASSERT_EQ(files.size(), 2 * kItems) << files.join(' ').toStdString();
                EXPECT_TRUE(files.contains("20240305080910_00012.png"));
                EXPECT_TRUE(files.contains("20240305080910_2_00012.png"));
            } else {
                ASSERT_EQ(files, QStringList({"20240305080910.pdf", "20240305080910_2.pdf"}));
                for (const QString& name : files) {
                    const std::vector<uint8_t> bytes = qdktest::ReadFileBytes(QDir(out).filePath(name).toStdString());
                    const std::string text(bytes.begin(), bytes.end());
                    EXPECT_NE(text.find("/Count 12\r\n"), std::string::npos) << name.toStdString();
                }
            }
        }
    }
}

TEST_F(FileChannelTest, FailedItemsReportAndTheJobGoesOn)
{
    auto images = FileChannel("SaveType=1\n");
    ASSERT_EQ(images->Begin(context), 0);
    context.code = -5;  // the sheet cannot be drawn: its number is used up
    EXPECT_EQ(images->Write(context, kItem, 1), -1);
    context.code = 0;
    const QImage sheet = context.sheet;
    context.sheet = QImage();  // success without a picture
    EXPECT_EQ(images->Write(context, kItem, 1), -1);
    context.sheet = sheet;
    ASSERT_TRUE(QDir(out).mkdir("20240305080910_00004.png"));  // in the way: never replaced
    EXPECT_EQ(images->Write(context, kItem, 1), 0);
    EXPECT_EQ(images->Write(context, kItem, 1), -2);
    EXPECT_EQ(images->Write(context, kItem, 1), 0);
    // The failed first item's name held the job's stamp until the end.
    EXPECT_EQ(QFileInfo(QDir(out).filePath("20240305080910_00001.png")).size(), 0);
    EXPECT_EQ(images->End(context), 0);
    EXPECT_EQ(OutFiles(), QStringList({"20240305080910_00003.png", "20240305080910_00004.png", "20240305080910_00005.png"}));
    EXPECT_TRUE(QFileInfo(QDir(out).filePath("20240305080910_00004.png")).isDir());
    // A picture that cannot be saved says why through the output's failure, not in a message.
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(images->OutputFailure(), "图片保存失败：文件已存在！");

    // A picture too wide for JPEG.
    messages.clear();
    auto pdf = FileChannel("SaveType=0\n");
    ASSERT_EQ(pdf->Begin(context), 0);
    EXPECT_EQ(pdf->Write(context, kItem, 1), 0);
    context.sheet = Sheet(70000, 1);
    EXPECT_EQ(pdf->Write(context, kItem, 1), -2);
    context.code = -5;
    EXPECT_EQ(pdf->Write(context, kItem, 1), -1);
    EXPECT_EQ(pdf->End(context), 0);
    EXPECT_EQ(messages, QStringList({"图片转码失败！"}));
    if (qdktest::HaveOracle("qpdf")) {
        const auto check = qdktest::RunCommand("qpdf", {"--show-npages", QDir(out).filePath("20240305080910.pdf")});
        EXPECT_EQ(check.out, "1\n");
    }

    // Without a sink the messages go nowhere.
    ParamImage quiet;
    quiet.target = out;
    quiet.SetClock([] { return kJobTime.addSecs(1); });
    ASSERT_EQ(quiet.Begin(context), 0);
    EXPECT_EQ(quiet.Write(context, kItem, 1), -1);
}

}  // namespace output_channel_test
