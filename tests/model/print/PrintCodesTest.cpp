/*
 * Tests the print-time linear and 2D barcode elements. The checks cover how record fields and the
 * ratio of print to design resolution set their sizes, and how RenderSymbol, Draw and the SVG
 * output handle colours, margins, stretching, logos and content the symbology refuses. Linear and
 * TwoD build records, Code and Code2D turn them into elements with content, and DrawnOn paints an
 * element without antialiasing on a canvas of a given colour. SvgPicture pulls the embedded
 * picture out of the SVG. The last test draws six symbologies at three resolutions, four turns and
 * both colour modes, and decodes every raster.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QPainter>
#include <QTransform>
#include <functional>
#include <memory>

#include "PrintTestSupport.h"
#include "barcode/BarcodeRegistry.h"
#include "barcode/LastBarcodeError.h"
#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "platform/BitmapCodec.h"
#include "tests/support/TestSupport.h"

namespace print_codes_test {

using namespace morvak;
using printtest::Canvas;
using printtest::CountPixels;
using printtest::Drawn;
using printtest::InkBounds;
using printtest::Svg;

namespace {

// For example, a margin of 100 becomes 10 dots and a bar height of 500 becomes 50 dots.
constexpr int32_t kDpi = 254;  // 0.1 dot per 0.01 mm: a record's length is ten times its dots
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
// Grey canvases mark pixels that a draw left unpainted, because no background colour used in these
// tests is grey.
constexpr QRgb kGrey = qRgb(128, 128, 128);

// Only the design resolution is set here. Module sizes are scaled from it to the print resolution.
PaperRecord PaperAt(int32_t designDpi)
{
    PaperRecord paper;
    paper.dpi = designDpi;
    return paper;
}

// Every linear record shows its text, uses text alignment 1 and has check digits on. Individual
// tests change these fields afterwards when they need to.
BarcodeRecord Linear(const char* type, int32_t module, int32_t barHeight)
{
    BarcodeRecord r;
    r.typeName = type;
    r.moduleWidth = module;
    r.barHeight = barHeight;
    r.showText = 1;
    r.textAlign = 1;
    r.checkDigit = 1;
    return r;
}

// Both module dimensions get the same value, and autoExtent is on. The error level defaults to 1.
Barcode2DRecord TwoD(const char* type, int32_t module, int32_t level = 1)
{
    Barcode2DRecord r;
    r.typeName = type;
    r.moduleWidth = r.moduleHeight = module;
    r.errorLevel = level;
    r.autoExtent = 1;
    return r;
}

// The first resolution is the print resolution and the second is the paper's design resolution.
// Both default to 254, so modules stay at their stored size.
KBarcode Code(const BarcodeRecord& r, const QString& content, int32_t dpi = kDpi, int32_t designDpi = kDpi)
{
    KBarcode code(dpi, PaperAt(designDpi), r);
    code.content = content;
    return code;
}

KBarcode2D Code2D(const Barcode2DRecord& r, const QString& content, int32_t dpi = kDpi, int32_t designDpi = kDpi)
{
    KBarcode2D code(dpi, PaperAt(designDpi), r);
    code.content = content;
    return code;
}

// The element drawn on a canvas of the given colour, without antialiasing.
QImage DrawnOn(const KElement& element, bool monochrome, QRgb canvas, int width = 400, int height = 300)
{
    QImage image = Canvas(width, height, QColor::fromRgb(canvas));
    QPainter painter(&image);
    SetRenderQuality(painter, RenderQuality::Print);
    element.Draw(monochrome, painter);
    return image;
}

QImage SolidPicture(int side, QColor color)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

std::vector<uint8_t> Png(const QImage& image)
{
    return qdktest::EncodeImage(image, "png");
}

// The decoded picture of the first "<image" data URI in svg, with its attributes' text.
QImage SvgPicture(const std::string& svg, std::string* attributes = nullptr)
{
    // If the SVG has no "<image", the first find gives npos, the search for the prefix also fails,
    // and the function returns a null QImage.
    const std::string prefix = "base64,";
    const size_t start = svg.find(prefix, svg.find("<image"));
    if (start == std::string::npos) return {};
    const size_t end = svg.find('"', start);
    // start + 7 skips the 7 characters of "base64,", and the data runs up to the closing quote at
    // end.
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(svg.substr(start + 7, end - start - 7)));
    // The attributes are the text between that quote and the next "/>".
    if (attributes != nullptr) *attributes = svg.substr(end + 1, svg.find("/>", end) - end - 1);
    return DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<size_t>(bytes.size()));
}

}  // namespace

TEST(PrintCodes, ModuleSizesFollowThePrintResolution)
{
    const struct {
        int32_t designDpi, dpi, stored, expected;
    } rows[] = {
        {203, 203, 3, 3},     // the design resolution: unchanged
        {203, 406, 3, 6},     // twice the resolution: doubled
        {300, 100, 1, 1},     // 1/3 rounds to 0, which stays 1
        {203, 600, 2, 6},     // MulDiv rounds 5.91 to 6
        {203, 300, 2, 3},     // 2.96
        {203, 203, 0, 1},     // a stored module below 1 counts as 1
        {203, 203, 250, 100}, // above 100 counts as 100
        {0, 300, 5, 1},       // no design resolution: MulDiv fails, 1
    };
    // The linear module width, the 2D module width and the 2D module height all scale by the same
    // rule, so each row checks all three.
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.designDpi << " → " << row.dpi << ", " << row.stored);
        BarcodeRecord linear = Linear("Code 128", row.stored, 500);
        EXPECT_EQ(KBarcode(row.dpi, PaperAt(row.designDpi), linear).moduleWidth, row.expected);
        Barcode2DRecord twoD = TwoD("QR Code", row.stored);
        const KBarcode2D code(row.dpi, PaperAt(row.designDpi), twoD);
        EXPECT_EQ(code.moduleWidth, row.expected);
        EXPECT_EQ(code.moduleHeight, row.expected);
    }
}

TEST(PrintCodes, RecordsGiveTheirFieldsAndVersionSixItsDefaults)
{
    BarcodeRecord linear = Linear("Code 128", 2, 500);
    linear.x = 1000;
    linear.y = 500;
    linear.width = 2000;
    linear.height = 800;
    linear.angle = -90;
    linear.foreColor = 0x112233;
    linear.backColor = 0x445566;
    linear.margin = 100;
    linear.formatType = 2;
    linear.dataSource = "批号";
    linear.printable = 0;
    // Of the two constructors, the plain one reads every record field, while the V6 one below
    // falls back to defaults.
    const KBarcode v7(203, PaperAt(203), linear);
    EXPECT_EQ(v7.GetType(), KType::Barcode);
    // With printable set to 0, the element is not visible.
    EXPECT_FALSE(v7.visible);
    // GetRect is in tenths of a millimetre: 1000 becomes 100, and 1000 + 2000 becomes 300.
    EXPECT_EQ(v7.GetRect(), (Rect{100, 50, 300, 130}));
    // At 203 dpi, 1000 × 203 / 2540 = 79.9 becomes 80, 500 becomes 40, 3000 becomes 240 and 1300
    // becomes 104.
    EXPECT_EQ(v7.GetDeviceRect(), (Rect{80, 40, 240, 104}));
    // An angle of -90 is stored as a rotation of 270.
    EXPECT_EQ(v7.rotation, 270);
    EXPECT_EQ(v7.barHeight, 40);  // 500 × 203 / 2540 = 39.96
    // barHeightTenths keeps the stored 500 divided by 10, whatever the resolution.
    EXPECT_EQ(v7.barHeightTenths, 50);
    EXPECT_EQ(v7.margin, 8);
    EXPECT_EQ(v7.foreColor, 0x112233);
    EXPECT_EQ(v7.backColor, 0x445566);
    EXPECT_EQ(v7.formatType, 2);
    EXPECT_EQ(v7.dataSource, QString::fromUtf16(u"批号"));
    EXPECT_EQ(v7.typeName, QStringLiteral("Code 128"));
    EXPECT_TRUE(v7.content.isEmpty() && v7.format.isEmpty() && v7.defaultContent.isEmpty());
    // The V6 element drops the colours, the margin and the format type, but the bar height is
    // still scaled as before.
    const KBarcode v6 = KBarcode::KBarcodeV6(203, PaperAt(203), linear);
    EXPECT_EQ(v6.foreColor, 0);
    EXPECT_EQ(v6.backColor, -1);
    EXPECT_EQ(v6.margin, 0);
    EXPECT_EQ(v6.formatType, 0);
    EXPECT_EQ(v6.barHeight, 40);

    Barcode2DRecord twoD = TwoD("QR Code", 4);
    twoD.foreColor = 0x0000FF;
    twoD.backColor = 0x00FF00;
    twoD.margin = 80;
    twoD.fixedSize = 1;
    twoD.formatType = 1;
    twoD.width = twoD.height = 2000;
    // The V6 2D element ignores fixedSize and formatType, so the symbol is not stretched.
    KBarcode2D code = KBarcode2D::KBarcode2DV6(kDpi, PaperAt(kDpi), twoD);
    EXPECT_EQ(code.GetType(), KType::Barcode2D);
    EXPECT_FALSE(code.fixedSize);
    EXPECT_EQ(code.formatType, 0);
    code.content = QStringLiteral("QDK");  // 21 modules at level M
    // 21 modules × 4 dots = 84 dots.
    EXPECT_EQ(code.RenderSymbol().size(), QSize(84, 84)) << "no margin, not stretched";
    const std::string svg = Svg(code);
    EXPECT_EQ(svg.find("<rect"), std::string::npos) << "no background";
    EXPECT_NE(svg.find("fill=\"rgb(0,0,0)\""), std::string::npos) << "black modules";
    // The plain constructor keeps fixedSize. At 254 dpi the 2000 box becomes 200 dots and the
    // margin of 80 becomes 8.
    const KBarcode2D v7Code = Code2D(twoD, QStringLiteral("QDK"));
    EXPECT_TRUE(v7Code.fixedSize);
    EXPECT_EQ(v7Code.margin, 8);
    EXPECT_EQ(v7Code.RenderSymbol().size(), QSize(200, 200));
}

TEST(PrintCodes, Code128RendersInWholeModulesInsideItsMargin)
{
    BarcodeRecord r = Linear("Code 128", 2, 500);  // bars 50 dots
    r.margin = 100;                                // 10 dots
    r.angle = 90;
    // At 254 dpi the stored values become 2-dot modules, 50-dot bars and a 10-dot margin.
    const KBarcode code = Code(r, QStringLiteral("123456"));
    QPainterPath path;
    Size s;
    // DrawBarcode1D gives the unturned symbol size s, which the rendered bitmap is checked
    // against.
    ASSERT_TRUE(DrawBarcode1D(path, s, QStringLiteral("Code 128"), QStringLiteral("123456"), 2, 50, 1, true, false,
                              true, false, 2.0f, nullptr));
    const QImage bitmap = code.RenderSymbol();
    // The bitmap ignores the 90° angle and adds the 10-dot margin on both sides of each dimension.
    ASSERT_EQ(bitmap.size(), QSize(s.cx + 20, s.cy + 20)) << "unturned, the symbol's size plus the margins";
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB888);
    // Every pixel must be pure black or pure white, with no grey from antialiasing.
    EXPECT_EQ(CountPixels(bitmap, kBlack) + CountPixels(bitmap, kWhite), bitmap.width() * bitmap.height());

    // Along a row through the bars every run of one colour is a whole number of 2-dot modules,
    // between quiet margins of 10.
    std::vector<int> runs{1};
    // Row 35 is 10 dots of margin plus half of the 50-dot bars, so it crosses every bar.
    const int row = 10 + 25;
    for (int x = 1; x < bitmap.width(); ++x) {
        if (bitmap.pixel(x, row) == bitmap.pixel(x - 1, row))
            ++runs.back();
        else
            runs.push_back(1);
    }
    EXPECT_GT(runs.size(), 30u);
    EXPECT_EQ(runs.front(), 10);
    EXPECT_EQ(runs.back(), 10);
    for (const int run : runs) EXPECT_EQ(run % 2, 0) << run;
    const qdktest::Decoded decoded = qdktest::DecodeBarcode(bitmap);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, "123456");

    // Clearing the content must give a null bitmap, an empty SVG and an untouched grey canvas.
    KBarcode empty = code;
    empty.content.clear();
    EXPECT_TRUE(empty.RenderSymbol().isNull());
    EXPECT_EQ(Svg(empty), "");
    EXPECT_EQ(CountPixels(DrawnOn(empty, false, kGrey), kGrey), 400 * 300);
}

TEST(PrintCodes, BackgroundsFollowTheColourAndBlackAndWhiteRules)
{
    // Colours in the records are stored as 0xBBGGRR: 0x800000 gives navy, 0x00FFFF gives yellow
    // and 0x0000FF gives red.
    const QRgb navy = qRgb(0, 0, 128), yellow = qRgb(255, 255, 0), red = qRgb(255, 0, 0);
    const struct {
        const char* name;
        int32_t fore, back;
        QRgb colorBox;                  // the margin drawn in colour (grey: not painted)
        QRgb monoBox, monoBars;         // monochrome
        QRgb renderedBox, renderedBars; // RenderSymbol
    } rows[] = {
        {"white bars on navy", 0xFFFFFF, 0x800000, navy, kBlack, kWhite, kBlack, kWhite},
        {"black bars on yellow", 0x000000, 0x00FFFF, yellow, kGrey, kBlack, kWhite, kBlack},
        {"equal colours", 0x0000FF, 0x0000FF, kGrey, kGrey, kBlack, kWhite, kBlack},
        {"no background", 0x0000FF, -1, kGrey, kGrey, kBlack, kWhite, kBlack},
    };
    const auto code128 = [](int32_t fore, int32_t back) {
        BarcodeRecord r = Linear("Code 128", 2, 500);
        r.margin = 100;
        // 200 becomes 20 dots, and the 10-dot margin puts the symbol at 30. That is why (25, 25)
        // falls in the margin and (31, 31) on a module.
        r.x = r.y = 200;  // at (20, 20) dots
        r.foreColor = fore;
        r.backColor = back;
        return Code(r, QStringLiteral("123456"));
    };
    const auto qr = [](int32_t fore, int32_t back, bool fixedSize) {
        Barcode2DRecord r = TwoD("QR Code", 4, 0);
        r.margin = 100;
        r.x = r.y = 200;
        // In the stretched case, 1500 × 1200 becomes a 150 × 120 dot box.
        r.width = 1500;
        r.height = 1200;
        r.fixedSize = fixedSize;
        r.foreColor = fore;
        r.backColor = back;
        return std::make_unique<KBarcode2D>(Code2D(r, QStringLiteral("QDK")));
    };
    for (const auto& row : rows) {
        std::vector<std::unique_ptr<KCode>> codes;
        codes.push_back(std::make_unique<KBarcode>(code128(row.fore, row.back)));
        codes.push_back(qr(row.fore, row.back, false));
        codes.push_back(qr(row.fore, row.back, true));
        for (size_t i = 0; i < codes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << row.name << ", " << (i == 0 ? "Code 128" : i == 1 ? "QR" : "stretched QR"));
            const KCode* code = codes[i].get();
            // (25, 25) is in the margin, (31, 31) on the first (dark) module of the symbol.
            const QImage color = DrawnOn(*code, false, kGrey);
            EXPECT_EQ(color.pixel(25, 25) & 0xFFFFFF, row.colorBox & 0xFFFFFF);
            // In colour, a white foreground paints white, any other non-zero foreground paints red
            // (the only one used in these rows) and 0 paints black.
            EXPECT_EQ(color.pixel(31, 31), row.fore == 0xFFFFFF ? kWhite : (row.fore ? red : kBlack));
            const QImage mono = DrawnOn(*code, true, kGrey);
            EXPECT_EQ(mono.pixel(25, 25) & 0xFFFFFF, row.monoBox & 0xFFFFFF);
            EXPECT_EQ(mono.pixel(31, 31) & 0xFFFFFF, row.monoBars & 0xFFFFFF);
            // RenderSymbol starts at the origin, so its margin pixel is (5, 5) and its first
            // module is (11, 11).
            const QImage rendered = code->RenderSymbol();
            EXPECT_EQ(rendered.pixel(5, 5) & 0xFFFFFF, row.renderedBox & 0xFFFFFF);
            EXPECT_EQ(rendered.pixel(11, 11) & 0xFFFFFF, row.renderedBars & 0xFFFFFF);
            // The SVG holds a <rect> exactly when the colour drawing paints the margin.
            EXPECT_EQ(Svg(*code).find("<rect") != std::string::npos, row.colorBox != kGrey);
        }
    }
}

TEST(PrintCodes, QrCodeAtItsModuleSizeAndStretched)
{
    // With the margin, the symbol is 84 + 2 × 8 = 100 dots.
    Barcode2DRecord r = TwoD("QR Code", 4, 0);  // "QDK" at level L: 21 modules
    r.margin = 80;                               // 8 dots
    r.x = r.y = 200;                             // (20, 20)
    r.width = 2000;
    r.height = 1000;
    KBarcode2D code = Code2D(r, QStringLiteral("QDK"));
    EXPECT_EQ(code.RenderSymbol().size(), QSize(100, 100));
    // Without a background, only the modules carry ink: from 20 + 8 = 28 to 28 + 84 = 112.
    EXPECT_EQ(InkBounds(Drawn(code, false, 300, 200)), (Rect{28, 28, 112, 112}));
    code.backColor = 0xE0E0E0;
    // With a background, the ink covers the whole 100-dot box from 20 to 120.
    EXPECT_EQ(InkBounds(Drawn(code, false, 300, 200)), (Rect{20, 20, 120, 120}));
    EXPECT_NE(Svg(code).find("<rect x=\"20\" y=\"20\" width=\"100\" height=\"100\" fill=\"rgb(224,224,224)\"/>"),
              std::string::npos);

    code.fixedSize = true;
    code.backColor = -1;
    // Stretched, the symbol fills the record's box: 2000 × 1000 becomes 200 × 100 dots.
    EXPECT_EQ(code.RenderSymbol().size(), QSize(200, 100));
    EXPECT_EQ(InkBounds(Drawn(code, false, 300, 200)), (Rect{28, 28, 212, 112})) << "184 × 84 inside the margin";

    // A margin of half the box leaves only the background, logo or not.
    code.SetLogo(Png(SolidPicture(10, Qt::blue)));
    code.backColor = 0xE0E0E0;
    // 50 dots on each side uses up the full 100-dot height, so no room is left for modules.
    code.margin = 50;
    const QImage image = Drawn(code, false, 300, 200);
    EXPECT_EQ(CountPixels(image, qRgb(224, 224, 224)), 200 * 100);
    EXPECT_EQ(CountPixels(image, kWhite), 300 * 200 - 200 * 100);
    EXPECT_EQ(Svg(code), "<rect x=\"20\" y=\"20\" width=\"200\" height=\"100\" fill=\"rgb(224,224,224)\"/>");
    const QImage rendered = code.RenderSymbol();
    EXPECT_EQ(CountPixels(rendered, kWhite), 200 * 100);

    // The margin goes back to 8 dots, so only the size of W can be what makes the bitmap null.
    code.W = 40000;  // beyond the largest bitmap
    code.margin = 8;
    EXPECT_TRUE(code.RenderSymbol().isNull());
}

TEST(PrintCodes, LogoTileHoldsThePictureWhereTheSvgShowsIt)
{
    Barcode2DRecord r = TwoD("QR Code", 4, 3);
    // Version 2 with 4-dot modules and no margin gives a 100-dot symbol at (20, 20), so its centre
    // is at 70.
    r.version = 2;  // 25 modules: a 100 × 100 symbol at (20, 20)
    r.x = r.y = 200;
    r.logo = Png(SolidPicture(20, Qt::blue));
    const KBarcode2D code = Code2D(r, QStringLiteral("QDK"));
    ASSERT_TRUE(code.HasLogo());
    // The tile: 23 × 23 from 58.5 (the dots 59 to 81), corner radius 2.3; the picture 18.4 × 18.4
    // from 60.8.
    const QImage image = Drawn(code, false, 200, 200);
    const QRgb blue = qRgb(0, 0, 255);
    // Dots 59 and 81 are the first and last rows and columns of the tile, which lie outside the
    // picture.
    for (const int at : {59, 81}) {
        EXPECT_EQ(image.pixel(at, 70), kWhite) << at;
        EXPECT_EQ(image.pixel(70, at), kWhite) << at;
    }
    for (const int at : {62, 70, 77}) {
        EXPECT_EQ(image.pixel(at, at), blue) << at;
        // 139 - at mirrors the points onto the other diagonal, so all four corners of the picture
        // are checked.
        EXPECT_EQ(image.pixel(at, 139 - at), blue) << at;
    }
    // Row 64 crosses the tile, so any black dot there would be a module drawn over the logo.
    for (int x = 59; x <= 81; ++x) EXPECT_NE(image.pixel(x, 64), kBlack) << "no module inside the tile at " << x;

    std::string attributes;
    const QImage tile = SvgPicture(Svg(code), &attributes);
    // The SVG places the tile at the same whole dots, 59 to 81, as the raster.
    EXPECT_EQ(attributes, " x=\"59\" y=\"59\" width=\"23\" height=\"23\"");
    ASSERT_EQ(tile.size(), QSize(23, 23));
    int opaque = 0;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 23; ++x) {
            if (qAlpha(tile.pixel(x, y)) != 255) continue;
            ++opaque;
            // Every opaque tile pixel must match the drawn label at the same place.
            EXPECT_EQ(tile.pixel(x, y), image.pixel(59 + x, 59 + y)) << x << "," << y;
        }
    // At most 11 pixels may be transparent: the rounded corners and nothing else.
    EXPECT_GT(opaque, 23 * 23 - 12) << "only the rounded corners are transparent";

    // For the printer the picture is binarised: its blue becomes black, its white stays white.
    QImage twoTone = SolidPicture(20, Qt::white);
    // In the 20-dot picture, the blue square runs from 5 to 15. Scaled by 18.4 / 20 = 0.92 and
    // placed at 39 + 1.8 = 40.8 in the unmargined symbol, it covers about 45.4 to 54.6.
    QPainter(&twoTone).fillRect(5, 5, 10, 10, Qt::blue);
    KBarcode2D printed = code;
    printed.SetLogo(Png(twoTone));
    const QImage rendered = printed.RenderSymbol();
    // So (50, 50) lies in the binarised blue, which becomes black, and (43, 50) lies in the
    // picture's white part.
    EXPECT_EQ(rendered.pixel(50, 50), kBlack);
    EXPECT_EQ(rendered.pixel(43, 50), kWhite);
}

TEST(PrintCodes, ContentTheSymbologyRefusesDrawsNothing)
{
    std::vector<std::unique_ptr<KCode>> codes;
    // These are a PDF 417 with 3000 CJK characters, an EAN 13 given letters, and an Aztec code.
    codes.push_back(std::make_unique<KBarcode2D>(Code2D(TwoD("PDF 417", 2), QString(3000, QChar(0x4E2D)))));
    codes.push_back(std::make_unique<KBarcode>(Code(Linear("EAN 13", 2, 500), QStringLiteral("ABC"))));
    codes.push_back(std::make_unique<KBarcode2D>(Code2D(TwoD("Aztec", 2), QStringLiteral("x"))));
    for (const auto& code : codes) {
        // Clearing the last error first means any message found afterwards comes from this code.
        SetLastBarcodeError(QString());
        // A background colour is set to show that even the background is left undrawn when the
        // content is refused.
        code->backColor = 0x00FFFF;
        EXPECT_TRUE(code->RenderSymbol().isNull());
        EXPECT_EQ(Svg(*code), "");
        EXPECT_EQ(CountPixels(DrawnOn(*code, false, kGrey), kGrey), 400 * 300);
        // The error message is checked for every code except Aztec.
        if (code->typeName != QStringLiteral("Aztec")) {
            EXPECT_FALSE(LastBarcodeError().isEmpty());
        }
    }
}

TEST(PrintCodes, DrawnRastersReadBackAtEveryResolutionAndTurn)
{
    QImage logo = SolidPicture(30, Qt::white);
    {
        QPainter painter(&logo);
        painter.fillRect(6, 6, 18, 18, QColor(0, 0, 160));
    }
    // This generic lambda sets the same colours and margin on both BarcodeRecord and
    // Barcode2DRecord.
    const auto colours = [](auto r) {
        r.foreColor = 0x800000;  // navy on light yellow
        r.backColor = 0xC0FFFF;
        r.margin = 100;
        return r;
    };
    using Make = std::function<std::unique_ptr<KCode>(int32_t dpi)>;
    const auto linear = [&](const char* type, const char* content, bool checkDigit) -> Make {
        BarcodeRecord r = colours(Linear(type, 2, 1000));
        r.checkDigit = checkDigit;
        // The record is captured by value, so each call builds a fresh element at the requested
        // print resolution from a 203 dpi design.
        return [r, content](int32_t dpi) {
            return std::make_unique<KBarcode>(Code(r, QString::fromUtf8(content), dpi, 203));
        };
    };
    const auto twoD = [&](Barcode2DRecord r, const QString& content) -> Make {
        r = colours(r);
        return [r, content](int32_t dpi) { return std::make_unique<KBarcode2D>(Code2D(r, content, dpi, 203)); };
    };
    Barcode2DRecord withLogo = TwoD("QR Code", 3, 3);
    withLogo.logo = Png(logo);
    Barcode2DRecord pdf = TwoD("PDF 417", 2);
    pdf.moduleHeight = 4;
    const struct {
        const char* name;
        Make make;
        std::string expected;
    } rows[] = {
        {"Code 128", linear("Code 128", "QDK-17 ok", true), "QDK-17 ok"},
        {"EAN 13", linear("EAN 13", "690123456789", true), "6901234567892"},
        {"Code 39", linear("Code 39", "LOT 42", false), "LOT 42"},
        {"QR with a logo", twoD(withLogo, QStringLiteral("https://example.com/qdk?lot=17")),
         "https://example.com/qdk?lot=17"},
        {"PDF 417", twoD(pdf, QStringLiteral("条码打印测试：批号 A-17")), "条码打印测试：批号 A-17"},
        {"Data Matrix", twoD(TwoD("Data Matrix", 3), QStringLiteral("数据矩阵 0042")), "数据矩阵 0042"},
    };
    for (const auto& row : rows) {
        for (const int32_t dpi : {203, 300, 600}) {
            std::unique_ptr<KCode> code = row.make(dpi);
            const QSize box = code->RenderSymbol().size();
            ASSERT_FALSE(box.isEmpty()) << row.name;
            // The canvas is twice the symbol's larger side plus 40. With the anchor at the centre,
            // any of the four turns plus a 20-dot quiet zone stays inside it.
            const int side = 2 * (std::max(box.width(), box.height()) + 40);
            code->X = code->Y = side / 2;  // the anchor at the canvas centre
            for (const bool monochrome : {false, true})
                for (const int32_t angle : {0, 90, 180, 270}) {
                    SCOPED_TRACE(testing::Message() << row.name << " at " << dpi << " dpi, " << angle << "°"
                                                    << (monochrome ? ", monochrome" : ""));
                    code->rotation = angle;
                    // Turning the square canvas back by a multiple of 90° gives the same square,
                    // so the anchor stays at its centre and the symbol is upright again.
                    const QImage upright =
                        Drawn(*code, monochrome, side, side).transformed(QTransform().rotate(-angle));
                    const QImage symbol =
                        upright.copy(side / 2 - 20, side / 2 - 20, box.width() + 40, box.height() + 40);
                    const qdktest::Decoded decoded = qdktest::DecodeBarcode(symbol);
                    ASSERT_TRUE(decoded.ok);
                    EXPECT_EQ(std::string(decoded.bytes.begin(), decoded.bytes.end()), row.expected);
                }
        }
    }
}

}  // namespace print_codes_test
