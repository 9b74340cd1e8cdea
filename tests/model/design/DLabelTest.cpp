/*
 * Tests of single-line and multi-line text elements. They cover defaults and the height and font
 * setters, layout with the metrics of real fonts, how bounds and handles act when auto-sized,
 * drawing with inversion, backgrounds, shrinking and line spacing, and per-character cells. They
 * also cover bound texts formatted from JSON sample values and round trips of the record through
 * label bytes. Label units are hundredths of a millimetre, so 200 is two millimetres, and a font's
 * lfHeight is its line height in those units. Drawing tests rasterise at kScale, one pixel per ten
 * units as the expected positions show, and measure the dark pixels.
 */
#include "model/design/DLabel.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QTextStream>
#include <cmath>
#include <cstring>

#include "model/design/DLabelMultiline.h"
#include "model/design/DLabelSingleline.h"
#include "platform/LogFont.h"
#include "platform/Rounding.h"
#include "platform/TextLayout.h"
#include "tests/model/design/TextTestSupport.h"

namespace d_label_test {

using namespace morvak;
using namespace texttest;

namespace {

QString Text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The default text font with a face, a weight and lfHeight set to the line height in label units;
// a negative lfHeight is read as a pixel em instead, as the 96-dpi test shows.
LOGFONTW FontOf(const QString& face, int32_t lineHeight, int32_t weight = 400)
{
    LOGFONTW font = DefaultTextFont();
    SetFaceName(font, face);
    font.lfHeight = lineHeight;
    font.lfWeight = weight;
    return font;
}

// Every field of a text that the label file keeps or layout sets, one per line.
std::string Fields(const DLabel& t)
{
    // Comparing these strings names each field that differs when a round trip fails.
    QString s;
    QTextStream out(&s);
    out << "type " << static_cast<int>(t.type) << " printable " << t.printable << " invert " << t.invert << " autoSize "
        << t.autoSize << " boxBackground " << t.boxBackground << " autoSerial " << t.autoSerial << " shrink "
        << t.shrinkToFit << " previewEditable " << t.previewEditable << " formatType " << t.formatType << " keyword "
        << t.keyword << " editType " << t.editType << "\nbox " << t.x << "," << t.y << " " << t.width << "x" << t.height
        << " angle " << t.angle << " align " << t.hAlign << "/" << t.vAlign << " colours " << t.foreColor << "/"
        << t.backColor << " spacing " << t.lineSpacing << "\nfont " << t.font.lfHeight << " " << t.font.lfWeight << " "
        << t.font.lfItalic << t.font.lfUnderline << t.font.lfStrikeOut << " " << FaceName(t.font) << "\ntext "
        << t.textOffsetX << "," << t.textOffsetY << " " << t.textWidth << "x" << t.textHeight << "\nsource ["
        << t.dataSource << "] format [" << t.format << "] content [" << t.content << "] raw [" << t.rawContent
        << "]\nfactor [" << t.serialFactorId << "][" << t.serialFactorName << "] options [" << t.editOptions << "]";
    out.flush();
    return s.toStdString();
}

// A text drawn alone on a white canvas at kScale.
QImage Drawn(const DLabel& label, int width = 800, int height = 500)
{
    // The default 800 by 500 canvas covers label units 0 to 8000 by 0 to 5000 at kScale.
    QImage image = WhiteCanvas(width, height);
    QPainter painter(&image);
    label.Draw(painter, false, false, kScale);
    return image;
}

// Top rows of the ink of each line, scanning down column by column: the first dark row after
// every light gap of at least minGap rows.
std::vector<int> InkLineTops(const QImage& image, int minGap)
{
    std::vector<int> tops;
    // Starting below -minGap makes the first dark row always a top. With minGap 5, ink on rows 10
    // to 15 and 40 to 45 gives tops 10 and 40, while fewer than minGap light rows between two runs
    // join them into one line.
    int lastDark = -minGap - 1;
    for (int y = 0; y < image.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < image.width() && !dark; ++x) dark = IsDark(image.pixel(x, y));
        if (!dark) continue;
        if (y - lastDark > minGap) tops.push_back(y);
        lastDark = y;
    }
    return tops;
}

}  // namespace

