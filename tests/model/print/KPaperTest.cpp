#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "model/print/KPaper.h"
#include "model/print/PrintUnits.h"

namespace k_paper_test {

using namespace morvak;

namespace {

PaperRecord Record(int32_t width, int32_t height)
{
    PaperRecord r;
    r.width = width;
    r.height = height;
    return r;
}

KPaper Loaded(const PaperRecord& record, int32_t dpi)
{
    KPaper paper;
    paper.LoadRecord(dpi, record);
    return paper;
}

}  // namespace

TEST(KPaper, UnloadedPaperHoldsTheDefaults)
{
    const KPaper paper;
    EXPECT_EQ(paper.GetType(), KType::Paper);
    EXPECT_TRUE(paper.visible);
    EXPECT_EQ(paper.tenths, PaperLengths{});
    EXPECT_EQ(paper.dots, PaperLengths{});
    EXPECT_EQ(paper.rows, 1);
    EXPECT_EQ(paper.columns, 1);
    EXPECT_EQ(paper.printDpi, 0);
    EXPECT_EQ(paper.scaleX, 1.0);
    EXPECT_EQ(paper.pointScale, 1.0);
    EXPECT_TRUE(paper.labelId.isEmpty());
    EXPECT_EQ(paper.GetRect(), Rect{});
    EXPECT_EQ(paper.GetDeviceRect(), Rect{});
}

TEST(KPaper, LoadConvertsToTenthsAndPaperDots)
{
    PaperRecord r = Record(1'000'000, 4000);
    r.leftMargin = 150;
    r.topMargin = -25;  // a length: clamped to 0
    r.horizontalOffset = -25;
    r.verticalOffset = -2'000'000;
    r.cornerRadius = 300;
    r.rows = 0;
    r.columns = 3;
    r.dpi = 300;
    r.backgroundColor = -1;
    r.rotation = -90;
    r.labelId = "标签-1";
    r.language = "TSPL";

    const KPaper at203 = Loaded(r, 203);
    EXPECT_EQ(at203.tenths.leftMargin, 15);
    EXPECT_EQ(at203.dots.leftMargin, 12);  // R(11.988)
    EXPECT_EQ(at203.tenths.topMargin, 0);
    EXPECT_EQ(at203.tenths.horizontalOffset, -3);  // R(-2.5)
    EXPECT_EQ(at203.dots.horizontalOffset, -2);
    EXPECT_EQ(at203.tenths.verticalOffset, -100'000);
    EXPECT_EQ(at203.dots.height, 320);
    EXPECT_EQ(at203.cornerRadius, 24);
    EXPECT_EQ(at203.rows, 0);  // kept; the SVG header counts it as 1
    EXPECT_EQ(at203.columns, 3);
    EXPECT_EQ(at203.designDpi, 300);
    EXPECT_EQ(at203.printDpi, 203);
    EXPECT_EQ(at203.backgroundColor, -1);
    EXPECT_EQ(at203.rotation, 270);
    EXPECT_EQ(at203.labelId, QString::fromUtf8("标签-1"));
    EXPECT_EQ(at203.languageName, QStringLiteral("TSPL"));
    EXPECT_DOUBLE_EQ(at203.scaleX, 203 / 2540.0);
    EXPECT_DOUBLE_EQ(at203.pointScale, 203 / 72.0);

    // 2400 × 1,000,000 does not fit in 32 bits.
    const KPaper at2400 = Loaded(r, 2400);
    EXPECT_EQ(at2400.tenths.width, 100'000);
    EXPECT_EQ(at2400.dots.width, 944'882);
    EXPECT_EQ(ToPaperDots(1'000'000, 2400), ToDots(1'000'000, 2400));
}

TEST(KPaper, SvgHeaderMeasuresTheSheet)
{
    struct Case {
        int32_t rows, columns;
        int64_t width, height;
    };
    // 400 × 240 dots at 2540 dpi; column gap 16, row gap 10, margins left 8, right 8, top 5, bottom 7.
    const Case cases[] = {{1, 3, 1248, 240}, {1, 1, 400, 240}, {0, 0, 400, 240}, {-4, 1, 400, 240}, {2, 1, 400, 502}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
        PaperRecord r = Record(400, 240);
        r.columnGap = 16;
        r.rowGap = 10;
        r.leftMargin = r.rightMargin = 8;
        r.topMargin = 5;
        r.bottomMargin = 7;
        r.rows = c.rows;
        r.columns = c.columns;
        std::string out = "<?xml?>";
        Loaded(r, 2540).WriteSvgHeader(out);
        const std::string size = std::to_string(c.width) + "\" data-height=\"" + std::to_string(c.height) + "\">";
        EXPECT_EQ(out,
                  "<?xml?><svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                  "version=\"1.1\" preserveAspectRatio=\"xMidYMid meet\" viewBox=\"0,0," +
                      std::to_string(c.width) + "," + std::to_string(c.height) + "\" data-width=\"" + size);
    }
    std::string out;
    const KPaper paper = Loaded(Record(400, 240), 2540);
    paper.WriteSvgHeader(out, " width=\"40mm\"");
    EXPECT_NE(out.find("meet\" width=\"40mm\" viewBox"), std::string::npos) << out;
    paper.WriteSvgFooter(out);
    EXPECT_TRUE(out.ends_with("></svg>"));
}

TEST(KPaper, SheetRectangleFillsOnlyWithAColour)
{
    const std::pair<int32_t, const char*> cases[] = {
        {0, "none"}, {-1, "none"}, {0x00FF00, "rgb(0,255,0)"}, {1, "rgb(1,0,0)"}};
    for (const auto& [color, fill] : cases) {
        PaperRecord r = Record(400, 240);
        r.backgroundColor = color;
        std::string out;
        Loaded(r, 2540).WriteSvg(out);
        EXPECT_EQ(out, std::string("<rect x=\"0\" y=\"0\" width=\"400\" height=\"240\" stroke-width=\"1\" "
                                   "stroke=\"rgb(204,204,204)\" fill=\"") +
                           fill + "\"/>");
    }
}

TEST(KPaper, SquareBackgroundFillsExactlyTheLabel)
{
    PaperRecord r = Record(40, 30);
    r.backgroundColor = 0x0000FF;
    const KPaper paper = Loaded(r, 2540);
    QImage image = printtest::Canvas(50, 40, Qt::blue);
    QPainter painter(&image);
    paper.DrawBackground(false, false, painter);
    painter.end();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            const QRgb expected = x < 40 && y < 30 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
        }
}

TEST(KPaper, RoundedBackgroundClearsTheCornersAndStaysInsideByTwoDots)
{
    PaperRecord r = Record(60, 40);
    r.cornerRadius = 8;
    r.backgroundColor = 0x00FF00;
    const KPaper paper = Loaded(r, 2540);
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        QImage image = printtest::Canvas(70, 50, Qt::blue);
        QPainter painter(&image);
        paper.DrawBackground(false, transparent, painter);
        painter.end();
        for (QPoint p : {QPoint(0, 0), QPoint(57, 1), QPoint(1, 37), QPoint(69, 49), QPoint(58, 20), QPoint(59, 20),
                         QPoint(30, 38), QPoint(30, 39)}) {
            if (transparent)
                EXPECT_EQ(qAlpha(image.pixel(p)), 0) << p.x() << "," << p.y();
            else
                EXPECT_EQ(image.pixel(p), qRgb(192, 192, 192)) << p.x() << "," << p.y();
        }
        for (QPoint p : {QPoint(30, 0), QPoint(0, 20), QPoint(57, 20), QPoint(30, 37), QPoint(30, 20)})
            EXPECT_EQ(image.pixel(p), qRgb(0, 255, 0)) << p.x() << "," << p.y();
    }
}

TEST(KPaper, MonochromeBackgroundFollowsTheLumaRule)
{
    const std::pair<int32_t, QRgb> cases[] = {{0x808080, qRgb(255, 255, 255)},
                                              {0x7F7F7F, qRgb(0, 0, 0)},
                                              {0x0000FF, qRgb(0, 0, 0)},  // red: luma 76
                                              {0x00FFFF, qRgb(255, 255, 255)}};
    for (const auto& [color, expected] : cases) {
        PaperRecord r = Record(10, 10);
        r.backgroundColor = color;
        QImage image = printtest::Canvas(10, 10, Qt::blue);
        QPainter painter(&image);
        Loaded(r, 2540).DrawBackground(true, false, painter);
        painter.end();
        EXPECT_EQ(image.pixel(5, 5), expected) << std::hex << color;
    }
}

}  // namespace k_paper_test
