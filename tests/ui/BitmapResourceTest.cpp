/*
 * Checks the bitmap drawing helpers by painting onto canvases pre-filled with a sentinel colour
 * and comparing pixels afterwards. It covers nine-grid drawing of a synthetic picture, unscaled,
 * stretched and tiled drawing of resources loaded by id, the sizes the resource table hands back,
 * and frame selection in a multi-frame TIFF written by a Python script. Each drawing happens
 * inside a scoped QPainter so painting is finished before any pixel is read. A pixel still holding
 * the sentinel counts as untouched.
 */
#include <gtest/gtest.h>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/support/TestSupport.h"
#include "ui/BitmapResource.h"
#include "ui/CTIFBitmap.h"
#include "ui/ResourceTable.h"

namespace bitmap_resource_test {

namespace {

using namespace morvak;

// Fill colour of every canvas. GridPicture never produces it, because its red and green channels
// are always at least 60.
const QRgb kSentinel = qRgb(1, 2, 3);

QImage Canvas(int width, int height)
{
    // RGB32 keeps alpha at 0xff, so pixel() values compare directly with qRgb colours.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kSentinel);
    return image;
}

// 16 × 15, cut by the grid (4, 4, 12, 11): every corner pixel has its own colour, each edge and the
// centre one colour of their own.
QImage GridPicture()
{
    QImage image(16, 15, QImage::Format_RGB32);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x) {
            // Cell of the 3 × 3 grid: x 0..3, 4..11 and 12..15 give columns 0, 1 and 2; y 0..3,
            // 4..10 and 11..14 give rows 0, 1 and 2.
            const int column = x < 4 ? 0 : x < 12 ? 1 : 2, row = y < 4 ? 0 : y < 11 ? 1 : 2;
            const bool corner = column != 1 && row != 1;
            // Red and green name the cell (60, 140 or 220). Blue varies only inside corners: pixel
            // (13, 1) gets 16·1 + 4·1 + 100 = 120. A corner shifted by one pixel therefore fails
            // Copied, while edges and centre (blue 0) stay one colour when stretched.
            image.setPixel(x, y, qRgb(60 + 80 * column, 60 + 80 * row, corner ? 16 * (x % 4) + 4 * (y % 4) + 100 : 0));
        }
    return image;
}

// True when every pixel of the image in area has the colour.
bool Uniform(const QImage& image, const QRect& area, QRgb colour)
{
    // QRect's right() and bottom() are its last pixel, hence the inclusive bounds.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != colour) return false;
    return true;
}

// True when the destination pixels at dest equal the source pixels at src, pixel for pixel.
bool Copied(const QImage& drawn, QPoint dest, const QImage& source, const QRect& src)
{
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (drawn.pixel(dest.x() + x, dest.y() + y) != source.pixel(src.x() + x, src.y() + y)) return false;
    return true;
}

TEST(NineGrid, CornersKeepTheirSizeEdgesAndCentreStretch)
{
    const QImage picture = GridPicture();
    QImage drawn = Canvas(110, 60);
    {
        QPainter painter(&drawn);
        // Rect is left, top, right, bottom. The grid lines at 4 and 12 across and 4 and 11 down
        // match the picture's cell borders, so the 4 × 4 corners land at 96 and 46, which is 100 −
        // 4 and 50 − 4.
        DrawImageNineGrid(painter, Rect{0, 0, 100, 50}, Rect{4, 4, 12, 11}, picture);
    }
    EXPECT_TRUE(Copied(drawn, {0, 0}, picture, QRect(0, 0, 4, 4)));
    EXPECT_TRUE(Copied(drawn, {96, 0}, picture, QRect(12, 0, 4, 4)));
    EXPECT_TRUE(Copied(drawn, {0, 46}, picture, QRect(0, 11, 4, 4)));
    EXPECT_TRUE(Copied(drawn, {96, 46}, picture, QRect(12, 11, 4, 4)));
    // The centre spans 100 − 8 by 50 − 8 pixels and must show nothing but the picture's centre
    // colour.
    EXPECT_TRUE(Uniform(drawn, QRect(4, 4, 92, 42), picture.pixel(8, 8)));
    EXPECT_TRUE(Uniform(drawn, QRect(4, 0, 92, 4), picture.pixel(8, 0)));
    EXPECT_TRUE(Uniform(drawn, QRect(0, 4, 4, 42), picture.pixel(0, 8)));
    EXPECT_TRUE(Uniform(drawn, QRect(96, 4, 4, 42), picture.pixel(15, 8)));
    EXPECT_TRUE(Uniform(drawn, QRect(4, 46, 92, 4), picture.pixel(8, 14)));
    // The destination's right and bottom are exclusive: columns from 100 and rows from 50 stay
    // untouched.
    EXPECT_TRUE(Uniform(drawn, QRect(100, 0, 10, 60), kSentinel));
    EXPECT_TRUE(Uniform(drawn, QRect(0, 50, 110, 10), kSentinel));

    // An empty grid and a grid of the whole picture both stretch it whole.
    QImage whole = Canvas(110, 60), fullGrid = Canvas(110, 60);
    {
        QPainter a(&whole), b(&fullGrid);
        DrawImageNineGrid(a, Rect{0, 0, 100, 50}, Rect{}, picture);
        DrawImageNineGrid(b, Rect{0, 0, 100, 50}, Rect{0, 0, 16, 15}, picture);
    }
    EXPECT_EQ(whole, fullGrid);
    // With the whole picture stretched over 100 × 50, its first and last pixels land on the
    // destination's first and last pixels.
    EXPECT_EQ(whole.pixel(0, 0), picture.pixel(0, 0));
    EXPECT_EQ(whole.pixel(99, 49), picture.pixel(15, 14));
    EXPECT_TRUE(Uniform(whole, QRect(100, 0, 10, 60), kSentinel));

    // Smaller than its corners: the corners overlap, nothing is drawn mirrored or outside.
    QImage small = Canvas(20, 20);
    {
        QPainter painter(&small);
        // A 6 × 6 destination is smaller than two 4-pixel corners put together.
        DrawImageNineGrid(painter, Rect{0, 0, 6, 6}, Rect{4, 4, 12, 11}, picture);
    }
    // The bottom-right corner sits whole at 6 − 4 = 2, over the overlap. Only the top-left
    // corner's first 2 × 2 stays visible.
    EXPECT_TRUE(Copied(small, {2, 2}, picture, QRect(12, 11, 4, 4)));
    EXPECT_TRUE(Copied(small, {0, 0}, picture, QRect(0, 0, 2, 2)));
    EXPECT_TRUE(Uniform(small, QRect(6, 0, 14, 20), kSentinel));
    EXPECT_TRUE(Uniform(small, QRect(0, 6, 20, 14), kSentinel));

    // The scroll-thumb resource through the design surface's name.
    const QImage thumb = LoadBitmapResource(kScrollThumbBitmap);
    // The thumb has the grid picture's size, so the same grid cuts it at its cell borders.
    ASSERT_EQ(thumb.size(), QSize(16, 15));
    QImage surface = Canvas(100, 50);
    {
        QPainter painter(&surface);
        // No image is passed; the checks against thumb show that this call draws the scroll-thumb
        // resource.
        DrawBitmapResourceNineGridGdiPlus(painter, Rect{0, 0, 100, 50}, Rect{4, 4, 12, 11});
    }
    EXPECT_TRUE(Copied(surface, {96, 46}, thumb, QRect(12, 11, 4, 4)));
    // The destination's middle is expected to show the thumb's centre colour at (8, 8).
    EXPECT_EQ(surface.pixel(50, 25), thumb.pixel(8, 8));
}

TEST(BitmapResource, UnscaledStretchedAndTiledDrawing)
{
    const QImage spin = LoadBitmapResource(13438);
    ASSERT_EQ(spin.size(), QSize(78, 30));

    // A 10 × 10 rectangle only places the corner: the picture covers its own 78 × 30.
    QImage unscaled = Canvas(100, 50);
    {
        QPainter painter(&unscaled);
        // Only the rectangle's top-left counts. The picture covers columns 5..82 and rows 5..34,
        // which is why the sentinel checks start at 83 and 35.
        DrawBitmapResource(painter, Rect{5, 5, 15, 15}, 13438);
    }
    // Converted so the resource's pixels compare in the canvas's format.
    EXPECT_TRUE(Copied(unscaled, {5, 5}, spin.convertToFormat(QImage::Format_RGB32), QRect(0, 0, 78, 30)));
    EXPECT_TRUE(Uniform(unscaled, QRect(83, 0, 17, 50), kSentinel));
    EXPECT_TRUE(Uniform(unscaled, QRect(0, 35, 100, 15), kSentinel));

    QImage stretched = Canvas(100, 50);
    {
        QPainter painter(&stretched);
        StretchBitmapResource(painter, Rect{10, 10, 49, 25}, 13438);
    }
    int covered = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) covered += stretched.pixel(x, y) != kSentinel;
    // Rect{10, 10, 49, 25} spans 39 × 15 pixels. Exactly that many changed pixels means nothing
    // spilled outside the rectangle.
    EXPECT_EQ(covered, 39 * 15);
    EXPECT_EQ(stretched.pixel(10, 10), spin.pixel(0, 0));
    // (48, 24) is the last pixel inside the stretched rectangle.
    EXPECT_NE(stretched.pixel(48, 24), kSentinel);

