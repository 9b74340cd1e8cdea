/*
 * Tests the font layer that maps requested face names to installed or data-root families, reads
 * each family's design metrics, and converts LOGFONTW heights to and from point sizes and QFont.
 * Resolution comes first in every path. GdiFont, LogFontToQFont and the point-size helpers all
 * look up the resolved family's metrics. A wrong alias therefore shows up here as a wrong em size
 * or stored height. Expected values are design units, whole pixels, or line heights in 0.01 mm
 * derived from those units.
 */
#include "platform/DataRoot.h"
#include "platform/FamilyMetrics.h"
#include "platform/FontResolver.h"
#include "platform/FontStyle.h"
#include "platform/GdiFont.h"
#include "platform/LogFont.h"
#include "platform/TextLayout.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/TestSupport.h"

namespace {

// Only height, weight and face are set. Height keeps its LOGFONTW sign: negative is an em height
// in pixels, and positive is a cell height, as the LogFont tests below check.
LOGFONTW MakeLogFont(const QString& face, int32_t height, int32_t weight = 400)
{
    LOGFONTW lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    SetFaceName(lf, face);
    return lf;
}

}  // namespace

TEST(FontResolver, AliasesMapLabelFacesToInstalledFamilies)
{
    // Lookups ignore case ("arial", "liberation sans") and accept both native and romanised names.
    // An installed family name resolves to itself.
    const struct {
        const char16_t* face;
        const char* family;
    } cases[] = {
        {u"Arial", "Liberation Sans"},
        {u"arial", "Liberation Sans"},
        {u"Times New Roman", "Liberation Serif"},
        {u"Courier New", "Liberation Mono"},
        {u"宋体", "AR PL UMing CN"},
        {u"新宋体", "AR PL UMing CN"},
        {u"SimSun", "AR PL UMing CN"},
        {u"仿宋", "AR PL UMing CN"},
        {u"黑体", "WenQuanYi Zen Hei"},
        {u"微软雅黑", "WenQuanYi Zen Hei"},
        {u"msyh", "WenQuanYi Zen Hei"},
        {u"Microsoft YaHei", "WenQuanYi Zen Hei"},
        {u"SimHei", "WenQuanYi Zen Hei"},
        {u"楷体", "AR PL UKai CN"},
        {u"KaiTi", "AR PL UKai CN"},
        {u"DejaVu Sans", "DejaVu Sans"},
        {u"liberation sans", "Liberation Sans"},
    };
    // The shared instance knows only built-in aliases and installed families. A face it cannot
    // place is reported unknown and resolves to an empty string, not to the fallback family.
    const FontResolver& resolver = FontResolver::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.face).toStdString());
        EXPECT_EQ(resolver.Resolve(QString::fromUtf16(c.face)).toStdString(), c.family);
        EXPECT_TRUE(resolver.IsKnown(QString::fromUtf16(c.face)));
    }
    // An empty name and an unlisted CJK face are both unknown, like a made-up name.
    for (const QString& unknown : {QString("No Such Face 123"), QString(), QString::fromUtf16(u"方正兰亭黑")}) {
        EXPECT_FALSE(resolver.IsKnown(unknown)) << unknown.toStdString();
        EXPECT_TRUE(resolver.Resolve(unknown).isEmpty());
    }
}

TEST(FontResolver, AliasFileAndPrivateFontsComeFromTheDataRoot)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("Files/SysFonts"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(qdktest::FixturePath("fonts/QdkTestSans.ttf")),
                            root.path() + "/Files/SysFonts/QdkTestSans.ttf"));
    // The file has a comment line, a spaced entry, an unspaced entry for a face that already has a
    // built-in alias, and an entry with no face, which must be skipped without losing the others.
    QFile aliases(root.path() + "/FontAliases.txt");
    ASSERT_TRUE(aliases.open(QIODevice::WriteOnly));
    aliases.write(
        QString::fromUtf16(u"# house fonts\n标签字体 = QDK Test Sans\nArial=DejaVu Sans\n=ignored\n").toUtf8());
    aliases.close();

    // Checked before the private resolver exists, so the font under Files/SysFonts is not visible
    // through the singleton at that point.
    EXPECT_FALSE(FontResolver::Instance().IsKnown("QDK Test Sans"));
    const FontResolver resolver(root.path());
    EXPECT_EQ(resolver.PrivateFamilies(), QStringList{"QDK Test Sans"});
    EXPECT_EQ(resolver.Resolve("QDK Test Sans"), "QDK Test Sans");
    EXPECT_EQ(resolver.Resolve(QString::fromUtf16(u"标签字体")), "QDK Test Sans");
    EXPECT_EQ(resolver.Resolve("Arial"), "DejaVu Sans");  // the file overrides the built-in entry
    // Built-in aliases that the file does not name still apply alongside the file's entries.
    EXPECT_EQ(resolver.Resolve(QString::fromUtf16(u"宋体")), "AR PL UMing CN");

    // Usable by its family name: the subset keeps Liberation Sans's metrics and outlines.
    const GdiFont font("QDK Test Sans", FontStyleRegular, 100);
    EXPECT_TRUE(font.IsKnown());
    EXPECT_EQ(font.Family(), "QDK Test Sans");
    EXPECT_EQ(font.Metrics(), (FamilyMetrics{2048, 1854, 434, 2355}));
    const TextLayout text("Hello", font, RectF{});
    const TextLayout reference("Hello", GdiFont("Liberation Sans", FontStyleRegular, 100), RectF{});
    EXPECT_FALSE(text.Path().isEmpty());
    // Both layouts use size 100, so equal design advances give equal widths for "Hello".
    EXPECT_FLOAT_EQ(text.Bounds().width, reference.Bounds().width);
}

