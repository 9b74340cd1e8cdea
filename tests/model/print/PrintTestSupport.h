#pragma once
// Canvases and pixel probes for the print-time model tests.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <clocale>
#include <functional>
#include <ostream>

#include "model/file/LineRecord.h"
#include "model/print/KElement.h"
#include "platform/GdiGraphics.h"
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
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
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

}  // namespace printtest
