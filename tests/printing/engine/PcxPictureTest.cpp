#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <fstream>

#include "printing/engine/PcxPicture.h"
#include "printing/engine/RasterPictures.h"
#include "tests/printing/engine/PplTestSupport.h"
#include "tests/support/TestSupport.h"

namespace pcx_picture_test {

namespace {

using namespace morvak;

// A 1-bit picture whose single row holds exactly the given bytes.
QImage MonoRow(const std::vector<uint8_t>& bytes)
{
    QImage mono(int(bytes.size()) * 8, 1, QImage::Format_Mono);
    EXPECT_EQ(size_t(mono.bytesPerLine()), bytes.size());
    std::copy(bytes.begin(), bytes.end(), mono.scanLine(0));
    return mono;
}

std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[uint8_t(c) >> 4];
        out += digits[uint8_t(c) & 15];
    }
    return out;
}

TEST(PcxPicture, RunsStayWithinTheirRow)
{
    const struct {
        std::vector<uint8_t> row;
        const char* encoded;
    } rows[] = {
        {std::vector<uint8_t>(68, 0x00), "FF 00 C5 00"},
        {std::vector<uint8_t>(72, 0x00), "FF 00 C9 00"},
        {{0xC5, 0x3F, 0x3F, 0x00}, "C1 C5 C2 3F 00"},
        {{0xC5, 0xC5, 0x3F, 0xFF}, "C2 C5 3F C1 FF"},
        {{0x3F, 0x00, 0x00, 0x00}, "3F C3 00"},
    };
    for (const auto& r : rows) {
        const std::string pcx = EncodePcx(MonoRow(r.row));
        ASSERT_EQ(pcx.size() > 128, true);
        EXPECT_EQ(Hex(pcx.substr(128)), r.encoded);
    }
    // 70 equal bytes in a row of 72: 63 + 7, and the two left over start a run of their own.
    std::vector<uint8_t> row(72, 0x00);
    row[70] = row[71] = 0xFF;
    EXPECT_EQ(Hex(EncodePcx(MonoRow(row)).substr(128)), "FF 00 C7 00 C2 FF");

    // Two rows of equal bytes never make one run.
    QImage two(32, 2, QImage::Format_Mono);
    two.fill(0);
    EXPECT_EQ(Hex(EncodePcx(two).substr(128)), "C4 00 C4 00");
}

TEST(PcxPicture, HeaderOfATenByTwoPicture)
{
    QImage picture = NewWorkingPicture(10, 2);
    for (int x = 0; x < 5; ++x) picture.setPixel(x, 0, qRgb(0, 0, 0));
    const std::string pcx = EncodePcx(ToMonochrome(picture, false));
    ASSERT_GE(pcx.size(), 128u);
    const std::string header = pcx.substr(0, 128);
    EXPECT_EQ(Hex(header.substr(0, 16)), "0A 05 01 01 00 00 00 00 09 00 01 00 60 00 60 00");
    EXPECT_EQ(header.substr(16, 49), std::string(49, '\0'));  // palette and reserved byte
    EXPECT_EQ(Hex(header.substr(65, 5)), "01 04 00 01 00");
    EXPECT_EQ(header.substr(70), std::string(58, '\0'));
    // Dark is a 0 bit; the bits and bytes past the width are 1.
    EXPECT_EQ(Hex(pcx.substr(128)), "07 C3 FF C4 FF");
    EXPECT_TRUE(EncodePcx(picture).empty());  // not 1-bit
    EXPECT_TRUE(EncodePcx(QImage()).empty());
}

// Python's imaging library reads our file back to the same pixels, and so does the test decoder.
// (The library takes the row length from the width, so the turned picture is 30 wide: 4 bytes a
// row either way.)
TEST(PcxPicture, PythonReadsThePictureBack)
{
    QImage picture = NewWorkingPicture(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if ((x * 7 + y * 3) % 5 == 0 || x < 3) picture.setPixel(x, y, qRgb(0, 0, 0));
    const QImage expected = RotateBitmap(picture, 90);
    const std::optional<PcxGraphic> graphic = PcxFromBitmap(expected);
    ASSERT_TRUE(graphic);
    EXPECT_EQ(graphic->width, 30);
    EXPECT_EQ(graphic->height, 40);

    const ppltest::Pcx decoded = ppltest::DecodePcx(graphic->bytes);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.length, graphic->bytes.size());
    EXPECT_EQ(decoded.Image(), expected.convertToFormat(QImage::Format_RGB32));

    QTemporaryDir dir;
    const QString path = dir.filePath("p.pcx");
    std::ofstream(path.toStdString(), std::ios::binary) << graphic->bytes;
    const qdktest::CommandResult read = qdktest::RunCommand(
        qdktest::SystemPython(),
        {"-c", "import sys; from PIL import Image; im = Image.open(sys.argv[1]); print(im.format, im.size, im.mode); "
               "print(''.join('1' if im.getpixel((x, y)) else '0' for y in range(im.size[1]) for x in range(im.size[0])))",
         path});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    std::string bits;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) bits += qGray(expected.pixel(x, y)) > 127 ? '1' : '0';
    EXPECT_EQ(read.out, "PCX (30, 40) 1\n" + bits + "\n");

    EXPECT_FALSE(PcxFromBitmap(QImage()));
}

}  // namespace

}  // namespace pcx_picture_test
