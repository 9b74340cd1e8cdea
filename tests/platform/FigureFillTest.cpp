#include "platform/FigureFill.h"
#include "platform/FontStyle.h"
#include "platform/GdiFont.h"
#include "platform/GdiPath.h"
#include "platform/TextLayout.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace figure_fill_test {

namespace {

// Everything a symbol holds and what the fill rule makes of overlaps: 150 bars whose modules touch
// (one bar off the module grid), a 12 × 12 grid of modules touching on all sides, a line of text
// outlines, a ring whose hole stays empty, two overlapping squares whose overlap is a hole, an
// ellipse touching a bar, a rectangle of no width, and squares crossed by bars running against
// them and with them (a hole, and none, under the winding rule), and an ellipse crossed by a bar
// and by a sliver over its left edge, the bar crossed in turn.
QPainterPath SymbolLikePath()
{
    QPainterPath path = NewGdiPath();
    for (int i = 0; i < 150; ++i) {
        const double x = 3.0 * i + (i == 20 ? 1.0 : 0.0);
        path.addRect(x, 0, 1, 60);
        if (i % 3 == 0) path.addRect(x + 1, 0, 1, 60);
    }
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 12; ++column)
            if ((row * 7 + column * 3) % 5 < 3) path.addRect(200 + 4 * column, 110 + 4 * row, 4, 4);
    TextLayout(QStringLiteral("QDK 2024-0123 Ag"), GdiFont("Arial", FontStyleRegular, 18), RectF{0, 62, 0, 0})
        .AddToPath(path);
    path.addRect(10, 90, 40, 30);
    path.addRect(20, 98, 20, 14);
    path.addRect(150, 90, 20, 20);
    path.addRect(160, 100, 20, 20);
    path.addEllipse(QRectF(60, 90, 30, 30));
    path.addRect(90, 95, 10, 20);
    path.addRect(120, 95, 0, 20);
    path.addRect(300, 20, 30, 30);  // crossed by one running the other way
    path.moveTo(310, 10);
    path.lineTo(310, 60);
    path.lineTo(320, 60);
    path.lineTo(320, 10);
    path.closeSubpath();
    path.addRect(340, 20, 30, 30);  // and by one running the same way
    path.addRect(350, 10, 10, 50);
    path.addEllipse(QRectF(400, 90, 40, 40));  // a bar through it, and a sliver over its left edge
    path.addRect(415, 80, 10, 60);
    path.addRect(399.9, 100, 0.7, 20);
    path.addRect(420, 75, 20, 10);  // crossing that bar
    return path;
}

// How the path lands on the device.
struct Placement {
    std::string name;
    std::function<void(QPainter&)> apply;
};

std::vector<Placement> Placements()
{
    const auto turned = [](double angle, double scale) {
        return [angle, scale](QPainter& p) {
            p.translate(250.3, 250.6);
            p.rotate(angle);
            p.scale(scale, scale);
            p.translate(-230, -70);
        };
    };
    return {
        {"straight", [](QPainter&) {}},
        {"moved by fractions", [](QPainter& p) { p.translate(10.37, 7.5); }},
        {"scaled 0.37", [](QPainter& p) { p.scale(0.37, 0.37); }},
        {"scaled 1.6 × 2.25", [](QPainter& p) { p.scale(1.6, 2.25); }},
        {"flipped",
         [](QPainter& p) {
             p.translate(480.5, 0);
             p.scale(-1, 1);
         }},
        {"turned 90", turned(90, 1)},
        {"turned 180", turned(180, 0.8)},
        {"turned 270", turned(270, 1.3)},
        {"turned 17", turned(17, 1)},
    };
}

// What the path is filled into and with.
struct Target {
    std::string name;
    QImage::Format format;
    QBrush brush;
    std::function<void(QPainter&)> state = [](QPainter&) {};
    qreal pixelRatio = 1;
    bool pixmap = false;
    Qt::FillRule rule = Qt::OddEvenFill;
};

std::vector<Target> Targets()
{
    QLinearGradient gradient(0, 0, 400, 0);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::darkRed);
    return {
        {"grey, black", QImage::Format_Grayscale8, QColor(0, 0, 0)},
        {"RGB888, navy", QImage::Format_RGB888, QColor(0, 0, 128)},
        {"ARGB32 premultiplied, translucent red", QImage::Format_ARGB32_Premultiplied, QColor(255, 0, 0, 120)},
        {"RGB32, half opacity", QImage::Format_RGB32, QColor(0, 90, 0), [](QPainter& p) { p.setOpacity(0.5); }},
        {"RGB32, clipped by an ellipse", QImage::Format_RGB32, QColor(30, 30, 30),
         [](QPainter& p) {
             QPainterPath clip;
             clip.addEllipse(QRectF(-200, -150, 600, 500));
             p.setClipPath(clip);
         }},
        {"RGB32, gradient", QImage::Format_RGB32, QBrush(gradient)},
        {"grey, device pixel ratio 1.5", QImage::Format_Grayscale8, QColor(0, 0, 0), [](QPainter&) {}, 1.5},
        {"pixmap", QImage::Format_RGB32, QColor(0, 0, 0), [](QPainter&) {}, 1, true},
        {"grey, winding rule", QImage::Format_Grayscale8, QColor(0, 0, 0), [](QPainter&) {}, 1, false, Qt::WindingFill},
    };
}

enum class Fill { None, OnePath, ByFigures, ByGroups };

