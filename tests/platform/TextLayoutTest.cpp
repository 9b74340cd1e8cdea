#include "platform/FontStyle.h"
#include "platform/GdiFont.h"
#include "platform/LogFont.h"
#include "platform/TextLayout.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <clocale>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

GdiFont FontWithLineHeight(const QString& face, float lineHeight, int weight = 400)
{
    LOGFONTW lf;
    lf.lfHeight = static_cast<int32_t>(lineHeight);
    lf.lfWeight = weight;
    SetFaceName(lf, face);
    return GdiFont::FromLineHeight(lf, lineHeight);
}

const GdiFont& Sans100()
{
    static const GdiFont font("Arial", FontStyleRegular, 100);
    return font;
}

// Characters one after another cover one line; a new line starts one line spacing lower.
TEST(TextLayout, LinesArePlacedOneLineSpacingApart)
{
    const GdiFont font = FontWithLineHeight("Arial", 318);
    const TextLayout layout("H\nH\nH", font, RectF{0, 0, 0, 0});
    ASSERT_EQ(layout.LineCount(), 3);
    EXPECT_NEAR(layout.Bounds().height, 3 * 318.0f, 1.5f);
    for (int line = 0; line < 3; ++line)
        EXPECT_NEAR(layout.RangeBounds(2 * line, 1).y, 318.0f * line, 0.5f) << "line " << line;

    // The outlines agree: baselines of the first and the third line are two pitches apart.
    const QRectF ink = layout.Path().boundingRect();
    const float capTop = font.EmSize() * (1854.0f - 1409.0f) / 2048.0f;
    EXPECT_NEAR(ink.top(), capTop, 0.05);
    EXPECT_NEAR((ink.bottom() - font.Ascent()) / 2, 318.0, 0.5);
}

TEST(TextLayout, OutlineLineTopIsAtTheGivenY)
{
    // At an em of 2048 pixels, world units are Liberation Sans's design units.
    const GdiFont font("Arial", FontStyleRegular, 2048);
    const TextLayout layout("H", font, RectF{0, 1000, 0, 0});
    const QRectF ink = layout.Path().boundingRect();
    EXPECT_NEAR(ink.bottom(), 1000 + 1854, 0.01);      // baseline = top + winAscent
    EXPECT_NEAR(ink.top(), 1000 + 1854 - 1409, 0.01);  // cap height 1409
    EXPECT_FLOAT_EQ(layout.Bounds().y, 1000);
    EXPECT_FLOAT_EQ(layout.Bounds().height, 2355);
}

TEST(TextLayout, UnderlineAndStrikeoutAreBarsAlongTheLine)
{
    const RectF origin{0, 0, 0, 0};
    const TextLayout plain("Hi", GdiFont("Arial", FontStyleRegular, 2048), origin);
    const TextLayout under("Hi", GdiFont("Arial", FontStyleUnderline, 2048), origin);
    const TextLayout struck("Hi", GdiFont("Arial", FontStyleStrikeout, 2048), origin);
    const float baseline = 1854;
    EXPECT_NEAR(plain.Path().boundingRect().bottom(), baseline, 0.01);
    const QRectF u = under.Path().boundingRect();
    EXPECT_GT(u.bottom(), baseline + 100);
    EXPECT_LT(u.bottom(), baseline + 500);
    EXPECT_NEAR(u.left(), plain.RangeBounds(0, 2).x, 0.01);  // the bar spans the line's cells
    EXPECT_NEAR(u.right(), plain.RangeBounds(0, 2).x + plain.RangeBounds(0, 2).width, 0.01);
    // Between the two glyphs the strike-out bar is the only ink at mid x-height.
    const QPointF gap(plain.RangeBounds(1, 1).x, baseline - 1062 / 2.0);
    EXPECT_FALSE(plain.Path().contains(gap));
    EXPECT_TRUE(struck.Path().contains(gap));
}