TEST(DLabel, NewTextsHaveTheDesignedDefaultsAndNoBoxUntilLaidOut)
{
    DPaper paper = TextPaper();
    DLabelSingleline single(paper);
    DLabelMultiline multi(paper);
    // A fresh paper numbers the two texts 1 and 2.
    EXPECT_EQ(single.GetId(), 1);
    EXPECT_EQ(multi.GetId(), 2);
    EXPECT_EQ(single.type, ElementType::SingleLineText);
    EXPECT_EQ(multi.type, ElementType::MultiLineText);
    EXPECT_TRUE(single.IsSingleLine());
    EXPECT_FALSE(multi.IsSingleLine());
    EXPECT_EQ(single.GetDisplayName(), Text(u"文本"));
    EXPECT_EQ(single.font.lfHeight, 318);
    EXPECT_EQ(single.font.lfWeight, 400);
    EXPECT_EQ(FaceName(single.font), Text(u"宋体"));
    EXPECT_EQ(single.foreColor, 0);
    EXPECT_EQ(single.backColor, -1);
    // No layout has run, so the box is still empty despite the 318 line height.
    EXPECT_EQ(single.GetBounds(), Rect{});
    EXPECT_FALSE(single.HasDataSource());
    single.dataSource = QStringLiteral("batch");
    EXPECT_TRUE(single.HasDataSource());

    // CloneWithId takes the id it is given, 3 here after the counter is raised, while the copy
    // constructor keeps 2.
    const std::unique_ptr<DElement> clone = multi.CloneWithId(++paper.elementCounter);
    EXPECT_EQ(clone->GetId(), 3);
    EXPECT_FALSE(dynamic_cast<const DLabel&>(*clone).IsSingleLine());
    EXPECT_EQ(DLabelMultiline(multi).GetId(), 2);
}

TEST(DLabel, SetTextHeightRaisesToTwoMillimetresAndReportsChange)
{
    DPaper paper = TextPaper();
    DLabelSingleline single(paper);
    single.content = QStringLiteral("A");
    // 150 is raised to 200; a single-line text's height is its font height, so both change, and
    // asking for 200 again reports no change.
    EXPECT_TRUE(single.SetTextHeight(150));
    EXPECT_EQ(single.height, 200);
    EXPECT_EQ(single.font.lfHeight, 200);
    EXPECT_FALSE(single.SetTextHeight(200));

    DLabelMultiline multi(paper);
    multi.width = 3000;
    multi.height = 1000;
    EXPECT_TRUE(multi.SetTextHeight(150));
    EXPECT_EQ(multi.height, 200);
    EXPECT_EQ(multi.font.lfHeight, 318) << "the height of a multi-line box is not its font";
    // 100 is also raised to 200, the height already set, so nothing changes.
    EXPECT_FALSE(multi.SetTextHeight(100));

    multi.autoSize = true;
    EXPECT_TRUE(multi.SetTextHeight(900));
    // The call still returns true while the height stays 200.
    EXPECT_EQ(multi.height, 200) << "auto-size multi-line text ignores the height";
}

TEST(DLabel, SetTextAndSetFontLayOutOnlyOnChange)
{
    DPaper paper = TextPaper();
    DLabelSingleline label(paper);
    label.autoSize = true;
    EXPECT_TRUE(label.SetText(QStringLiteral("Label")));
    const int32_t fitted = label.width;
    EXPECT_GT(fitted, 1);
    // The same text returns false and does no layout.
    EXPECT_FALSE(label.SetText(QStringLiteral("Label")));

    label.textWidth = -7;  // a re-layout would overwrite it
    EXPECT_FALSE(label.SetFont(label.font));
    EXPECT_EQ(label.textWidth, -7);

    LOGFONTW bigger = label.font;
    bigger.lfHeight = 636;
    EXPECT_TRUE(label.SetFont(bigger));
    EXPECT_EQ(label.height, 636);
    // Width follows the line height: doubling 318 to 636 doubles the fitted width, within 2 units
    // of rounding.
    EXPECT_NEAR(label.width, 2 * fitted, 2) << "twice the line height is twice the width";
}

TEST(DLabel, NegativeFontHeightsBecomeLineHeightsAt96Dpi)
{
    // Liberation Sans: em 2048, line spacing 2355; a 16-pixel em is 18.398 pixels of line, 486.8 units.
    DPaper paper = TextPaper();
    DLabelSingleline label(paper);
    LOGFONTW old = FontOf(QStringLiteral("Arial"), -16);
    // lfHeight -16 is an em of 16 pixels at 96 dpi; its line of 18.398 pixels times 2540 / 96
    // gives 486.8 units, stored rounded as 487.
    EXPECT_TRUE(label.SetFont(old));
    EXPECT_EQ(label.font.lfHeight, 487);

    TextRecord record;
    record.singleLine = 1;
    record.font = old;
    // Loading a record with a pixel height converts it the same way and sizes the single-line box
    // to the result.
    const std::unique_ptr<DLabel> loaded = DLabel::FromRecord(paper, record, 7);
    EXPECT_EQ(loaded->font.lfHeight, 487);
    EXPECT_EQ(loaded->height, 487);
    EXPECT_EQ(loaded->ToRecord().font.lfHeight, 487) << "a pixel height is never written back";
}

