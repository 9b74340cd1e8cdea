/*
 * Tests the BitmapCodec helpers: decoding by content, PNG encoding, reading an encoded image's
 * size from its header alone, encoder lookup by MIME type, luma thresholding to one-bit images
 * with a black-and-white fast path, and JPEG output. Sample gives a small 7 × 5 picture, and
 * Encode writes it through QImageWriter so decoding also meets bytes the codec did not write.
 * Failing inputs must give null images, and failed encodes must give empty output buffers.
 */
#include "platform/BitmapCodec.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <random>

namespace {

// Red steps 36 across x, green 60 down y, and blue alternates 0 and 255 like a checkerboard, so a
// lossless round trip must keep every pixel.
QImage Sample()
{
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) image.setPixel(x, y, qRgb(x * 36, y * 60, (x + y) % 2 ? 255 : 0));
    return image;
}

// A failed write is recorded as a test failure naming the format; whatever bytes were written are
// still returned.
std::vector<uint8_t> Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, format).write(image)) << format;
    return {bytes.begin(), bytes.end()};
}

TEST(BitmapCodec, DecodesByContentAndRoundTripsPng)
{
    const QImage sample = Sample();
    // The buffer starts non-empty; png[1] being 'P' below shows EncodePng replaced those bytes
    // rather than appending after them.
    std::vector<uint8_t> png = {1, 2, 3};
    ASSERT_TRUE(EncodePng(sample, png));
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    // PNG and BMP are lossless, so after conversion to RGB32 the decoded image equals the sample;
    // JPEG is lossy, so only its size is checked.
    EXPECT_EQ(DecodeImage(png).convertToFormat(QImage::Format_RGB32), sample);
    EXPECT_EQ(DecodeImage(Encode(sample, "bmp")).convertToFormat(QImage::Format_RGB32), sample);
    const QImage jpeg = DecodeImage(Encode(sample, "jpeg"));
    EXPECT_EQ(jpeg.size(), sample.size());

    // A 1 x 1 GIF whose only pixel is palette entry 0, red.
    const std::vector<uint8_t> gif = {'G', 'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0,   0,
                                      0,   0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1, 0, 0x3B};
    // The format is found from the bytes themselves: nothing tells DecodeImage this is a GIF.
    const QImage decodedGif = DecodeImage(gif);
    ASSERT_EQ(decodedGif.size(), QSize(1, 1));
    EXPECT_EQ(decodedGif.pixel(0, 0), qRgb(255, 0, 0));

    // Half a PNG, no bytes and ASCII text must all decode to a null image rather than a partial
    // one.
    std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    for (const auto& bad :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'g'}, truncated})
        EXPECT_TRUE(DecodeImage(bad).isNull()) << bad.size();
    // A null pointer with a non-zero length must also give a null image.
    EXPECT_TRUE(DecodeImage(nullptr, 10).isNull());
    EXPECT_FALSE(EncodePng(QImage(), png));
    // A failed encode clears the buffer, which still held the earlier PNG.
    EXPECT_TRUE(png.empty());
}

