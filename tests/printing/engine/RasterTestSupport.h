#pragma once
// Pixel helpers for the rasteriser tests: elements drawn as the direct raster draws them, pictures
// placed on a canvas, ink counts, runs and bounds.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "model/print/KElement.h"
#include "platform/GdiGraphics.h"
#include "platform/Geometry.h"
#include "tests/support/TestSupport.h"

namespace rastertest {

inline QImage White(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

inline bool IsInk(QRgb pixel)
{
    return (pixel & 0xFFFFFF) != 0xFFFFFF;
}

// The element drawn in monochrome on a white canvas without antialiasing, as the print raster does.
inline QImage DrawnMonochrome(const morvak::KElement& element, int width, int height)
{
    QImage image = White(width, height);
    QPainter painter(&image);
    SetRenderQuality(painter, RenderQuality::Print);
    element.Draw(true, painter);
    return image;
}

// picture placed with its top-left corner at `at` on a white canvas.
inline QImage Placed(const QImage& picture, QPoint at, int width, int height)
{
    QImage image = White(width, height);
    QPainter painter(&image);
    painter.drawImage(at, picture);
    return image;
}

inline int InkCount(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += IsInk(image.pixel(x, y));
    return n;
}

// Pixels inked in exactly one of two pictures of one size.
inline int InkDifference(const QImage& a, const QImage& b)
{
    EXPECT_EQ(a.size(), b.size());
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += IsInk(a.pixel(x, y)) != IsInk(b.pixel(x, y));
    return n;
}

// Lengths of the alternating runs along a row (or a column), starting with ink: ink, gap, ink, ...
inline std::vector<int> Runs(const QImage& image, int index, bool alongRow)
{
    std::vector<int> runs;
    const int length = alongRow ? image.width() : image.height();
    bool ink = true;
    int run = 0;
    for (int i = 0; i < length; ++i) {
        const bool here = IsInk(alongRow ? image.pixel(i, index) : image.pixel(index, i));
        if (here == ink) {
            ++run;
        } else {
            runs.push_back(run);
            ink = here;
            run = 1;
        }
    }
    runs.push_back(run);
    return runs;
}

// The smallest rectangle (right and bottom exclusive) holding every inked pixel; empty for none.
inline Rect InkBounds(const QImage& image)
{
    Rect r{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image.pixel(x, y))) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r.IsEmpty() ? Rect{} : r;
}

// The centre of the ink inside `area`.
inline QPointF InkCentroid(const QImage& image, const Rect& area)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, image.height()); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, image.width()); ++x)
            if (IsInk(image.pixel(x, y))) sx += x + 0.5, sy += y + 0.5, ++n;
    return n == 0 ? QPointF(-1, -1) : QPointF(sx / n, sy / n);
}

}  // namespace rastertest

inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << r.toString();
}
