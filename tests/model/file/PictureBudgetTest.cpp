#include "model/file/PictureBudget.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tests/support/TestSupport.h"

using namespace morvak;

namespace {

uint32_t Crc32(const std::vector<uint8_t>& bytes, size_t from)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutU32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Crc32(out, start));
}

// A PNG whose header says width x height (8-bit RGBA) and whose pixel data is empty: its size
// reads at no cost, and decoding it fails.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, width);
    PutU32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", {});
    PutChunk(png, "IEND", {});
    return png;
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
        {"the default budget exactly", {Image(PngHeader(8000, 8000))}, kDefaultPictureBudget, 64'000'000, nullptr},
        {"a pixel past the default", {Image(PngHeader(8000, 8000)), Logo(PngHeader(1, 1))}, kDefaultPictureBudget,
         64'000'001, "标签中的图片共 6401 万像素，超过上限 6400 万像素。"},
        {"16 pictures of 5600 x 5600", std::vector<ElementRecord>(16, Image(PngHeader(5600, 5600))),
         kDefaultPictureBudget, 501'760'000, "标签中的图片共 50176 万像素，超过上限 6400 万像素。"},
        {"a PNG whose header does not read", {Image(png), Image(badCrc)}, kDefaultPictureBudget, 1200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureBudgetCheck check = CheckPictureBudget(c.records, c.budget);
        EXPECT_EQ(check.pixels, c.pixels);
        EXPECT_EQ(check.Ok(), c.reason == nullptr) << check.error;
        EXPECT_EQ(check.reason, QString::fromUtf8(c.reason ? c.reason : ""));
        EXPECT_EQ(check.Message("坏"), c.reason && *c.reason ? "坏\n" + QString::fromUtf8(c.reason) : "坏");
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
