/*
 * Tests the BitmapRaster helpers: Otsu thresholding, the one-bit OtsuMono conversion, binarising
 * over white, PNG saving and loading from bytes, and the size limits on new bitmaps. Otsu
 * thresholds are checked against fixed values and against PythonOtsu, which runs a separate Python
 * script on raw RGB bytes and parses the threshold it prints. The helpers build a flat colour, two
 * tones split by rows, and a black disc on transparency as test pictures.
 */
#include "platform/BitmapRaster.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <random>

#include "platform/BitmapCodec.h"
#include "tests/support/TestSupport.h"

namespace {

QImage Filled(int width, int height, QRgb color)
{
    // ARGB32 keeps the alpha of transparent fills such as the logo's background.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Otsu's threshold by the independent script in tests/tools.
int PythonOtsu(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::string input = std::to_string(rgb.width()) + " " + std::to_string(rgb.height()) + "\n";
    for (int y = 0; y < rgb.height(); ++y)
        input.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), static_cast<size_t>(rgb.width()) * 3);
    const QString script = QString::fromStdString(qdktest::ToolPath("otsu_threshold.py"));
    const qdktest::CommandResult run = qdktest::RunCommand("python3", {script}, input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // atoi gives 0 if the script printed no number, which then fails any comparison.
    return std::atoi(run.out.c_str());
}

// A picture of two tones: the first `share` percent of the rows in `dark`, the rest in `light`.
QImage TwoTone(QRgb dark, QRgb light, int share)
{
    QImage image = Filled(40, 50, light);
    QPainter painter(&image);
    // Integer arithmetic: 50 × share / 100 gives 5 dark rows for share 10, 15 for 30, and 40 for
    // 80.
    painter.fillRect(0, 0, 40, 50 * share / 100, QColor::fromRgb(dark));
    return image;
}

// A transparent picture with a black disc in the middle.
QImage LogoOnTransparent()
{
    QImage image = Filled(40, 40, qRgba(0, 0, 0, 0));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The disc is 20 across in the middle of the picture; the corners stay transparent black.
    painter.drawEllipse(10, 10, 20, 20);
    return image;
}

}  // namespace

// The smoothing rounds each bin, so these thresholds hold for pictures of 1,000 pixels.
TEST(BitmapRaster, OtsuOfOneThousandPixels)
{
    const struct {
        const char* picture;
        QRgb top, bottom;
        int threshold;
    } rows[] = {
        {"white", qRgb(255, 255, 255), qRgb(255, 255, 255), 254},
        {"black", qRgb(0, 0, 0), qRgb(0, 0, 0), 2},
        {"grey of luma 128", qRgb(128, 128, 128), qRgb(128, 128, 128), 128},
        {"half black, half white", qRgb(0, 0, 0), qRgb(255, 255, 255), 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picture);
        // The left 20 columns take top and the right 20 bottom, so the 40 × 25 picture has 1,000
        // pixels, half of each.
        QImage image = Filled(40, 25, row.bottom);
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 20; ++x) image.setPixel(x, y, row.top);
        EXPECT_EQ(OtsuThreshold(image), row.threshold);
        // RGB888 input must give the same threshold as ARGB32.
        EXPECT_EQ(OtsuThreshold(image.convertToFormat(QImage::Format_RGB888)), row.threshold);
    }
    // A one-tone picture lies wholly on one side of its threshold.
    EXPECT_LT(Luma(qRgb(0, 0, 0)), 2);
    EXPECT_GE(Luma(qRgb(128, 128, 128)), 128);
    // A single white pixel gives 1, the same as a null image.
    EXPECT_EQ(OtsuThreshold(Filled(1, 1, qRgb(255, 255, 255))), 1);  // smoothed away: no split
    EXPECT_EQ(OtsuThreshold(QImage()), 1);
}