TEST(TextLayout, AlignmentPlacesTheMeasuredBoxAndTheInk)
{
    const RectF box{100, 50, 1000, 400};
    const struct {
        StringAlignment h, v;
        float left, top;
    } cases[] = {
        {StringAlignment::Near, StringAlignment::Near, 100, 50},
        {StringAlignment::Center, StringAlignment::Center, -1, -1},
        {StringAlignment::Far, StringAlignment::Far, -1, -1},
    };
    const TextLayout natural("Hello", Sans100(), RectF{});
    const float width = natural.Bounds().width;
    const float height = Sans100().LineSpacing();
    EXPECT_NEAR(width, 100.0f / 3 + natural.RangeBounds(0, 5).width, 1e-3);  // 1/6 em each side
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        const TextLayout layout("Hello", Sans100(), box, StringFormat{c.h, c.v, false});
        const RectF b = layout.Bounds();
        EXPECT_NEAR(b.width, width, 1e-3);
        EXPECT_NEAR(b.height, height, 1e-3);
        switch (c.h) {
            case StringAlignment::Near:
                EXPECT_NEAR(b.x, 100, 1e-3);
                EXPECT_NEAR(b.y, 50, 1e-3);
                break;
            case StringAlignment::Center:
                EXPECT_NEAR(b.x + b.width / 2, 600, 1e-3);
                EXPECT_NEAR(b.y + b.height / 2, 250, 1e-3);
                break;
            case StringAlignment::Far:
                EXPECT_NEAR(b.x + b.width, 1100, 1e-3);
                EXPECT_NEAR(b.y + b.height, 450, 1e-3);
                break;
        }
        const QRectF ink = layout.Path().boundingRect();
        EXPECT_GT(ink.left(), b.x + 100.0f / 6 - 1e-3);  // ink stays inside the padded box
        EXPECT_LT(ink.right(), b.x + b.width - 100.0f / 6 + 1e-3);
        EXPECT_GT(ink.top(), b.y);
        EXPECT_LT(ink.bottom(), b.y + b.height);
    }
    // An empty layout rectangle aligns about its point.
    const TextLayout centred("Hello", Sans100(), RectF{300, 200, 0, 0},
                             StringFormat{StringAlignment::Center, StringAlignment::Center, true});
    EXPECT_NEAR(centred.Bounds().x + width / 2, 300, 1e-3);
    EXPECT_NEAR(centred.Bounds().y + height / 2, 200, 1e-3);
    const TextLayout far("Hello", Sans100(), RectF{300, 200, 0, 0},
                         StringFormat{StringAlignment::Far, StringAlignment::Far, true});
    EXPECT_NEAR(far.Bounds().x + width, 300, 1e-3);
    EXPECT_NEAR(far.Bounds().y + height, 200, 1e-3);
}

TEST(TextLayout, WrapsAtWordsWithinTheWidthUnlessNoWrap)
{
    const float pair = TextLayout("abcd abcd", Sans100(), RectF{}).Bounds().width;
    const QString words = "abcd abcd abcd abcd abcd";
    const TextLayout wrapped(words, Sans100(), RectF{0, 0, pair + 1, 0});
    EXPECT_EQ(wrapped.LineCount(), 3);  // two words, two words, one word
    EXPECT_LE(wrapped.Bounds().width, pair + 1);
    EXPECT_NEAR(wrapped.RangeBounds(10, 1).y, Sans100().LineSpacing(), 1e-3);  // third word starts line 2
    EXPECT_NEAR(wrapped.RangeBounds(10, 1).x, wrapped.RangeBounds(0, 1).x, 1e-3);

    const TextLayout noWrap(words, Sans100(), RectF{0, 0, pair + 1, 0},
                            StringFormat{StringAlignment::Near, StringAlignment::Near, true});
    EXPECT_EQ(noWrap.LineCount(), 1);
    EXPECT_GT(noWrap.Bounds().width, pair + 1);  // runs past the box
    EXPECT_EQ(TextLayout(words, Sans100(), RectF{0, 0, 0, 0}).LineCount(), 1);

    // A word longer than the line breaks between characters; Chinese breaks between any two.
    EXPECT_GE(TextLayout("abcdabcdabcd", Sans100(), RectF{0, 0, pair / 2, 0}).LineCount(), 2);
    const GdiFont song(QString::fromUtf16(u"宋体"), FontStyleRegular, 100);
    const TextLayout chinese(QString::fromUtf16(u"中文中文中文"), song, RectF{0, 0, 2 * 100 + 100.0f / 3 + 1, 0});
    EXPECT_EQ(chinese.LineCount(), 3);

    // Trailing spaces do not count.
    EXPECT_FLOAT_EQ(TextLayout("abcd   ", Sans100(), RectF{}).Bounds().width,
                    TextLayout("abcd", Sans100(), RectF{}).Bounds().width);
}