// Each figure of the path on its own, then in its FigureGroups: every meeting of figures is left to
// FillFigureGroups.
std::vector<QPainterPath> GroupsOfEachFigure(const QPainterPath& path)
{
    std::vector<QPainterPath> groups;
    QPainterPath figure;
    const auto take = [&] {
        for (QPainterPath& group : FigureGroups(figure)) groups.push_back(std::move(group));
        figure = QPainterPath();
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            if (!figure.isEmpty()) take();
            figure.moveTo(e.x, e.y);
        } else if (e.type == QPainterPath::LineToElement) {
            figure.lineTo(e.x, e.y);
        } else if (e.type == QPainterPath::CurveToElement) {
            const QPainterPath::Element c = path.elementAt(i + 1), d = path.elementAt(i + 2);
            figure.cubicTo(e.x, e.y, c.x, c.y, d.x, d.y);
            i += 2;
        }
    }
    take();
    return groups;
}

QImage Filled(const Target& target, const Placement& placement, bool antialiased, Fill fill)
{
    static const QPainterPath symbol = SymbolLikePath();
    QPainterPath path = symbol;
    path.setFillRule(target.rule);
    QImage image(500, 500, target.format);
    image.fill(QColor(250, 240, 200));
    QPixmap pixmap = target.pixmap ? QPixmap::fromImage(image) : QPixmap();
    image.setDevicePixelRatio(target.pixelRatio);
    {
        QPainter painter;
        if (target.pixmap)
            painter.begin(&pixmap);
        else
            painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        target.state(painter);
        placement.apply(painter);
        if (fill == Fill::ByFigures)
            FillPathByFigures(painter, path, target.brush);
        else if (fill == Fill::ByGroups)
            EXPECT_EQ(FillFigureGroups(painter, GroupsOfEachFigure(path), QTransform(), target.rule, target.brush),
                      !antialiased);
        else if (fill == Fill::OnePath)
            painter.fillPath(path, target.brush);
    }
    return target.pixmap ? pixmap.toImage() : image;
}

// Pixels whose bytes differ between two images of one size and format.
int DifferingPixels(const QImage& a, const QImage& b)
{
    const int pixelSize = a.depth() / 8, lineSize = a.width() * pixelSize;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *p = a.constScanLine(y), *q = b.constScanLine(y);
        if (std::equal(p, p + lineSize, q)) continue;
        for (int x = 0; x < lineSize; x += pixelSize) differing += !std::equal(p + x, p + x + pixelSize, q + x);
    }
    return differing;
}

TEST(FigureFill, PaintsWhatOneFillPathPaints)
{
    for (const Target& target : Targets()) {
        const QImage blank = Filled(target, Placement{"", [](QPainter&) {}}, false, Fill::None);
        for (const bool antialiased : {false, true})
            for (const Placement& placement : Placements()) {
                SCOPED_TRACE(target.name + (antialiased ? ", antialiased, " : ", aliased, ") + placement.name);
                const QImage expected = Filled(target, placement, antialiased, Fill::OnePath);
                const QImage filled = Filled(target, placement, antialiased, Fill::ByFigures);
                ASSERT_EQ(filled.size(), expected.size());
                EXPECT_GT(DifferingPixels(expected, blank), 2000);
                EXPECT_EQ(DifferingPixels(filled, expected), 0);
                if (!antialiased) {
                    EXPECT_EQ(DifferingPixels(Filled(target, placement, false, Fill::ByGroups), expected), 0);
                }
            }
    }
}

// Groups too large to share a fill with a neighbour unless they must: overlapping, a hair apart
// and far apart, a ring from two groups, under both rules, as one fillPath paints them.
TEST(FigureFill, GroupsThatMayMeetAreFilledTogether)
{
    const auto disc = [](double cx, double cy, double r, bool reversed) {
        QPainterPath path;
        for (int i = 0; i <= 120; ++i) {
            const double a = (reversed ? -1 : 1) * 2 * M_PI * i / 120;
            const QPointF p(cx + r * std::cos(a), cy + r * std::sin(a));
            i == 0 ? path.moveTo(p) : path.lineTo(p);
        }
        return path;
    };
    const struct Case {
        const char* name;
        std::vector<QPainterPath> groups;
    } cases[] = {
        {"overlapping", {disc(60, 60, 40, false), disc(100, 70, 40, false), disc(140, 60, 40, true)}},
        {"a hair apart", {disc(60, 60, 40, false), disc(140.003, 60, 40, false)}},
        {"far apart", {disc(60, 60, 40, false), disc(300, 60, 40, false)}},
        {"a ring", {disc(100, 100, 60, false), disc(100, 100, 30, false)}},
    };
    for (const Case& c : cases)
        for (const Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill})
            for (const Placement& placement : Placements()) {
                SCOPED_TRACE(std::string(c.name) + (rule == Qt::OddEvenFill ? ", odd-even, " : ", winding, ") +
                             placement.name);
                QPainterPath whole;
                whole.setFillRule(rule);
                for (const QPainterPath& group : c.groups) whole.addPath(group);
                const auto fill = [&](bool byGroups) {
                    QImage image(500, 500, QImage::Format_Grayscale8);
                    image.fill(255);
                    QPainter painter(&image);
                    placement.apply(painter);
                    if (byGroups)
                        EXPECT_TRUE(FillFigureGroups(painter, c.groups, QTransform::fromTranslate(0.25, 0.5), rule,
                                                     QColor(0, 0, 0)));
                    else
                        painter.fillPath(QTransform::fromTranslate(0.25, 0.5).map(whole), QColor(0, 0, 0));
                    return image;
                };
                EXPECT_EQ(DifferingPixels(fill(true), fill(false)), 0);
            }
}

}  // namespace

}  // namespace figure_fill_test
