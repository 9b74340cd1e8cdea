#include "model/file/PictureBudget.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tests/model/file/HandMadePng.h"
#include "tests/support/TestSupport.h"

namespace picture_budget_test {

using namespace morvak;

namespace {

// A picture of width x height as far as its header goes: it reads at no cost and never decodes.
std::vector<uint8_t> Header(uint32_t width, uint32_t height)
{
    return qdktest::WhiteGreyPng(width, height, 8, false);
}

ImageRecord Image(std::vector<uint8_t> picture)
{
    ImageRecord image;
    image.picture = std::move(picture);
    return image;
}

Barcode2DRecord Logo(std::vector<uint8_t> logo)
{
    Barcode2DRecord code;
    code.logo = std::move(logo);
    return code;
}

TEST(PictureBudget, PicturesAndLogosCountAgainstOneBudget)
{
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::white);
    const std::vector<uint8_t> png = qdktest::EncodeImage(small, "png");
    std::vector<uint8_t> badCrc = png;
    badCrc[16] ^= 1;  // the width's high byte: the header chunk no longer matches its CRC
    const std::vector<uint8_t> noPicture = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};

    struct Case {
        const char* what;
        std::vector<ElementRecord> records;
        int64_t budget;
        int64_t pixels;
        const char* reason;  // null: within the budget; "": refused without a reason for the user
    };
    const Case cases[] = {
        {"no pictures", {LineRecord(), Image({}), Logo({})}, 1, 0, nullptr},
        {"bytes that are no picture count nothing", {Image(noPicture), Logo(noPicture)}, 1, 0, nullptr},
        {"picture and logo at the budget", {Image(png), TextRecord(), Logo(png)}, 2400, 2400, nullptr},
        {"one pixel past it", {Image(png), Logo(png)}, 2399, 2400, "标签中的图片共 1 万像素，超过上限 0 万像素。"},
        {"the default budget exactly", {Image(Header(8000, 8000))}, kDefaultPictureBudget, 64'000'000, nullptr},
        {"a pixel past the default", {Image(Header(8000, 8000)), Logo(Header(1, 1))}, kDefaultPictureBudget,
         64'000'001, "标签中的图片共 6401 万像素，超过上限 6400 万像素。"},
        {"16 pictures of 5600 x 5600", std::vector<ElementRecord>(16, Image(Header(5600, 5600))),
         kDefaultPictureBudget, 501'760'000, "标签中的图片共 50176 万像素，超过上限 6400 万像素。"},
        {"a PNG whose header does not read", {Image(png), Image(badCrc)}, kDefaultPictureBudget, 1200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureBudgetCheck check = CheckPictureBudget(c.records, c.budget);
        EXPECT_EQ(check.pixels, c.pixels);
        EXPECT_EQ(check.Ok(), c.reason == nullptr) << check.error;
        EXPECT_EQ(check.reason, QString::fromUtf8(c.reason ? c.reason : ""));
        EXPECT_EQ(check.Message("坏", "大"), c.reason && *c.reason ? "大\n" + QString::fromUtf8(c.reason) : "坏");
    }
    const PictureBudgetCheck unreadable = CheckPictureBudget({LineRecord(), Image(badCrc)}, 1);
    EXPECT_EQ(unreadable.error, "directory entry 1: a picture whose header gives no size");
}

TEST(PictureBudget, TheSettingIsWholeMegapixelsInTheIni)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("QDKPro.ini");
    const struct {
        const char* text;  // null: no file
        int64_t budget;
    } cases[] = {
        {nullptr, kDefaultPictureBudget},
        {"[DEFAULT]\nAutoSave=1\n", kDefaultPictureBudget},
        {"[DEFAULT]\nPictureBudget=200\n", 200'000'000},
        {"[default]\npicturebudget = 1\n", 1'000'000},
        {"[DEFAULT]\nPictureBudget=0\n", kDefaultPictureBudget},
        {"[DEFAULT]\nPictureBudget=-5\n", kDefaultPictureBudget},
        {"[DEFAULT]\nPictureBudget=\n", kDefaultPictureBudget},
        {"[Other]\nPictureBudget=7\n", kDefaultPictureBudget},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        QFile::remove(ini);
        if (c.text) {
            QFile file(ini);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.text);
        }
        SetPictureBudget(12345);
        LoadPictureBudget(ini);
        EXPECT_EQ(PictureBudget(), c.budget);
    }
    SetPictureBudget(0);
    EXPECT_EQ(PictureBudget(), kDefaultPictureBudget);
}

}  // namespace

}  // namespace picture_budget_test
