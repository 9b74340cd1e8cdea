// Placement of word-art characters: each glyph path, moved back from where the circle or the arc
// should have put it, must be the plain centred glyph.
#include "foundation/WordArtLayout.h"

#include <gtest/gtest.h>

#include <QTransform>
#include <cmath>

#include "foundation/ArcLengthBezier.h"
#include "platform/TextLayout.h"

namespace word_art_layout_test {

using namespace morvak;

namespace {

// A single font object, built on first use, is shared by the layout calls and the expected glyphs,
// so both see the same metrics.
const GdiFont& Font()
{
    static const GdiFont font(QStringLiteral("Arial"), 0, 40);
    return font;
}

// The glyph as laid out centred on the origin, unturned.
QRectF CentredGlyph(const QString& character)
{
    StringFormat centred;
    centred.alignment = centred.lineAlignment = StringAlignment::Center;
    centred.noWrap = true;
    // An empty RectF with both alignments centred places the text's centre at the origin, which is
    // the reference each placed glyph is compared with.
    return TextLayout(character, Font(), RectF{}, centred).Path().boundingRect();
}

// The path moved back by -at and turned back by -turn degrees.
QRectF Unplaced(const QPainterPath& path, QPointF at, double turn)
{
    QTransform back;
    // QTransform applies the last added operation to points first, so points are moved by -at and
    // then turned by -turn. This undoes a glyph that was turned and then moved into place.
    back.rotate(-turn);
    back.translate(-at.x(), -at.y());
    return back.map(path).boundingRect();
}

void ExpectNear(const QRectF& a, const QRectF& b, double tolerance = 1e-3)
{
    // Each edge is compared on its own, so a shift and a size error both show up.
    EXPECT_NEAR(a.left(), b.left(), tolerance);
    EXPECT_NEAR(a.top(), b.top(), tolerance);
    EXPECT_NEAR(a.right(), b.right(), tolerance);
    EXPECT_NEAR(a.bottom(), b.bottom(), tolerance);
}

// Position of a glyph, counted in angle steps from the top of the ellipse.
struct Placed {
    QString character;
    double steps;  // signed: negative on the left
};

}  // namespace

// Glyphs are drawn from the middle outwards, the middle and right ones first and then the left
// ones. They sit on an ellipse inset by 20 from each side of the box and are turned by steps ×
// step degrees. An even count puts the two middle glyphs half a step either side of the top.
TEST(WordArtLayout, CircleTurnsEachGlyphByItsAngleOnTheEllipse)
{
    const WordArtBox box{10, 20, 300, 200};
    const double cx = 160, cy = 120, rx = (300 - 40) / 2.0, ry = (200 - 40) / 2.0;
    const int step = 20;
    struct Case {
        QString text;
        std::vector<Placed> drawn;  // in drawing order
    };
    const Case cases[] = {
        {"I", {{"I", 0}}},
        {"IH", {{"H", 0.5}, {"I", -0.5}}},
        {"LIH", {{"I", 0}, {"H", 1}, {"L", -1}}},
        {"LTIH", {{"I", 0.5}, {"H", 1.5}, {"T", -0.5}, {"L", -1.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::vector<QPainterPath> paths = LayOutWordArt(c.text, Font(), kWordArtCircle, step, box);
        ASSERT_EQ(paths.size(), c.drawn.size());
        for (size_t k = 0; k < paths.size(); ++k) {
            SCOPED_TRACE(k);
            // Worked example: LTIH's H sits at 1.5 steps of 20 degrees, so theta is 30 degrees,
            // with pi taken as 3.14159. That gives x = 160 + 130 × 0.5 = 225 and y = 120 − 80 ×
            // cos 30 ≈ 50.7.
            const double theta = std::fabs(c.drawn[k].steps) * step * 3.14159 / 180;
            const double side = c.drawn[k].steps < 0 ? -1 : 1;
            // Sine gives the sideways offset and cosine the height above the centre, so theta 0 is
            // the top of the ellipse.
            const QPointF at(cx + side * rx * std::sin(theta), cy - ry * std::cos(theta));
            ExpectNear(Unplaced(paths[k], at, c.drawn[k].steps * step), CentredGlyph(c.drawn[k].character));
        }
    }
}

// A glyph k sits on sample k + 1 of a curve from the box's left middle through the centre control
// to its right middle. Each glyph is turned by 90 minus the tangent angle there.
TEST(WordArtLayout, ArcGlyphsSitAtSamplesOneToNAndTheMiddleOneIsUpright)
{
    const WordArtBox box{10, 20, 300, 100};
    for (int32_t effect : {kWordArtArcUp, kWordArtArcDown}) {
        SCOPED_TRACE(effect);
        // The middle control point is the box's top edge for an upward arc and its bottom edge for
        // a downward one.
        const double apexY = effect == kWordArtArcUp ? 20 : 120;
        ArcLengthBezier curve;
        curve.Build(10, 70, 160, apexY, 310, 70, 3);
        const std::vector<QPainterPath> paths = LayOutWordArt(QStringLiteral("LIH"), Font(), effect, 0, box);
        ASSERT_EQ(paths.size(), 3u);
        const QString characters[] = {"L", "I", "H"};
        for (size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const auto q = curve.Points()[k + 1];
            ExpectNear(Unplaced(paths[k], QPointF(q.x, q.y), 90 - curve.Angles()[k + 1]), CentredGlyph(characters[k]));
        }
        // The apex lies a quarter of the box height from the middle line; the glyph there stands upright.
        ExpectNear(paths[1].boundingRect(), CentredGlyph("I").translated(160, (70 + apexY) / 2), 1e-2);
    }
}

// A character outside the BMP is two UTF-16 units but counts as one character and gives one path
// in every effect. A lone surrogate is not merged with its neighbours.
TEST(WordArtLayout, CharactersAreCodePointsNotUtf16Units)
{
    const QString text = QString::fromUtf16(u"a\U00020000b");
    ASSERT_EQ(text.size(), 4);
    const std::vector<QString> characters = WordArtCharacters(text);
    ASSERT_EQ(characters.size(), 3u);
    EXPECT_EQ(characters[1], QString::fromUtf16(u"\U00020000"));
    for (int32_t effect : {kWordArtCircle, kWordArtArcUp, kWordArtArcDown}) {
        const std::vector<QPainterPath> paths = LayOutWordArt(text, Font(), effect, 20, WordArtBox{0, 0, 300, 200});
        EXPECT_EQ(paths.size(), 3u) << effect;
    }

    QString broken = QStringLiteral("xy");  // a lone surrogate stays a character of its own
    broken.insert(1, QChar(0xD800));
    EXPECT_EQ(WordArtCharacters(broken).size(), 3u);
}

// In the boxes tried, the sink and near/far effects draw nothing with zero width or height, and
// stretch draws a single path. The arcs and circle still give one path per character. Every path
// produced must have finite bounds.
TEST(WordArtLayout, BoxesOfZeroWidthOrHeight)
{
    const QString text = QStringLiteral("ABC");
    struct Case {
        int32_t effect;
        WordArtBox box;
        size_t paths;
    };
    const Case cases[] = {
        {kWordArtSinkRight, {10, 10, 0, 50}, 0}, {kWordArtSinkLeft, {10, 10, 50, 0}, 0},
        {kWordArtNearFar, {10, 10, 0, 0}, 0},    {kWordArtFarNear, {10, 10, 0, 50}, 0},
        {kWordArtStretch, {10, 10, 0, 50}, 1},   {kWordArtArcUp, {10, 10, 0, 50}, 3},
        {kWordArtArcDown, {10, 10, 50, 0}, 3},   {kWordArtCircle, {10, 10, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        const std::vector<QPainterPath> paths = LayOutWordArt(text, Font(), c.effect, 20, c.box);
        ASSERT_EQ(paths.size(), c.paths);
        for (const QPainterPath& path : paths) {
            const QRectF bounds = path.boundingRect();
            EXPECT_TRUE(std::isfinite(bounds.x()) && std::isfinite(bounds.y()) && std::isfinite(bounds.width()) &&
                        std::isfinite(bounds.height()));
        }
    }
}

}  // namespace word_art_layout_test
