#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PrintTestSupport.h"
#include "model/print/KLabel.h"
#include "model/print/PrintUnits.h"
#include "platform/LogFont.h"
#include "platform/TextLayout.h"

namespace print_text_test {

using namespace morvak;
using printtest::CountPixels;
using printtest::Drawn;
using printtest::InkBounds;

namespace {

// At 254 dpi a dot is 0.1 mm: a record value of 10 is one dot.
constexpr int32_t kDpi254 = 254;

KLabel Label(const TextRecord& record, const QString& content, int32_t dpi = kDpi254)
{
    KLabel label(dpi, record);
    label.content = content;
    label.rawContent = content;
    return label;
}

// The raster of a text laid out as given, drawn in black without background.
QImage Reference(const QString& text, const GdiFont& font, const RectF& box, const StringFormat& format, int width,
                 int height)
{
    QImage image = printtest::Canvas(width, height);
    QPainter painter(&image);
    SetRenderQuality(painter, RenderQuality::Print);
    TextLayout(text, font, box, format).Draw(painter, QColor(0, 0, 0));
    return image;
}

}  // namespace

TEST(KLabel, RecordFieldsConvertToTenthsAndDots)
{
    TextRecord r = printtest::TextRecordAt(1000, 2000, 4000, 318, QStringLiteral("Arial"), 318, true);
    r.angle = -90;
    r.invert = r.autoSize = r.boxBackground = r.keyword = 1;
    r.shrinkToFit = 1;
    r.formatType = 2;
    r.lineSpacing = 150;
    r.hAlign = 2;
    r.vAlign = 1;
    r.foreColor = 0x123456;
    r.backColor = 0x00FFFF;
    r.dataSource = "批号";
    r.font.lfWeight = 700;
    const KLabel v7(300, r);
    EXPECT_EQ(v7.GetType(), KType::Label);
    EXPECT_EQ(v7.font.lfHeight, 38) << "R(318 × 300 / 2540) = R(37.56)";
    EXPECT_EQ(v7.fontHeight, 32);
    EXPECT_EQ(v7.GetRect(), (Rect{100, 200, 500, 232}));
    EXPECT_EQ(v7.GetDeviceRect(), (Rect{118, 236, 118 + 472, 236 + 38}));
    EXPECT_EQ(v7.rotation, 270);
    EXPECT_TRUE(v7.invert && v7.autoSize && v7.singleLine && v7.boxBackground && v7.keyword && v7.shrinkToFit);
    EXPECT_EQ(v7.formatType, 2);
    EXPECT_EQ(v7.lineSpacing, 150);
    EXPECT_EQ(v7.hAlign, 2);
    EXPECT_EQ(v7.vAlign, 1);
    EXPECT_EQ(v7.foreColor, 0x123456);
    EXPECT_EQ(v7.backColor, 0x00FFFF);
    EXPECT_EQ(v7.font.lfWeight, 700);
    EXPECT_EQ(FaceName(v7.font), QStringLiteral("Arial"));
    EXPECT_EQ(v7.dataSource, QStringLiteral("批号"));
    EXPECT_TRUE(v7.content.isEmpty() && v7.rawContent.isEmpty() && v7.format.isEmpty());

    const KLabel v6(300, r, 6);
    EXPECT_FALSE(v6.shrinkToFit);
    EXPECT_EQ(v6.formatType, 0);
    EXPECT_EQ(v6.lineSpacing, 0);
    EXPECT_TRUE(v6.invert && v6.keyword);

    // Old files keep an em height in pixels as a negative height; both models read it as the line
    // height of that em size at 96 pixels per inch.
    r.font.lfHeight = -16;
    const KLabel old(kDpi254, r);
    EXPECT_EQ(old.font.lfHeight, ToDots(WithLineHeight(r.font).lfHeight, kDpi254));
    EXPECT_GT(old.font.lfHeight, 40);  // 16 px of Arial at 96 dpi: 4.9 mm
    r.font.lfHeight = 5'000'000;
    EXPECT_EQ(KLabel(kDpi254, r).fontHeight, 10'000) << "line heights are clamped to 1 m";
}

TEST(KLabel, LinesAreOneRoundedLineHeightApart)
{
    // 318 at 300 dpi: 38-dot lines, not 37.56.
    KLabel label = Label(printtest::TextRecordAt(100, 100, 3000, 3000, QStringLiteral("Arial"), 318, false),
                         QStringLiteral("H\nH\nH"), 300);
    const std::vector<int> tops = qdktest::InkLineTops(Drawn(label, false, 400, 400), 5);
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_EQ(tops[1] - tops[0], 38);
    EXPECT_EQ(tops[2] - tops[1], 38);
    EXPECT_FLOAT_EQ(label.Font().LineSpacing(), 38.0f);

    label.lineSpacing = 200;  // lines at 0, 2 and 4 line distances from the first
    const std::vector<int> spaced = qdktest::InkLineTops(Drawn(label, false, 400, 400), 5);
    ASSERT_EQ(spaced.size(), 3u);
    EXPECT_EQ(spaced[0], tops[0]);
    EXPECT_NEAR(spaced[1] - spaced[0], 76, 1);
    EXPECT_NEAR(spaced[2] - spaced[0], 152, 1);
}

TEST(KLabel, ColoursFollowTheMonochromeAndInversionRules)
{
    const QRgb red = qRgb(255, 0, 0), yellow = qRgb(255, 255, 0), black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    const struct {
        bool monochrome;
        bool invert;
        int32_t backColor;
        QRgb ink;    // colour of the text
        QRgb paper;  // colour of the background area, white for none
    } cases[] = {
        {false, false, 0x00FFFF, red, yellow},
        {true, false, 0x00FFFF, black, white},  // red on yellow prints black, without background
        {true, true, 0x00FFFF, white, black},
        {false, true, 0x00FFFF, yellow, red},
        {false, true, -1, white, red},  // inverted without background: white on the text colour
        {true, true, -1, white, black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.monochrome << c.invert << " " << c.backColor);
        TextRecord r = printtest::TextRecordAt(100, 100, 2000, 400, QStringLiteral("Arial"), 400, true);
        r.foreColor = 0x0000FF;
        r.backColor = c.backColor;
        r.invert = c.invert;
        r.boxBackground = 1;
        const QImage image = Drawn(Label(r, QStringLiteral("HHH")), c.monochrome, 240, 80);
        EXPECT_GT(CountPixels(image, c.ink), 100);
        EXPECT_EQ(image.pixel(12, 12), c.paper) << "just inside the box";
        EXPECT_EQ(image.pixel(5, 5), white) << "outside the box";
        int total = 0;
        for (const QRgb colour : std::set<QRgb>{c.ink, c.paper, white}) total += CountPixels(image, colour);
        EXPECT_EQ(total, 240 * 80) << "opaque colours only";
    }
}

TEST(KLabel, SingleLineShrinkSqueezesIntoTheBoxAtFullHeight)
{
    TextRecord r = printtest::TextRecordAt(200, 200, 10000, 500, QStringLiteral("Arial"), 500, true);
    const QString text = QStringLiteral("HHHHHHHHHHHH");
    const ::Rect natural = InkBounds(Drawn(Label(r, text), false, 1000, 200));
    StringFormat noWrap;
    noWrap.noWrap = true;
    const float extent = TextLayout(text, KLabel(kDpi254, r).Font(), RectF{}, noWrap).Bounds().width;
    r.width = static_cast<int32_t>(std::lround(extent / 2)) * 10;  // the text is twice as wide as the box
    KLabel label = Label(r, text);
    const ::Rect plain = InkBounds(Drawn(label, false, 1000, 200));
    EXPECT_EQ(plain, natural) << "without shrinking it runs past the box";
    EXPECT_GT(plain.right, label.X + label.W + label.W / 2);

    label.shrinkToFit = true;
    const ::Rect ink = InkBounds(Drawn(label, false, 1000, 200));
    const double ratio = label.W / extent;
    EXPECT_GE(ink.left, label.X);
    EXPECT_LE(ink.right, label.X + label.W);
    // The text's extent, with its side padding of 1/6 em, becomes W: the glyphs keep their share.
    EXPECT_NEAR(ink.Width(), natural.Width() * ratio, 2);
    EXPECT_NEAR(ink.left - label.X, (natural.left - label.X) * ratio, 1);
    EXPECT_EQ(ink.top, natural.top) << "full height";
    EXPECT_EQ(ink.bottom, natural.bottom);
}

TEST(KLabel, MultiLineShrinkStepsDownOneDotAndStopsAtFive)
{
    const QString text = QStringLiteral("one two three four five six");
    TextRecord r = printtest::TextRecordAt(100, 100, 3000, 1000, QStringLiteral("Arial"), 600, false);
    r.shrinkToFit = 1;
    const KLabel label = Label(r, text);
    const GdiFont normal = label.Font();
    const RectF box{10, 10, 300, 100};
    const auto needed = [&](float em) {
        return TextLayout(text, normal.WithEmSize(em), RectF{10, 10, 300, 1e30f}).Bounds().height;
    };
    ASSERT_GT(needed(normal.EmSize()), 100.0f);
    float em = normal.EmSize() - 1;
    while (needed(em) > 100.0f) em -= 1;
    ASSERT_GT(needed(em + 1), 100.0f);
    EXPECT_EQ(Drawn(label, false, 400, 200), Reference(text, normal.WithEmSize(em), box, StringFormat{}, 400, 200))
        << "the largest em size one dot below the last that fits";

    r.width = 200;
    r.height = 60;  // 20 × 6 dots: nothing fits
    const KLabel tiny = Label(r, text);
    EXPECT_EQ(Drawn(tiny, false, 400, 200),
              Reference(text, normal.WithEmSize(5.0f), RectF{10, 10, 20, 6}, StringFormat{}, 400, 200))
        << "drawn at 5.0 and left to overflow";
}

TEST(KLabel, BackgroundFillsTheBoxOrTheMeasuredWidthAtFullHeight)
{
    TextRecord r = printtest::TextRecordAt(100, 100, 3000, 500, QStringLiteral("Arial"), 500, true);
    r.backColor = 0x000080;  // maroon
    r.hAlign = 1;
    const QRgb maroon = qRgb(0x80, 0, 0);
    const QImage measured = Drawn(Label(r, QStringLiteral("HH")), false, 400, 100);
    QRect area;
    for (int y = 0; y < measured.height(); ++y)
        for (int x = 0; x < measured.width(); ++x)
            if (measured.pixel(x, y) == maroon) area |= QRect(x, y, 1, 1);
    EXPECT_EQ(area.top(), 10);
    EXPECT_EQ(area.height(), 50) << "the full box height";
    EXPECT_LT(area.width(), 150) << "only the text's width";
    EXPECT_NEAR(area.left() + area.width() / 2.0, 10 + 150, 1) << "centred with the text";

    r.boxBackground = 1;
    const QImage box = Drawn(Label(r, QStringLiteral("HH")), false, 400, 100);
    EXPECT_EQ(CountPixels(box, maroon) + CountPixels(box, qRgb(0, 0, 0)), 300 * 50) << "the whole box";
}

TEST(KLabel, RotationTurnsAboutTheTopLeftDot)
{
    TextRecord r = printtest::TextRecordAt(2000, 1000, 1500, 400, QStringLiteral("Arial"), 400, true);
    const ::Rect flat = InkBounds(Drawn(Label(r, QStringLiteral("HHHH")), false, 400, 400));
    r.angle = 90;
    const ::Rect turned = InkBounds(Drawn(Label(r, QStringLiteral("HHHH")), false, 400, 400));
    // Turned clockwise by 90° about (200, 100): x' = 200 − (y − 100), y' = 100 + (x − 200).
    EXPECT_NEAR(turned.left, 200 - (flat.bottom - 100), 1);
    EXPECT_NEAR(turned.right, 200 - (flat.top - 100), 1);
    EXPECT_NEAR(turned.top, 100 + (flat.left - 200), 1);
    EXPECT_NEAR(turned.bottom, 100 + (flat.right - 200), 1);

    KLabel moved = Label(r, QStringLiteral("HHHH"));
    const Rect tenths = moved.GetRect();
    moved.Offset(5, -5);
    EXPECT_EQ(moved.X, 205);
    EXPECT_EQ(moved.Y, 95);
    EXPECT_EQ(moved.GetRect(), tenths);
}

TEST(KLabel, SvgGroupsTheTurnTheBackgroundAndOneOutlinePath)
{
    TextRecord r = printtest::TextRecordAt(100, 200, 3000, 500, QStringLiteral("Arial"), 500, true);
    r.angle = 90;
    r.backColor = 0x00FFFF;
    r.boxBackground = 1;
    r.shrinkToFit = 1;
    std::string svg;
    Label(r, QStringLiteral("HHHHHHHHHHHHHHHHHHHH")).WriteSvg(svg);
    EXPECT_EQ(svg.rfind("<g transform=\"rotate(90 10 20)\"><rect x=\"10\" y=\"20\" width=\"300\" height=\"50\" "
                        "stroke=\"none\" fill=\"rgb(255,255,0)\"/><path d=\"M",
                        0),
              0u)
        << svg;
    EXPECT_TRUE(svg.ends_with("\" stroke=\"none\" fill=\"rgb(0,0,0)\"/></g>")) << svg;

    r.angle = 0;
    r.backColor = -1;
    r.invert = 1;
    svg.clear();
    Label(r, QStringLiteral("H")).WriteSvg(svg);
    EXPECT_EQ(svg.rfind("<g><rect x=\"10\" y=\"20\" width=\"300\" height=\"50\" stroke=\"none\" fill=\"rgb(0,0,0)\"/>"
                        "<path d=\"M",
                        0),
              0u)
        << "inverted: the text colour fills the background, the text is white: " << svg;
    EXPECT_NE(svg.find("fill=\"rgb(255,255,255)\"/></g>"), std::string::npos);
}

}  // namespace print_text_test