TEST(BitmapRaster, OtsuSeparatesTwoTonesAsThePythonOracleDoes)
{
    struct Case {
        QRgb dark;
        QRgb light;
        int share;
    };
    const Case cases[] = {
        {qRgb(0, 0, 0), qRgb(255, 255, 255), 50},       {qRgb(30, 30, 30), qRgb(200, 200, 200), 10},
        {qRgb(100, 100, 100), qRgb(110, 110, 110), 50}, {qRgb(0, 0, 255), qRgb(255, 255, 0), 80},
        {qRgb(200, 0, 0), qRgb(0, 200, 0), 30},
    };
    for (const Case& c : cases) {
        // Colours are printed in hex in the trace, and share in decimal.
        SCOPED_TRACE(testing::Message() << std::hex << c.dark << " " << c.light << std::dec << " " << c.share);
        const QImage image = TwoTone(c.dark, c.light, c.share);
        const int t = OtsuThreshold(image);
        // Pixels below t count as dark, so the dark luma must be at most t − 1 and the light luma
        // at least t.
        EXPECT_LE(Luma(c.dark), t - 1);
        EXPECT_GE(Luma(c.light), t);
        EXPECT_EQ(t, PythonOtsu(image));
    }
    std::mt19937 random(7);  // a noisy picture: no plateau of equal variances to hide behind
    QImage noisy = Filled(64, 48, 0);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x) {
            // Values 20 to 115 on the left 30 columns and 140 to 235 on the rest; green and blue
            // are derived from v in other ways, so luma is not v itself.
            const int v = static_cast<int>(random() % 96) + (x < 30 ? 20 : 140);
            noisy.setPixel(x, y, qRgb(v, (v * 3) % 256, 255 - v));
        }
    EXPECT_EQ(OtsuThreshold(noisy), PythonOtsu(noisy));
}

// The one-pass conversion of black-and-white pictures gives the bits, padding included, that the
// Python oracle's threshold gives through ThresholdToMono; other pictures take the general way.
TEST(BitmapRaster, OtsuMonoIsThresholdToMonoAtTheOracleThreshold)
{
    std::mt19937 random(11);
    // Every call draws from the one shared generator, so pictures built in turn differ even at
    // equal sizes.
    const auto blackAndWhite = [&](int width, int height, int blackPercent) {
        QImage image = Filled(width, height, qRgb(255, 255, 255));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (static_cast<int>(random() % 100) < blackPercent) image.setPixel(x, y, qRgb(0, 0, 0));
        return image;
    };
    QImage grey = blackAndWhite(37, 9, 30);
    grey.setPixel(36, 4, qRgb(90, 90, 90));  // in a row's tail
    QImage early = blackAndWhite(37, 9, 30);
    early.setPixel(3, 0, qRgb(200, 200, 200));  // in the first group of eight
    QImage seeThrough = blackAndWhite(16, 4, 50);
    // A fully transparent pixel among black and white ones.
    seeThrough.setPixel(9, 1, qRgba(0, 0, 0, 0));
    const struct {
        const char* picture;
        QImage image;
    } rows[] = {
        {"40 x 25 half black", blackAndWhite(40, 25, 50)},
        {"37 x 9, rows end within a byte", blackAndWhite(37, 9, 30)},
        {"5 x 3, narrower than a byte", blackAndWhite(5, 3, 40)},
        {"one black pixel in 1,000", [] {
             QImage image = Filled(40, 25, qRgb(255, 255, 255));
             image.setPixel(17, 11, qRgb(0, 0, 0));
             return image;
         }()},
        {"all black", Filled(12, 12, qRgb(0, 0, 0))},
        {"all white", Filled(33, 2, qRgb(255, 255, 255))},
        {"a grey pixel at a row's end", grey},
        {"a light grey pixel first", early},
        {"a transparent pixel", seeThrough},
        {"RGB32", blackAndWhite(24, 6, 20).convertToFormat(QImage::Format_RGB32)},
        {"RGB888", blackAndWhite(24, 6, 20).convertToFormat(QImage::Format_RGB888)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picture);
        const QImage mono = OtsuMono(row.image);
        // Expected bits come from ThresholdToMono at the Python threshold, so OtsuMono must match
        // both the threshold and the bit layout.
        const QImage expected = ThresholdToMono(row.image, PythonOtsu(row.image));
        ASSERT_EQ(mono.format(), QImage::Format_Mono);
        ASSERT_EQ(mono.size(), expected.size());
        ASSERT_EQ(mono.sizeInBytes(), expected.sizeInBytes());
        // The whole buffers are compared, so the padding bytes at row ends must agree too.
        EXPECT_TRUE(std::equal(mono.constBits(), mono.constBits() + mono.sizeInBytes(), expected.constBits()));
        // The two colour tables must match as well, so index 1 means the same colour in both.
        EXPECT_EQ(mono.colorTable(), expected.colorTable());
    }
    EXPECT_TRUE(OtsuMono(QImage()).isNull());
}