TEST(TextLayout, CharacterRangesGiveOneCellEach)
{
    const TextLayout layout("AB\nC", Sans100(), RectF{10, 20, 0, 0});
    const RectF a = layout.RangeBounds(0, 1), b = layout.RangeBounds(1, 1), c = layout.RangeBounds(3, 1);
    for (const RectF& r : {a, b, c}) {
        EXPECT_GT(r.width, 0);
        EXPECT_NEAR(r.height, Sans100().LineSpacing(), 1e-3);
    }
    EXPECT_FLOAT_EQ(a.y, 20);
    EXPECT_FLOAT_EQ(b.y, 20);
    EXPECT_NEAR(a.x + a.width, b.x, 1e-3);
    EXPECT_NEAR(c.y, 20 + Sans100().LineSpacing(), 1e-3);
    EXPECT_FLOAT_EQ(c.x, a.x);
    EXPECT_FLOAT_EQ(a.x, 10 + 100.0f / 6);
    EXPECT_EQ(layout.RangeBounds(2, 1), RectF{});  // the line break has no cell
    EXPECT_EQ(layout.RangeBounds(9, 2), RectF{});
    EXPECT_EQ(TextLayout("", Sans100(), RectF{5, 6, 70, 80}).Bounds(), (RectF{5, 6, 0, 0}));
    const TextLayout noEm("AB", Sans100().WithEmSize(0), RectF{5, 6, 70, 80});
    EXPECT_EQ(noEm.LineCount(), 0);
    EXPECT_TRUE(noEm.Path().isEmpty());
}

TEST(TextLayout, ChineseFacesDrawChineseGlyphsThroughTheAliasTable)
{
    const QString text = QString::fromUtf16(u"中文标签");
    const GdiFont song(QString::fromUtf16(u"宋体"), FontStyleRegular, 64);
    ASSERT_TRUE(song.IsKnown());
    const QPainterPath path = TextLayout(text, song, RectF{}).Path();
    const QPainterPath direct = TextLayout(text, GdiFont("AR PL UMing CN", FontStyleRegular, 64), RectF{}).Path();
    const QPainterPath hei =
        TextLayout(text, GdiFont(QString::fromUtf16(u"黑体"), FontStyleRegular, 64), RectF{}).Path();
    EXPECT_EQ(path, direct);
    EXPECT_NE(path, hei);
    EXPECT_GT(path.elementCount(), 100);
    // Full-width cells, one em each.
    EXPECT_NEAR(TextLayout(text, song, RectF{}).RangeBounds(1, 1).width, 64, 1e-3);

    QImage image(320, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TextLayout(text, song, RectF{0, 0, 320, 100}).Draw(painter, Qt::black);
    painter.end();
    for (int glyph = 0; glyph < 4; ++glyph) {
        int ink = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 11 + glyph * 64; x < 11 + (glyph + 1) * 64; ++x) ink += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(ink, 150) << "glyph " << glyph;
    }
}

