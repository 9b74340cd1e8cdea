/*
 * Checks the print element classes built from records at kDotPerUnit, so expected dot values are
 * the record values themselves. OneOfEach builds one element of every kind. The tests then compare
 * each element's type, its dot rectangle and its tenth-of-millimetre rectangle, how Offset
 * behaves, and how record values are clamped. They also check the written SVG against what the
 * same element paints through the printtest Drawn, Svg and InkBounds helpers. Many checks read
 * single pixels, so their coordinates follow from each element's box and line width.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "PrintTestSupport.h"
#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KBox.h"
#include "model/print/KDiamond.h"
#include "model/print/KEllipse.h"
#include "model/print/KImage.h"
#include "model/print/KLine.h"
#include "model/print/KPath.h"
#include "model/print/KTriangle.h"
#include "model/print/KWordArt.h"
#include "model/print/PrintUnits.h"
#include "platform/BitmapCodec.h"
#include "tests/support/TestSupport.h"

namespace print_elements_test {

using namespace morvak;
using printtest::BoxedRecord;
using printtest::Drawn;
using printtest::InkBounds;
using printtest::LineFrom;
using printtest::Svg;

namespace {

// At 2540 dpi a dot is 0.01 mm: dot values equal the record's.
constexpr int32_t kDotPerUnit = 2540;

// Builds an image record from a box and angle, with the picture field holding the image encoded as
// PNG bytes; the SVG test expects those bytes in a PNG data URL.
ImageRecord Picture(int32_t x, int32_t y, int32_t width, int32_t height, int32_t angle, const QImage& image)
{
    ImageRecord r = BoxedRecord<ImageRecord>(x, y, width, height, angle);
    r.picture = qdktest::EncodeImage(image, "png");
    return r;
}

// A colour with zero alpha gives a transparent ground, as the picture test uses.
QImage Solid(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The middle of the ink in one row, as an x coordinate (pixel x covers x..x + 1).
double InkCentre(const QImage& image, int row)
{
    double sum = 0;
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, row) != qRgb(255, 255, 255)) {
            sum += x + 0.5;
            ++count;
        }
    // -1 marks a row with no ink, which no real centre can be.
    return count ? sum / count : -1;
}

// Every element kind built from a record at 2540 dpi, as the label's print context would.
std::vector<std::unique_ptr<KElement>> OneOfEach()
{
    std::vector<std::unique_ptr<KElement>> all;
    // The line is given by its end points (10, 20) and (110, 60). Every other element uses the 30
    // × 40 box at (10, 20), so the bounds test expects one rectangle for all indices but 0.
    all.push_back(std::make_unique<KLine>(kDotPerUnit, LineFrom(10, 20, 110, 60)));
    all.push_back(std::make_unique<KImage>(kDotPerUnit, Picture(10, 20, 30, 40, 90, Solid(3, 4, Qt::black))));
    all.push_back(std::make_unique<KEllipse>(kDotPerUnit, BoxedRecord<EllipseRecord>(10, 20, 30, 40, 30)));
    BoxRecord box = BoxedRecord<BoxRecord>(10, 20, 30, 40);
    box.cornerRadius = 5;
    all.push_back(std::make_unique<KBox>(kDotPerUnit, box));
    all.push_back(std::make_unique<KDiamond>(kDotPerUnit, BoxedRecord<DiamondRecord>(10, 20, 30, 40)));
    all.push_back(std::make_unique<KTriangle>(kDotPerUnit, BoxedRecord<TriangleRecord>(10, 20, 30, 40)));
    BarcodeRecord linear = BoxedRecord<BarcodeRecord>(10, 20, 30, 40);
    linear.typeName = "Code 128";
    linear.moduleWidth = 1;
    linear.barHeight = 20;
    linear.backColor = 0xFFFFFF;
    // Barcodes also take a PaperRecord, and their text comes through content, set after
    // construction.
    auto barcode = std::make_unique<KBarcode>(kDotPerUnit, PaperRecord{}, linear);
    barcode->content = QStringLiteral("17");
    all.push_back(std::move(barcode));
    Barcode2DRecord twoD = BoxedRecord<Barcode2DRecord>(10, 20, 30, 40);
    twoD.typeName = "QR Code";
    twoD.moduleWidth = twoD.moduleHeight = 1;
    auto code = std::make_unique<KBarcode2D>(kDotPerUnit, PaperRecord{}, twoD);
    code->content = QStringLiteral("17");
    all.push_back(std::move(code));
    PathRecord icon = BoxedRecord<PathRecord>(10, 20, 30, 40);
    icon.points = {{0, 0, 0}, {1, 5, 0}, {0x81, 5, 5}};
    all.push_back(std::make_unique<KPath>(kDotPerUnit, icon));
    WordArtRecord art = BoxedRecord<WordArtRecord>(10, 20, 30, 40);
    art.font.lfHeight = 20;
    art.text = "17";
    all.push_back(std::make_unique<KWordArt>(kDotPerUnit, art));
    return all;
}

}  // namespace

TEST(PrintElements, EachClassHasItsTypeAndBoundsInBothUnits)
{
    const auto all = OneOfEach();
    // The order must match the push order in OneOfEach.
    const KType types[] = {KType::Line,     KType::Image,   KType::Ellipse,   KType::Box,  KType::Diamond,
                           KType::Triangle, KType::Barcode, KType::Barcode2D, KType::Path, KType::WordArt};
    ASSERT_EQ(all.size(), std::size(types));
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i]->GetType(), types[i]);
        EXPECT_TRUE(all[i]->visible);
        // Angles of 90 and 30 on some of these records do not change the rectangles. GetRect is in
        // tenths of a millimetre, so each dot value divides by 10: (10, 20, 40, 60) becomes (1, 2,
        // 4, 6).
        const Rect dots = i == 0 ? Rect{10, 20, 110, 60} : Rect{10, 20, 40, 60};
        EXPECT_EQ(all[i]->GetDeviceRect(), dots);
        EXPECT_EQ(all[i]->GetRect(), (Rect{1, 2, dots.right / 10, dots.bottom / 10}));
    }
    // At 203 dpi each end converts on its own: 1000 / 2540 × 203 = 79.92 → 80 and 500 → 39.96 →
    // 40. Both rectangles come out left ≤ right even though the line runs right to left.
    LineRecord reversed = LineFrom(1000, 500, 0, 500);
    // A record with printable 0 builds an invisible element.
    reversed.printable = 0;
    const KLine line(203, reversed);
    EXPECT_EQ(line.GetRect(), (Rect{0, 50, 100, 50}));
    EXPECT_EQ(line.GetDeviceRect(), (Rect{0, 40, 80, 40}));
    EXPECT_FALSE(line.visible);
}

TEST(PrintElements, OffsetPairsRestoreEveryDotField)
{
    auto all = OneOfEach();
    for (auto& element : all) {
        SCOPED_TRACE(static_cast<int>(element->GetType()));
        // Both rectangles are kept to compare after the move and after the move back.
        const Rect dots = element->GetDeviceRect(), tenths = element->GetRect();
        const std::string svg = Svg(*element);
        element->Offset(1234, -567);
        EXPECT_NE(Svg(*element), svg) << "the SVG moves";
        EXPECT_EQ(element->GetDeviceRect().left, dots.left + 1234);
        EXPECT_EQ(element->GetDeviceRect().top, dots.top - 567);
        // Offset moves only the dot fields; the tenths rectangle keeps the record's position.
        EXPECT_EQ(element->GetRect(), tenths);
        element->Offset(-1234, 567);
        EXPECT_EQ(element->GetDeviceRect(), dots);
        EXPECT_EQ(Svg(*element), svg);  // the SVG writes every dot field
    }
    KLine line(kDotPerUnit, LineFrom(2'000'000'000, 0, -2'000'000'000, 0));  // clamped to ±1,000,000
    EXPECT_EQ(line.GetDeviceRect(), (Rect{-1'000'000, 0, 1'000'000, 0}));
    line.Offset(2'000'000'000, 0);  // wraps instead of overflowing, and comes back exactly
    line.Offset(-2'000'000'000, 0);
    // X1 and X2 keep their given order, so the first end is the clamped +1,000,000.
    EXPECT_EQ(line.X1, 1'000'000);
    EXPECT_EQ(line.X2, -1'000'000);
}

TEST(PrintElements, RecordValuesAreClampedAndAnglesReduced)
{
    // The arguments give an x below -1,000,000, a negative width, a height above 1,000,000 and an
    // angle of -90.
    EllipseRecord r = BoxedRecord<EllipseRecord>(-3'000'000, 50, -20, 2'000'000, -90);
    r.lineWidth = -5;
    const KEllipse ellipse(kDotPerUnit, r);
    EXPECT_EQ(ellipse.X, -1'000'000);
    EXPECT_EQ(ellipse.W, 0);
    EXPECT_EQ(ellipse.H, 1'000'000);
    EXPECT_EQ(ellipse.lineWidth, 0);
    // Angles are reduced by whole turns: -90 becomes 270 and, below, 450 becomes 90.
    EXPECT_EQ(ellipse.rotation, 270);
    EXPECT_EQ(KBox(kDotPerUnit, BoxedRecord<BoxRecord>(0, 0, 9, 9, 450)).rotation, 90);
    // At 2,000,000,000 dpi both the converted X and the converted W are far past kMaxDots and
    // saturate there, so right is exactly 2 × kMaxDots.
    const KBox huge(2'000'000'000, BoxedRecord<BoxRecord>(1'000'000, 0, 1'000'000, 9));
    EXPECT_EQ(huge.X, kMaxDots);  // saturated: X + W still fits
    EXPECT_EQ(huge.GetDeviceRect().right, 2 * kMaxDots);
}

using PrintElementsGerman = printtest::GermanLocale;

TEST_F(PrintElementsGerman, ShapeSvgMatchesTheirDrawing)
{
    // Centre and radii are rounded up from halves: cx = 10 + 101 / 2 = 60.5 → 61, cy = 20 + 51 / 2
    // = 45.5 → 46, rx 50.5 → 51, ry 25.5 → 26.
    EllipseRecord er = BoxedRecord<EllipseRecord>(10, 20, 101, 51);
    // Record colours hold red in the low byte, so 0x0000FF is written as rgb(255,0,0).
    er.lineColor = 0x0000FF;
    er.lineStyle = 3;
    EXPECT_EQ(Svg(KEllipse(kDotPerUnit, er)),
              "<ellipse cx=\"61\" cy=\"46\" rx=\"51\" ry=\"26\" stroke-width=\"2\" stroke-dasharray=\"6,4,2,4\" "
              "stroke=\"rgb(255,0,0)\" fill=\"none\"/>");

    // The diamond's points are the middles of the box's sides, rounded the same way. Its -90 is
    // written as a turn of 270 about the box's top-left corner.
    const KDiamond diamond(kDotPerUnit, BoxedRecord<DiamondRecord>(10, 20, 101, 51, -90));
    EXPECT_EQ(Svg(diamond),
              "<polygon points=\"10,46 61,20 111,46 61,71\" stroke-width=\"2\" stroke=\"rgb(0,0,0)\" "
              "fill=\"none\" transform=\"rotate(270 10 20)\"/>");
    // The drawn diamond is unturned, so its highest inked row holds the top point.
    const QImage drawn = Drawn(KDiamond(kDotPerUnit, BoxedRecord<DiamondRecord>(10, 20, 101, 51)), false, 130, 90);
    EXPECT_EQ(InkCentre(drawn, InkBounds(drawn).top), 60.0);  // the top point drawn at X + 50

    BoxRecord br = BoxedRecord<BoxRecord>(10, 20, 30, 40, 15);
    br.cornerRadius = 4;
    br.fillColor = 0x00FFFF;
    EXPECT_EQ(Svg(KBox(kDotPerUnit, br)),
              "<rect x=\"10\" y=\"20\" width=\"30\" height=\"40\" rx=\"4\" ry=\"4\" "
              "stroke-width=\"2\" stroke=\"rgb(0,0,0)\" fill=\"rgb(255,255,0)\" "
              "transform=\"rotate(15 10 20)\"/>");
    // A zero corner radius leaves out rx and ry altogether.
    br.cornerRadius = 0;
    EXPECT_EQ(Svg(KBox(kDotPerUnit, br)).find("rx="), std::string::npos);

    // Kinds 2 and 3 put the apex over the left corner. Kinds 0, 1 and 7 put it over the centre, 10
    // + 101 / 2 = 60.5 → 61.
    const std::pair<int32_t, const char*> triangles[] = {
        {0, "61,20"}, {1, "61,20"}, {2, "10,20"}, {3, "10,20"}, {7, "61,20"}};
    for (const auto& [kind, apex] : triangles) {
        SCOPED_TRACE(kind);
        TriangleRecord tr = BoxedRecord<TriangleRecord>(10, 20, 101, 50);
        tr.triangleKind = kind;
        const KTriangle triangle(kDotPerUnit, tr);
        EXPECT_EQ(Svg(triangle), std::string("<polygon points=\"") + apex +
                                     " 111,70 10,70\" stroke-width=\"2\" stroke=\"rgb(0,0,0)\" fill=\"none\"/>");
        const QImage drawn = Drawn(triangle, false, 130, 90);
        const int apexX = kind == 2 || kind == 3 ? 10 : 60;
        // One pixel below the apex, the apex column is inked while its mirror across the 130-pixel
        // image stays white.
        EXPECT_EQ(drawn.pixel(apexX, 21), qRgb(0, 0, 0));
        EXPECT_EQ(drawn.pixel(130 - apexX, 21), qRgb(255, 255, 255));
    }

    // The sixth argument is the line style, as in the dash test; this style writes five dash
    // lengths, an odd count.
    const KLine line(kDotPerUnit, LineFrom(5, 6, 7, 8, 2, 1));
    EXPECT_EQ(Svg(line),
              "<line x1=\"5\" y1=\"6\" x2=\"7\" y2=\"8\" stroke-width=\"2\" stroke=\"rgb(0,0,0)\" "
              "stroke-dasharray=\"12,4,4,4,4\"/>");
}

TEST(PrintElements, DrawnDashesHaveTheLengthsTheSvgWrites)
{
    // Each line runs along y = 10 from x 0 to 200, and the first pixel starts an ink run.
    for (int style = 1; style <= 4; ++style) {
        SCOPED_TRACE(style);
        const KLine line(kDotPerUnit, LineFrom(0, 10, 200, 10, 2, style));
        const QImage drawn = Drawn(line, false, 200, 20);
        std::vector<int> runs;  // alternating ink and gap lengths along the line, from its start
        bool ink = true;
        int length = 0;
        for (int x = 0; x < 200; ++x) {
            const bool black = drawn.pixel(x, 10) == qRgb(0, 0, 0);
            // A change of colour closes the current run, so the last run is never pushed and runs
            // holds only complete ones.
            if (black == ink) {
                ++length;
                continue;
            }
            runs.push_back(length);
            ink = black;
            length = 1;
        }
        std::string svg = Svg(line);
        // 11 is the length of dasharray=", so start points at the first number.
        const size_t start = svg.find("dasharray=\"") + 11;
        svg = svg.substr(start, svg.find('"', start) - start);
        std::vector<int> dashes;
        // p steps past each comma; when no comma is left it jumps to the end and the loop stops.
        for (size_t p = 0; p < svg.size();
             p = svg.find(',', p) == std::string::npos ? svg.size() : svg.find(',', p) + 1)
            dashes.push_back(std::stoi(svg.substr(p)));
        // SVG repeats an odd-length dash list to make it even, so the list is doubled before
        // comparing; 12,4,4,4,4 becomes ten entries.
        if (dashes.size() % 2) dashes.insert(dashes.end(), dashes.begin(), dashes.end());
        // The line must show a full dash cycle, else the loop below would read past runs.
        ASSERT_GE(runs.size(), dashes.size());
        for (size_t i = 0; i < dashes.size(); ++i) EXPECT_EQ(runs[i], dashes[i]) << i;
    }
}

TEST(PrintElements, MonochromeShapesDrawABlackOutlineAndNoFill)
{
    // A 40 × 30 box at (10, 10) with a 4-dot outline: (11, 20) lies in the left edge's stroke and
    // (30, 25) inside.
    BoxRecord br = BoxedRecord<BoxRecord>(10, 10, 40, 30);
    br.lineWidth = 4;
    br.lineColor = 0x0000FF;
    br.fillColor = 0x00FFFF;
    const KBox box(kDotPerUnit, br);
    const QImage mono = Drawn(box, true, 60, 50);
    EXPECT_EQ(mono.pixel(11, 20), qRgb(0, 0, 0));
    EXPECT_EQ(mono.pixel(30, 25), qRgb(255, 255, 255));
    const QImage color = Drawn(box, false, 60, 50);
    EXPECT_EQ(color.pixel(11, 20), qRgb(255, 0, 0));
    EXPECT_EQ(color.pixel(30, 25), qRgb(255, 255, 0));
    // The SVG keeps both record colours whatever mode the drawing used.
    const std::string svg = Svg(box);
    EXPECT_NE(svg.find("stroke=\"rgb(255,0,0)\" fill=\"rgb(255,255,0)\""), std::string::npos) << svg;
}

TEST(PrintElements, TurnsComposeWithTheCallersTransform)
{
    const auto scaledBy2 = [](QPainter& p) { p.scale(2, 2); };
    // A 30 × 10 box at (40, 20) turned 90° about its corner covers x 30..40, y 20..50; doubled.
    BoxRecord br = BoxedRecord<BoxRecord>(40, 20, 30, 10, 90);
    // A black fill inks the whole turned box. The 2-dot outline, doubled to 4, widens the bounds
    // by 2 on each side: 60..80 × 40..100 becomes 58..82 × 38..102.
    br.fillColor = 0;
    EXPECT_EQ(InkBounds(Drawn(KBox(kDotPerUnit, br), false, 160, 120, scaledBy2)), (Rect{58, 38, 82, 102}));
    // The picture has no outline, so its ink is exactly the turned box, doubled.
    const ImageRecord picture = Picture(40, 20, 30, 10, 90, Solid(3, 1, Qt::black));
    EXPECT_EQ(InkBounds(Drawn(KImage(kDotPerUnit, picture), false, 160, 120, scaledBy2)), (Rect{60, 40, 80, 100}));

    // −90 is 270 in the drawing and in the SVG.
    for (auto make : {std::function<std::unique_ptr<KElement>(int32_t)>([](int32_t angle) {
                          return std::make_unique<KBox>(kDotPerUnit, BoxedRecord<BoxRecord>(60, 60, 30, 10, angle));
                      }),
                      std::function<std::unique_ptr<KElement>(int32_t)>([](int32_t angle) {
                          return std::make_unique<KImage>(kDotPerUnit,
                                                          Picture(60, 60, 30, 10, angle, Solid(3, 1, Qt::black)));
                      })}) {
        const auto minus90 = make(-90), plus270 = make(270);
        EXPECT_EQ(Svg(*minus90), Svg(*plus270));
        EXPECT_NE(Svg(*minus90).find("rotate(270 60 60)"), std::string::npos);
        // The 30-dot side, turned up from y 60, ends near y 30; the bounds allow one pixel of
        // spill.
        const QImage drawn = Drawn(*minus90, false, 120, 120);
        EXPECT_EQ(drawn, Drawn(*plus270, false, 120, 120));
        EXPECT_LT(InkBounds(drawn).top, 31);  // turned up, counter-clockwise
        EXPECT_LE(InkBounds(drawn).bottom, 61);
    }
}

TEST(PrintElements, PicturesDrawStretchedAndWriteTheirBytes)
{
    QImage logo = Solid(20, 20, QColor(0, 0, 0, 0));  // a black square on a transparent ground
    {
        QPainter p(&logo);
        p.fillRect(5, 5, 10, 10, Qt::black);
    }
    // Stretched from 20 × 20 to 40 × 40, the square at 5..15 lands at 10 + 2 × 5 = 20 up to 40.
    KImage image(kDotPerUnit, Picture(10, 10, 40, 40, 0, logo));
    EXPECT_TRUE(image.dataSource.isEmpty());
    for (bool monochrome : {false, true}) {
        SCOPED_TRACE(monochrome);
        const QImage drawn = Drawn(image, monochrome, 60, 60);
        EXPECT_EQ(InkBounds(drawn), (Rect{20, 20, 40, 40}));  // the ground stays white, not a black block
        EXPECT_EQ(drawn.pixel(30, 30), qRgb(0, 0, 0));
    }
    const std::string svg = Svg(image);
    EXPECT_TRUE(svg.starts_with("<image xlink:href=\"data:image/png;base64,iVBORw0KGgo")) << svg;
    EXPECT_TRUE(svg.ends_with("\" x=\"10\" y=\"10\" width=\"40\" height=\"40\" preserveAspectRatio=\"none\"/>"));

    // A bound image has a data source and no stored bytes, so StoredPicture is null and it writes
    // and draws nothing until SetPicture gives it bytes.
    ImageRecord bound = Picture(0, 0, 40, 40, 0, logo);
    bound.dataSource = "照片";
    bound.picture.clear();
    KImage fromData(kDotPerUnit, bound);
    EXPECT_EQ(fromData.dataSource, QString::fromUtf8("照片"));
    EXPECT_EQ(fromData.StoredPicture(), nullptr);
    EXPECT_EQ(Svg(fromData), "");
    // InkBounds reports (width, height, 0, 0) for an image with no ink.
    EXPECT_EQ(InkBounds(Drawn(fromData, false, 60, 60)), (Rect{60, 60, 0, 0}));

    // A black JPEG, which SetPicture makes fill the whole 40 × 40 box at (0, 0).
    const auto jpeg =
        std::make_shared<const std::vector<uint8_t>>(qdktest::EncodeImage(Solid(8, 8, Qt::black), "jpeg"));
    fromData.SetPicture(jpeg);
    EXPECT_TRUE(Svg(fromData).starts_with("<image xlink:href=\"data:image/jpeg;base64,/9j/"));
    EXPECT_EQ(InkBounds(Drawn(fromData, false, 60, 60)), (Rect{0, 0, 40, 40}));

    const auto garbage = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{'n', 'o', 'p', 'e'});
    fromData.SetPicture(garbage);  // drawn as nothing, written as it is
    EXPECT_EQ(InkBounds(Drawn(fromData, false, 60, 60)), (Rect{60, 60, 0, 0}));
    // The written data is the base64 of the four given bytes, unchanged.
    EXPECT_NE(Svg(fromData).find("base64,bm9wZQ==\""), std::string::npos);
    // A null picture writes nothing again.
    fromData.SetPicture(nullptr);
    EXPECT_EQ(Svg(fromData), "");
}

}  // namespace print_elements_test
