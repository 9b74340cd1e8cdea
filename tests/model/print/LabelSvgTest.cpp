#include <gtest/gtest.h>

#include <memory>

#include "PrintTestSupport.h"
#include "model/print/KBox.h"
#include "model/print/KDiamond.h"
#include "model/print/KEllipse.h"
#include "model/print/KImage.h"
#include "model/print/KLine.h"
#include "model/print/KPaper.h"
#include "model/print/KTriangle.h"
#include "platform/BitmapCodec.h"
#include "tests/support/TestSupport.h"

using namespace morvak;
using printtest::BoxedRecord;
using printtest::LineFrom;
using printtest::Styled;

namespace {

constexpr int32_t kDpi = 203;

// A picture of flat blocks, so that scaling and JPEG noise only touch its edges.
std::vector<uint8_t> JpegPicture()
{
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
    for (int32_t style = 0; style <= 4; ++style) {
        const int32_t y = 500 + style * 400;
        all.push_back(
            std::make_unique<KLine>(kDpi, LineFrom(500, y, 4500, y, 25 + style * 10, style, style * 0x200000)));
    }
    all.push_back(std::make_unique<KLine>(kDpi, LineFrom(500, 5500, 4500, 3000, 40)));
    all.push_back(std::make_unique<KEllipse>(
        kDpi, Styled(BoxedRecord<EllipseRecord>(5200, 400, 2500, 1400, 30), 50, 0x0000C0, 0x80FF80)));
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
    ImageRecord picture = BoxedRecord<ImageRecord>(500, 2600, 2000, 1500);  // 160 × 120 dots: the picture × 4
    picture.picture = JpegPicture();
    all.push_back(std::make_unique<KImage>(kDpi, picture));
    return all;
}

PaperRecord Paper()
{
    PaperRecord r;
    r.width = 10000;
    r.height = 6000;
    r.backgroundColor = 0xFFFFFF;
    return r;
}

// Black where the luma of the picture composited over white is below 128.
std::vector<bool> Thresholded(const QImage& image)
{
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    painter.end();
    std::vector<bool> black(static_cast<size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            black[static_cast<size_t>(y * image.width() + x)] = Luma(opaque.pixel(x, y)) < 128;
    return black;
}

}  // namespace

TEST(LabelSvg, ShapesLabelIsValidXmlAndRendersAsDrawn)
{
    if (!qdktest::HaveTool("xmllint") || !qdktest::HaveTool("rsvg-convert"))
        GTEST_SKIP() << "xmllint or rsvg-convert missing";
    KPaper paper;
    paper.LoadRecord(kDpi, Paper());
    const int width = paper.dots.width, height = paper.dots.height;
    ASSERT_EQ(width, 799);
    ASSERT_EQ(height, 480);
    const auto elements = Elements();

    std::string svg;
    paper.WriteSvgHeader(svg);
    paper.WriteSvg(svg);
    for (const auto& element : elements) element->WriteSvg(svg);
    paper.WriteSvgFooter(svg);
    const qdktest::CommandResult lint = qdktest::RunCommand("xmllint", {"--noout", "-"}, svg);
    ASSERT_EQ(lint.exitCode, 0) << lint.err;

    const qdktest::CommandResult render =
        qdktest::RunCommand("rsvg-convert", {"-w", QString::number(width), "-h", QString::number(height)}, svg);
    ASSERT_EQ(render.exitCode, 0) << render.err;
    const QImage rendered = DecodeImage(reinterpret_cast<const uint8_t*>(render.out.data()), render.out.size());
    ASSERT_EQ(rendered.size(), QSize(width, height));

    QImage raster = printtest::Canvas(width, height);
    {
        QPainter painter(&raster);
        SetRenderQuality(painter, RenderQuality::Print);
        paper.DrawBackground(false, false, painter);
        for (const auto& element : elements) element->Draw(false, painter);
    }

    const std::vector<bool> a = Thresholded(raster), b = Thresholded(rendered);
    const auto at = [width](const std::vector<bool>& v, int x, int y) { return v[static_cast<size_t>(y * width + x)]; };
    // True when colour c occurs in v within one dot of (x, y).
    const auto near = [&](const std::vector<bool>& v, int x, int y, bool c) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && at(v, nx, ny) == c) return true;
            }
        return false;
    };
    int differing = 0, farFromEdges = 0, inked = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            inked += at(a, x, y);
            if (at(a, x, y) == at(b, x, y)) continue;
            ++differing;
            // An edge of one picture lies within one dot: the pixel's colour in the other occurs there.
            if (!near(b, x, y, at(a, x, y)) && !near(a, x, y, at(b, x, y))) ++farFromEdges;
        }
    EXPECT_GT(inked, width * height / 30);  // the label is not blank
    EXPECT_LE(differing, width * height / 100) << differing;
    EXPECT_EQ(farFromEdges, 0);
    RecordProperty("inked", inked);
    RecordProperty("differing", differing);
}