TEST(DLabel, EmptyTextMeasuresAsOneNarrowCharacter)
{
    DPaper paper = TextPaper();
    const GdiFont font = GdiFont::FromLineHeight(DefaultTextFont(), 318);
    StringFormat noWrap;
    noWrap.noWrap = true;
    // The width of one unwrapped 'i', which is what an empty text measures as.
    const int32_t iWidth = RoundToInt(TextLayout(QStringLiteral("i"), font, RectF{}, noWrap).Bounds().width);
    ASSERT_GT(iWidth, 1);

    DLabelSingleline single(paper);
    single.autoSize = true;
    single.LayoutText(true);
    EXPECT_EQ(single.width, iWidth);
    // The height is the default font's line height.
    EXPECT_EQ(single.height, 318);

    DLabelMultiline multi(paper);
    multi.LayoutText(true);
    EXPECT_EQ(multi.width, iWidth) << "a new multi-line text takes the size of its unwrapped text";
    EXPECT_EQ(multi.height, 318);
}

TEST(DLabel, LatinAndChineseFacesLayOutWithTheirFamilyMetrics)
{
    const struct {
        const char16_t* face;
        const char16_t* family;
        const char16_t* text;
    } rows[] = {
        {u"Arial", u"Liberation Sans", u"Label 123"}, {u"Arial", u"Liberation Sans", u"批号 Lot"},
        {u"宋体", u"AR PL UMing CN", u"条码标签"},    {u"宋体", u"AR PL UMing CN", u"Batch 批号"},
        {u"黑体", u"WenQuanYi Zen Hei", u"条码标签"}, {u"黑体", u"WenQuanYi Zen Hei", u"Lot 42"},
    };
    DPaper paper = TextPaper();
    for (const auto& row : rows) {
        const QString face = Text(row.face), text = Text(row.text);
        SCOPED_TRACE((face + " " + text).toStdString());
        const LOGFONTW font = FontOf(face, 1000);
        // FromLineHeight picks the em size that makes the line spacing exactly the 1000 units
        // asked for; each face name resolves to the family in its row.
        const GdiFont gdi = GdiFont::FromLineHeight(font, 1000);
        EXPECT_EQ(gdi.Family(), Text(row.family));
        EXPECT_NEAR(gdi.LineSpacing(), 1000.0f, 0.01f);

        DLabelMultiline multi(paper);
        multi.autoSize = true;
        multi.font = font;
        multi.content = text + QStringLiteral("\n") + text + QStringLiteral("\n") + text;
        multi.LayoutText(true);
        EXPECT_EQ(multi.height, 3000) << "three lines, one line height apart";

        DLabelSingleline single(paper);
        single.autoSize = true;
        single.font = font;
        single.content = text;
        single.LayoutText(true);
        EXPECT_EQ(single.height, 1000);
        // Each line of the multi-line text is the same text, so its widest line equals the
        // single-line width.
        EXPECT_EQ(single.width, multi.width);

        // The drawn ink lies inside the fitted box and fills it but for the padding of 1/6 em.
        single.x = 500;
        single.y = 500;
        const QImage image = Drawn(single);
        const QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isNull());
        const float em = gdi.EmSize() * kScale;
        // At kScale the box starts at pixel 50 and is 100 pixels tall, so the ink must lie within
        // rows 50 to 150.
        const int boxLeft = 50, boxRight = 50 + RoundToInt(single.width * kScale);
        EXPECT_GE(ink.left(), boxLeft);
        EXPECT_LE(ink.right() + 1, boxRight);
        // Each side may be clear by the 1/6 em padding plus an allowance of 0.15 em.
        EXPECT_LE(ink.left() - boxLeft, em / 6 + em * 0.15f);
        EXPECT_LE(boxRight - (ink.right() + 1), em / 6 + em * 0.15f);
        EXPECT_GE(ink.top(), 50);
        EXPECT_LE(ink.bottom() + 1, 150);
        EXPECT_GT(ink.height(), em * 0.6f) << "glyphs at the em size, not at some other size";
    }
}

TEST(DLabel, LatinAdvancesMatchTheFontTables)
{
    // Liberation Sans read directly: the fitted width is the advances plus 1/6 em on each side.
    DPaper paper = TextPaper();
    DLabelSingleline label(paper);
    label.autoSize = true;
    label.font = FontOf(QStringLiteral("Arial"), 1000);
    label.content = QStringLiteral("Label 123");
    label.LayoutText(true);
    QFont qfont(QStringLiteral("Liberation Sans"));
    qfont.setPixelSize(2048);
    const QRawFont raw = QRawFont::fromFont(qfont);
    ASSERT_TRUE(raw.isValid());
    qreal advance = 0;
    for (const QPointF& a : raw.advancesForGlyphIndexes(raw.glyphIndexesForString(label.content))) advance += a.x();
    // The em in label units is the 1000-unit line height times 2048 em units over 2355 line units,
    // about 869.6. Advances read at a 2048-pixel size are in em units, so dividing by 2048 and
    // multiplying by the em gives label units; em / 3 is the two 1/6 em paddings.
    const double em = 1000.0 * 2048 / 2355;
    EXPECT_NEAR(label.width, advance / 2048 * em + em / 3, 1.0);
}

