// The logo tile of 2-D codes: its size, corners and picture area.

#include "barcode/LogoTile.h"

#include <gtest/gtest.h>

namespace logo_tile_test {

using namespace morvak;

namespace {

void ExpectRect(const RectF& actual, const RectF& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

}  // namespace

TEST(LogoTile, CentredAtTwentyThreePercentWithTheRadiusFromTheWidth)
{
    const LogoTile square = CentredLogoTile(RectF{10, 20, 100, 100});
    ExpectRect(square.box, RectF{48.5f, 58.5f, 23, 23});
    EXPECT_FLOAT_EQ(square.radius, 2.3f);
    ExpectRect(square.picture, RectF{50.8f, 60.8f, 18.4f, 18.4f});

    // A wide symbol (PDF 417): the radius follows the width, the picture stays inside the tile.
    const LogoTile wide = CentredLogoTile(RectF{0, 0, 400, 100});
    ExpectRect(wide.box, RectF{154, 38.5f, 92, 23});
    EXPECT_FLOAT_EQ(wide.radius, 9.2f);
    ExpectRect(wide.picture, RectF{163.2f, 40.8f, 73.6f, 18.4f});
}

TEST(LogoTile, OutlineRoundsEveryCorner)
{
    const LogoTile tile = CentredLogoTile(RectF{0, 0, 200, 200});  // box (77, 77, 46, 46), radius 4.6
    const QPainterPath outline = LogoTileOutline(tile);
    const QRectF bounds = outline.boundingRect();
    EXPECT_NEAR(bounds.left(), 77, 1e-4);
    EXPECT_NEAR(bounds.top(), 77, 1e-4);
    EXPECT_NEAR(bounds.width(), 46, 1e-4);
    EXPECT_NEAR(bounds.height(), 46, 1e-4);
    for (const QPointF corner :
         {QPointF(77.5, 77.5), QPointF(122.5, 77.5), QPointF(122.5, 122.5), QPointF(77.5, 122.5)})
        EXPECT_FALSE(outline.contains(corner)) << corner.x() << "," << corner.y();
    for (const QPointF edge : {QPointF(100, 77.5), QPointF(122.5, 100), QPointF(100, 122.5), QPointF(77.5, 100)})
        EXPECT_TRUE(outline.contains(edge)) << edge.x() << "," << edge.y();
}

}  // namespace logo_tile_test
