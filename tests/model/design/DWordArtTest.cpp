#include "model/design/DWordArt.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "platform/LogFont.h"
#include "tests/model/design/ElementTestSupport.h"
#include "tests/model/design/TextTestSupport.h"

namespace d_word_art_test {

using namespace morvak;
using namespace texttest;

namespace {

// A word art whose box is (bx, by, bw, bh) device pixels at kScale.
DWordArt Art(DPaper& paper, const QString& text, int32_t effect, QRect box)
{
    DWordArt art(paper);
    SetFaceName(art.font, QStringLiteral("Arial"));
    art.text = text;
    art.effect = effect;
    art.SetBounds(Rect{box.x() * 10, box.y() * 10, (box.x() + box.width()) * 10, (box.y() + box.height()) * 10});
    return art;
}

QImage Drawn(const DWordArt& art, bool selected = false)
{
    QImage image = WhiteCanvas();
    QPainter painter(&image);
    art.Draw(painter, selected, false, kScale);
    return image;
}

// First and last dark row of the columns [x0, x1); (-1, -1) when none is dark.
std::pair<int, int> DarkRows(const QImage& image, int x0, int x1)
{
    const QRect box = InkBox(image.copy(x0, 0, x1 - x0, image.height()));
    return box.isValid() ? std::pair{box.top(), box.bottom()} : std::pair{-1, -1};
}

int DarkHeight(const QImage& image, int x)
{
    const auto [top, bottom] = DarkRows(image, x, x + 1);
    return top < 0 ? 0 : bottom - top + 1;
}

void ExpectWithinOnePixel(const QRect& actual, const QRect& expected)
{
    EXPECT_LE(std::abs(actual.left() - expected.left()), 1) << actual.left();
    EXPECT_LE(std::abs(actual.top() - expected.top()), 1) << actual.top();
    EXPECT_LE(std::abs(actual.right() - expected.right()), 1) << actual.right();
    EXPECT_LE(std::abs(actual.bottom() - expected.bottom()), 1) << actual.bottom();
}

}  // namespace

TEST(DWordArt, NewWordArtAndItsEffectNames)
{
    DPaper paper = TextPaper();
    DWordArt art(paper);
    EXPECT_EQ(art.GetId(), 1);
    EXPECT_EQ(art.type, ElementType::WordArt);
    EXPECT_EQ(art.GetDisplayName(), QString::fromUtf16(u"艺术字"));
    EXPECT_EQ(art.GetBounds(), (Rect{0, 0, 2000, 2000}));
    EXPECT_EQ(art.GetEffect(), 0);
    EXPECT_EQ(art.circleStep, 20);
    EXPECT_EQ(art.outlineWidth, 10);
    EXPECT_EQ(art.font.lfHeight, 318);
    EXPECT_EQ(art.font.lfWeight, 400);
    EXPECT_EQ(FaceName(art.font), QString::fromUtf16(u"宋体"));

    const char16_t* names[] = {u"自由拉伸", u"圆形环绕", u"向左倾斜", u"向右倾斜",
                               u"由近及远", u"由远及近", u"向上弧形", u"向下弧形"};
    for (int32_t code = 0; code < 8; ++code) EXPECT_EQ(DWordArt::EffectName(code), QString::fromUtf16(names[code]));
    for (int32_t code : {-1, 8, 9, 1000}) EXPECT_EQ(DWordArt::EffectName(code), QString::fromUtf16(u"自由拉伸")) << code;

    art.SetBounds(Rect{300, 400, 300, 350});  // no minimum
    EXPECT_EQ(art.GetBounds(), (Rect{300, 400, 300, 350}));
    EXPECT_EQ(art.font.lfHeight, 318) << "the font does not follow the box";
}

TEST(DWordArt, WholeTextEffectsShapeTheTextInItsBox)
{
    DPaper paper = TextPaper();
    const QRect box(100, 100, 400, 200);

    ExpectWithinOnePixel(InkBox(Drawn(Art(paper, QStringLiteral("QDK"), 0, box))), box);
    EXPECT_EQ(Drawn(Art(paper, QStringLiteral("QDK"), 9, box)), Drawn(Art(paper, QStringLiteral("QDK"), 0, box)))
        << "unknown codes draw as the stretched text";

    // 2 sinks towards the right, 3 towards the left, by half the box.
    const QImage right = Drawn(Art(paper, QStringLiteral("HHHH"), 2, box));
    const QImage left = Drawn(Art(paper, QStringLiteral("HHHH"), 3, box));
    for (const QImage* image : {&right, &left}) ExpectWithinOnePixel(InkBox(*image), box);
    const auto upper = std::pair{100, 199}, lower = std::pair{200, 299};
    const auto near = [](std::pair<int, int> a, std::pair<int, int> b) {
        return std::abs(a.first - b.first) <= 2 && std::abs(a.second - b.second) <= 2;
    };
    EXPECT_TRUE(near(DarkRows(right, 100, 102), upper));
    EXPECT_TRUE(near(DarkRows(right, 498, 500), lower));
    EXPECT_TRUE(near(DarkRows(left, 100, 102), lower));
    EXPECT_TRUE(near(DarkRows(left, 498, 500), upper));

    // 4: ends half as tall as the middle; 5 the reverse. The middle I sits on the box's centre line.
    const QImage nearFar = Drawn(Art(paper, QStringLiteral("IIIII"), 4, box));
    const QImage farNear = Drawn(Art(paper, QStringLiteral("IIIII"), 5, box));
    EXPECT_NEAR(DarkHeight(nearFar, 100), 100, 3);
    EXPECT_NEAR(DarkHeight(nearFar, 300), 200, 1);
    EXPECT_NEAR(DarkHeight(nearFar, 499), 100, 3);
    EXPECT_NEAR(DarkHeight(farNear, 100), 200, 3);
    EXPECT_NEAR(DarkHeight(farNear, 300), 100, 1);
    EXPECT_NEAR(DarkHeight(farNear, 499), 200, 3);
}

TEST(DWordArt, TurnsAboutTheTopLeftCornerOfItsBox)
{
    DPaper paper = TextPaper();
    DWordArt art = Art(paper, QStringLiteral("QDK"), 0, QRect(200, 100, 300, 100));
    art.angle = 90;
    ExpectWithinOnePixel(InkBox(Drawn(art)), QRect(100, 100, 100, 300));
}

TEST(DWordArt, BlankTextsDrawAtMostTheHighlightFrame)
{
    DPaper paper = TextPaper();
    const QRect box(100, 100, 300, 150);
    QImage frameOnly = WhiteCanvas();
    {
        QPainter painter(&frameOnly);
        DWordArt(paper).DrawHighlightRect(painter, box.x(), box.y(), box.width(), box.height(), true);
    }
    for (int32_t effect : {0, 1, 2, 6}) {
        SCOPED_TRACE(effect);
        EXPECT_EQ(Drawn(Art(paper, QStringLiteral("   "), effect, box), true), frameOnly);
    }
    EXPECT_EQ(Drawn(Art(paper, QString(), 1, box), true), WhiteCanvas()) << "an empty text draws nothing at all";
}

TEST(DWordArt, OutlineStrokesWithThePenWidthInTheColour)
{
    DPaper paper = TextPaper();
    DWordArt art = Art(paper, QStringLiteral("I"), 0, QRect(100, 100, 200, 200));  // "I" is a plain bar
    art.color = 0x0000FF;  // red
    EXPECT_EQ(CountPixels(Drawn(art), qRgb(255, 0, 0)), 200 * 200);

    art.outline = true;
    art.outlineWidth = 50;  // 5 pixels, centred on the outline
    const QImage image = Drawn(art);
    EXPECT_EQ(image.pixel(200, 200), qRgb(255, 255, 255));
    const std::vector<int> runs = elementtest::DarkLightRuns(image, 200, 90, 310);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[1], 5);
    EXPECT_EQ(runs[3], 5);
    EXPECT_EQ(image.pixel(100, 200), qRgb(255, 0, 0));
}