    const QImage thumb = LoadBitmapResource(kScrollThumbBitmap);
    QImage tiled = Canvas(100, 50);
    {
        QPainter painter(&tiled);
        TileBitmapResourceGdiPlus(painter, Rect{0, 0, 90, 40}, kScrollThumbBitmap);
    }
    for (const QPoint p : {QPoint(0, 0), QPoint(17, 3), QPoint(47, 31), QPoint(89, 39)})
        EXPECT_EQ(tiled.pixel(p), thumb.pixel(p.x() % 16, p.y() % 15)) << p.x() << "," << p.y();
    EXPECT_TRUE(Uniform(tiled, QRect(90, 0, 10, 50), kSentinel));

    // A missing resource draws nothing.
    QImage none = Canvas(20, 20);
    {
        QPainter painter(&none);
        // Id 1 has no resource, as the resource-table test also shows for the PNG and TIF loaders.
        DrawBitmapResource(painter, Rect{0, 0, 20, 20}, 1);
        StretchBitmapResource(painter, Rect{0, 0, 20, 20}, 1);
        DrawBitmapResourceNineGrid(painter, Rect{0, 0, 20, 20}, Rect{1, 1, 2, 2}, 1);
    }
    EXPECT_TRUE(Uniform(none, none.rect(), kSentinel));
}

