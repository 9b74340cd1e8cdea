// Drawn symbols filled figure by figure paint what one fillPath paints: linear symbols with their
// text and 2-D symbols, placed as the print raster and the designer place them.

#include "barcode/BarcodeRegistry.h"
#include "barcode/LinearSymbol.h"
#include "barcode/SymbolPlacement.h"
#include "platform/FigureFill.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace symbol_fill_test {

using namespace morvak;

namespace {

struct Symbol {
    const char* type;
    QString text;
};

QPainterPath Drawn(const Symbol& symbol)
{
    QPainterPath path;
    Size size;
    // Only these three type names go to DrawBarcode2D; any other type is drawn as a linear symbol
    // with module 3, 90-pixel bars and text.
    const bool twoD = symbol.type == std::string("QR Code") || symbol.type == std::string("PDF 417") ||
                      symbol.type == std::string("Data Matrix");
    const bool drawn =
        twoD ? DrawBarcode2D(path, size, symbol.type, symbol.text, 3, 3, 1, 0, 1, -1)
             : DrawBarcode1D(path, size, symbol.type, symbol.text, 3, 90, 1, true, false, true, false, 2.0f, nullptr);
    EXPECT_TRUE(drawn) << symbol.type;
    return path;
}

// A turn about the origin, a scale and a move that keeps the symbol inside the image.
QTransform Placement(double angle, double scale, QPointF offset, const QRectF& bounds)
{
    // Turns and scales first, then moves by the offset minus the mapped box's top-left, so the box
    // corner lands at the offset at any angle; at 90° a box of width w and height h spans x from
    // -h to 0, so the move adds h.
    QTransform t;
    t.rotate(angle);
    t.scale(scale, scale);
    const QRectF placed = t.mapRect(bounds);
    return t * QTransform::fromTranslate(offset.x() - placed.left(), offset.y() - placed.top());
}

QImage Filled(const QPainterPath& path, const QTransform& placement, bool antialiased, bool byFigures)
{
    // The image covers the placed control-point box plus an 8-pixel margin and starts white, so
    // any pixel painted differently shows up.
    const QRectF placed = placement.mapRect(path.controlPointRect());
    QImage image(static_cast<int>(placed.right()) + 8, static_cast<int>(placed.bottom()) + 8,
                 QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setTransform(placement);
    // The same path and transform go either through FillPathByFigures or through one fillPath
    // call.
    if (byFigures)
        FillPathByFigures(painter, path, QColor(0, 0, 0));
    else
        painter.fillPath(path, QColor(0, 0, 0));
    return image;
}

}  // namespace

TEST(SymbolFill, FiguresPaintWhatOneFillPathPaints)
{
    // Pieces are appended until there are at least 120 characters, each piece carrying the current
    // length as four zero-padded digits.
    QString longText;
    while (longText.size() < 120) longText += QStringLiteral("Lot/%1 ").arg(longText.size(), 4, 10, QChar(u'0'));
    const std::vector<Symbol> symbols = {
        {"Code 128", QStringLiteral("QDK-2024-000123 ABCD")},
        {"Code 128", longText},
        {"EAN 13", QStringLiteral("690123456789")},
        {"Code 39", QStringLiteral("WIDE-NARROW 39")},
        {"QR Code", QStringLiteral("https://example.com/label?lot=A42&expires=2026-12-31&qty=120")},
        {"Data Matrix", QStringLiteral("数据矩阵 0042")},
        {"PDF 417", QStringLiteral("条码打印测试：批号 A-17")},
    };
    // Quarter turns at scale 1 stand for the print raster; the fractional scales and offsets put
    // figure edges between pixel boundaries, as designer zoom does.
    const struct {
        const char* name;
        double angle, scale;
        QPointF offset;
    } placements[] = {
        {"print raster", 0, 1, {4, 4}},
        {"print raster turned 90", 90, 1, {4, 4}},
        {"print raster turned 180", 180, 1, {4, 4}},
        {"print raster turned 270", 270, 1, {4, 4}},
        {"designer zoom", 0, 0.61, {4.3, 4.7}},
        {"designer zoom turned 90", 90, 1.37, {4.5, 4.25}},
    };
    for (const Symbol& symbol : symbols) {
        const QPainterPath path = Drawn(symbol);
        for (const auto& p : placements)
            for (const bool antialiased : {false, true}) {
                SCOPED_TRACE(std::string(symbol.type) + " of " + std::to_string(symbol.text.size()) + ", " + p.name +
                             (antialiased ? ", antialiased" : ""));
                const QTransform placement = Placement(p.angle, p.scale, p.offset, path.controlPointRect());
                const QImage expected = Filled(path, placement, antialiased, false);
                // Exact equality, with no tolerance, for aliased and antialiased fills alike.
                EXPECT_TRUE(Filled(path, placement, antialiased, true) == expected);
            }
    }
}

// A linear symbol's bars written as pixels and its text filled apart paint what its path filled by
// figures paints: every drawer, text below, above, spread and left out, placed at fractions of a
// pixel, scaled, turned, on grey and colour images, aliased and (through the path) antialiased.
TEST(SymbolFill, LinearSymbolsFillAsTheirPaths)
{
    LOGFONTW tall;
    // The only field set; the rest of the structure is not read by these checks.
    tall.lfHeight = 14;  // a text line of 14 modules
    LOGFONTW tallest;
    tallest.lfHeight = 20;  // spread glyphs wider than the bars overlap one another
    const struct Case {
        const char* type;
        QString text;
        // 0 to 3 are left, centre, right and spread as the cases use them.
        int32_t textAlign;
        bool showText, textAbove;
        const LOGFONTW* font;
    } cases[] = {
        {"Code 128", QStringLiteral("QDK-2024-000123 ABCD"), 1, true, false, nullptr},
        {"Code 128", QStringLiteral("Ag|jq 17"), 0, true, true, &tall},
        {"Code 39", QStringLiteral("WIDE-NARROW 39"), 3, true, false, nullptr},
        {"Code 128", QStringLiteral("WMWMWMWMWMWM"), 3, true, false, &tallest},
        {"Codabar", QStringLiteral("1234-56"), 2, false, false, nullptr},
        {"EAN 13", QStringLiteral("690123456789"), 1, true, false, nullptr},
        {"UPC A", QStringLiteral("03600029145"), 1, true, false, nullptr},
        {"UPC E", QStringLiteral("0123456"), 1, true, false, nullptr},
        {"PostNet", QStringLiteral("12345"), 1, true, false, nullptr},
    };
    // Each target varies pixel format, antialiasing, painter transform and the point the symbol is
    // placed at.
    const struct Target {
        const char* name;
        QImage::Format format;
        bool antialiased;
        QTransform transform;
        PointF at;
    } targets[] = {
        {"grey", QImage::Format_Grayscale8, false, QTransform(), {0, 0}},
        {"grey, at a margin", QImage::Format_Grayscale8, false, QTransform(), {7, 7}},
        {"RGB888, moved by fractions", QImage::Format_RGB888, false, QTransform::fromTranslate(3.37, 2.5), {1.5f, 0.25f}},
        {"RGB32, scaled", QImage::Format_RGB32, false, QTransform::fromScale(0.77, 1.3), {2, 3}},
        {"grey, turned", QImage::Format_Grayscale8, false, QTransform(0, 1, -1, 0, 400, 4), {0, 0}},
        {"ARGB32, antialiased", QImage::Format_ARGB32_Premultiplied, true, QTransform::fromTranslate(0.3, 0.6), {2, 2}},
    };
    for (const Case& c : cases) {
        LinearSymbol symbol;
        // Draws into a LinearSymbol, which keeps bars and text apart and can still return them as
        // one path.
        ASSERT_TRUE(DrawBarcode1D(symbol, c.type, c.text, 3, 90, c.textAlign, true, false, c.showText, c.textAbove,
                                  2.0f, c.font))
            << c.type;
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(c.type) + " " + c.text.toStdString() + ", " + t.name);
            // apart draws through FillLinearSymbol; otherwise the whole path is placed at the same
            // point and filled figure by figure, on the same background and in the same colour.
            const auto fill = [&](bool apart) {
                QImage image(620, 620, t.format);
                image.fill(QColor(250, 240, 200));
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing, t.antialiased);
                painter.setTransform(t.transform);
                if (apart)
                    FillLinearSymbol(painter, symbol, t.at, QColor(0, 0, 90));
                else
                    FillPathByFigures(painter, PlaceSymbol(symbol.Path(), t.at), QColor(0, 0, 90));
                // Ends painting so every pending draw is in the image before it is returned.
                painter.end();
                return image;
            };
            // QImage equality compares format, size and every pixel.
            EXPECT_EQ(fill(true), fill(false));
        }
    }
}

}  // namespace symbol_fill_test