TEST(FamilyMetrics, DesignUnitsAsWindowsReportsThem)
{
    // In each expected row the first value is the em and the fourth is the line spacing. The
    // second plus the third is the cell height: 1854 + 434 = 2288 for Liberation Sans. That is the
    // figure the positive-height LogFont case uses.
    const struct {
        const char* family;
        int style;
        FamilyMetrics expected;
    } cases[] = {
        {"Liberation Sans", FontStyleRegular, {2048, 1854, 434, 2355}},
        {"Liberation Sans", FontStyleBold | FontStyleItalic, {2048, 1854, 434, 2355}},
        {"Liberation Serif", FontStyleRegular, {2048, 1825, 443, 2355}},  // lineGap 87 - 0
        {"Liberation Mono", FontStyleRegular, {2048, 1705, 615, 2320}},   // no line gap
        {"AR PL UMing CN", FontStyleRegular, {1024, 917, 155, 1078}},
        {"WenQuanYi Zen Hei", FontStyleRegular, {1024, 986, 304, 1382}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " style " + std::to_string(c.style));
        const auto metrics = FamilyMetrics::Of(c.family, c.style);
        ASSERT_TRUE(metrics.has_value());
        EXPECT_EQ(*metrics, c.expected);
    }
    // An unknown family gives no value rather than fallback metrics.
    EXPECT_FALSE(FamilyMetrics::Of("No Such Face 123", FontStyleRegular).has_value());
}

TEST(GdiFont, LineHeightGivesTheEmSizeOfTheFamily)
{
    // FromLineHeight treats the height as line spacing. The em is height × em units / line-spacing
    // units: 318 × 2048 / 2355 ≈ 276.6, so LineSpacing comes back as 318.
    const GdiFont arial = GdiFont::FromLineHeight(MakeLogFont("Arial", 318), 318);
    EXPECT_EQ(arial.Family(), "Liberation Sans");
    EXPECT_TRUE(arial.IsKnown());
    EXPECT_FLOAT_EQ(arial.EmSize(), 318.0f * 2048.0f / 2355.0f);
    EXPECT_NEAR(arial.LineSpacing(), 318.0f, 1e-3);

    // Weight 700 maps to the bold style. The resolved CJK family's em is 38 × 1024 / 1078 ≈ 36.1.
    const GdiFont bold = GdiFont::FromLineHeight(MakeLogFont(QString::fromUtf16(u"宋体"), 38, 700), 38);
    EXPECT_EQ(bold.Style(), FontStyleBold);
    EXPECT_FLOAT_EQ(bold.EmSize(), 38.0f * 1024.0f / 1078.0f);

    // An unknown face says so and keeps the line height with the fallback family.
    const GdiFont unknown = GdiFont::FromLineHeight(MakeLogFont("No Such Face 123", 100), 100);
    EXPECT_FALSE(unknown.IsKnown());
    EXPECT_EQ(unknown.Family(), FontResolver::FallbackFamily());
    EXPECT_NEAR(unknown.LineSpacing(), 100.0f, 1e-3);
}

