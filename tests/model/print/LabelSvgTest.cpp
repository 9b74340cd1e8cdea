/*
 * Builds labels that hold every element kind, writes them out as SVG through printtest::LabelSvg,
 * requires xmllint to accept that SVG, rasterises it with printtest::Rendered, and compares the
 * ink with the label's own raster from printtest::LabelRaster. Elements() supplies the lines and
 * shapes for a 60 mm label. AddOtherKinds appends barcodes, an icon and word art to the lower half
 * of a 120 mm label, and records each code with the text it must decode to. The second test also
 * cuts every code out of the rendered picture and reads it back. Both tests skip when xmllint or
 * rsvg-convert is missing.
 */
#include <gtest/gtest.h>

#include <QTransform>
#include <memory>

#include "PrintTestSupport.h"
#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KBox.h"
#include "model/print/KDiamond.h"
#include "model/print/KEllipse.h"
#include "model/print/KImage.h"
#include "model/print/KLine.h"
#include "model/print/KPaper.h"
#include "model/print/KPath.h"
#include "model/print/KTriangle.h"
#include "model/print/KWordArt.h"
#include "platform/BitmapCodec.h"
#include "platform/GdiPath.h"
#include "platform/LogFont.h"
#include "tests/support/TestSupport.h"

namespace label_svg_test {

using namespace morvak;
using printtest::BoxedRecord;
using printtest::LineFrom;
using printtest::Styled;

namespace {

// Every record length is in 0.01 mm and becomes dots at this resolution: the 10000 wide paper
// gives 10000 × 203 / 2540 = 799.2, so 799 dots, and the 6000 high one gives 479.5, so 480.
constexpr int32_t kDpi = 203;

// A picture of flat blocks, so that scaling and JPEG noise only touch its edges.
std::vector<uint8_t> JpegPicture()
{
    // The picture is 40 × 30 with two blocks on white, and JPEG quality 95 keeps the block edges
    // close to sharp.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(4, 4, 16, 22, Qt::black);
    painter.fillRect(24, 10, 12, 10, QColor(0, 0, 160));
    painter.end();
    return qdktest::EncodeImage(image, "jpeg", 95);
}

// A 100 × 60 mm label at 203 dpi with every element kind of the shape set: each line style, turned
// shapes, a rounded box and a JPEG picture.
std::vector<std::unique_ptr<KElement>> Elements()
{
    std::vector<std::unique_ptr<KElement>> all;
    // Styles 0 to 4 are drawn 400 units (4 mm) apart, from y 500 to 2100. Each one is 10 units
    // thicker than the last, and style 0 is drawn in colour 0.
    for (int32_t style = 0; style <= 4; ++style) {
        const int32_t y = 500 + style * 400;
        all.push_back(
            std::make_unique<KLine>(kDpi, LineFrom(500, y, 4500, y, 25 + style * 10, style, style * 0x200000)));
    }
    // This is a diagonal line with the default style, so it also tests sloped strokes.
    all.push_back(std::make_unique<KLine>(kDpi, LineFrom(500, 5500, 4500, 3000, 40)));
    all.push_back(std::make_unique<KEllipse>(
        kDpi, Styled(BoxedRecord<EllipseRecord>(5200, 400, 2500, 1400, 30), 50, 0x0000C0, 0x80FF80)));
    // The rounded box keeps angle 0 and gets a corner radius of 300 units, which is 24 dots at 203
    // dpi.
    BoxRecord rounded = Styled(BoxedRecord<BoxRecord>(5000, 2500, 2200, 1300, 0), 40, 0, 0xFFC0C0);
    rounded.cornerRadius = 300;
    all.push_back(std::make_unique<KBox>(kDpi, rounded));
    all.push_back(
        std::make_unique<KBox>(kDpi, Styled(BoxedRecord<BoxRecord>(8000, 800, 1200, 1500, 20), 30, 0, -1, 1)));
    all.push_back(std::make_unique<KDiamond>(
        kDpi, Styled(BoxedRecord<DiamondRecord>(9500, 3000, 1500, 1000, 90), 30, 0x400000, 0x00FFFF)));
    TriangleRecord turned = Styled(BoxedRecord<TriangleRecord>(7600, 5800, 1500, 1200, -90), 30, 0, -1, 3);
    all.push_back(std::make_unique<KTriangle>(kDpi, turned));
    TriangleRecord right = Styled(BoxedRecord<TriangleRecord>(8200, 4000, 1400, 1500, 0), 20, 0x000080, 0xC0C0C0);
    right.triangleKind = 2;
    all.push_back(std::make_unique<KTriangle>(kDpi, right));
    // 2000 × 203 / 2540 = 159.8 rounds to 160, and 1500 gives 119.9, which rounds to 120.
    ImageRecord picture = BoxedRecord<ImageRecord>(500, 2600, 2000, 1500);  // 160 × 120 dots: the picture × 4
    picture.picture = JpegPicture();
    all.push_back(std::make_unique<KImage>(kDpi, picture));
    return all;
}

// Without an argument the paper is 100 × 60 mm on a white background. The second test passes 12000
// to get 120 mm.
PaperRecord Paper(int32_t height = 6000)
{
    PaperRecord r;
    r.width = 10000;
    r.height = height;
    r.backgroundColor = 0xFFFFFF;
    return r;
}

}  // namespace

TEST(LabelSvg, ShapesLabelIsValidXmlAndRendersAsDrawn)
{
    if (!qdktest::HaveTool("xmllint") || !qdktest::HaveTool("rsvg-convert"))
        QDK_SKIP_MISSING_TOOL() << "xmllint or rsvg-convert missing";
    KPaper paper;
    paper.LoadRecord(kDpi, Paper());
    // These checks pin the dot size, because the rendered SVG is rasterised at exactly
    // paper.dots.width × paper.dots.height.
    ASSERT_EQ(paper.dots.width, 799);
    ASSERT_EQ(paper.dots.height, 480);
    const auto elements = Elements();
    const std::string svg = printtest::LabelSvg(paper, elements);
    // With "--noout -", xmllint reads the SVG from standard input and prints nothing on success,
    // so an exit code of 0 means the XML parsed.
    const qdktest::CommandResult lint = qdktest::RunCommand("xmllint", {"--noout", "-"}, svg);
    ASSERT_EQ(lint.exitCode, 0) << lint.err;
    // The label's own raster must carry the same ink as the rendered SVG.
    printtest::ExpectSameInk(printtest::LabelRaster(paper, elements), printtest::Rendered(svg, paper.dots.width, paper.dots.height));
}

namespace {

// A code of the every-kind label and the text it reads back as.
struct CodeOnLabel {
    // This pointer does not own the code. It points into the element vector, so an entry is only
    // valid while that vector holds the code.
    const KCode* code;
    std::string expected;
};

// Only the position and the angle are overwritten; every other field of the record is kept.
template <typename Record>
Record Placed(Record r, int32_t x, int32_t y, int32_t angle = 0)
{
    r.x = x;
    r.y = y;
    r.angle = angle;
    return r;
}

// The codes, an icon and word art in the lower half of a 100 × 120 mm label.
void AddOtherKinds(std::vector<std::unique_ptr<KElement>>& all, std::vector<CodeOnLabel>& codes)
{
    // These codes are built against the 120 mm paper that the second test loads.
    const PaperRecord paper = Paper(12000);
    // The pointer is taken before the move. Moving a unique_ptr keeps the object's address, so
    // codes[i].code still reaches the element after it has gone into all.
    const auto addCode = [&](std::unique_ptr<KCode> code, const QString& content, const std::string& expected) {
        code->content = content;
        codes.push_back({code.get(), expected});
        all.push_back(std::move(code));
    };
    BarcodeRecord linear;
    linear.typeName = "Code 128";
    linear.moduleWidth = 2;
    linear.barHeight = 1000;
    linear.showText = linear.checkDigit = 1;
    linear.textAlign = 1;
    linear.foreColor = 0x800000;  // navy on light yellow
    linear.backColor = 0xC0FFFF;
    linear.margin = 100;
    addCode(std::make_unique<KBarcode>(kDpi, paper, Placed(linear, 500, 6300)), QStringLiteral("QDK-17 ok"),
            "QDK-17 ok");
    linear.typeName = "EAN 13";
    linear.foreColor = 0;
    // A backColor of -1 means no background, and this EAN 13 code inherits every other field from
    // the Code 128 record.
    linear.backColor = -1;
    // Twelve digits are given and the check digit adds a thirteenth, so the code must read back as
    // "6901234567892".
    addCode(std::make_unique<KBarcode>(kDpi, paper, Placed(linear, 500, 8300)), QStringLiteral("690123456789"),
            "6901234567892");

    Barcode2DRecord qr;
    qr.typeName = "QR Code";
    qr.moduleWidth = qr.moduleHeight = 4;
    qr.errorLevel = 3;
    qr.autoExtent = 1;
    QImage logo(30, 30, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter(&logo).fillRect(5, 5, 20, 20, QColor(200, 0, 0));
    qr.logo = qdktest::EncodeImage(logo, "png");
    addCode(std::make_unique<KBarcode2D>(kDpi, paper, Placed(qr, 5000, 6300)),
            QStringLiteral("https://example.com/qdk?lot=17"), "https://example.com/qdk?lot=17");
    // The logo is cleared here because the PDF 417 and Data Matrix records below are copies of qr
    // and would otherwise carry it too.
    qr.logo.clear();
    qr.foreColor = 0x404000;
    qr.backColor = 0xF0F0F0;
    qr.margin = 100;
    // This code is turned 90° near the right edge, so SymbolOf has to cut and turn back a rotated
    // area.
    addCode(std::make_unique<KBarcode2D>(kDpi, paper, Placed(qr, 9500, 9000, 90)), QStringLiteral("turned"),
            "turned");
    // As a copy of qr, this record keeps errorLevel 3, autoExtent and moduleHeight 4. Only the
    // fields set below change.
    Barcode2DRecord pdf = qr;
    pdf.typeName = "PDF 417";
    pdf.moduleWidth = 2;
    pdf.foreColor = 0;
    pdf.backColor = -1;
    pdf.margin = 0;
    addCode(std::make_unique<KBarcode2D>(kDpi, paper, Placed(pdf, 500, 10200)),
            QStringLiteral("条码打印测试：批号 A-17"), "条码打印测试：批号 A-17");
    Barcode2DRecord matrix = pdf;
    matrix.typeName = "Data Matrix";
    // With fixedSize the symbol is stretched to its width and height: 1300 units are 1300 × 203 /
    // 2540 = 103.9, so about 104 dots.
    matrix.fixedSize = 1;
    matrix.width = matrix.height = 1300;
    addCode(std::make_unique<KBarcode2D>(kDpi, paper, Placed(matrix, 7000, 10500)),
            QStringLiteral("数据矩阵 0042"), "数据矩阵 0042");

    PathRecord icon;
    icon.width = icon.height = 1500;
    icon.fillColor = 0x2060A0;
    icon.backColor = 0x00C000;
    // This point type draws a line and closes the current subpath.
    constexpr uint8_t closing = kGdiPathLine | kGdiPathCloseSubpath;
    // There are two subpaths: an outer outline whose right side is three Bézier points, and an
    // inner square closed the same way.
    icon.points = {{kGdiPathStart, 0, 0},   {kGdiPathLine, 40, 0},     {kGdiPathBezier, 50, 10}, {kGdiPathBezier, 50, 30},
                   {kGdiPathBezier, 40, 40}, {closing, 0, 40},         {kGdiPathStart, 10, 10},  {kGdiPathLine, 30, 10},
                   {kGdiPathLine, 30, 30},   {closing, 10, 30}};
    all.push_back(std::make_unique<KPath>(kDpi, Placed(icon, 8000, 6300, 20)));

    WordArtRecord art;
    art.width = 2500;
    art.height = 1200;
    art.effect = 6;
    art.color = 0x800080;
    art.circleStep = 30;
    art.font.lfHeight = 450;
    art.font.lfWeight = 700;
    SetFaceName(art.font, QStringLiteral("Arial"));
    art.text = "QDK Label";
    all.push_back(std::make_unique<KWordArt>(kDpi, Placed(art, 3500, 8300)));
    // The second word art reuses the first record and only changes the effect, the outline, the
    // size, the text and the position.
    art.effect = 1;
    art.outline = 1;
    art.outlineWidth = 25;
    art.width = 2000;
    art.height = 1500;
    art.text = "WORD ART";
    all.push_back(std::make_unique<KWordArt>(kDpi, Placed(art, 4000, 9800)));
}

// The code's symbol cut out of the label picture with a quiet zone of 20 dots, turned upright.
QImage SymbolOf(const QImage& label, const KCode& code)
{
    // RenderSymbol gives the code's unturned bitmap, and only its size is used here.
    const QSize size = code.RenderSymbol().size();
    // The transform turns by the code's rotation about the point (code.X, code.Y), which matches
    // how the symbol sits on the label.
    const QTransform turn = QTransform().translate(code.X, code.Y).rotate(code.rotation).translate(-code.X, -code.Y);
    // mapRect gives the axis-aligned bounds of the turned symbol, and 20 dots are added on each
    // side as a quiet zone for the decoder.
    const QRect area = turn.mapRect(QRect(code.X, code.Y, size.width(), size.height())).adjusted(-20, -20, 20, 20);
    // Turning back by -rotation hands the decoder an upright symbol.
    return label.copy(area).transformed(QTransform().rotate(-code.rotation));
}

}  // namespace

TEST(LabelSvg, EveryKindOfElementIsValidXmlReadsBackAndRendersAsDrawn)
{
    if (!qdktest::HaveTool("xmllint") || !qdktest::HaveTool("rsvg-convert"))
        QDK_SKIP_MISSING_TOOL() << "xmllint or rsvg-convert missing";
    KPaper paper;
    paper.LoadRecord(kDpi, Paper(12000));
    auto elements = Elements();
    std::vector<CodeOnLabel> codes;
    AddOtherKinds(elements, codes);
    const std::string svg = printtest::LabelSvg(paper, elements);
    const qdktest::CommandResult lint = qdktest::RunCommand("xmllint", {"--noout", "-"}, svg);
    ASSERT_EQ(lint.exitCode, 0) << lint.err;
    const QImage rendered = printtest::Rendered(svg, paper.dots.width, paper.dots.height);
    // SCOPED_TRACE names the expected text, so a failure shows which code could not be read.
    for (const CodeOnLabel& entry : codes) {
        SCOPED_TRACE(entry.expected);
        const qdktest::Decoded decoded = qdktest::DecodeBarcode(SymbolOf(rendered, *entry.code));
        ASSERT_TRUE(decoded.ok);
        // The decoded bytes are compared as a std::string, so the Chinese contents are checked
        // byte for byte in UTF-8.
        EXPECT_EQ(std::string(decoded.bytes.begin(), decoded.bytes.end()), entry.expected);
    }
    // After the codes are checked, the whole label must also match the label's own raster.
    printtest::ExpectSameInk(printtest::LabelRaster(paper, elements), rendered);
}

}  // namespace label_svg_test
