// The picture budget in both readers of label bytes: the designer's and the print context's.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "model/design/LabelReader.h"
#include "model/file/PictureBudget.h"
#include "printing/engine/LabelRendering.h"
#include "printing/engine/VRLContext.h"
#include "tests/model/design/LabelTestSupport.h"
#include "tests/model/file/HandMadePng.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/support/TestSupport.h"

namespace picture_budget_load_test {

namespace {

using namespace morvak;
using namespace enginetest;

// Sets the budget for one test and puts the default back.
class BudgetScope {
public:
    explicit BudgetScope(int64_t pixels) { SetPictureBudget(pixels); }
    ~BudgetScope() { SetPictureBudget(0); }
};

// Label bytes with one picture element per picture, and a 2-D code with the logo when it is not empty.
std::vector<uint8_t> PictureLabel(const std::vector<std::vector<uint8_t>>& pictures, std::vector<uint8_t> logo = {})
{
    std::vector<PackedRecord> records;
    for (const std::vector<uint8_t>& png : pictures) {
        ImageRecord image;
        image.width = image.height = 1000;
        image.picture = png;
        records.push_back(PackRecord(image));
    }
    if (!logo.empty()) {
        Barcode2DRecord code;
        code.typeName = "QR Code";
        code.rawContent = "QDK";
        code.width = code.height = 1000;
        code.logo = std::move(logo);
        records.push_back(PackRecord(code));
    }
    return LabelBytes(Paper254(), records);
}

std::vector<uint8_t> Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return qdktest::EncodeImage(image, "png");
}

struct Loaded {
    LabelReadResult design;
    size_t designElements = 0;
    size_t designPictures = 0;
    int32_t printCode = 0;
    QString printMessage;
    size_t printElements = 0;
};

// Reads the bytes with both readers, the designer's into a surface holding one line.
Loaded LoadBoth(const std::vector<uint8_t>& bytes)
{
    Loaded loaded;
    labeltest::Surface surface;
    surface.Add(DLine::CreateAt(surface.paper, Point{1, 2}, Point{3, 4}));
    loaded.design = ReadLabelBytes(bytes, surface.paper, surface.elements, surface.pictures, true);
    loaded.designElements = surface.elements.size();
    loaded.designPictures = surface.pictures.Count();
    VRLContext context;
    loaded.printCode = context.LoadLabelBytes(bytes.data(), bytes.size(), 0, 1);
    loaded.printMessage = context.Message();
    loaded.printElements = context.Elements().size();
    if (loaded.printCode == 0) {
        QImage page;  // drawing decodes the print context's pictures
        RenderLabelBitmap(context, true, "{}", page);
    }
    return loaded;
}

TEST(PictureBudgetLoad, BothReadersTakeALabelAtTheBudgetAndRefuseOnePixelMore)
{
    const std::vector<uint8_t> label = PictureLabel({Png(40, 30), Png(20, 10)}, Png(10, 10));  // 1500 pixels
    {
        const BudgetScope budget(1500);
        const Loaded at = LoadBoth(label);
        EXPECT_TRUE(at.design.Ok()) << at.design.detail;
        EXPECT_EQ(at.designElements, 4u);
        EXPECT_EQ(at.designPictures, 3u);
        EXPECT_EQ(at.printCode, 0);
        EXPECT_EQ(at.printElements, 3u);
    }
    const BudgetScope budget(1499);
    const Loaded past = LoadBoth(label);
    EXPECT_EQ(past.design.status, LabelStatus::Damaged);
    EXPECT_EQ(past.design.detail, "the pictures decode to 1500 pixels, past the budget of 1499");
    EXPECT_TRUE(past.design.message.startsWith(QStringLiteral("标签文件过大！\n标签中的图片共 1 万像素")));
    EXPECT_EQ(past.designElements, 1u);
    EXPECT_EQ(past.designPictures, 0u);
    EXPECT_EQ(past.printCode, VRLContext::kDamaged);
    EXPECT_TRUE(past.printMessage.startsWith(QStringLiteral("加载失败：VRL文件过大！\n标签中的图片共 1 万像素")));
    EXPECT_EQ(past.printElements, 0u);
}

// 16 white pictures of 5600 x 5600 pixels, a few kilobytes of PNG each that would decode to 500 MB
// and more, read by both readers (and drawn, had the print context taken them) in a child
// process of this program, whose peak resident memory is then its own.
TEST(PictureBudgetLoad, ALabelPastTheBudgetIsRefusedBeforeItsPicturesTakeMemory)
{
    const std::vector<uint8_t> png = qdktest::WhiteGreyPng(5600, 5600, 2);  // one byte a pixel decoded
    const std::vector<uint8_t> label = PictureLabel(std::vector<std::vector<uint8_t>>(16, png));
    const char* reason = "标签中的图片共 50176 万像素，超过上限 6400 万像素。";

    if (!qEnvironmentVariableIsEmpty("QDK_PICTURE_BUDGET_CHILD")) {
        const Loaded loaded = LoadBoth(label);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto oneLine = [](QString text) {
            return text.replace(QLatin1Char('\n'), QLatin1Char('|')).toStdString();
        };
        std::printf("DESIGN %zu %zu %s\nPRINT %d %zu %s\nPEAK-KB %ld\n", loaded.designElements, loaded.designPictures,
                    oneLine(loaded.design.message).c_str(), loaded.printCode, loaded.printElements,
                    oneLine(loaded.printMessage).c_str(), usage.ru_maxrss);
        return;
    }
    EXPECT_LT(png.size(), 20'000u);
    const qdktest::CommandResult child = qdktest::RunCommand(
        "env",
        {"QDK_PICTURE_BUDGET_CHILD=1", "QT_QPA_PLATFORM=offscreen", QCoreApplication::applicationFilePath(),
         "--gtest_filter=PictureBudgetLoad.ALabelPastTheBudgetIsRefusedBeforeItsPicturesTakeMemory"},
        {}, 120000);
    ASSERT_EQ(child.exitCode, 0) << child.out << child.err;
    const QString out = QString::fromStdString(child.out);
    EXPECT_TRUE(out.contains(QStringLiteral("DESIGN 1 0 标签文件过大！|%1\n").arg(QString::fromUtf8(reason))))
        << child.out;
    EXPECT_TRUE(
        out.contains(QStringLiteral("PRINT -1 0 加载失败：VRL文件过大！|%1\n").arg(QString::fromUtf8(reason))))
        << child.out;
    const qsizetype peak = out.indexOf(QStringLiteral("PEAK-KB "));
    ASSERT_GE(peak, 0) << child.out;
    const long peakKb = out.mid(peak + 8).section(QLatin1Char('\n'), 0, 0).toLong();
    EXPECT_GT(peakKb, 0);
    EXPECT_LT(peakKb, 300L * 1024) << "peak resident memory of the child, in KB";
}

}  // namespace

}  // namespace picture_budget_load_test