TEST(LogFont, FaceNameAndQFontRoundTrip)
{
    LOGFONTW lf = MakeLogFont(QString(40, QChar('x')), -24, 700);
    EXPECT_EQ(FaceName(lf).size(), 31);  // cut to 31 units, NUL kept
    SetFaceName(lf, "Arial");
    EXPECT_EQ(FaceName(lf), "Arial");
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    EXPECT_EQ(FontStyleOf(lf), FontStyleBold | FontStyleItalic | FontStyleUnderline);

    // The QFont takes the resolved family, not the requested face. The negative lfHeight becomes
    // that many pixels.
    const QFont font = LogFontToQFont(lf);
    EXPECT_EQ(font.families().value(0), "Liberation Sans");
    EXPECT_EQ(font.pixelSize(), 24);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.strikeOut());

    // Converting back keeps the resolved name rather than Arial, so a further round trip changes
    // nothing.
    const LOGFONTW back = LogFontFromQFont(font);
    EXPECT_EQ(FaceName(back), "Liberation Sans");
    EXPECT_EQ(back.lfHeight, -24);
    EXPECT_EQ(back.lfWeight, 700);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_EQ(back.lfUnderline, 1);
    EXPECT_EQ(back.lfStrikeOut, 0);

    // A positive height is the cell height: 2288 design units of Liberation Sans per 2048 em.
    lf.lfHeight = 2288;
    // Cell height to em: 2288 × 2048 / (1854 + 434) = 2048 pixels.
    EXPECT_EQ(LogFontToQFont(lf).pixelSize(), 2048);
}

// A point size is kept as its em height in 96-dpi pixels and stored as that size's line height in
// 0.01 mm; PointSize gives the size back from either form.
TEST(LogFont, PointSizesBecomeLineHeightsAndComeBack)
{
    const struct {
        const char* face;
        int32_t points;
        int32_t pixels;      // -MulDiv(points, 96, 72)
        int32_t lineHeight;  // pixels × line spacing / em, in 0.01 mm
    } cases[] = {
        {"Arial", 12, -16, 487},   // 16 × 2355 / 2048 = 18.40 px
        {"Arial", 9, -12, 365},    // 13.80 px
        {"宋体", 9, -12, 334},     // AR PL UMing CN: 12 × 1078 / 1024 = 12.63 px
        {"宋体", 72, -96, 2674},   // 101.06 px
        {"Courier New", 10, -13, 390},  // Liberation Mono: 13 × 2320 / 2048 = 14.73 px
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.points));
        // The starting height of 500 is replaced. WithPointSize derives the em height from the
        // points alone.
        const LOGFONTW sized = WithPointSize(MakeLogFont(QString::fromUtf8(c.face), 500), c.points);
        EXPECT_EQ(sized.lfHeight, c.pixels);
        EXPECT_EQ(WithPointSize(sized, -c.points).lfHeight, c.pixels) << "the sign is ignored";
        // The 18.40 px line of 12-point Arial is 18.40 × 2540 / 96 ≈ 486.8 hundredths of a
        // millimetre, which rounds to 487.
        const LOGFONTW stored = WithLineHeight(sized);
        EXPECT_EQ(stored.lfHeight, c.lineHeight);
        // WithEmHeight inverts WithLineHeight, so the stored height must round back to exactly the
        // same pixel em.
        EXPECT_EQ(WithEmHeight(stored).lfHeight, c.pixels);
        EXPECT_EQ(PointSize(stored), c.points);
        EXPECT_EQ(PointSize(sized), c.points);
    }

    // Every whole size comes back from its stored height, in any face and style.
    for (const char* face : {"Arial", "宋体", "黑体", "Courier New", "No Such Face 123"}) {
        for (const int32_t weight : {400, 700}) {
            const LOGFONTW font = MakeLogFont(QString::fromUtf8(face), 1, weight);
            for (int32_t points = 1; points <= 1000; ++points) {
                // Each conversion rounds, to whole pixels and to 0.01 mm, so every size from 1 to
                // 1000 is checked. The unknown face runs through the fallback family's metrics.
                const int32_t back = PointSize(WithLineHeight(WithPointSize(font, points)));
                ASSERT_EQ(back, points) << face << " weight " << weight;
            }
        }
    }

    LOGFONTW extreme = MakeLogFont("Arial", 0);
    EXPECT_EQ(PointSize(extreme), 0);
    // The sign is ignored and the size is clamped to a million points: 1,000,000 × 96 / 72 =
    // 1,333,333 pixels.
    EXPECT_EQ(WithPointSize(extreme, INT32_MIN).lfHeight, -1'333'333) << "a million points at most";
    extreme.lfHeight = INT32_MIN;
    // The magnitude of INT32_MIN is taken as pixels: 2,147,483,648 × 72 / 96 = 1,610,612,736
    // points, with no overflow from negating it.
    EXPECT_EQ(PointSize(extreme), 1'610'612'736);
}
