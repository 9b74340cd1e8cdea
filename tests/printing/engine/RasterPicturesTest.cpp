// Pictures on their way to a graphic command: packing into 1-bit rows, turning, trimming, resizing.

#include "printing/engine/RasterPictures.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace raster_pictures_test {

namespace {

using namespace morvak;

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

QImage Filled(int width, int height, QRgb color, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    image.fill(color);
    return image;
}

// A picture whose every pixel has its own colour, so that a turn can be followed pixel by pixel.
QImage Numbered(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 8, y * 8, 100));
    return image;
}

std::vector<uchar> Bytes(const QImage& mono)
{
    return {mono.constBits(), mono.constBits() + mono.sizeInBytes()};
}

TEST(RasterPictures, MonochromeRowsAreWholeWordsWithTheChosenBitForBlack)
{
    const QImage white = Filled(10, 2, kWhite);
    for (const bool setIsBlack : {true, false}) {
        SCOPED_TRACE(setIsBlack);
        const QImage mono = ToMonochrome(white, setIsBlack);
        ASSERT_EQ(mono.format(), QImage::Format_Mono);
        ASSERT_EQ(mono.size(), QSize(10, 2));
        EXPECT_EQ(mono.bytesPerLine(), 4);
        EXPECT_EQ(Bytes(mono), std::vector<uchar>(8, setIsBlack ? 0x00 : 0xFF));  // padding included
        // Reversed, the picture prints black and the bits past its width stay white.
        const QImage reversed = ToMonochrome(white, setIsBlack, true);
        EXPECT_EQ(Bytes(reversed), setIsBlack ? (std::vector<uchar>{0xFF, 0xC0, 0, 0, 0xFF, 0xC0, 0, 0})
                                              : (std::vector<uchar>{0x00, 0x3F, 0xFF, 0xFF, 0x00, 0x3F, 0xFF, 0xFF}));
    }

    // Black at x = 0, 1, 8 and 9 of row 1, on a picture with transparency (composited over white).
    QImage marked = Filled(10, 2, qRgba(0, 0, 0, 0), QImage::Format_ARGB32);
    for (const int x : {0, 1, 8, 9}) marked.setPixel(x, 1, kBlack);
    const QImage set = ToMonochrome(marked, true);
    EXPECT_EQ(Bytes(set), (std::vector<uchar>{0, 0, 0, 0, 0xC0, 0xC0, 0, 0}));
    EXPECT_EQ(set.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(set.pixel(2, 1), qRgb(255, 255, 255));
    const QImage clear = ToMonochrome(marked, false);
    EXPECT_EQ(Bytes(clear), (std::vector<uchar>{0xFF, 0xFF, 0xFF, 0xFF, 0x3F, 0x3F, 0xFF, 0xFF}));
    EXPECT_EQ(clear.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(clear.pixel(2, 1), qRgb(255, 255, 255));

    EXPECT_TRUE(ToMonochrome(QImage(), true).isNull());
}

TEST(RasterPictures, QuarterTurnsMovePixelsAndOffsetsExactly)
{
    const QImage source = Numbered(30, 10);
    const struct {
        int32_t angle;
        QSize size;
        Point offset;        // from (0, 0)
        Point movedOffset;   // from (-1, -2), as a shape's pen margin starts it
        QPoint topLeftGoes;  // where source pixel (0, 0) lands
    } rows[] = {
        {0, {30, 10}, {0, 0}, {-1, -2}, {0, 0}},         {90, {10, 30}, {-10, 0}, {-8, -1}, {9, 0}},
        {180, {30, 10}, {-30, -10}, {-29, -8}, {29, 9}}, {270, {10, 30}, {0, -30}, {-2, -29}, {0, 29}},
        {-90, {10, 30}, {0, -30}, {-2, -29}, {0, 29}},   {450, {10, 30}, {-10, 0}, {-8, -1}, {9, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.angle);
        Point offset;
        const QImage turned = RotateBitmap(source, row.angle, &offset);
        ASSERT_EQ(turned.size(), row.size);
        EXPECT_EQ(turned.format(), QImage::Format_RGB32);
        EXPECT_EQ(offset, row.offset);
        Point moved{-1, -2};
        RotateBitmap(source, row.angle, &moved);
        EXPECT_EQ(moved, row.movedOffset);
        EXPECT_EQ(turned.pixel(row.topLeftGoes), source.pixel(0, 0));
        // Qt's own turn as the oracle: every pixel in its place.
        const qreal quarter = ((row.angle % 360) + 360) % 360;
        EXPECT_EQ(turned, source.transformed(QTransform().rotate(quarter)).convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_EQ(RotateBitmap(source, 0).cacheKey(), source.cacheKey());  // no turn: no copy
    EXPECT_TRUE(RotateBitmap(QImage(), 90).isNull());
}

TEST(RasterPictures, OtherAnglesTurnIntoTheBoundingBoxWithWhiteCorners)
{
    Point offset;
    const QImage turned = RotateBitmap(Filled(30, 10, kBlack), 45, &offset);
    // Corners (0, 0), (21.2, 21.2), (14.1, 28.3), (-7.1, 7.1).
    ASSERT_EQ(turned.size(), QSize(29, 29));
    EXPECT_EQ(offset, (Point{-7, 0}));
    for (const QPoint corner : {QPoint(0, 0), QPoint(28, 0), QPoint(0, 28), QPoint(28, 28)})
        EXPECT_EQ(turned.pixel(corner), kWhite) << corner.x() << "," << corner.y();
    EXPECT_EQ(turned.pixel(14, 14), kBlack);
    EXPECT_EQ(turned.pixel(7, 1), kBlack);  // just below the turned top-left corner

    // A transparent picture turns onto white.
    const QImage glass = RotateBitmap(Filled(4, 2, qRgba(0, 0, 0, 0), QImage::Format_ARGB32), 90);
    EXPECT_EQ(glass, Filled(2, 4, kWhite));
}

TEST(RasterPictures, PicturesStartingOffTheLabelAreCutToIt)
{
    // A 10 × 6 picture whose dot (x, y) is black where x + y is even.
    QImage picture = Filled(10, 6, kWhite);
    for (int y = 0; y < 6; ++y)
        for (int x = (y % 2); x < 10; x += 2) picture.setPixel(x, y, kBlack);
    const struct {
        Point at;
        Size label;  // empty: only the left and top edges cut
        Point cutAt;
        QRect kept;  // of the picture; empty: nothing on the label
    } rows[] = {
        {{3, 4}, {}, {3, 4}, {0, 0, 10, 6}},         // on the label: the picture itself
        {{-3, 2}, {}, {0, 2}, {3, 0, 7, 6}},         // left of it
        {{5, -5}, {}, {5, 0}, {0, 5, 10, 1}},        // above it
        {{-9, -1}, {}, {0, 0}, {9, 1, 1, 5}},        // both
        {{-10, 0}, {}, {0, 0}, {}},                  // wholly left of it
        {{0, -6}, {}, {0, 0}, {}},                   // wholly above it
        {{3, 4}, {20, 12}, {3, 4}, {0, 0, 10, 6}},   // on a 20 × 12 label
        {{15, 4}, {20, 12}, {15, 4}, {0, 0, 5, 6}},  // past its right edge
        {{-2, 9}, {20, 12}, {0, 9}, {2, 0, 8, 3}},   // past its left and bottom edges
        {{20, 0}, {20, 12}, {20, 0}, {}},            // wholly right of it
    };
    for (const auto& row : rows) {
        Point at = row.at;
        const QImage cut = CutToLabel(picture, at, row.label);
        if (row.kept.isEmpty()) {
            EXPECT_TRUE(cut.isNull()) << at.x << "," << at.y;
            continue;
        }
        EXPECT_EQ(at, row.cutAt);
        EXPECT_EQ(cut, picture.copy(row.kept));
    }
}

TEST(RasterPictures, TrimmingCutsOnlyWhollyBackgroundColumns)
{
    const auto marked = [](QRgb background, QRgb mark, int column) {
        QImage image = Filled(20, 5, background, QImage::Format_ARGB32);
        image.setPixel(column, 3, mark);
        return image;
    };
    const struct {
        const char* name;
        QImage picture;
        bool blackBackground;
        int width;  // after trimming
    } rows[] = {
        {"black mark on white", marked(kWhite, kBlack, 12), false, 13},
        {"white mark on black", marked(kBlack, kWhite, 4), true, 5},
        {"almost white counts as ink", marked(kWhite, qRgb(254, 254, 254), 7), false, 8},
        {"transparent white counts as ink", marked(kWhite, qRgba(255, 255, 255, 0), 9), false, 10},
        {"ink in the last column", marked(kWhite, kBlack, 19), false, 20},
        {"only background", Filled(20, 5, kWhite), false, 20},
        {"the other background", Filled(20, 5, kWhite), true, 20},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QImage trimmed = TrimBitmapRight(row.picture, row.blackBackground);
        ASSERT_EQ(trimmed.size(), QSize(row.width, 5));
        if (row.width == 20) {
            EXPECT_EQ(trimmed.cacheKey(), row.picture.cacheKey());  // handed back untouched
        }
        for (int x = 0; x < row.width; ++x) EXPECT_EQ(trimmed.pixel(x, 0), row.picture.pixel(x, 0)) << x;
    }
}

TEST(RasterPictures, ResizingStretchesOrHandsBack)
{
    QImage halves = Filled(10, 10, kWhite);
    QPainter(&halves).fillRect(0, 0, 5, 10, Qt::black);
    const QImage stretched = ResizeBitmap(halves, 40, 4);
    ASSERT_EQ(stretched.size(), QSize(40, 4));
    EXPECT_EQ(stretched.pixel(2, 2), kBlack);
    EXPECT_EQ(stretched.pixel(37, 2), kWhite);

    EXPECT_EQ(ResizeBitmap(halves, 10, 10).cacheKey(), halves.cacheKey());
    for (const QSize size : {QSize(0, 10), QSize(10, 0), QSize(-3, 10)})
        EXPECT_TRUE(ResizeBitmap(halves, size.width(), size.height()).isNull()) << size.width() << "x" << size.height();
    EXPECT_TRUE(ResizeBitmap(QImage(), 4, 4).isNull());
}

TEST(RasterPictures, WorkingPicturesStayWithinTheirLimits)
{
    const struct {
        int64_t width, height;
        bool made;
    } rows[] = {
        {32767, 1, true},
        {1, 32767, true},
        {32768, 1, false},
        {1, 32768, false},
        {0, 1, false},
        {1, -1, false},
        {int64_t{1} << 40, 1, false},
        {16385, 16384, false},  // past 2^28 pixels
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        const QImage picture = NewWorkingPicture(row.width, row.height);
        EXPECT_EQ(!picture.isNull(), row.made);
        if (row.made) {
            EXPECT_EQ(picture.format(), QImage::Format_RGB32);
            EXPECT_EQ(picture.pixel(0, 0), kWhite);
        }
    }
    // A turn whose bounding box is too large gives nothing.
    EXPECT_TRUE(RotateBitmap(Filled(32767, 2, kWhite), 45).isNull());
}

}  // namespace

}  // namespace raster_pictures_test
