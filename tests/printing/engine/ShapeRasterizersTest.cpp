// Outlines, shapes and icons as pictures for printers that take graphics.

#include "printing/engine/ShapeRasterizers.h"

#include <gtest/gtest.h>

#include "model/print/KBox.h"
#include "model/print/KEllipse.h"
#include "model/print/KPath.h"
#include "platform/GdiPath.h"
#include "platform/GdiPen.h"
#include "tests/printing/engine/RasterTestSupport.h"

namespace shape_rasterizers_test {

namespace {

using namespace morvak;
using rastertest::InkBounds;
using rastertest::InkDifference;
using rastertest::Runs;

// At 254 dpi a record's 0.01 mm are tenths of a dot.
constexpr int32_t kDpi254 = 254;

template <typename Record>
Record ShapeRecord(int32_t x, int32_t y, int32_t width, int32_t height, int32_t lineWidth, int32_t lineStyle)
{
    Record r;
    r.x = x * 10;
    r.y = y * 10;
    r.width = width * 10;
    r.height = height * 10;
    r.lineWidth = lineWidth * 10;
    r.lineStyle = lineStyle;
    return r;
}

TEST(ShapeRasterizers, BoxesAndEllipsesHoldTheirWholeStroke)
{
    EXPECT_EQ(RasterizeBox(100, 50, 0, 3, 0, -1).size(), QSize(103, 53));
    EXPECT_EQ(RasterizeEllipse(100, 50, 3, 0, -1).size(), QSize(103, 53));
    EXPECT_EQ(RasterizeBox(100, 50, 12, 4, 2, 0).size(), QSize(104, 54));

    // A 4-dot outline is 4 dots wide on every side: nothing of the stroke is cut off.
    const QImage box = RasterizeBox(100, 50, 0, 4, 0, -1);
    EXPECT_EQ(Runs(box, 27, true), (std::vector<int>{4, 96, 4}));
    EXPECT_EQ(Runs(box, 52, false), (std::vector<int>{4, 46, 4}));
    const QImage ellipse = RasterizeEllipse(100, 50, 4, 0, -1);
    EXPECT_EQ(InkBounds(ellipse), (Rect{0, 0, 104, 54}));

    // Filled: black inside whatever the fill colour; otherwise white.
    EXPECT_TRUE(rastertest::IsInk(RasterizeBox(100, 50, 0, 4, 0, 0x00FF00).pixel(52, 27)));
    EXPECT_FALSE(rastertest::IsInk(box.pixel(52, 27)));
    EXPECT_TRUE(rastertest::IsInk(RasterizeEllipse(100, 50, 4, 0, 7).pixel(52, 27)));

    for (const QSize size : {QSize(0, 50), QSize(100, 0), QSize(-1, 50)}) {
        EXPECT_TRUE(RasterizeBox(size.width(), size.height(), 0, 3, 0, -1).isNull());
        EXPECT_TRUE(RasterizeEllipse(size.width(), size.height(), 3, 0, -1).isNull());
    }
}

// Placed half a pen up and left of the element's corner, the picture inks what the element draws.
TEST(ShapeRasterizers, BoxesAndEllipsesPrintAsTheElementsDraw)
{
    const struct {
        int32_t radius;  // -1: the ellipse
        int32_t pen;
        int32_t style;
    } rows[] = {{0, 4, 0}, {12, 4, 0}, {0, 6, 2}, {20, 2, 3}, {-1, 4, 0}, {-1, 6, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "radius " << row.radius << " pen " << row.pen << " style " << row.style);
        const int32_t x = 20, y = 30, w = 150, h = 80;
        QImage expected;
        QImage picture;
        if (row.radius >= 0) {
            BoxRecord r = ShapeRecord<BoxRecord>(x, y, w, h, row.pen, row.style);
            r.cornerRadius = row.radius * 10;
            expected = rastertest::DrawnMonochrome(KBox(kDpi254, r), 200, 150);
            picture = RasterizeBox(w, h, row.radius, row.pen, row.style, -1);
        } else {
            expected = rastertest::DrawnMonochrome(
                KEllipse(kDpi254, ShapeRecord<EllipseRecord>(x, y, w, h, row.pen, row.style)), 200, 150);
            picture = RasterizeEllipse(w, h, row.pen, row.style, -1);
        }
        const QImage printed = rastertest::Placed(picture, QPoint(x - row.pen / 2, y - row.pen / 2), 200, 150);
        EXPECT_EQ(InkDifference(printed, expected), 0);
    }
}

TEST(ShapeRasterizers, StraightLinesAreBarsWithTheirDashes)
{
    const PointF left{0, 0}, right{400, 0}, top{0, 0}, bottom{0, 400};
    for (int style = 0; style <= 4; ++style) {
        SCOPED_TRACE(style);
        // Dash entries × pen width, the pattern repeated along 400 dots.
        std::vector<int> expected;
        int done = 0;
        const QList<qreal> dashes = LineStyleDashes(style);
        for (int i = 0; done < 400; ++i) {
            const int entry = dashes.isEmpty() ? 400 : static_cast<int>(dashes[i % dashes.size()]) * 2;
            expected.push_back(std::min(entry, 400 - done));
            done += expected.back();
        }

        // Whatever zero extent the caller passes: 400 × 0 (ZPL) or 400 × 2 (a grid rule).
        for (const QSize given : {QSize(400, 0), QSize(400, 2), QSize(7, 7)}) {
            const PointF line[] = {left, right};
            const QImage bar = RasterizePolygon(given.width(), given.height(), 2, -1, style, line);
            ASSERT_EQ(bar.size(), QSize(400, 2));
            EXPECT_EQ(Runs(bar, 0, true), expected);
            EXPECT_EQ(Runs(bar, 1, true), expected);
        }
        const PointF down[] = {top, bottom};
        const QImage vertical = RasterizePolygon(0, 400, 2, -1, style, down);
        ASSERT_EQ(vertical.size(), QSize(2, 400));
        EXPECT_EQ(Runs(vertical, 0, false), expected);

        // Drawn from the right end, the dashes start there.
        const PointF back[] = {right, left};
        std::vector<int> mirrored = Runs(RasterizePolygon(400, 0, 2, -1, style, back), 0, true);
        if (mirrored.front() == 0) mirrored.erase(mirrored.begin());  // the row starts in a gap
        EXPECT_EQ(std::vector<int>(mirrored.rbegin(), mirrored.rend()), expected);
    }
    const PointF thin[] = {PointF{5, 3}, PointF{5, 53}};
    EXPECT_EQ(RasterizePolygon(0, 50, 0, -1, 0, thin).size(), QSize(1, 50));  // a hairline is one dot
}

TEST(ShapeRasterizers, PolygonsStretchTheirBoundsToThePicture)
{
    // A diamond given at half size, 50 dots in from the origin, fills the picture as the full-size
    // diamond with twice the pen does.
    const PointF half[] = {{50, 65}, {75, 50}, {100, 65}, {75, 80}, {50, 65}};
    const PointF full[] = {{0, 30}, {50, 0}, {100, 30}, {50, 60}, {0, 30}};
    const QImage stretched = RasterizePolygon(100, 60, 1, -1, 0, half);
    ASSERT_EQ(stretched.size(), QSize(100, 60));
    EXPECT_EQ(InkDifference(stretched, RasterizePolygon(100, 60, 2, -1, 0, full)), 0);
    EXPECT_EQ(InkBounds(RasterizePolygon(100, 60, 1, 0, 0, half)), (Rect{0, 0, 100, 60}));
    EXPECT_TRUE(rastertest::IsInk(RasterizePolygon(100, 60, 1, 0, 0, half).pixel(50, 30)));  // filled
    EXPECT_FALSE(rastertest::IsInk(stretched.pixel(50, 30)));

    const PointF diagonal[] = {{10, 10}, {40, 70}};
    EXPECT_EQ(RasterizePolygon(30, 60, 2, -1, 0, diagonal).size(), QSize(30, 60));

    const PointF flat[] = {{0, 5}, {10, 5}, {20, 5}};
    const PointF dot[] = {{3, 3}, {3, 3}};
    const PointF nan[] = {{0, 0}, {std::numeric_limits<float>::quiet_NaN(), 4}, {9, 9}};
    EXPECT_TRUE(RasterizePolygon(20, 5, 2, -1, 0, flat).isNull());  // more than two points: no bar
    EXPECT_TRUE(RasterizePolygon(20, 5, 2, -1, 0, dot).isNull());
    EXPECT_TRUE(RasterizePolygon(20, 5, 2, -1, 0, std::span<const PointF>{}).isNull());
    EXPECT_TRUE(RasterizePolygon(0, 60, 2, -1, 0, full).isNull());
    const PointF finite[] = {{0, 0}, {9, 9}};  // a point that is not a number is left out
    EXPECT_EQ(RasterizePolygon(100, 60, 2, -1, 0, nan), RasterizePolygon(100, 60, 2, -1, 0, finite));
}

TEST(ShapeRasterizers, IconsFillAsThePrintTimeIconDoes)
{
    // A square with a square hole, outline from (10, 10): stretched from its bounds, not moved.
    PathRecord r;
    r.width = 600;
    r.height = 400;
    const auto add = [&](uint8_t type, float x, float y) { r.points.push_back(PathPoint{type, x, y}); };
    add(kGdiPathStart, 10, 10), add(kGdiPathLine, 30, 10), add(kGdiPathLine, 30, 30);
    add(kGdiPathLine | kGdiPathCloseSubpath, 10, 30);
    add(kGdiPathStart, 15, 15), add(kGdiPathBezier, 25, 15), add(kGdiPathBezier, 25, 25);
    add(kGdiPathBezier | kGdiPathCloseSubpath, 15, 25);

    const QImage icon = RasterizePath(60, 40, r.points);
    ASSERT_EQ(icon.size(), QSize(60, 40));
    EXPECT_EQ(InkDifference(icon, rastertest::DrawnMonochrome(KPath(kDpi254, r), 60, 40)), 0);
    EXPECT_EQ(InkBounds(icon), (Rect{30, 20, 60, 40}));   // bounds (10, 10)-(30, 30) scaled by 3 × 2
    EXPECT_FALSE(rastertest::IsInk(icon.pixel(50, 35)));  // inside the hole

    EXPECT_TRUE(RasterizePath(0, 40, r.points).isNull());
    const std::vector<PathPoint> line = {{kGdiPathStart, 0, 5}, {kGdiPathLine, 20, 5}};
    EXPECT_TRUE(RasterizePath(60, 40, line).isNull());
    EXPECT_TRUE(RasterizePath(60, 40, {}).isNull());
}

}  // namespace

}  // namespace shape_rasterizers_test