TEST(BitmapRaster, BinarizeCompositesOverWhiteFirst)
{
    const QImage logo = LogoOnTransparent();
    // BinarizeBitmap returns a new image, and the next line checks its input is unchanged.
    const QImage binary = BinarizeBitmap(logo);
    EXPECT_EQ(logo, LogoOnTransparent());  // the input is kept
    // The output is RGB888 whose every pixel is pure black or pure white.
    ASSERT_EQ(binary.format(), QImage::Format_RGB888);
    ASSERT_EQ(binary.size(), QSize(40, 40));
    EXPECT_EQ(binary.pixel(2, 2), qRgb(255, 255, 255));  // transparent black counts as white
    EXPECT_EQ(binary.pixel(20, 20), qRgb(0, 0, 0));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const QRgb p = binary.pixel(x, y);
            ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << x << "," << y;
        }
    EXPECT_TRUE(BinarizeBitmap(QImage()).isNull());
}

TEST(BitmapRaster, BytesInAndPngOut)
{
    const QImage logo = LogoOnTransparent();
    // The buffer starts non-empty; the failed save below must leave it empty.
    std::vector<uint8_t> png = {9};
    ASSERT_TRUE(SaveBitmapPng(logo, png));
    const QImage decoded = BitmapFromBytes(png.data(), png.size());
    // Loading keeps alpha as ARGB32, so the decoded PNG equals the transparent logo.
    EXPECT_EQ(decoded.format(), QImage::Format_ARGB32);
    EXPECT_EQ(decoded, logo);

    const uint8_t garbage[] = {'n', 'o', 'p', 'e'};
    EXPECT_TRUE(BitmapFromBytes(garbage, sizeof garbage).isNull());
    // A null pointer with length 0 gives a null image.
    EXPECT_TRUE(BitmapFromBytes(nullptr, 0).isNull());
    EXPECT_FALSE(SaveBitmapPng(QImage(), png));
    EXPECT_TRUE(png.empty());
}

TEST(BitmapRaster, BitmapsStayWithinTheirLimits)
{
    const struct {
        int64_t width, height;
        QImage::Format format;
        bool made;
    } rows[] = {
        {32768, 1, QImage::Format_RGB888, true},
        {1, 32768, QImage::Format_ARGB32, true},
        {32769, 1, QImage::Format_RGB888, false},
        {1, 32769, QImage::Format_RGB888, false},
        {0, 10, QImage::Format_RGB888, false},
        {10, -1, QImage::Format_RGB888, false},
        {16384, 5462, QImage::Format_RGB888, false},  // 3 bytes a pixel: just over 256 MiB
        {8192, 8193, QImage::Format_ARGB32, false},   // 4 bytes a pixel: just over 256 MiB
        {int64_t{1} << 40, int64_t{1} << 40, QImage::Format_Mono, false},
    };
    // Sides of 1 to 32768 are accepted; 32769, 0 and negatives are refused. 16384 × 5462 × 3 and
    // 8192 × 8193 × 4 are both 268,468,224 bytes, just over 256 MiB (268,435,456). 2^40 × 2^40
    // must be refused without overflow.
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << " × " << row.height);
        const QImage bitmap = CreateBitmap(row.width, row.height, row.format);
        EXPECT_EQ(!bitmap.isNull(), row.made);
        if (row.made) {
            // Sizes that are accepted come out exactly as asked for.
            EXPECT_EQ(bitmap.size(), QSize(static_cast<int>(row.width), static_cast<int>(row.height)));
        }
    }
}
