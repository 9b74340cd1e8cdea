// Outlines filled from kept masks against one fillPath of the whole outline: texts in Chinese and
// Latin, bold and italic, overlapping glyphs, under moves by fractions, turns and scales, filled
// twice (the second time from the masks), and painters the masks do not serve.

#include "printing/engine/InkMasks.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "platform/FontStyle.h"
#include "platform/GdiFont.h"
#include "platform/TextLayout.h"

namespace ink_masks_test {

namespace {

using namespace morvak;

// One text case. The face and FontStyle bits choose the font, and name labels the trace.
struct InkText {
    std::string name;
    QString text;
    QString face;
    int style = FontStyleRegular;
};

// Chinese and Latin texts in regular, bold and italic. The two Chinese texts differ only in a few
// digits, so any mask of one reused for the other would show in the pixel comparison.
std::vector<InkText> InkTexts()
{
    const QString song = QString::fromUtf16(u"宋体");
    return {
        {"Chinese", QString::fromUtf16(u"商品名称 1234567 批次 B2026年12月14日"), song},
        {"Chinese, other digits", QString::fromUtf16(u"商品名称 1234568 批次 B2026年12月15日"), song},
        {"Latin", QStringLiteral("Widget 100007 AVAWAY fij"), QStringLiteral("Arial")},
        {"Latin bold", QStringLiteral("Widget 100007 AVAWAY fij"), QStringLiteral("Arial"), FontStyleBold},
        {"Latin italic, glyphs reaching over", QStringLiteral("ffff //// Wyjf"), QStringLiteral("Arial"),
         FontStyleItalic},
        {"Chinese bold italic", QString::fromUtf16(u"批次 B100007"), song, FontStyleBold | FontStyleItalic},
    };
}

// The text's outlines at y = 4, and with overlapping: once more 0.4 to the right, so that under
// the odd-even rule the overlaps are holes.
QPainterPath InkPath(const InkText& text, bool overlapping, Qt::FillRule rule)
{
    const GdiFont font(text.face, text.style, 30);
    QPainterPath path;
    TextLayout(text.text, font, RectF{2, 4, 0, 0}).AddToPath(path);
    // The second layout goes into the same path, so the fill rule decides what the overlaps
    // become.
    if (overlapping) TextLayout(text.text, font, RectF{2.4f, 4, 0, 0}).AddToPath(path);
    path.setFillRule(rule);
    return path;
}

// A painter transform applied before filling; name labels the trace.
struct InkPlacement {
    std::string name;
    std::function<void(QPainter&)> apply;
};

// Identity, sub-pixel moves down to 1/128, an unequal scale and two turns. The 90 turn first moves
// 600 to the right so the text stays on the 640 × 640 image.
std::vector<InkPlacement> InkPlacements()
{
    return {
        {"straight", [](QPainter&) {}},
        {"moved by 1/128", [](QPainter& p) { p.translate(1.0 / 128, 0); }},
        {"moved by 0.3, 0.6", [](QPainter& p) { p.translate(0.3, 0.6); }},
        {"scaled 0.8 × 1.3", [](QPainter& p) { p.scale(0.8, 1.3); }},
        {"turned 90",
         [](QPainter& p) {
             p.translate(600, 0);
             p.rotate(90);
         }},
        {"turned 17",
         [](QPainter& p) {
             p.translate(20, 10);
             p.rotate(17);
         }},
    };
}

enum class InkFill { OnePath, Masks };

// Fills the path on a fresh white 640 × 640 image, either with one fillPath or with
// FillByInkMasks, under the same state and placement, so the two images differ only in how they
// were filled. State runs first, so placement's transform is applied on top of whatever state set.
QImage InkFilled(const QPainterPath& path, const InkPlacement& placement, InkFill fill,
                 QImage::Format format = QImage::Format_RGB32, const QColor& color = Qt::black,
                 const std::function<void(QPainter&)>& state = [](QPainter&) {})
{
    QImage image(640, 640, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    state(painter);
    placement.apply(painter);
    if (fill == InkFill::Masks)
        FillByInkMasks(painter, path, color);
    else
        painter.fillPath(path, color);
    painter.end();
    return image;
}

// Counts pixels that are not pure white, so ink of any colour counts.
int InkedPixels(const QImage& image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != qRgb(255, 255, 255);
    return inked;
}

// For every fill rule, overlap, text and placement, the masked fill must equal the one-path fill
// pixel for pixel, and a second masked fill must match again.
TEST(InkMasks, FillWhatOneFillPathFillsAndAgainFromTheMasks)
{
    for (const Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill})
        for (const bool overlapping : {false, true})
            for (const InkText& text : InkTexts())
                for (const InkPlacement& placement : InkPlacements()) {
                    SCOPED_TRACE(text.name + ", " + placement.name + (overlapping ? ", overlapping" : "") +
                                 (rule == Qt::WindingFill ? ", winding" : ", odd-even"));
                    const QPainterPath path = InkPath(text, overlapping, rule);
                    const QImage expected = InkFilled(path, placement, InkFill::OnePath);
                    // More than 100 inked pixels makes sure the case draws something, so two blank
                    // images cannot pass.
                    ASSERT_GT(InkedPixels(expected), 100);
                    EXPECT_EQ(InkFilled(path, placement, InkFill::Masks), expected);
                    // Taken after the first masked fill. The repeat must not keep any further
                    // masks, so the count must stay the same.
                    const size_t kept = KeptInkMaskCount();
                    EXPECT_EQ(InkFilled(path, placement, InkFill::Masks), expected);
                    EXPECT_EQ(KeptInkMaskCount(), kept);
                }
}

// One path filled in several colours and formats. Masks kept by earlier fills are in play from the
// second case on, and each result must still equal fillPath's.
TEST(InkMasks, KeptMasksServeOtherColoursAndFormats)
{
    const QPainterPath path = InkPath(InkTexts()[0], false, Qt::OddEvenFill);
    const InkPlacement straight = InkPlacements()[0];
    struct Case {
        std::string name;
        QImage::Format format;
        QColor color;
    };
    const Case cases[] = {
        {"RGB32, black", QImage::Format_RGB32, Qt::black},
        {"RGB32, white", QImage::Format_RGB32, Qt::white},
        {"RGB32, navy", QImage::Format_RGB32, QColor(0, 0, 128)},
        {"ARGB32 premultiplied, red", QImage::Format_ARGB32_Premultiplied, Qt::red},
        {"ARGB32, black", QImage::Format_ARGB32, Qt::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InkFilled(path, straight, InkFill::Masks, c.format, c.color),
                  InkFilled(path, straight, InkFill::OnePath, c.format, c.color));
    }
}

// Painter states and formats the masks do not serve must give fillPath's result and must keep no
// new masks.
TEST(InkMasks, PaintersTheMasksDoNotServeFillAsOneFillPath)
{
    const QPainterPath path = InkPath(InkTexts()[2], true, Qt::OddEvenFill);
    const InkPlacement straight = InkPlacements()[0];
    struct Case {
        std::string name;
        QImage::Format format;
        QColor color;
        std::function<void(QPainter&)> state;
    };
    // Covers a grey format, a translucent colour, opacity, a clip, antialiasing, a perspective
    // transform and an XOR raster operation.
    const Case cases[] = {
        {"grey", QImage::Format_Grayscale8, Qt::black, [](QPainter&) {}},
        {"translucent", QImage::Format_RGB32, QColor(0, 0, 0, 100), [](QPainter&) {}},
        {"half opacity", QImage::Format_RGB32, Qt::black, [](QPainter& p) { p.setOpacity(0.5); }},
        {"clipped", QImage::Format_RGB32, Qt::black, [](QPainter& p) { p.setClipRect(QRect(30, 10, 200, 25)); }},
        {"antialiased", QImage::Format_RGB32, Qt::black,
         [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }},
        {"in perspective", QImage::Format_RGB32, Qt::black,
         [](QPainter& p) { p.setTransform(QTransform(1, 0, 0.0004, 0, 1, 0.0002, 0, 0, 1)); }},
        {"xor", QImage::Format_RGB32, Qt::black,
         [](QPainter& p) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before each fill, so the check covers this case alone.
        const size_t kept = KeptInkMaskCount();
        EXPECT_EQ(InkFilled(path, straight, InkFill::Masks, c.format, c.color, c.state),
                  InkFilled(path, straight, InkFill::OnePath, c.format, c.color, c.state));
        EXPECT_EQ(KeptInkMaskCount(), kept);
    }
}

}  // namespace

}  // namespace ink_masks_test
