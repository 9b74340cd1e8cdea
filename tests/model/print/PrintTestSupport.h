#pragma once
// Canvases and pixel probes for the print-time model tests.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <clocale>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/file/LineRecord.h"
#include "model/file/TextRecord.h"
#include "model/print/KElement.h"
#include "model/print/KPaper.h"
#include "platform/BitmapCodec.h"
#include "platform/GdiGraphics.h"
#include "platform/LogFont.h"
#include "tests/support/TestSupport.h"

// Readable rectangles in test failures.
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << r.toString();
}

namespace printtest {

inline QImage Canvas(int width, int height, QColor color = Qt::white)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// A fixture that runs each test with LC_ALL set to German (decimal comma), restoring it after.
class GermanLocale : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) QDK_SKIP_MISSING_TOOL() << "no de_DE.UTF-8 locale";
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

// A record placed by a box (image, shape); shapes get a 2-unit black outline and no fill.
template <typename Record>
Record BoxedRecord(int32_t x, int32_t y, int32_t width, int32_t height, int32_t angle = 0)
{
    Record r;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    r.angle = angle;
    if constexpr (requires { r.lineWidth; }) r.lineWidth = 2;
    return r;
}

// The shape record with the given outline and fill.
template <typename Record>
Record Styled(Record r, int32_t lineWidth, int32_t lineColor, int32_t fillColor, int32_t lineStyle = 0)
{
    r.lineWidth = lineWidth;
    r.lineColor = lineColor;
    r.fillColor = fillColor;
    r.lineStyle = lineStyle;
    return r;
}

inline morvak::LineRecord LineFrom(int32_t x, int32_t y, int32_t x2, int32_t y2, int32_t width = 2, int32_t style = 0,
                                   int32_t color = 0)
{
    morvak::LineRecord r;
    r.x = x;
    r.y = y;
    r.x2 = x2;
    r.y2 = y2;
    r.lineWidth = width;
    r.lineStyle = style;
    r.lineColor = color;
    return r;
}

// A text record of the given box, face and line height (0.01 mm), weight 400.
inline morvak::TextRecord TextRecordAt(int32_t x, int32_t y, int32_t width, int32_t height, const QString& face,
                                       int32_t lineHeight, bool singleLine)
{
    morvak::TextRecord r;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    r.singleLine = singleLine ? 1 : 0;
    SetFaceName(r.font, face);
    r.font.lfHeight = lineHeight;
    r.font.lfWeight = 400;
    return r;
}

// The element drawn on a white canvas without antialiasing, after `setup` prepares the painter.
inline QImage Drawn(const morvak::KElement& element, bool monochrome, int width, int height,
                    const std::function<void(QPainter&)>& setup = {})
{
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    SetRenderQuality(painter, RenderQuality::Print);
    if (setup) setup(painter);
    element.Draw(monochrome, painter);
    painter.end();
    return image;
}

// The smallest rectangle (right and bottom exclusive) holding every pixel that is not white.
inline ::Rect InkBounds(const QImage& image)
{
    ::Rect r{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r;
}

using qdktest::CountPixels;

inline std::string Svg(const morvak::KElement& element)
{
    std::string out;
    element.WriteSvg(out);
    return out;
}

// Black where the luma of the picture composited over white is below 128.
inline std::vector<bool> Thresholded(const QImage& image)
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

// The label's SVG document: header, sheet outline, every element, footer.
inline std::string LabelSvg(const morvak::KPaper& paper, const std::vector<std::unique_ptr<morvak::KElement>>& elements)
{
    std::string svg;
    paper.WriteSvgHeader(svg);
    paper.WriteSvg(svg);
    for (const auto& element : elements) element->WriteSvg(svg);
    paper.WriteSvgFooter(svg);
    return svg;
}

// The label drawn in colour, as a print raster.
inline QImage LabelRaster(const morvak::KPaper& paper,
                          const std::vector<std::unique_ptr<morvak::KElement>>& elements)
{
    QImage raster = Canvas(paper.dots.width, paper.dots.height);
    QPainter painter(&raster);
    SetRenderQuality(painter, RenderQuality::Print);
    paper.DrawBackground(false, false, painter);
    for (const auto& element : elements) element->Draw(false, painter);
    return raster;
}

// rsvg-convert's rendering of the SVG at the given size; null when it fails.
inline QImage Rendered(const std::string& svg, int width, int height)
{
    const qdktest::CommandResult render =
        qdktest::RunCommand("rsvg-convert", {"-w", QString::number(width), "-h", QString::number(height)}, svg);
    EXPECT_EQ(render.exitCode, 0) << render.err;
    return DecodeImage(reinterpret_cast<const uint8_t*>(render.out.data()), render.out.size());
}

struct InkComparison {
    int inked = 0;         // black pixels of the first picture
    int differing = 0;     // pixels whose thresholded colours differ
    int farFromEdges = 0;  // differing pixels with no pixel of their colour within reach in the other picture
};

// Two pictures of one size thresholded at luma 128 and compared pixel by pixel.
inline InkComparison CompareInk(const QImage& first, const QImage& second, int reach)
{
    const int width = first.width(), height = first.height();
    const std::vector<bool> a = Thresholded(first), b = Thresholded(second);
    const auto at = [width](const std::vector<bool>& v, int x, int y) { return v[static_cast<size_t>(y * width + x)]; };
    // True when colour c occurs in v within reach of (x, y).
    const auto near = [&](const std::vector<bool>& v, int x, int y, bool c) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && at(v, nx, ny) == c) return true;
            }
        return false;
    };
    InkComparison result;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            result.inked += at(a, x, y);
            if (at(a, x, y) == at(b, x, y)) continue;
            ++result.differing;
            // An edge of one picture lies within reach: the pixel's colour in the other occurs there.
            if (!near(b, x, y, at(a, x, y)) && !near(a, x, y, at(b, x, y))) ++result.farFromEdges;
        }
    return result;
}

// The two pictures thresholded at luma 128 differ in at most 1 % of their pixels, each differing
// pixel within `reach` dots of an edge of the other picture, and the label is not blank.
inline void ExpectSameInk(const QImage& raster, const QImage& rendered, int reach = 1)
{
    ASSERT_EQ(raster.size(), rendered.size());
    const int width = raster.width(), height = raster.height();
    const InkComparison ink = CompareInk(raster, rendered, reach);
    EXPECT_GT(ink.inked, width * height / 30);  // the label is not blank
    EXPECT_LE(ink.differing, width * height / 100) << ink.differing;
    EXPECT_EQ(ink.farFromEdges, 0);
    testing::Test::RecordProperty("inked", ink.inked);
    testing::Test::RecordProperty("differing", ink.differing);
}

}  // namespace printtest