TEST(DLabel, SingleLineBoundsSetTheFontHeightAndWidth)
{
    DPaper paper = TextPaper();
    DLabelSingleline label(paper);
    label.content = QStringLiteral("Label");
    // A box 318 units tall gives a 318 font, and the width is taken from the box as 3000.
    label.SetBounds(Rect{100, 200, 3100, 518});
    label.LayoutText(false);
    EXPECT_EQ(label.width, 3000);
    EXPECT_EQ(label.height, 318);

    label.SetBounds(Rect{100, 200, 3100, 800});
    // Making a single-line box taller sets the font height to the new 600.
    EXPECT_EQ(label.font.lfHeight, 600);
    EXPECT_EQ(label.height, 600);

    label.textWidth = -7;  // only a re-layout sets it
    label.SetBounds(Rect{100, 200, 4100, 800});
    EXPECT_EQ(label.width, 4000);
    EXPECT_EQ(label.textWidth, -7) << "left-aligned text need not be laid out again";

    label.hAlign = 1;
    label.SetBounds(Rect{100, 200, 5100, 800});
    // Centred text is laid out again, so textWidth becomes positive and the offset splits the
    // spare width evenly.
    EXPECT_GT(label.textWidth, 0);
    EXPECT_NEAR(label.textOffsetX, (5000 - label.textWidth) / 2, 1) << "centred in the wider box";

    label.autoSize = true;
    label.LayoutText(true);
    const int32_t fitted = label.width;
    label.SetBounds(Rect{0, 0, 9000, 600});
    EXPECT_EQ(label.width, fitted) << "auto-size keeps the text's width";
    label.SetBounds(Rect{0, 0, 9000, 1200});
    EXPECT_EQ(label.font.lfHeight, 1200);
    // A new height of 1200 doubles the font, and so the fitted width.
    EXPECT_NEAR(label.width, 2 * fitted, 2);
}

TEST(DLabel, MultiLineBoundsRewrapUnlessAutoSized)
{
    DPaper paper = TextPaper();
    DLabelMultiline label(paper);
    label.content = QStringLiteral("one two three four five six");
    label.SetBounds(Rect{0, 0, 8000, 3000});
    // At 8000 units wide the six words fit on one 318-unit line.
    EXPECT_EQ(label.textHeight, 318);
    label.SetBounds(Rect{10, 20, 2010, 3020});
    EXPECT_EQ(label.GetBounds(), (Rect{10, 20, 2010, 3020}));
    EXPECT_GE(label.textHeight, 3 * 318 - 1) << "wrapped at the narrower width";

    label.autoSize = true;
    label.SetBounds(Rect{500, 500, 900, 900});
    // Auto-sized multi-line text ignores SetBounds entirely, position included.
    EXPECT_EQ(label.GetBounds(), (Rect{10, 20, 2010, 3020}));
}

TEST(DLabel, AutoSizedTextsOfferOnlyTheirDesignedHandles)
{
    DPaper paper = TextPaper();
    DLabelSingleline single(paper);
    single.autoSize = true;
    single.content = QStringLiteral("Label");
    single.x = 1000;
    single.y = 1000;
    single.LayoutText(true);
    DLabelMultiline multi(paper);
    multi.autoSize = true;
    multi.content = QStringLiteral("Label");
    multi.x = 1000;
    multi.y = 1000;
    multi.LayoutText(true);

    const Rect b = single.GetBounds();
    const int32_t cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    const Point handles[8] = {{b.left, b.top},     {cx, b.top},    {b.right, b.top},   {b.right, cy},
                              {b.right, b.bottom}, {cx, b.bottom}, {b.left, b.bottom}, {b.left, cy}};
    for (int handle = 0; handle < 8; ++handle) {
        SCOPED_TRACE(handle);
        HitResult hit;
        const bool found = single.HitTest(handles[handle], hit, 1.0f, false);
        // Auto-sized single-line text offers only the top and bottom middle handles, 1 and 5;
        // auto-sized multi-line text offers none.
        EXPECT_EQ(found, handle == 1 || handle == 5);
        if (found) {
            EXPECT_EQ(hit.handle, handle);
        }
        EXPECT_FALSE(multi.HitTest(handles[handle], hit, 1.0f, false));
        single.autoSize = false;
        // With auto-size off, every handle hits again.
        EXPECT_TRUE(single.HitTest(handles[handle], hit, 1.0f, false));
        single.autoSize = true;
    }

    // Dragging the bottom handle makes the font taller.
    HitResult hit;
    // A point 30 below the bottom middle is still within the zoom-1 reach of handle 5.
    ASSERT_TRUE(single.HitTest(Point{cx, b.bottom + 30}, hit, 1.0f, false));
    // Dragging handle 5 down by 318 adds 318 to the 318 line height, giving 636.
    single.ResizeByHandle(hit.handle, 0, 0, 0, 318, 0, 318, false, hit.bounds);
    EXPECT_EQ(single.font.lfHeight, 636);

    // The selection of an auto-sized text: two dots, or nothing for multi-line text.
    const QPen pen(Qt::black);
    const QBrush brush(Qt::black);
    QImage image = WhiteCanvas();
    {
        QPainter painter(&image);
        multi.DrawSelection(painter, pen, brush, kScale);
    }
    EXPECT_TRUE(InkBox(image).isNull());
    {
        QPainter painter(&image);
        single.DrawSelection(painter, pen, brush, kScale);
    }
    const Rect s = single.GetBounds();
    const int scx = (RoundToInt(s.left * kScale) + RoundToInt(s.right * kScale)) / 2;
    // The two dots have radius 4 and sit at the top middle (pixel 100, from y 1000) and at the
    // bottom middle, so the ink spans from 4 above the first to 4 below the second.
    EXPECT_EQ(InkBox(image), QRect(QPoint(scx - 4, 100 - 4), QPoint(scx + 4, RoundToInt(s.bottom * kScale) + 4)));
    EXPECT_FALSE(IsDark(image.pixel(scx, 130))) << "only the two dots, no others";
    EXPECT_FALSE(IsDark(image.pixel(100, 100)));
}

