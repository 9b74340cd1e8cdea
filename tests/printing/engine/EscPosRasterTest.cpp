// The ESC/POS raster of a label: bands written out byte for byte, and the job of the "ESC" language
// read back by the reader of the ESC/POS command reference.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "printing/engine/EscPosRaster.h"
#include "printing/engine/LabelRendering.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/printing/readers/EscReader.h"
#include "tests/support/TestSupport.h"

namespace esc_pos_raster_test {

namespace {

using namespace morvak;
using namespace enginetest;
using Bytes = std::vector<uint8_t>;

const Bytes kInit = {0x1B, 0x40};
const Bytes kTrailer = {0x1B, 0x64, 0x01, 0x1B, 0x72, 0x00, 0x1B, 0x40};

// A picture 10 dots wide: the left half black on the inked rows, white elsewhere.
QImage Rows(int height, int blankFrom = -1, int blankTo = -1)
{
    QImage picture(10, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 5 && !(y >= blankFrom && y < blankTo); ++x) picture.setPixel(x, y, qRgb(0, 0, 0));
    return picture;
}

// GS v 0 of rows rows (two bytes a row) of the inked pattern, or blank.
Bytes Band(uint8_t rows, bool inked = true)
{
    Bytes band = {0x1D, 0x76, 0x30, 0x00, 0x02, 0x00, rows, 0x00};
    for (int i = 0; i < rows; ++i) band.insert(band.end(), {static_cast<uint8_t>(inked ? 0xF8 : 0x00), 0x00});
    return band;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(EscRaster, BandsOfTwentyFourRowsAsWrittenByHand)
{
    const struct {
        const char* name;
        QImage picture;
        Bytes expected;
    } rows[] = {
        {"48 inked rows", Rows(48), Join({kInit, Band(24), Band(24), kTrailer})},
        {"30 rows", Rows(30), Join({kInit, Band(24), Band(6), kTrailer})},
        {"a blank middle band goes as it is", Rows(72, 24, 48),
         Join({kInit, Band(24), Band(24, false), Band(24), kTrailer})},
        {"a blank last band keeps the length", Rows(30, 24, 30), Join({kInit, Band(24), Band(6, false), kTrailer})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes out = {0x55};
        ASSERT_TRUE(EncodeEscRaster(row.picture, out));
        EXPECT_EQ(out, Join({{0x55}, row.expected}));
    }

    Bytes out = {0x55};
    EXPECT_FALSE(EncodeEscRaster(QImage(), out));
    const Bytes bits(8, 0xFF);
    EXPECT_FALSE(AppendEscRasterRows(bits, 4, 0, 2, out));  // no bytes a row
    EXPECT_FALSE(AppendEscRasterRows(bits, 4, 5, 1, out));  // more than the stride
    EXPECT_FALSE(AppendEscRasterRows(bits, 4, 4, 3, out));  // rows past the bits
    EXPECT_EQ(out, Bytes{0x55});
    EXPECT_TRUE(AppendEscRasterRows(bits, 4, 4, 2, out));
}

class EscJob : public testing::Test {
protected:
    // A 60 × 40 mm label at 254 dpi with a QR and a bound text; the "ESC" language.
    void SetUp() override
    {
        PaperRecord paper = Paper254(6000, 4000);
        paper.language = "ESC";
        paper.backgroundColor = 0xFFFFFF;
        Barcode2DRecord qr;
        qr.typeName = "QR Code";
        qr.rawContent = "QDK-20 ESC/POS";
        qr.moduleWidth = qr.moduleHeight = 6;
        qr.x = qr.y = 300;
        qr.width = qr.height = 2500;
        const std::vector<uint8_t> bytes =
            LabelBytes(paper, {PackRecord(qr), PackRecord(TextAt(3200, 300, "", "lot"))});
        ASSERT_EQ(context.LoadLabelBytes(bytes.data(), bytes.size(), 0, 1), 0);
    }

    VRLContext context;
};

TEST_F(EscJob, TheStreamDecodesToTheLabelRaster)
{
    Bytes out = {'x'};
    ASSERT_EQ(context.EncodeJob(false, 1, R"({"lot": "A-17"})", out), 0);
    EXPECT_EQ(context.Message(), Q("成功"));
    QImage label;
    ASSERT_EQ(RenderLabelBitmap(context, false, R"({"lot": "A-17"})", label), 0);
    const QImage expected = ToMonochrome(label, true);

    const printout::Printout printed = printout::ReadEsc(std::string(out.begin(), out.end()), 254);
    EXPECT_EQ(printed.problems, std::vector<std::string>{});
    ASSERT_EQ(printed.height, expected.height());
    ASSERT_EQ(printed.width, (expected.width() + 7) / 8 * 8);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(printed.IsBlack(x, y), expected.pixelIndex(x, y) == 1) << x << "," << y;
    const qdktest::Decoded qr = qdktest::DecodeBarcode(printed.label);
    EXPECT_TRUE(qr.ok);
    EXPECT_EQ(qr.text, "QDK-20 ESC/POS");

    // Copies repeat the whole label stream.
    Bytes twice;
    ASSERT_EQ(context.EncodeJob(false, 2, R"({"lot": "A-17"})", twice), 0);
    EXPECT_EQ(twice, Join({out, out}));
    EXPECT_TRUE(std::equal(kTrailer.begin(), kTrailer.end(), out.end() - 8));
}

TEST_F(EscJob, NoRecordsCannotBeDrawn)
{
    Bytes out = {'x'};
    EXPECT_EQ(context.EncodeJob(false, 1, "", out), -4);
    EXPECT_EQ(context.Message(), Q("转位图失败"));
    EXPECT_EQ(out, Bytes{'x'});
}

}  // namespace

}  // namespace esc_pos_raster_test
