#include "model/print/SvgWriters.h"

#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "platform/GdiPath.h"

namespace svg_writers_test {

using namespace morvak;

namespace {

template <typename Write>
std::string Written(Write write)
{
    std::string out = "<e";
    write(out);
    return out;
}

// GDI+ path data from (type, x, y) rows.
struct Path {
    std::vector<PointF> points;
    std::vector<uint8_t> types;
    Path(std::initializer_list<std::tuple<uint8_t, float, float>> rows)
    {
        for (const auto& [type, x, y] : rows) {
            points.push_back(PointF{x, y});
            types.push_back(type);
        }
    }
};

std::string PathData(const Path& path)
{
    return Written([&](auto& s) { WriteSvgPathData(s, path.points, path.types); });
}

}  // namespace

using SvgWriters = printtest::GermanLocale;

TEST_F(SvgWriters, AttributesAppendInTheirOwnFormat)
{
    EXPECT_EQ(Written([](auto& s) { SvgIntAttr(s, "x", -42); }), "<e x=\"-42\"");
    EXPECT_EQ(Written([](auto& s) { SvgIntAttr(s, "data-width", 3'000'000'000); }), "<e data-width=\"3000000000\"");
    EXPECT_EQ(Written([](auto& s) { SvgColorAttr(s, "fill", 0x0000FF); }), "<e fill=\"rgb(255,0,0)\"");
    EXPECT_EQ(Written([](auto& s) { SvgColorAttr(s, "fill", 0x123456); }), "<e fill=\"rgb(86,52,18)\"");
    EXPECT_EQ(Written([](auto& s) { SvgColorAttr(s, "fill", -1); }), "<e fill=\"none\"");
    EXPECT_EQ(Written([](auto& s) { SvgRotateAttr(s, 270, 10, -20); }), "<e transform=\"rotate(270 10 -20)\"");
    const std::vector<Point> points = {{1, 2}, {-3, 40}, {5, 6}};
    EXPECT_EQ(Written([&](auto& s) { WriteSvgPoints(s, points); }), "<e points=\"1,2 -3,40 5,6\"");
}

TEST_F(SvgWriters, DashesAreThePensEntriesTimesTheWidth)
{
    const std::tuple<int, int, const char*> cases[] = {
        {1, 2, " stroke-dasharray=\"12,4,4,4,4\""},
        {2, 3, " stroke-dasharray=\"3,3\""},
        {3, 2, " stroke-dasharray=\"6,4,2,4\""},
        {4, 1, " stroke-dasharray=\"3,1,1,1,1,1\""},
        {0, 2, ""},
        {5, 2, ""},
        {-1, 2, ""},
    };
    for (const auto& [style, width, expected] : cases) {
        std::string out;
        SvgDashArray(out, style, width);
        EXPECT_EQ(out, expected) << style;
    }
}

TEST_F(SvgWriters, PathDataFollowsThePointTypes)
{
    EXPECT_EQ(PathData({{0, 0, 0}, {1, 10.5f, 0}, {1, 10.5f, 5}, {0x81, 0, 5}}),
              "<e d=\"M0.000000,0.000000 L10.500000,0.000000 L10.500000,5.000000 L0.000000,5.000000 Z\"");
    EXPECT_EQ(PathData({{0, 0, 0}, {1, 4, 0}, {3, 4, 2}, {3, 2, 4}, {0x83, 0, 0}, {0, 20, 20}, {1, 21, 21}}),
              "<e d=\"M0.000000,0.000000 L4.000000,0.000000 C4.000000,2.000000 2.000000,4.000000 0.000000,0.000000 Z"
              " M20.000000,20.000000 L21.000000,21.000000\"");
    EXPECT_EQ(PathData({}), "<e");

    // A lone Bézier point and an unknown type are skipped, a close flag on them still closes; a huge
    // coordinate is written whole.
    const std::string odd = PathData({{0, 1, 1}, {3, 2, 2}, {0x82, 3, 3}, {1, -0.25f, 3e38f}});
    const std::string start = "<e d=\"M1.000000,1.000000 Z L-0.250000,";
    EXPECT_TRUE(odd.starts_with(start)) << odd;
    EXPECT_EQ(odd.size(), start.size() + 39 + 7 + 1) << odd;
}

TEST_F(SvgWriters, QtPathsWriteAsGdiPathData)
{
    QPainterPath rect;
    rect.addRect(0, 0, 10, 5);
    EXPECT_EQ(Written([&](auto& s) { WriteSvgPathData(s, rect); }),
              "<e d=\"M0.000000,0.000000 L10.000000,0.000000 L10.000000,5.000000 L0.000000,5.000000 Z\"");

    QPainterPath open;
    open.moveTo(0, 0);
    open.lineTo(1, 1);
    open.lineTo(2, 0);
    EXPECT_EQ(Written([&](auto& s) { WriteSvgPathData(s, open); }),
              "<e d=\"M0.000000,0.000000 L1.000000,1.000000 L2.000000,0.000000\"");

    QPainterPath ellipse;
    ellipse.addEllipse(0, 0, 8, 4);
    const GdiPathData data = GdiPathDataOf(ellipse);
    ASSERT_EQ(data.types.size(), 13u);
    EXPECT_EQ(data.types.back(), kGdiPathBezier | kGdiPathCloseSubpath);
    const GdiPathData again = GdiPathDataOf(GdiPathFromPoints(data.points, data.types));
    EXPECT_EQ(again.points, data.points);
    EXPECT_EQ(again.types, data.types);
    EXPECT_TRUE(Written([&](auto& s) { WriteSvgPathData(s, ellipse); }).ends_with(" Z\""));
    EXPECT_EQ(Written([](auto& s) { WriteSvgPathData(s, QPainterPath()); }), "<e");
}

TEST_F(SvgWriters, PicturesCarryTheMediaTypeOfTheirBytes)
{
    const std::pair<std::vector<uint8_t>, const char*> cases[] = {
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0}, "image/png"},
        {{0xFF, 0xD8, 0xFF, 0xE0}, "image/jpeg"},
        {{'G', 'I', 'F', '8', '9', 'a'}, "image/gif"},
        {{'B', 'M', 0, 0}, "image/bmp"},
        {{'x', 'y', 'z'}, "image/png"},
    };
    for (const auto& [bytes, type] : cases) {
        const std::string written = Written([&](auto& s) { SvgImageHref(s, bytes.data(), bytes.size()); });
        EXPECT_TRUE(written.starts_with(std::string("<e xlink:href=\"data:") + type + ";base64,")) << written;
    }
    const uint8_t abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(Written([&](auto& s) { SvgImageHref(s, abc, 3); }), "<e xlink:href=\"data:image/png;base64,YWJj\"");
}

}  // namespace svg_writers_test