TEST(DLabel, ContainsPointTestsTheTextWhenAutoSized)
{
    DPaper paper = TextPaper();
    DLabelMultiline label(paper);
    label.content = QStringLiteral("Label");
    label.x = 1000;
    label.y = 1000;
    label.LayoutText(true);
    label.autoSize = true;
    label.LayoutText(false);
    // The box is made far larger than the text, so the auto-sized and fixed tests give different
    // answers.
    label.width = 5000;  // the box is bigger than the text
    label.height = 5000;
    // Auto-sized text is hit only within its text size from the anchor, edges included.
    EXPECT_TRUE(label.ContainsPoint(Point{1000 + label.textWidth, 1000 + label.textHeight}, 1.0f));
    EXPECT_FALSE(label.ContainsPoint(Point{1001 + label.textWidth, 1000}, 1.0f));
    label.autoSize = false;
    // Without auto-size the whole box counts, and (6000, 6000) is its far corner.
    EXPECT_TRUE(label.ContainsPoint(Point{6000, 6000}, 1.0f));
    label.angle = 90;  // the box now hangs to the left of the anchor
    // (500, 1500) is offset (-500, 500), which turns back to (500, 500) inside the frame; (1500,
    // 1500) turns back to (500, -500), outside.
    EXPECT_TRUE(label.ContainsPoint(Point{500, 1500}, 1.0f));
    EXPECT_FALSE(label.ContainsPoint(Point{1500, 1500}, 1.0f));
}

TEST(DLabel, InvertedTextWithoutBackgroundIsWhiteOnTheTextColour)
{
    DPaper paper = TextPaper();
    DLabelSingleline label(paper);
    label.font = FontOf(QStringLiteral("Arial"), 1000);
    label.content = QStringLiteral("HH");
    label.x = 1000;
    label.y = 1000;
    label.SetBounds(Rect{1000, 1000, 5000, 2000});
    label.foreColor = 0x0000FF;  // red
    // Colours are stored blue-green-red, so 0x0000FF draws as red; inverted text with no
    // background fills behind the text in that colour and draws the glyphs white.
    label.invert = true;
    const QImage image = Drawn(label);
    const QRgb red = qRgb(255, 0, 0);
    const QRect background = PixelBox(image, [&](QRgb c) { return (c & 0xFFFFFF) == (red & 0xFFFFFF); });
    // The box top is at pixel 100, and its height of 1000 units is 100 pixels.
    EXPECT_EQ(background.top(), 100);
    EXPECT_EQ(background.height(), 100) << "the full box height";
    EXPECT_LT(background.width(), 400) << "only as wide as the text";
    int white = 0;
    for (int y = 110; y < 190; ++y)
        for (int x = background.left(); x <= background.right(); ++x)
            white += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_GT(white, 200) << "white glyphs on the red background";
    EXPECT_EQ(CountPixels(image, qRgb(0, 0, 0)), 0) << "nothing black";
}

