#include "model/design/DVariable.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "platform/LogFont.h"
#include "platform/Rounding.h"
#include "platform/TextLayout.h"
#include "tests/model/design/TextTestSupport.h"

namespace d_variable_test {

using namespace morvak;
using namespace texttest;

namespace {

// The width that the serial number's own font gives text, in 0.01 mm.
int32_t NaturalWidth(const QString& text, const LOGFONTW& font)
{
    StringFormat noWrap;
    noWrap.noWrap = true;
    const GdiFont gdi = GdiFont::FromLineHeight(font, static_cast<float>(font.lfHeight));
    return std::max(1, RoundToInt(TextLayout(text, gdi, RectF{}, noWrap).Bounds().width));
}

QImage Drawn(const DVariable& serial, bool selected = false)
{
    QImage image = WhiteCanvas();
    QPainter painter(&image);
    serial.Draw(painter, selected, false, kScale);
    return image;
}

}  // namespace

TEST(DVariable, NewSerialNumberDefaults)
{
    DPaper paper = TextPaper();
    DVariable serial(paper);
    EXPECT_EQ(serial.GetId(), 1);
    EXPECT_EQ(serial.type, ElementType::SerialNumber);
    EXPECT_EQ(serial.GetDisplayName(), QString::fromUtf16(u"流水号"));
    EXPECT_EQ(serial.GetBounds(), (Rect{0, 0, 2000, 2000}));
    EXPECT_EQ(serial.font.lfHeight, 318);
    EXPECT_EQ(serial.font.lfWeight, 400);
    EXPECT_EQ(FaceName(serial.font), QString::fromUtf16(u"宋体"));
    EXPECT_EQ(serial.textColor, 0);
    EXPECT_EQ(serial.backColor, -1);
    EXPECT_FALSE(serial.HasDataSource());
}

TEST(DVariable, ResizingSetsTheFontHeightAndMeasuresTheWidth)
{
    DPaper paper = TextPaper();
    DVariable serial(paper);
    serial.text = QStringLiteral("000123");

    serial.SetBounds(Rect{100, 200, 150, 250});  // 0.5 mm high: raised to 2 mm
    EXPECT_EQ(serial.height, 200);
    EXPECT_EQ(serial.font.lfHeight, 200);
    EXPECT_EQ(serial.width, NaturalWidth(serial.text, serial.font)) << "the rectangle's width is not used";

    serial.SetBounds(Rect{300, 400, 300 + 5000, 1000});
    EXPECT_EQ(serial.GetBounds(), (Rect{300, 400, 300 + NaturalWidth(serial.text, serial.font), 1000}));

    serial.width = 777;  // an unchanged height moves the box and keeps its width
    serial.SetBounds(Rect{0, 0, 9999, 600});
    EXPECT_EQ(serial.GetBounds(), (Rect{0, 0, 777, 600}));

    serial.text.clear();
    serial.SetBounds(Rect{0, 0, 10, 1000});
    EXPECT_EQ(serial.width, NaturalWidth(QStringLiteral("i"), serial.font)) << "an empty text measures as i";
    EXPECT_GT(serial.width, 1);

    serial.font.lfHeight = 0;  // a text whose measured width rounds to 0
    serial.MeasureText();
    EXPECT_EQ(serial.width, 1);
}

TEST(DVariable, DrawsTheTextOnABackgroundAsWideAsTheText)
{
    DPaper paper = TextPaper();
    DVariable serial(paper);
    SetFaceName(serial.font, QStringLiteral("Arial"));
    serial.text = QStringLiteral("0042");
    serial.SetBounds(Rect{1000, 1000, 1000, 2000});
    EXPECT_TRUE(InkBox(Drawn(serial)).isValid());

    serial.inverse = true;  // default colours: white on black
    const QImage image = Drawn(serial);
    const QRect black = PixelBox(image, [](QRgb c) { return (c & 0xFFFFFF) == 0; });
    EXPECT_EQ(black, QRect(100, 100, RoundToInt(serial.width * kScale), 100));
    int white = 0;
    for (int y = 110; y < 190; ++y)
        for (int x = 100; x < black.right(); ++x) white += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_GT(white, 300) << "white digits";

    serial.text.clear();
    EXPECT_EQ(CountPixels(Drawn(serial, true), qRgb(255, 255, 255)), 800 * 500) << "an empty text draws nothing at all";
}

TEST(DVariable, RoundTripsThroughItsRecordAndKeepsTheStoredBox)
{
    DPaper paper = TextPaper();
    DVariable serial(paper);
    serial.printable = false;
    serial.inverse = true;
    serial.secondFlag = 3;
    serial.x = 150;
    serial.y = 250;
    serial.width = 4321;  // not the text's width: loading does not measure
    serial.height = 500;
    serial.angle = 270;
    serial.textColor = 0x112233;
    serial.backColor = 0x445566;
    serial.font = DefaultTextFont();
    serial.font.lfHeight = 500;
    serial.font.lfWeight = 700;
    SetFaceName(serial.font, QString::fromUtf16(u"黑体"));
    serial.text = QString::fromUtf16(u"批次0001");
    serial.definition = "{\"start\":1,\"step\":1}";

    const SerialNumberRecord record = ThroughBytes(serial.ToRecord(), 7);
    DVariable back(paper);
    back.FromRecord(record);
    EXPECT_EQ(back.GetId(), 2);
    EXPECT_EQ(back.ToRecord(), serial.ToRecord());
    EXPECT_EQ(back.text, serial.text);
    EXPECT_EQ(back.GetBounds(), serial.GetBounds());

    DVariable copy(back);
    EXPECT_EQ(copy.GetId(), back.GetId());
    EXPECT_EQ(copy.definition, serial.definition);

    SerialNumberRecord old;
    old.font = DefaultTextFont();
    old.font.lfHeight = -16;  // an em height in pixels from an old file
    SetFaceName(old.font, QStringLiteral("Arial"));
    DVariable converted(paper);
    converted.FromRecord(old);
    EXPECT_EQ(converted.font.lfHeight, 487);
    EXPECT_TRUE(converted.text.isEmpty());
    EXPECT_TRUE(converted.definition.empty());
}

}  // namespace d_variable_test