TEST(ResourceTable, EveryToolkitPictureAtItsSize)
{
    const struct {
        uint32_t id;
        QSize size;
    } pictures[] = {{12504, {16, 15}}, {13436, {78, 30}}, {13437, {78, 30}}, {13438, {78, 30}},
                    {13439, {78, 30}}, {13440, {78, 30}}, {13441, {78, 30}}, {13442, {31, 30}}};
    // Streaming p.id names the failing entry.
    for (const auto& p : pictures) EXPECT_EQ(LoadBitmapResource(p.id).size(), p.size) << p.id;
    EXPECT_EQ(LoadPngResource(13436).size(), QSize(78, 30));
    EXPECT_TRUE(LoadPngResource(1).isNull());
    // An unknown id yields no bytes rather than an error.
    EXPECT_TRUE(ResourceBytes(99999).isEmpty());
    EXPECT_EQ(LoadTifResource(1), nullptr);
}

TEST(CTIFBitmap, SelectsFramesOfATiffWrittenByPillow)
{
    QTemporaryDir dir;
    // The frames are written by the system Python with Pillow; a failing script stops the test,
    // and its stderr is reported.
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("frames.tif");
    // Frames 0-2 plain; frame 3 green on its left half, magenta on its right.
    const QString script = QStringLiteral(
        "import sys\n"
        "from PIL import Image\n"
        "frames = [Image.new('RGB', (20, 10), c) for c in [(200, 0, 0), (0, 0, 200), (90, 90, 90)]]\n"
        "last = Image.new('RGB', (20, 10), (10, 200, 30))\n"
        "last.paste((220, 0, 220), (10, 0, 20, 10))\n"
        "frames[0].save(sys.argv[1], save_all=True, append_images=frames[1:] + [last])\n");
    const qdktest::CommandResult run = qdktest::RunCommand(qdktest::SystemPython(), {"-c", script, path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<uint8_t> bytes = qdktest::ReadFileBytes(path.toStdString());
    ASSERT_FALSE(bytes.empty());

    std::unique_ptr<CTIFBitmap> tif =
        CTIFBitmap::FromBytes(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    ASSERT_NE(tif, nullptr);
    // Right after loading, frame 0 is the current frame.
    EXPECT_EQ(tif->Frame().pixel(5, 5), qRgb(200, 0, 0));

    ASSERT_TRUE(tif->SelectFrame(3));
    QImage drawn = Canvas(40, 20);
    {
        QPainter painter(&drawn);
        // The 20 × 10 frame is stretched onto 40 × 20, so (10, 10) reads source x 5 (green) and
        // (30, 10) reads source x 15 (magenta).
        ASSERT_TRUE(tif->Draw(painter, RectF{0, 0, 40, 20}));
    }
    EXPECT_EQ(drawn.pixel(10, 10), qRgb(10, 200, 30));
    EXPECT_EQ(drawn.pixel(30, 10), qRgb(220, 0, 220));

    // Only the left half of the frame, stretched over the whole destination.
    QImage part = Canvas(40, 20);
    {
        QPainter painter(&part);
        ASSERT_TRUE(tif->DrawPart(painter, RectF{0, 0, 40, 20}, 10, 10));
    }
    // Every pixel green proves the magenta columns 10..19 were left out.
    EXPECT_TRUE(Uniform(part, part.rect(), qRgb(10, 200, 30)));

    EXPECT_FALSE(tif->SelectFrame(4));
    EXPECT_FALSE(tif->SelectFrame(-1));
    // Failed selections keep frame 3 current, since (15, 5) is still magenta.
    EXPECT_EQ(tif->Frame().pixel(15, 5), qRgb(220, 0, 220));
    ASSERT_TRUE(tif->SelectFrame(1));
    EXPECT_EQ(tif->Frame().pixel(5, 5), qRgb(0, 0, 200));

    // Bytes that are not a TIFF, and no bytes at all, give no bitmap.
    EXPECT_EQ(CTIFBitmap::FromBytes(QByteArray("not a picture")), nullptr);
    EXPECT_EQ(CTIFBitmap::FromBytes(QByteArray()), nullptr);
}

}  // namespace

}  // namespace bitmap_resource_test