TEST(DLabel, BackgroundFillsTheTextOrTheWholeBox)
{
    DPaper paper = TextPaper();
    const QRgb blue = qRgb(0, 0, 255);
    for (bool single : {true, false}) {
        for (bool box : {false, true}) {
            SCOPED_TRACE(std::string(single ? "single" : "multi") + (box ? " box" : " text"));
            std::unique_ptr<DLabel> label;
            if (single)
                label = std::make_unique<DLabelSingleline>(paper);
            else
                label = std::make_unique<DLabelMultiline>(paper);
            label->font = FontOf(QStringLiteral("Arial"), 500);
            label->content = QStringLiteral("ab");
            label->SetBounds(Rect{1000, 1000, 5000, 1500});
            // 0xFF0000 in blue-green-red order is blue.
            label->backColor = 0xFF0000;
            label->boxBackground = box;
            const QRect filled = PixelBox(Drawn(*label), [&](QRgb c) { return (c & 0xFFFFFF) == (blue & 0xFFFFFF); });
            // The box (1000, 1000, 5000, 1500) is 400 by 50 pixels at (100, 100); a box background
            // fills all of it, and otherwise only the width of "ab" is filled.
            EXPECT_EQ(filled.left(), 100);
            EXPECT_EQ(filled.top(), 100);
            EXPECT_EQ(filled.height(), 50);
            if (box)
                EXPECT_EQ(filled.width(), 400);
            else
                EXPECT_LT(filled.width(), 100);
        }
    }
}

TEST(DLabel, SingleLineShrinkSqueezesTheTextIntoTheBoxAtFullHeight)
{
    DPaper paper = TextPaper();
    DLabelSingleline label(paper);
    label.font = FontOf(QStringLiteral("Arial"), 1000);
    label.content = QStringLiteral("WIDE TEXT");
    label.x = 1000;
    label.y = 1000;
    label.autoSize = true;
    // An auto-size layout fits the box to the natural text, then auto-size is turned off so the
    // box stays fixed.
    label.LayoutText(true);
    label.autoSize = false;
    const QRect natural = InkBox(Drawn(label));

    label.shrinkToFit = true;
    // At half the fitted width, shrinking squeezes the text sideways to about half its natural ink
    // width and keeps its top and height.
    label.SetBounds(Rect{1000, 1000, 1000 + label.width / 2, 2000});
    const QRect squeezed = InkBox(Drawn(label));
    EXPECT_GE(squeezed.left(), 100);
    EXPECT_LE(squeezed.right() + 1, 100 + RoundToInt(label.width * kScale));
    EXPECT_NEAR(squeezed.width(), natural.width() / 2.0, 2.0);
    EXPECT_NEAR(squeezed.top(), natural.top(), 1);
    EXPECT_NEAR(squeezed.height(), natural.height(), 1);

    label.shrinkToFit = false;
    EXPECT_EQ(InkBox(Drawn(label)).width(), natural.width()) << "without shrinking it overflows the box";
}

TEST(DLabel, MultiLineShrinkStepsTheEmSizeDownToItsFloor)
{
    DPaper paper = TextPaper();
    DLabelMultiline label(paper);
    label.font = FontOf(QStringLiteral("Arial"), 1000);
    label.content = QStringLiteral("one two three four five six seven eight");
    label.x = 1000;
    label.y = 1000;
    label.SetBounds(Rect{1000, 1000, 5000, 2000});  // 400 x 100 device pixels: one line at the normal size
    // The normal em in device pixels for a 100-pixel line, which is 1000 units at kScale.
    const float normal = GdiFont::FromLineHeight(label.font, 100).EmSize();
    EXPECT_FLOAT_EQ(label.DrawingFont(kScale).EmSize(), normal) << "no shrinking unless asked";

    label.shrinkToFit = true;
    // The height the text needs when wrapped in the 400-pixel box with no height limit, at a given
    // em.
    const auto needed = [&](float em) {
        const GdiFont font = GdiFont::FromLineHeight(label.font, 100).WithEmSize(em);
        return TextLayout(label.content, font, RectF{100, 100, 400, 1e30f}).Bounds().height;
    };
    ASSERT_GT(needed(normal), 100.0f);
    const float shrunk = label.DrawingFont(kScale).EmSize();
    const float steps = normal - shrunk;
    EXPECT_GE(steps, 1.0f);
    // The em drops in whole pixels, down to the largest size whose wrapped text is at most 100
    // pixels tall.
    EXPECT_FLOAT_EQ(steps, std::round(steps)) << "whole device pixels of em size";
    EXPECT_LE(needed(shrunk), 100.0f);
    EXPECT_GT(needed(shrunk + 1), 100.0f) << "the largest size that fits";
    const QRect ink = InkBox(Drawn(label));
    EXPECT_GE(ink.top(), 100);
    EXPECT_LE(ink.bottom() + 1, 200);

    label.SetBounds(Rect{1000, 1000, 1300, 1050});  // 30 x 5 pixels: nothing fits
    // When no size fits, the em stops at 5 pixels.
    EXPECT_FLOAT_EQ(label.DrawingFont(kScale).EmSize(), 5.0f);

    label.content = QStringLiteral("one");
    label.SetBounds(Rect{1000, 1000, 5000, 2000});
    EXPECT_FLOAT_EQ(label.DrawingFont(kScale).EmSize(), normal) << "a text that fits keeps its size";
}

