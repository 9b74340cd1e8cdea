/*
 * Tests the 2-D barcode element on the Paper203 paper, where one dot is 2540 / 203 ≈ 12.51 units.
 * The Wizard helper sets type, content and module size, then regenerates so the element takes its
 * size from the symbol. The checks cover how width and height follow the modules, margins and
 * fixed-size mode, and how SetBounds and handle drags snap to whole module sizes. They also cover
 * where the logo tile sits, what is drawn with no symbol or no room, whether the drawing decodes
 * back at each right angle, and whether record round trips in versions 7 and 6 keep everything.
 */
#include "model/design/DBarcode2D.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "CodeTestSupport.h"
#include "ElementTestSupport.h"
#include "TextTestSupport.h"
#include "barcode/LogoTile.h"
#include "model/design/ElementDrawing.h"
#include "model/design/PictureStore.h"
#include "tests/support/TestSupport.h"

namespace barcode2_d_element_test {

using namespace morvak;
using elementtest::Canvas;
using texttest::InkBox;
using texttest::ParseJson;
using texttest::PixelBox;
using texttest::ThroughBytes;

namespace {

using codetest::Drag;
using codetest::kDotScale;
using codetest::Paper203;

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// The 2-D wizard's values for a new code with this content, its size forced.
void Wizard(DBarcode2D& code, const char* type, const QString& content, int32_t module = 3)
{
    code.typeName = QString::fromLatin1(type);
    code.content = code.rawContent = content;
    code.moduleWidth = code.moduleHeight = module;
    // Called last, so type, content and module sizes are all set before the symbol is built. With
    // true, the element is resized to the symbol even in fixed-size mode, as the fixed-size test
    // shows.
    code.Regenerate(true);
}

QImage Drawn(const DBarcode2D& code, int width, int height)
{
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    // kDotScale draws one pixel per dot, so the pixel boxes in these tests are in dots.
    code.Draw(painter, false, false, kDotScale);
    return image;
}

QImage RedSquare()
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// Accepts near-red pixels as well as exact 255, 0, 0.
bool IsRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

}  // namespace

TEST(Barcode2DElement, SizeFollowsTheModules)
{
    DPaper paper = Paper203();
    DBarcode2D code(paper);
    EXPECT_EQ(code.type, ElementType::Barcode2D);
    EXPECT_EQ(code.GetDisplayName(), QStringLiteral("二维码"));
    Wizard(code, "QR Code", QStringLiteral("123456"));
    ASSERT_NE(code.symbol, nullptr);
    // Six digits fit the smallest QR symbol, 21 modules across.
    EXPECT_EQ(code.symbol->width, 21);
    EXPECT_EQ(code.GetBounds(), (Rect{0, 0, 788, 788}));  // 21 × 3 × 2540 / 203 = 788.3

    code.moduleHeight = 5;
    code.margin = 50;
    code.UpdateSize();
    // Width stays 3 dots × 21 = 788 units plus 50 each side, 888. Height is 5 dots × 21 = 1313.8,
    // which rounds to 1314, plus 100 of margins gives 1414.
    EXPECT_EQ(code.width, 888);
    EXPECT_EQ(code.height, 1414);  // 21 × 5 → 1313.8

    // Content the encoder refuses leaves no symbol but keeps the box, its outline, with the reason;
    // no content leaves the placeholder of ten module heights.
    code.version = 1;
    code.autoExtent = false;
    // Version 1 is fixed and autoExtent is off, so 60 letters cannot fit. SetText still returns
    // true because the text changed; setting the same text again returns false.
    EXPECT_TRUE(code.SetText(QString(60, QChar('A'))));
    EXPECT_EQ(code.symbol, nullptr);
    EXPECT_EQ(code.width, 888);
    EXPECT_EQ(code.height, 1414);
    EXPECT_EQ(code.Refusal(), QString::fromUtf8("条码内容无效：QR Code：[QRCode] Text too big."));
    code.x = code.y = 100;
    const QImage outline = Drawn(code, 200, 200);
    int red = 0;
    // Counts the red pixels of the outline drawn for the refused content.
    for (int y = 0; y < outline.height(); ++y)
        for (int x = 0; x < outline.width(); ++x) red += IsRed(outline.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(red, 150);  // a dashed frame of 71 × 113 dots
    EXPECT_FALSE(code.SetText(QString(60, QChar('A'))));
    EXPECT_TRUE(code.SetText(QString()));
    EXPECT_EQ(code.symbol, nullptr);
    EXPECT_TRUE(code.Refusal().isEmpty());
    // Ten module heights of 5 dots give 50 dots. With both margins the side is 726, so the box
    // ends at 100 + 726.
    EXPECT_EQ(code.GetBounds(), (Rect{100, 100, 826, 826}));  // 50 dots → 625.6, plus the margins
}

// In fixed-size mode, SetBounds and SetText keep any rectangle, even a non-square one. Only
// Regenerate(true) brings back the symbol's square size.
TEST(Barcode2DElement, FixedSizeKeepsAnyRectangleUnlessForced)
{
    DPaper paper = Paper203();
    DBarcode2D code(paper);
    Wizard(code, "Data Matrix", QStringLiteral("FIXED"));
    code.fixedSize = true;
    code.SetBounds(Rect{100, 200, 1333, 517});
    EXPECT_EQ(code.GetBounds(), (Rect{100, 200, 1333, 517}));
    EXPECT_TRUE(code.SetText(QStringLiteral("FIXED 2")));
    EXPECT_EQ(code.GetBounds(), (Rect{100, 200, 1333, 517}));
    code.Regenerate(true);
    EXPECT_EQ(code.width, code.height);
    EXPECT_EQ(code.width, 526);  // seven code words need 14 × 14 modules: 525.5
}

// SetBounds keeps the given top-left corner and picks whole module sizes, between 1 and 100, to
// fill the rectangle less its margins. The size is then recomputed from the symbol, so it equals
// that of a code built directly with those modules.
TEST(Barcode2DElement, SetBoundsChoosesWholeModuleSizes)
{
    DPaper paper = Paper203();
    const struct {
        const char* what;
        int32_t width;  // of the rectangle
        int32_t height;
        int32_t moduleWidth;
        int32_t moduleHeight;
    } rows[] = {
        {"twice the size", 1576 + 100, 1576 + 100, 6, 6},
        {"wider only", 2600, 888, 10, 3},
        {"above 100", 300000, 30000, 100, 100},
        {"narrower than the margins", 100, 60, 3, 3},
        {"one module", 112, 112, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        DBarcode2D code(paper);
        code.margin = 50;
        Wizard(code, "QR Code", QStringLiteral("123456"));  // 888 × 888
        // Worked examples: "wider only" leaves 2500 units across 21 modules, about 9.5 dots each,
        // which gives 10, while 788 gives 3. "one module" leaves 12 units, which rounds below one,
        // so 1 is used. "narrower than the margins" leaves no room, and the modules stay at 3.
        code.SetBounds(Rect{40, 30, 40 + row.width, 30 + row.height});
        EXPECT_EQ(code.moduleWidth, row.moduleWidth);
        EXPECT_EQ(code.moduleHeight, row.moduleHeight);
        EXPECT_EQ(code.x, 40);
        EXPECT_EQ(code.y, 30);
        DBarcode2D expected(paper);
        expected.margin = 50;
        Wizard(expected, "QR Code", QStringLiteral("123456"));
        expected.moduleWidth = row.moduleWidth;
        expected.moduleHeight = row.moduleHeight;
        expected.UpdateSize();
        EXPECT_EQ(code.width, expected.width) << "the size comes back from the symbol";
        EXPECT_EQ(code.height, expected.height);
    }
}

// Dragging a handle changes the module size in whole dots, keeping the opposite edge fixed. A
// corner handle follows its larger drag component.
TEST(Barcode2DElement, HandlesMoveEdgesInWholeSteps)
{
    DPaper paper = Paper203();
    const int32_t step = 262;  // 788 / 3: one dot of module size over 21 modules
    const struct {
        const char* what;
        const char* type;
        int32_t handle;
        Point drag;
        Rect expected;  // from (1000, 1000, 1788, 1788), or the PDF 417 box
        int32_t moduleWidth;
    } rows[] = {
        // A step of drag counts double: 131 units is one step.
        {"top-left, mostly down", "QR Code", 0, {40, 131}, {1000 + step, 1000 + step, 1788, 1788}, 2},
        {"top-left, mostly left", "QR Code", 0, {-262, 100}, {1000 - 2 * step, 1000 - 2 * step, 1788, 1788}, 5},
        {"top-left, far down stops at one module",
         "QR Code",
         0,
         {0, 9000},
         {1000 + 2 * step, 1000 + 2 * step, 1788, 1788},
         1},
        {"bottom-right, mostly right", "QR Code", 4, {262, -10}, {1000, 1000, 1788 + 2 * step, 1788 + 2 * step}, 5},
        {"bottom, far down stops at 100",
         "QR Code",
         5,
         {0, 90000},
         {1000, 1000, 1000 + 100 * step, 1000 + 100 * step},
         100},
        {"left, against its limit", "QR Code", 7, {-90000, 0}, {1000 - 97 * step, 1000 - 97 * step, 1788, 1788}, 100},
        {"top-right, mostly up", "QR Code", 2, {10, -131}, {1000 - step, 1000 - step, 1788, 1788}, 4},
        {"top-right, narrowing", "QR Code", 2, {-131, 0}, {1000, 1000, 1788 - step, 1788 - step}, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        DBarcode2D code(paper);
        Wizard(code, row.type, QStringLiteral("123456"));
        code.x = code.y = 1000;
        // Worked example: top-left by (40, 131) is one step, so the module goes from 3 to 2 and
        // the corner moves inward by 262 while the bottom-right stays at 1788.
        Drag(code, row.handle, row.drag.x, row.drag.y);
        EXPECT_EQ(code.moduleWidth, row.moduleWidth);
        EXPECT_EQ(code.moduleHeight, row.moduleWidth);
        EXPECT_EQ(code.x, row.expected.left);
        EXPECT_EQ(code.y, row.expected.top);
        // The real width comes from 2540 / 203 rather than the rounded 262, so it may differ by up
        // to a module size.
        EXPECT_NEAR(code.width, row.expected.Width(), row.moduleWidth) << "whole modules, within rounding";
    }

    // PDF 417: each edge follows its own component.
    DBarcode2D pdf(paper);
    Wizard(pdf, "PDF 417", QStringLiteral("PDF417 code"), 2);
    pdf.x = pdf.y = 1000;
    const int32_t stepX = pdf.width / 2;
    const int32_t stepY = pdf.height / 2;
    // With module 2, one dot changes the width by stepX. A drag of stepX / 2 counts as one step,
    // taking moduleWidth to 1 and moving x right by stepX. The drag of -stepY counts as two steps,
    // taking moduleHeight to 4 and moving y up by 2 × stepY.
    Drag(pdf, 0, stepX / 2, -stepY);
    EXPECT_EQ(pdf.moduleWidth, 1);
    EXPECT_EQ(pdf.moduleHeight, 4);
    EXPECT_EQ(pdf.x, 1000 + stepX);
    EXPECT_EQ(pdf.y, 1000 - 2 * stepY);
}

TEST(Barcode2DElement, LogoTileSitsOverTheSymbolsCentre)
{
    DPaper paper = Paper203();
    PictureStore pictures;
    DBarcode2D code(paper);
    Wizard(code, "PDF 417", QStringLiteral("A logo over a PDF 417 symbol"), 2);
    // Taller modules keep the PDF 417 symbol wide, which the assert below requires.
    code.moduleHeight = 6;
    code.UpdateSize();
    code.x = code.y = 250;
    const QImage plain = Drawn(code, 400, 200);
    const QRect symbol = InkBox(plain);
    ASSERT_GT(symbol.width(), 2 * symbol.height()) << "a wide symbol";

    code.SetLogo(pictures.AddImage(RedSquare()));
    const QImage withLogo = Drawn(code, 400, 200);
    // The tile is worked out from the ink box of the plain drawing: 0.23 of its width, with a
    // corner radius of a tenth of that.
    const LogoTile tile =
        CentredLogoTile(RectF{float(symbol.x()), float(symbol.y()), float(symbol.width()), float(symbol.height())});
    EXPECT_NEAR(tile.box.width, 0.23 * symbol.width(), 1e-3);
    EXPECT_NEAR(tile.radius, 0.1 * tile.box.width, 1e-3);
    const QRect red = PixelBox(withLogo, IsRed);
    EXPECT_NEAR(red.left(), tile.picture.x, 1);
    EXPECT_NEAR(red.top(), tile.picture.y, 1);
    EXPECT_NEAR(red.right() + 1, tile.picture.x + tile.picture.width, 1);
    EXPECT_NEAR(red.bottom() + 1, tile.picture.y + tile.picture.height, 1);
    const QRect box(int(tile.box.x), int(tile.box.y), int(tile.box.width), int(tile.box.height));
    // The red picture must lie inside the tile box, within a pixel at each edge of the picture
    // rectangle.
    EXPECT_TRUE(box.contains(red)) << "the picture stays inside the tile";
    // White between the picture and the tile's straight sides, the symbol in its cut corners.
    EXPECT_EQ(withLogo.pixel(box.center().x(), box.top() + 1), kWhite);
    EXPECT_EQ(withLogo.pixel(box.left() + 1, box.center().y()), kWhite);
    EXPECT_EQ(withLogo.pixel(box.topLeft()), plain.pixel(box.topLeft()));
    EXPECT_EQ(withLogo.pixel(box.bottomRight()), plain.pixel(box.bottomRight()));
    // Outside the tile nothing changed.
    for (const QPoint p :
         {QPoint(symbol.left() + 2, symbol.top() + 2), QPoint(symbol.right() - 2, symbol.bottom() - 2)})
        EXPECT_EQ(withLogo.pixel(p), plain.pixel(p));

    // Logo bytes that cannot be decoded still give the white tile, without a picture.
    code.SetLogo(pictures.AddEncoded({1, 2, 3}));
    const QImage undecodable = Drawn(code, 400, 200);
    // No red at all, but white at the tile centre.
    EXPECT_TRUE(PixelBox(undecodable, IsRed).isNull());
    EXPECT_EQ(undecodable.pixel(box.center()), kWhite);
}

// A red background and a red logo make the red count tell what was drawn. Black ink appears only
// while the margins leave room for the symbol.
TEST(Barcode2DElement, FixedSizeWithoutRoomInsideTheMarginsDrawsOnlyTheBackground)
{
    DPaper paper = Paper203();
    PictureStore pictures;
    DBarcode2D code(paper);
    Wizard(code, "QR Code", QStringLiteral("margins"));
    code.fixedSize = true;
    code.backColor = 0x0000FF;  // red
    code.SetLogo(pictures.AddImage(RedSquare()));
    code.SetBounds(Rect{0, 0, 1000, 1000});
    // The box is 80 pixels wide; a margin of 500 leaves 0.16 pixels, 510 none.
    const struct {
        int32_t margin;
        bool room;
    } rows[] = {{0, true}, {300, true}, {510, false}, {700, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.margin);
        code.margin = row.margin;
        const QImage image = Drawn(code, 100, 100);
        // Black pixels mean the symbol was drawn.
        EXPECT_EQ(texttest::CountPixels(image, qRgb(0, 0, 0)) > 0, row.room);
        const int red = texttest::CountPixels(image, kRed);
        if (row.room)
            EXPECT_LT(red, 80 * 80) << "symbol and tile over the background";
        else
            EXPECT_EQ(red, 80 * 80) << "only the background";
    }
}

TEST(Barcode2DElement, DrawnAtOneDotPerPixelReadsBackAndFillsItsBox)
{
    DPaper paper = Paper203();
    PictureStore pictures;
    const Picture* logo = pictures.AddImage(RedSquare());
    const struct {
        const char* type;
        QString content;
        const Picture* logo;
        bool fixedSize;
    } rows[] = {
        {"QR Code", QStringLiteral("https://example.com/qdk?lot=17"), nullptr, false},
        {"QR Code", QStringLiteral("二维码 with a logo"), logo, false},
        {"PDF 417", QStringLiteral("条码打印测试：批号 A-17"), nullptr, false},
        {"Data Matrix", QStringLiteral("数据矩阵 0042"), nullptr, false},
        {"Data Matrix", QStringLiteral("stretched"), nullptr, true},
    };
    for (const auto& row : rows) {
        DBarcode2D code(paper);
        Wizard(code, row.type, row.content);
        code.SetLogo(row.logo);
        if (row.fixedSize) {
            code.fixedSize = true;
            code.SetBounds(Rect{0, 0, 1500, 900});
        }
        ASSERT_NE(code.symbol, nullptr) << row.type;
        // Returns the square canvas side; the element's anchor lands at its centre, as the check
        // below requires.
        const int side = codetest::CentreOnCanvas(code, code.width, code.height);
        for (const int32_t angle : {0, 90, 180, 270}) {
            SCOPED_TRACE(std::string(row.type) + " " + row.content.toStdString() + " at " + std::to_string(angle));
            code.angle = angle;
            const QImage upright = codetest::DrawnUpright(code, side);
            // Turned about its anchor, the symbol fills the element's box.
            const DeviceBox box = ToDeviceBox(code.x, code.y, code.width, code.height, kDotScale);
            ASSERT_EQ(box.x, side / 2);
            const QRect ink = InkBox(upright);
            EXPECT_NEAR(ink.left(), box.x, 1);
            EXPECT_NEAR(ink.top(), box.y, 1);
            EXPECT_NEAR(ink.right() + 1, box.x + box.width, 1);
            EXPECT_NEAR(ink.bottom() + 1, box.y + box.height, 1);
            // The symbol with a quiet zone: ZXing's Data Matrix search starts at the image centre.
            const QImage symbol = upright.copy(box.x - 20, box.y - 20, box.width + 40, box.height + 40);
            const qdktest::Decoded decoded = qdktest::DecodeBarcode(symbol);
            ASSERT_TRUE(decoded.ok);
            const QByteArray utf8 = row.content.toUtf8();
            // The decoded bytes equal the content's UTF-8, so non-ASCII content must be encoded as
            // UTF-8.
            EXPECT_EQ(decoded.bytes, std::vector<uint8_t>(utf8.begin(), utf8.end()));
        }
    }
}

// Four codes without a usable symbol or without room go through handles -1 to 8, four drags, three
// rectangles at 45 degrees, and a draw, each with and without fixed size. The rectangles include
// an empty one and one whose right and bottom lie before its left and top. The checks are that
// nothing crashes and that SetBounds keeps the given top-left each time.
TEST(Barcode2DElement, CodesWithoutSymbolSurviveEveryHandleAndRectangle)
{
    DPaper paper = Paper203();
    std::vector<DBarcode2D> codes;
    codes.emplace_back(paper);  // empty content
    codes.emplace_back(paper);
    Wizard(codes.back(), "QR Code", QString(8000, QChar('9')));  // more than any symbol holds
    Barcode2DRecord zeroModule;
    zeroModule.typeName = "PDF 417";
    zeroModule.rawContent = "";
    zeroModule.margin = 40;
    codes.emplace_back(paper);
    PictureStore pictures;
    // Loaded from a record that sets only the type, an empty content and a margin of 40.
    codes.back().FromRecord(zeroModule, 7, pictures);
    DBarcode2D narrow(paper);  // a box narrower than its margins
    Wizard(narrow, "Data Matrix", QStringLiteral("x"));
    narrow.margin = 5000;
    // Copies narrow into the vector.
    codes.push_back(narrow);

    for (DBarcode2D& code : codes) {
        for (const bool fixedSize : {false, true}) {
            code.fixedSize = fixedSize;
            code.angle = 45;
            for (int32_t handle = -1; handle <= 8; ++handle)
                for (const Point d : {Point{400, 0}, Point{-400, 10}, Point{0, 700}, Point{-90, -700}})
                    Drag(code, handle, d.x, d.y);
            for (const Rect r : {Rect{10, 20, 30, 40}, Rect{10, 20, 10, 20}, Rect{50, 50, -50, -50}}) {
                code.SetBounds(r);
                EXPECT_EQ(code.x, r.left);
                EXPECT_EQ(code.y, r.top);
            }
            QImage image = Canvas(50, 50);
            QPainter painter(&image);
            code.Draw(painter, true, false, kDotScale);
        }
    }
}

// Version 7 keeps every field. Before the version-6 pass, the fields that version lacks are set to
// the values loading yields, so the records must still compare equal.
TEST(Barcode2DElement, RoundTripsThroughItsRecordInBothVersions)
{
    DPaper paper = Paper203();
    PictureStore pictures;
    const Json::Value named = ParseJson(R"({"lot":"L-9"})");
    DBarcode2D code(paper);
    Wizard(code, "QR Code", QStringLiteral("L-9"));
    code.printable = false;
    code.printAsGraphic = code.previewEditable = code.keyword = code.autoSerial = true;
    code.autoExtent = false;
    code.x = 120;
    code.y = -40;
    code.angle = 270;
    code.errorLevel = 3;
    code.version = 2;
    code.mask = 5;
    code.moduleHeight = 4;
    code.foreColor = 0x00336699;
    code.backColor = 0x00FFEEDD;
    code.margin = 30;
    code.dataSource = QStringLiteral("lot");
    code.format = QStringLiteral("批号{0}");
    code.serialFactorId = QStringLiteral("F01");
    code.serialFactorName = QStringLiteral("日流水");
    code.content = QStringLiteral("批号L-9");
    code.SetLogo(pictures.AddImage(RedSquare()));
    code.fixedSize = true;
    code.SetBounds(Rect{120, -40, 1120, 960});
    code.Regenerate(false);

    for (const int version : {7, 6}) {
        SCOPED_TRACE(version);
        if (version == 6) {  // what version 6 lacks comes back as the defaults; a format equal to the content stays
            code.autoSerial = code.fixedSize = false;
            code.serialFactorId = code.serialFactorName = QString();
            code.foreColor = 0;
            code.backColor = -1;
            code.margin = 0;
            code.format = code.content = code.rawContent;
            code.Regenerate(false);
        }
        ASSERT_NE(code.symbol, nullptr);
        DBarcode2D back(paper);
        // Loading applies the format to the named values, so the restored content is rebuilt from
        // the format and the data, not copied.
        back.FromRecord(ThroughBytes(code.ToRecord(), version), version, pictures, named);
        EXPECT_EQ(back.ToRecord(), code.ToRecord());
        EXPECT_EQ(back.printable, code.printable);
        EXPECT_EQ(back.content, code.content) << "the format applied to the named values";
        ASSERT_NE(back.logo, nullptr);
        EXPECT_EQ(back.logo->image.pixel(5, 5), kRed);
        ASSERT_NE(back.symbol, nullptr);
        // The symbol is regenerated on load, so equal paths show that type, level, version, mask
        // and content all survived.
        EXPECT_EQ(back.symbol->path, code.symbol->path);
    }
}

}  // namespace barcode2_d_element_test