TEST(DWordArt, RoundTripsThroughItsRecord)
{
    DPaper paper = TextPaper();
    DWordArt art(paper);
    art.printable = false;
    art.outline = true;
    art.x = 150;
    art.y = -250;
    art.width = 4321;
    art.height = 1234;
    art.angle = 270;
    art.effect = 6;
    art.color = 0x123456;
    art.circleStep = 35;
    art.outlineWidth = 25;
    art.font.lfHeight = 500;
    art.font.lfWeight = 700;
    art.font.lfItalic = 1;
    SetFaceName(art.font, QString::fromUtf16(u"黑体"));
    art.text = QString::fromUtf16(u"艺术a\U00020000b");

    const WordArtRecord record = ThroughBytes(art.ToRecord(), 7);
    DWordArt back(paper);
    back.FromRecord(record);
    EXPECT_EQ(back.ToRecord(), art.ToRecord());
    EXPECT_EQ(back.text, art.text);
    EXPECT_EQ(back.GetBounds(), art.GetBounds());
    EXPECT_EQ(back.angle, 270);
    EXPECT_FALSE(back.printable);

    const DWordArt copy(back);
    EXPECT_EQ(copy.GetId(), back.GetId());
    EXPECT_EQ(copy.ToRecord(), art.ToRecord());

    WordArtRecord empty;
    DWordArt fromEmpty(paper);
    fromEmpty.FromRecord(empty);
    EXPECT_TRUE(fromEmpty.text.isEmpty());
}

}  // namespace d_word_art_test