int InkPixels(const TextLayout& layout)
{
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    layout.Draw(painter, Qt::black);
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

// The Chinese faces have no bold style: bold widens the outlines by 1/24 em, as font engines simulate
// it. Faces with a bold style use it as it is.
TEST(TextLayout, BoldIsSimulatedForFacesWithoutABoldStyle)
{
    const QString text = QString::fromUtf16(u"中文标签");
    const QString song = QString::fromUtf16(u"宋体");
    const TextLayout regular(text, GdiFont(song, FontStyleRegular, 64), RectF{});
    const TextLayout bold(text, GdiFont(song, FontStyleBold, 64), RectF{});
    const QRectF r = regular.Path().boundingRect(), b = bold.Path().boundingRect();
    EXPECT_NEAR(b.width() - r.width(), 64.0 / 24, 0.3);
    EXPECT_NEAR(b.height() - r.height(), 64.0 / 24, 0.3);
    EXPECT_GT(InkPixels(bold), InkPixels(regular) * 5 / 4);
    EXPECT_EQ(bold.Bounds(), regular.Bounds());  // advances stay

    const QPainterPath arialBold = TextLayout("Label", GdiFont("Arial", FontStyleBold, 64), RectF{}).Path();
    const QPainterPath liberationBold =
        TextLayout("Label", GdiFont("Liberation Sans", FontStyleBold, 64), RectF{}).Path();
    EXPECT_EQ(arialBold, liberationBold);
    EXPECT_GT(arialBold.boundingRect().width(),
              TextLayout("Label", GdiFont("Arial", FontStyleRegular, 64), RectF{}).Path().boundingRect().width());
}

// Every number the layout gives for a few texts, as text.
std::string Fingerprint()
{
    std::string out;
    auto add = [&out](const RectF& r) {
        for (float v : {r.x, r.y, r.width, r.height}) out += QString::number(v, 'g', 9).toStdString() + " ";
    };
    const GdiFont fonts[] = {FontWithLineHeight("Arial", 318), FontWithLineHeight(QString::fromUtf16(u"宋体"), 38),
                             FontWithLineHeight(QString::fromUtf16(u"黑体"), 37.5f, 700)};
    const QString texts[] = {"Hello, World", "AB\nC", QString::fromUtf16(u"价格 12.50 元\r\n规格：500g"),
                             "The quick brown fox jumps over the lazy dog"};
    for (const GdiFont& font : fonts)
        for (const QString& text : texts) {
            const TextLayout layout(text, font, RectF{3.5f, 7.25f, 400, 300},
                                    StringFormat{StringAlignment::Center, StringAlignment::Far, false});
            add(layout.Bounds());
            for (int i = 0; i < text.size(); ++i) add(layout.RangeBounds(i, 1));
            const QPainterPath path = layout.Path();
            out += std::to_string(path.elementCount()) + " ";
            const QRectF ink = path.boundingRect();
            add(RectF{float(ink.x()), float(ink.y()), float(ink.width()), float(ink.height())});
            out += "\n";
        }
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", 1.5);
    return out + number + "\n";
}

// The print thread lays out text while the designer does: the caches must hold.
TEST(TextLayout, WorkerThreadsGetTheSameNumbers)
{
    const std::string expected = Fingerprint();
    std::string results[3];
    std::vector<std::thread> workers;
    for (std::string& result : results) workers.emplace_back([&result] { result = Fingerprint(); });
    for (std::thread& worker : workers) worker.join();
    for (const std::string& result : results) EXPECT_EQ(result, expected);
}

TEST(TextLayout, SameNumbersOnEveryRunAndUnderAGermanLocale)
{
    const std::string first = Fingerprint();
    if (!qEnvironmentVariableIsEmpty("QDK_PRINT_FINGERPRINT")) {  // the child run below
        std::printf("FINGERPRINT-BEGIN\n%sFINGERPRINT-END\n", first.c_str());
        return;
    }
    EXPECT_EQ(Fingerprint(), first);
    EXPECT_NE(first.find("1.50\n"), std::string::npos);

    const qdktest::CommandResult child =
        qdktest::RunCommand("env", {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8", "QT_QPA_PLATFORM=offscreen",
                                    "QDK_PRINT_FINGERPRINT=1", QCoreApplication::applicationFilePath(),
                                    "--gtest_filter=TextLayout.SameNumbersOnEveryRunAndUnderAGermanLocale"});
    ASSERT_EQ(child.exitCode, 0) << child.err;
    const auto begin = child.out.find("FINGERPRINT-BEGIN\n");
    const auto end = child.out.find("FINGERPRINT-END");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(child.out.substr(begin + 18, end - begin - 18), first);
}

}  // namespace