TEST(BitmapCodec, EncodedSizeComesFromTheHeaderAlone)
{
    const QImage sample = Sample();
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(sample, png));
    const std::string idat = "IDAT";
    // Searching for the IDAT tag finds the first pixel chunk, so the cut after its four tag bytes
    // keeps every earlier chunk, the header included.
    const auto pixels = std::search(png.begin(), png.end(), idat.begin(), idat.end());
    ASSERT_NE(pixels, png.end());
    const std::vector<uint8_t> truncated(png.begin(), pixels + 4);  // every chunk before the pixels
    std::vector<uint8_t> badCrc = png;
    badCrc[16] ^= 1;  // the width's high byte: the header chunk no longer matches its CRC

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        QSize size;
    } cases[] = {
        {"png", png, QSize(7, 5)},
        {"bmp", Encode(sample, "bmp"), QSize(7, 5)},
        {"jpeg", Encode(sample, "jpeg"), QSize(7, 5)},
        {"png without its pixels", truncated, QSize(7, 5)},
        {"no bytes", {}, QSize(0, 0)},
        {"not a picture", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'g'}, QSize(0, 0)},
        {"png whose header does not read", badCrc, QSize()},
    };
    // A PNG without pixels still sizes to 7 × 5; empty or unrecognised bytes give 0 × 0; and a
    // header failing its CRC gives the invalid QSize(), kept apart from 0 × 0.
    for (const auto& c : cases) EXPECT_EQ(EncodedImageSize(c.bytes.data(), c.bytes.size()), c.size) << c.what;
    // The cut PNG gives its size but does not decode.
    EXPECT_TRUE(DecodeImage(truncated).isNull());
    // A null pointer with a length gives 0 × 0, as for no bytes.
    EXPECT_EQ(EncodedImageSize(nullptr, 10), QSize(0, 0));
}

TEST(BitmapCodec, EncoderLookupIsByExactMimeType)
{
    // Lookup is exact and case-sensitive: uppercase spellings, an unknown type and an empty string
    // find no encoder.
    EXPECT_TRUE(HasImageEncoder("image/png"));
    EXPECT_TRUE(HasImageEncoder("image/jpeg"));
    EXPECT_FALSE(HasImageEncoder("image/PNG"));
    EXPECT_FALSE(HasImageEncoder("IMAGE/PNG"));
    EXPECT_FALSE(HasImageEncoder("image/x-none"));
    EXPECT_FALSE(HasImageEncoder(""));
}

TEST(BitmapCodec, MonoUsesAPlainLumaThreshold)
{
    QImage image(258, 1, QImage::Format_ARGB32);
    for (int v = 0; v < 256; ++v) image.setPixel(v, 0, qRgb(v, v, v));
    image.setPixel(256, 0, qRgba(0, 0, 0, 0));  // transparent: white underneath
    image.setPixel(257, 0, qRgb(255, 0, 0));    // luma 76
    // Pure red has luma 76 and pure green 150, and grey (1,1,1) keeps luma 1, so grey v has luma v
    // and the loop below can test v against the threshold directly.
    EXPECT_EQ(Luma(qRgb(255, 0, 0)), 76);
    EXPECT_EQ(Luma(qRgb(0, 255, 0)), 150);
    EXPECT_EQ(Luma(qRgb(1, 1, 1)), 1);

    const QImage mono = ThresholdToMono(image, 128);
    ASSERT_EQ(mono.format(), QImage::Format_Mono);
    ASSERT_EQ(mono.size(), image.size());
    // Index 1 is black: luma below 128 gives 1, and 128 or above gives 0.
    for (int v = 0; v < 256; ++v) ASSERT_EQ(mono.pixelIndex(v, 0), v < 128 ? 1 : 0) << v;
    // The transparent pixel reads as white, index 0, even though its colour channels are black.
    EXPECT_EQ(mono.pixelIndex(256, 0), 0);
    EXPECT_EQ(mono.pixelIndex(257, 0), 1);
    // Entry 1 of the colour table is black, so pixel values follow the indices.
    EXPECT_EQ(mono.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_TRUE(ThresholdToMono(QImage(), 128).isNull());
}

// Groups of eight black-or-white pixels take a faster way than the other colours: both give each
// pixel by its luma, and padding bits stay 0.
TEST(BitmapCodec, MonoOfBlackAndWhiteAmongOtherColours)
{
    // A fixed seed makes the picture the same on every run.
    std::mt19937 random(5);
    const QRgb colours[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(120, 120, 120), qRgb(255, 0, 0)};
    QImage image(45, 7, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[y < 3 ? random() % 2 : (x / 8 == y - 3 ? 2 + random() % 2 : random() % 2)]);
    // At 1 only luma 0 turns black, at 256 every pixel does, and 77 lies just above red's luma of
    // 76.
    for (const int threshold : {1, 77, 128, 256}) {
        SCOPED_TRACE(threshold);
        const QImage mono = ThresholdToMono(image, threshold);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(mono.pixelIndex(x, y), Luma(image.pixel(x, y)) < threshold ? 1 : 0) << x << "," << y;
            EXPECT_EQ(mono.constScanLine(y)[5] & 0x07, 0);  // the bits past 45
        }
    }

    // Starting at −1 shows the call below writes the count.
    int64_t black = -1;
    QImage blackAndWhite = image.copy(0, 0, 45, 3);
    // The first three rows hold only pure black and pure white, so the fast path applies and must
    // give what a threshold of 128 gives.
    const QImage mono = BlackOfBlackAndWhite(blackAndWhite, black);
    ASSERT_FALSE(mono.isNull());
    EXPECT_EQ(mono, ThresholdToMono(blackAndWhite, 128));
    int64_t counted = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 45; ++x) counted += blackAndWhite.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_EQ(black, counted);
    EXPECT_EQ(mono.constScanLine(2)[5] & 0x07, 0);
    EXPECT_EQ(mono.constScanLine(2)[6], 0);  // row padding
    // The same pixels as RGB888 give a null image.
    EXPECT_TRUE(BlackOfBlackAndWhite(blackAndWhite.convertToFormat(QImage::Format_RGB888), black).isNull());
    // A (1,1,1) pixel is neither pure black nor pure white, so the image no longer qualifies.
    blackAndWhite.setPixel(44, 2, qRgb(1, 1, 1));
    EXPECT_TRUE(BlackOfBlackAndWhite(blackAndWhite, black).isNull());
    // The full picture, with its grey and red groups, is refused as well.
    EXPECT_TRUE(BlackOfBlackAndWhite(image, black).isNull());
    EXPECT_TRUE(BlackOfBlackAndWhite(QImage(), black).isNull());
}