TEST(DLabel, LineSpacingMovesTheLinesApartFromTheTop)
{
    DPaper paper = TextPaper();
    DLabelMultiline label(paper);
    label.font = FontOf(QStringLiteral("Arial"), 600);
    label.content = QStringLiteral("H\nH\nH");
    label.SetBounds(Rect{1000, 1000, 3000, 4000});
    const std::vector<int> normal = InkLineTops(Drawn(label), 5);
    ASSERT_EQ(normal.size(), 3u);
    // A line height of 600 is 60 pixels at kScale, the pitch between line tops.
    EXPECT_EQ(normal[1] - normal[0], 60) << "line pitch = line height";
    EXPECT_EQ(normal[2] - normal[0], 120);

    // lineSpacing acts as a percentage of the line height: 200 doubles the pitch to 120 while the
    // first line stays put, and 100 gives the normal pitch.
    label.lineSpacing = 200;
    const std::vector<int> spaced = InkLineTops(Drawn(label), 5);
    ASSERT_EQ(spaced.size(), 3u);
    EXPECT_EQ(spaced[0], normal[0]);
    EXPECT_NEAR(spaced[1] - spaced[0], 120, 1) << "two line pitches";
    EXPECT_NEAR(spaced[2] - spaced[0], 240, 1) << "four line pitches";

    label.lineSpacing = 100;
    EXPECT_EQ(InkLineTops(Drawn(label), 5), normal);
}

TEST(DLabel, SpacedLinesWalkSurrogatePairsAndRefuseBrokenOnes)
{
    DPaper paper = TextPaper();
    DLabelMultiline label(paper);
    label.font = FontOf(QStringLiteral("Arial"), 600);
    label.lineSpacing = 150;
    label.SetBounds(Rect{1000, 1000, 5000, 4000});
    const GdiFont font = GdiFont::FromLineHeight(label.font, 60);
    const RectF box{100, 100, 400, 300};

    // U+20000 needs a surrogate pair, so its cell holds both code units, while a single-unit
    // character has 0 as its second.
    label.content = Text(u"a\n\U00020000b");
    const auto cells = label.CharacterCells(font, box);
    ASSERT_EQ(cells.size(), 3u) << "the line break has no cell";
    EXPECT_EQ(cells[1].first, 0xD840);
    EXPECT_EQ(cells[1].second, 0xDC00);
    EXPECT_EQ(cells[2].first, u'b');
    EXPECT_EQ(cells[2].second, 0);
    EXPECT_FLOAT_EQ(cells[1].bounds.y, cells[0].bounds.y + 60);

    for (const char16_t* broken : {u"ab\xDC00", u"ab\xD800", u"a\xD800z"}) {
        // The cases hold a lone low, a trailing high, and a high followed by a non-low surrogate;
        // the explicit length 3 keeps the lone unit, and each case gives no cells and no ink.
        label.content = QString::fromUtf16(broken, 3);
        EXPECT_TRUE(label.CharacterCells(font, box).empty());
        EXPECT_TRUE(InkBox(Drawn(label)).isNull()) << "nothing of a broken text is drawn";
    }
}

TEST(DLabel, BoundTextShowsItsFormatAppliedToTheSample)
{
    // Keys are case sensitive: batch is the number 17, while BATCH is the string used by the list
    // format.
    const Json::Value sample = ParseJson(R"({"batch":17,"BATCH":"ABC12","qty":5})");
    // Type 0 puts the bound value in place of {0}, with spaces inside the braces allowed, and
    // shows the raw content when the format is empty. Type 1 runs the format as a function of the
    // sample record. Type 2 reads a JSON list whose entries give a literal value (type 0) or a
    // sample key (type 1), each shown after its code in parentheses.
    const struct {
        uint8_t formatType;
        const char16_t* format;
        const char16_t* shown;
    } rows[] = {
        {0, u"{0}-{ 0 }", u"17-17"},
        {0, u"", u"raw text"},
        {1, u"function format(r) return r.qty .. ' 件' end", u"5 件"},
        {2,
         u"[{\"code\":\"01\",\"value\":\"12345678901231\",\"type\":0},{\"code\":\"10\",\"value\":\"BATCH\",\"type\":1}"
         u"]",
         u"(01)12345678901231(10)ABC12"},
    };
    DPaper paper = TextPaper();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.formatType);
        DLabelSingleline label(paper);
        label.autoSize = true;
        label.dataSource = QStringLiteral("batch");
        label.rawContent = QStringLiteral("raw text");
        label.formatType = row.formatType;
        label.format = Text(row.format);
        // ShownText looks up the value named by dataSource in the sample.
        EXPECT_EQ(label.ShownText(sample), Text(row.shown));
        EXPECT_TRUE(label.SetText(label.ShownText(sample)));
        EXPECT_EQ(label.content, Text(row.shown));
        EXPECT_GT(label.width, 318) << "laid out for the shown text";

        // Reading the text back formats the stored content of the named values.
        TextRecord record = ThroughBytes(label.ToRecord(), 7);
        // The record passes through label bytes in version 7; given the sample, FromRecord works
        // out the shown text again and lays out to the same width.
        const std::unique_ptr<DLabel> loaded = DLabel::FromRecord(paper, record, 7, sample);
        EXPECT_EQ(loaded->content, Text(row.shown));
        EXPECT_EQ(loaded->width, label.width);
    }
}