TEST(BitmapCodec, JpegBytesAtFullQuality)
{
    // The buffer starts non-empty; both failures must leave it empty.
    std::vector<uint8_t> jpeg = {1};
    EXPECT_FALSE(BitmapToJpegBytes(QImage(), jpeg));
    // An image of zero width fails like a null one.
    EXPECT_FALSE(BitmapToJpegBytes(QImage(0, 400, QImage::Format_RGB32), jpeg));
    EXPECT_TRUE(jpeg.empty());

    QImage picture(640, 400, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 40));
    for (int y = 100; y < 300; ++y)
        for (int x = 200; x < 440; ++x) picture.setPixel(x, y, qRgb(20, 90, 220));
    ASSERT_TRUE(BitmapToJpegBytes(picture, jpeg));

    // The file utility identifies the bytes and reports their dimensions without going through the
    // codec.
    const qdktest::CommandResult file =
        qdktest::RunCommand("file", {"-b", "-"}, std::string(jpeg.begin(), jpeg.end()));
    ASSERT_EQ(file.exitCode, 0) << file.err;
    // rfind from position 0 checks that the output begins with the text.
    EXPECT_EQ(file.out.rfind("JPEG image data", 0), 0u) << file.out;
    EXPECT_NE(file.out.find("640x400"), std::string::npos) << file.out;

    const QImage decoded = DecodeImage(jpeg);
    ASSERT_EQ(decoded.size(), QSize(640, 400));
    // Quality 100 keeps flat areas within a step or two of the source colour.
    for (const QPoint p : {QPoint(50, 50), QPoint(320, 200)}) {
        const QRgb want = picture.pixel(p), got = decoded.pixel(p);
        EXPECT_LE(std::abs(qRed(want) - qRed(got)) + std::abs(qGreen(want) - qGreen(got)) +
                      std::abs(qBlue(want) - qBlue(got)),
                  6)
            << p.x() << "," << p.y();
    }
}

}  // namespace