TEST(DLabel, TextsRoundTripThroughTheirRecord)
{
    DPaper paper = TextPaper();
    const Json::Value named = ParseJson(R"({"lot":"L-9","qty":3})");
    std::vector<std::unique_ptr<DLabel>> texts;

    auto plain = std::make_unique<DLabelSingleline>(paper);
    plain->rawContent = plain->content = Text(u"标签 Label");
    // Flags are turned on and printable off, alongside colours, alignment and a bold italic
    // underlined struck-out font, so any field the record drops shows in the Fields comparison.
    plain->invert = plain->autoSize = plain->boxBackground = plain->previewEditable = plain->keyword = true;
    plain->printable = false;
    plain->x = 120;
    plain->y = -40;
    plain->angle = 90;
    plain->foreColor = 0x00336699;
    plain->backColor = 0x00FFEEDD;
    plain->hAlign = 2;
    plain->font = FontOf(QStringLiteral("Arial"), 500, 700);
    plain->font.lfItalic = plain->font.lfUnderline = plain->font.lfStrikeOut = 1;
    texts.push_back(std::move(plain));

    auto bound = std::make_unique<DLabelSingleline>(paper);
    bound->dataSource = QStringLiteral("lot");
    bound->rawContent = QStringLiteral("L-9");
    bound->format = QStringLiteral("批号 {0}");
    bound->content = Text(u"批号 L-9");
    bound->autoSerial = true;
    bound->serialFactorId = QStringLiteral("F01");
    bound->serialFactorName = Text(u"日流水");
    bound->editType = 1;
    bound->editOptions = QStringLiteral("L-1|L-9");
    bound->shrinkToFit = true;
    bound->hAlign = 1;
    bound->width = 2500;
    bound->height = 318;
    texts.push_back(std::move(bound));

    auto spaced = std::make_unique<DLabelMultiline>(paper);
    spaced->dataSource = QStringLiteral("qty");
    spaced->rawContent = QStringLiteral("3");
    spaced->formatType = 1;
    spaced->format = QStringLiteral("function format(r) return r.qty * 2 end");
    spaced->content = QStringLiteral("6");
    spaced->lineSpacing = 150;
    spaced->vAlign = 1;
    spaced->hAlign = 1;
    spaced->width = 3000;
    spaced->height = 1200;
    spaced->font = FontOf(Text(u"黑体"), 400);
    texts.push_back(std::move(spaced));

    auto fitted = std::make_unique<DLabelMultiline>(paper);
    fitted->rawContent = fitted->content = Text(u"第一行\r\n第二行");
    fitted->autoSize = true;
    texts.push_back(std::move(fitted));

    for (const std::unique_ptr<DLabel>& text : texts) {
        // Layout runs first, so the sizes compare with those the loaded text works out.
        text->LayoutText(text->autoSize);
        SCOPED_TRACE(Fields(*text));
        const std::unique_ptr<DLabel> back = DLabel::FromRecord(paper, ThroughBytes(text->ToRecord(), 7), 7, named);
        EXPECT_EQ(Fields(*back), Fields(*text));
        // FromRecord takes a new id from the paper's counter, so the loaded text carries the
        // latest one.
        EXPECT_EQ(back->GetId(), paper.elementCounter) << "a fresh id";
    }

    // Version 6 keeps all but the fields it lacks; a format equal to the content survives.
    for (const std::unique_ptr<DLabel>& text : texts) {
        // The fields version 6 lacks are cleared first, so the round trip can still compare every
        // field.
        text->autoSerial = text->shrinkToFit = false;
        text->serialFactorId = text->serialFactorName = text->editOptions = QString();
        text->editType = text->formatType = 0;
        text->lineSpacing = 0;
        if (!text->format.isEmpty()) text->format = text->content = text->rawContent;
        text->LayoutText(text->autoSize);
        SCOPED_TRACE(Fields(*text));
        const std::unique_ptr<DLabel> back = DLabel::FromRecord(paper, ThroughBytes(text->ToRecord(), 6), 6, named);
        EXPECT_EQ(Fields(*back), Fields(*text));
    }
}

}  // namespace d_label_test
