/*
 * Tests the barcode design element on a paper of 203 dots per 2540 element units. SetProperties,
 * SetText, FromRecord and Regenerate turn settings into a shared symbol of dots and a box in
 * element units. Handle drags and SetBounds are turned into whole module widths or bar heights.
 * Content the symbology refuses keeps an outline and a reason in Refusal(). Other tests draw the
 * element to check colours and quarter turns with a decoder, and round-trip records through
 * versions 7 and 6.
 */
#include "model/design/DBarcode.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <vector>

#include "CodeTestSupport.h"
#include "ElementTestSupport.h"
#include "TextTestSupport.h"
#include "tests/support/TestSupport.h"

namespace barcode_element_test {

using namespace morvak;
using elementtest::Canvas;
using texttest::InkBox;
using texttest::ParseJson;
using texttest::ThroughBytes;

namespace {

using codetest::Drag;
using codetest::kDotScale;
using codetest::Paper203;

// The barcode wizard's values for a new code with this content.
BarcodeProperties WizardValues(const char* type, const QString& content, int32_t moduleWidth = 2, bool showText = true)
{
    // Only type, content, module width and showText are set; every other field keeps
    // BarcodeProperties' defaults, which give the 500-unit bars the tests below expect.
    BarcodeProperties p;
    p.typeName = QString::fromLatin1(type);
    p.content = content;
    p.moduleWidth = moduleWidth;
    p.showText = showText;
    return p;
}

}  // namespace

TEST(BarcodeElement, GeneratesItsSymbolAndBoxAtThePapersResolution)
{
    // A code built from the paper alone has no symbol and an empty box until properties are set.
    DPaper paper = Paper203();
    DBarcode code(paper);
    EXPECT_EQ(code.type, ElementType::Barcode);
    EXPECT_EQ(code.GetDisplayName(), QStringLiteral("一维码"));
    EXPECT_EQ(code.symbol, nullptr);
    EXPECT_EQ(code.GetBounds(), Rect{});

    // showText is off, so the symbol's height is the bars alone.
    EXPECT_TRUE(code.SetProperties(WizardValues("Code 128", "123456", 2, false)));
    ASSERT_NE(code.symbol, nullptr);
    // Code C: start, three digit pairs, check character (11 modules each) and stop (13): 68
    // modules of 2 dots; bars 500 × 203 / 2540 = 39.96 → 40 dots.
    EXPECT_EQ(code.symbol->width, 136);
    EXPECT_EQ(code.symbol->height, 40);
    EXPECT_EQ(code.width, 1702);  // 136 × 2540 / 203 = 1701.7
    EXPECT_EQ(code.height, 500);  // 40 × 2540 / 203 = 500.5

    // Writing the field does not rebuild the code; Regenerate adds the margin to each side: 1702 +
    // 2 × 100 = 1902 and 500 + 2 × 100 = 700.
    code.margin = 100;
    code.Regenerate();
    EXPECT_EQ(code.width, 1902);
    EXPECT_EQ(code.height, 700);

    // Each way to lose the symbol keeps the settings. Without content, type or size the box is the
    // two margins; content the type refuses keeps the box, the code's outline, with the reason.
    const struct {
        // lose changes one setting of a copy; refused marks the cases where the type rejects the
        // content rather than lacking something.
        std::function<void(DBarcode&)> lose;
        bool refused;
    } losses[] = {
        {[](DBarcode& c) { c.content.clear(); }, false},
        {[](DBarcode& c) { c.typeName.clear(); }, false},
        {[](DBarcode& c) { c.typeName = QStringLiteral("QR Code"); }, true},
        {[](DBarcode& c) {
             c.content = QStringLiteral("12A");
             c.typeName = QStringLiteral("EAN 13");
         },
         true},
        {[](DBarcode& c) { c.moduleWidth = 0; }, false},
        {[](DBarcode& c) { c.barHeight = -5; }, false},
    };
    // Every case starts from a copy of the code with the 100-unit margin, so the expected boxes
    // come from that code.
    for (size_t i = 0; i < std::size(losses); ++i) {
        SCOPED_TRACE(i);
        DBarcode lost(code);
        losses[i].lose(lost);
        lost.Regenerate();
        EXPECT_EQ(lost.symbol, nullptr);
        // A refusal keeps the last outline, 1902 × 700; any other loss shrinks the box to the two
        // margins, 2 × 100 = 200 each way.
        EXPECT_EQ(lost.GetBounds(), losses[i].refused ? (Rect{0, 0, 1902, 700}) : (Rect{0, 0, 200, 200}));
        // The reason is non-empty exactly for refused content.
        EXPECT_EQ(lost.Refusal().isEmpty(), !losses[i].refused);
    }
}

TEST(BarcodeElement, TextHeightCountsModuleWidths)
{
    DPaper paper = Paper203();
    DBarcode code(paper);
    code.moduleWidth = 2;
    const struct {
        int32_t lfHeight;
        int32_t textHeight;  // lines × 2 dots × 2540 / 203
    } rows[] = {{6, 225}, {7, 175}, {9, 225}, {20, 500}, {21, 225}, {0, 225}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lfHeight);
        code.font.lfHeight = row.lfHeight;
        EXPECT_EQ(code.TextHeight(), row.textHeight);
    }
}

TEST(BarcodeElement, SideHandlesChooseWholeModuleWidths)
{
    DPaper paper = Paper203();
    const struct {
        const char* what;
        int32_t handle;
        int32_t module;
        // The rows show that narrowing scales the module with the width, while widening stops at
        // 10 or keeps a larger module. The least module is 1.
        int32_t halfWidths;  // the drag: dx = width × halfWidths / 2
        int32_t expectedModule;
    } rows[] = {
        {"right, widening at 10", 3, 10, 1, 10},          {"right, half the width back at 10", 3, 10, -1, 5},
        {"right, far left at 2", 3, 2, -40, 1},           {"right, widening at 50 keeps 50", 3, 50, 1, 50},
        {"right, narrowing at 50", 3, 50, -1, 25},        {"left, far right at 4", 7, 4, 40, 1},
        {"left, widening at 50 keeps 50", 7, 50, -1, 50}, {"bottom-left, widening at 5 stops at 10", 6, 5, -40, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        DBarcode code(paper);
        code.SetProperties(WizardValues("Code 128", "123456", row.module));
        code.x = 3000;
        code.y = 1000;
        const Rect start = code.GetBounds();
        // dx is a fraction of the current width: halfWidths −1 on a 1000-unit code moves the
        // handle 500 units left.
        Drag(code, row.handle, code.width * row.halfWidths / 2, 0);
        EXPECT_EQ(code.moduleWidth, row.expectedModule);

        // A code built fresh with the expected module gives the width the symbol must have after
        // the drag.
        DBarcode expected(paper);
        expected.SetProperties(WizardValues("Code 128", "123456", row.expectedModule));
        EXPECT_EQ(code.width, expected.width) << "the width follows the symbol";
        // Handles 6 and 7 are on the left, so only they shift x, and only when the module actually
        // changed.
        const bool leftHandle = row.handle == 6 || row.handle == 7;
        EXPECT_EQ(code.x != start.left, leftHandle && row.expectedModule != row.module)
            << "only the dragged edge moves";
        EXPECT_EQ(code.y, start.top);
        // An unchanged module leaves the box as it was; a new one rebuilds the text larger, so the
        // height grows to hold it.
        if (row.expectedModule == row.module)
            EXPECT_EQ(code.GetBounds(), start);
        else
            EXPECT_EQ(code.height, std::max(start.Height(), 2 * code.TextHeight())) << "room for the larger text";
    }
}

TEST(BarcodeElement, SetBoundsAtTheWidestModuleTakesOnlyTheHeight)
{
    DPaper paper = Paper203();
    DBarcode code(paper);
    code.SetProperties(WizardValues("Code 128", "123456", 10));
    code.x = 500;
    code.y = 400;
    const int32_t width = code.width;

    // The rectangle is 4000 units wider than the code and starts left of it, but at module 10 the
    // width cannot grow.
    code.SetBounds(Rect{200, 300, 200 + width + 4000, 300 + 3000});
    EXPECT_EQ(code.moduleWidth, 10);
    // x stays at 500 rather than 200: the horizontal part of the rectangle is ignored, while y and
    // height are taken.
    EXPECT_EQ(code.x, 500);
    EXPECT_EQ(code.width, width);
    EXPECT_EQ(code.y, 300);
    EXPECT_EQ(code.height, 3000);
    // The bars fill what the text line leaves of the new height.
    EXPECT_EQ(code.barHeight, 3000 - code.TextHeight());
}

TEST(BarcodeElement, TopAndBottomStopAtTheTextHeights)
{
    DPaper paper = Paper203();
    for (const bool showText : {true, false}) {
        SCOPED_TRACE(showText);
        DBarcode code(paper);
        code.SetProperties(WizardValues("Code 39", "A1", 2, showText));
        code.x = 100;
        code.y = 200;
        const Rect start = code.GetBounds();
        const int32_t text = code.TextHeight();
        // The least height is two text heights with text shown and one without.
        const int32_t least = showText ? 2 * text : text;

        // Handle 1 is the top edge; it stops so the bottom edge stays where it was.
        Drag(code, 1, 0, 5000);  // the top far below the bottom
        EXPECT_EQ(code.y, start.bottom - least);
        // The height comes back from the symbol's dots, so it may differ by one unit.
        EXPECT_NEAR(code.height, least, 1);  // the symbol's rounding
        EXPECT_EQ(code.x, start.left);
        EXPECT_EQ(code.width, start.Width());

        const Rect shortened = code.GetBounds();
        // Handle 5 is the bottom edge; the top stays fixed.
        Drag(code, 5, 0, -5000);  // the bottom far above the top
        EXPECT_EQ(code.y, shortened.top);
        EXPECT_NEAR(code.height, least, 1);

        Drag(code, 5, 0, 300);
        EXPECT_NEAR(code.height, least + 300, 1);
    }
}

TEST(BarcodeElement, SetTextKeepsTheSymbolUnlessTheTextIsNewAndValid)
{
    DPaper paper = Paper203();
    DBarcode code(paper);
    code.SetProperties(WizardValues("EAN 13", "690123456789"));
    const std::shared_ptr<const DPathInfo> first = code.symbol;
    ASSERT_NE(first, nullptr);
    // Copying shares the symbol pointer and keeps the same id.
    const DBarcode copy(code);
    EXPECT_EQ(copy.symbol, first) << "copies share the symbol";
    EXPECT_EQ(copy.GetId(), code.GetId());

    // Unchanged text returns false; so do a letter in EAN 13 digits and empty text. None of them
    // touch the symbol or content.
    EXPECT_FALSE(code.SetText(QStringLiteral("690123456789")));
    EXPECT_FALSE(code.SetText(QStringLiteral("69012345678A")));
    EXPECT_FALSE(code.SetText(QString()));
    EXPECT_EQ(code.symbol, first);
    EXPECT_EQ(code.content, QStringLiteral("690123456789"));

    // New valid text builds a new symbol object rather than writing into the shared one.
    EXPECT_TRUE(code.SetText(QStringLiteral("400638133393")));
    EXPECT_NE(code.symbol, first);
    EXPECT_EQ(copy.symbol, first) << "regeneration replaces, never changes, the shared symbol";
    // Both are 12-digit EAN 13 codes, so the widths match.
    EXPECT_EQ(first->width, code.symbol->width);
}

TEST(BarcodeElement, SetPropertiesReportsAndRegeneratesOnChange)
{
    DPaper paper = Paper203();
    DBarcode code(paper);
    BarcodeProperties p = WizardValues("Code 128", "ABC");
    EXPECT_TRUE(code.SetProperties(p));
    // The same values again report no change.
    EXPECT_FALSE(code.SetProperties(p));
    const std::shared_ptr<const DPathInfo> before = code.symbol;

    // lfHeight 14 is only stored while customFont is off.
    p.font.lfHeight = 14;  // without a custom font, a new font changes nothing drawn
    EXPECT_FALSE(code.SetProperties(p));
    EXPECT_EQ(code.font.lfHeight, 14) << "but is kept";
    EXPECT_EQ(code.symbol, before);

    p.customFont = true;
    EXPECT_TRUE(code.SetProperties(p));
    // At module 2, 14 lines instead of 9 add 5 × 2 = 10 dots to the symbol's height.
    EXPECT_EQ(code.symbol->height, before->height + 5 * 2) << "a text line of 14 module widths, not 9";

    p.includeAsterisks = true;
    EXPECT_TRUE(code.SetProperties(p));
    p.moduleWidth = 3;
    EXPECT_TRUE(code.SetProperties(p));
    // Width scales with the module: a 136-dot symbol at module 2 becomes 68 × 3 = 204 dots.
    EXPECT_EQ(code.symbol->width, before->width / 2 * 3);
}

TEST(BarcodeElement, CodesWithoutSymbolOnlyMoveUnderEveryHandleAndRectangle)
{
    DPaper paper = Paper203();
    std::vector<DBarcode> codes;
    // Three codes without a symbol: empty content, letters for EAN 13, and a loaded record whose
    // module is then forced to zero.
    codes.emplace_back(paper);  // empty content
    codes.emplace_back(paper);
    codes.back().SetProperties(WizardValues("EAN 13", "not digits"));
    BarcodeRecord zeroModule;
    zeroModule.typeName = "Code 128";
    zeroModule.rawContent = "123";
    zeroModule.barHeight = 500;
    zeroModule.margin = 50;
    codes.emplace_back(paper);
    // FromRecord raises the module width to at least 1, so zero has to be written afterwards and
    // regenerated.
    codes.back().FromRecord(zeroModule, 7);
    EXPECT_EQ(codes.back().moduleWidth, 1) << "a record's module width is at least 1";
    codes.back().moduleWidth = 0;
    codes.back().Regenerate();

    for (DBarcode& code : codes) {
        SCOPED_TRACE(code.content.toStdString());
        ASSERT_EQ(code.symbol, nullptr);
        code.angle = 30;
        // The size is read after the turn, so each drag is compared against the turned code.
        const int32_t width = code.width, height = code.height;  // refused content keeps a box
        // Every handle from −1 to 8 and each drag direction must leave the size alone.
        for (int32_t handle = -1; handle <= 8; ++handle) {
            for (const Point d : {Point{400, 0}, Point{-400, 0}, Point{0, 700}, Point{-90, -700}}) {
                Drag(code, handle, d.x, d.y);
                EXPECT_EQ(code.width, width);
                EXPECT_EQ(code.height, height);
            }
        }
        // SetBounds only moves such a code to the rectangle's top-left corner.
        code.SetBounds(Rect{10, 20, 30, 40});
        EXPECT_EQ(code.GetBounds().left, 10);
        EXPECT_EQ(code.GetBounds().top, 20);
        EXPECT_EQ(code.width, width);
    }
}

// Content the symbology refuses leaves no symbol but the code's place: its outline, and the
// encoder's reason for the status bar or tooltip. Right check digits typed with EAN codes are taken.
TEST(BarcodeElement, ContentThatCannotBeDrawnShowsItsOutlineAndWhy)
{
    DPaper paper = Paper203();
    DBarcode twelve(paper);
    twelve.SetProperties(WizardValues("EAN 13", "690123456789"));
    ASSERT_NE(twelve.symbol, nullptr);
    EXPECT_TRUE(twelve.Refusal().isEmpty());

    // The record carries the data source "ean", which the reason names in brackets. Its zero box
    // makes FromRecord derive the size itself.
    BarcodeRecord record = twelve.ToRecord();
    record.dataSource = "ean";
    record.width = record.height = 0;  // saved with no box
    const struct {
        const char* content;
        bool checkDigit;
        const char* refusal;  // empty: drawn as the twelve digits are
    } rows[] = {
        {"6901234567892", true, ""},
        {"6901234567890", true, "条码内容无效：EAN 13（ean）：Invalid number"},
        {"69012345678", true, "条码内容无效：EAN 13（ean）：[EAN13] Invalid text length ."},
        {"690123456789", false, "条码内容无效：EAN 13（ean）：[EAN13] Invalid text length ."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.content);
        record.rawContent = row.content;
        record.checkDigit = row.checkDigit;
        DBarcode code(paper);
        code.FromRecord(record, 7);
        code.x = code.y = 500;
        EXPECT_EQ(code.Refusal(), QString::fromUtf8(row.refusal));
        const QImage image = [&] {
            QImage canvas = Canvas(400, 200);
            QPainter painter(&canvas);
            code.Draw(painter, false, false, kDotScale);
            return canvas;
        }();
        // An empty reason means the code draws as the twelve-digit code does, at the same width.
        if (!*row.refusal) {
            ASSERT_NE(code.symbol, nullptr);
            EXPECT_EQ(code.GetBounds().Width(), twelve.width);
            continue;
        }
        // No bars, only a red frame the size of the type's sample at these settings.
        EXPECT_EQ(code.symbol, nullptr);
        EXPECT_EQ(code.width, twelve.width);
        EXPECT_EQ(code.height, twelve.height);
        // Red counts the frame's pixels and black counts any bar pixels; with no symbol there must
        // be no bars.
        int red = 0, black = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                red += qRed(c) > 150 && qGreen(c) < 80 ? 1 : 0;
                black += qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80 ? 1 : 0;
            }
        EXPECT_GT(red, 100);
        EXPECT_EQ(black, 0);
    }

    // A refusal met later keeps the box where the code was; valid content draws again.
    const int32_t width = twelve.width;
    // With checkDigit off, twelve digits are too few. The refusal keeps the box, and its reason
    // names no data source because this code has none.
    BarcodeProperties p = WizardValues("EAN 13", "690123456789");
    p.checkDigit = false;
    EXPECT_TRUE(twelve.SetProperties(p));
    EXPECT_EQ(twelve.symbol, nullptr);
    EXPECT_EQ(twelve.width, width);
    EXPECT_EQ(twelve.Refusal(), QString::fromUtf8("条码内容无效：EAN 13：[EAN13] Invalid text length ."));
    // Valid content draws again and clears the reason.
    p.content = "6901234567892";
    EXPECT_TRUE(twelve.SetProperties(p));
    EXPECT_NE(twelve.symbol, nullptr);
    EXPECT_TRUE(twelve.Refusal().isEmpty());
}

TEST(BarcodeElement, DrawsItsBackgroundOnlyWhenItDiffersFromTheBars)
{
    DPaper paper = Paper203();
    DBarcode code(paper);
    code.SetProperties(WizardValues("Code 128", "123456", 2, false));
    code.margin = 200;
    code.Regenerate();
    code.x = 500;
    code.y = 500;
    // backColor −1 means no background. Colours keep red in the low byte, so 0x0000FF paints red.
    // A background equal to the bars is not drawn.
    const struct {
        int32_t backColor;
        int32_t foreColor;
        QRgb margin;  // a pixel in the margin
    } rows[] = {
        {-1, 0x000000, qRgb(255, 255, 255)},
        {0x0000FF, 0x000000, qRgb(255, 0, 0)},
        {0x00FF00, 0x00FF00, qRgb(255, 255, 255)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.backColor);
        code.backColor = row.backColor;
        code.foreColor = row.foreColor;
        QImage image = Canvas(400, 200);
        QPainter painter(&image);
        code.Draw(painter, false, false, kDotScale);
        painter.end();
        // At kDotScale, x = 500 is 40 pixels and the 200-unit margin is 16, so (45, 45) lies in
        // the margin before the bars at 56.
        EXPECT_EQ(image.pixel(45, 45), row.margin);
        // The bars fill the box inside the margins: 136 dots from x = 40 + 16.
        if (row.backColor < 0) {
            // Without a background the ink is the bars alone: 136 × 40 dots inside the margins.
            EXPECT_EQ(InkBox(image), QRect(56, 56, 136, 40));
        }
    }
}

TEST(BarcodeElement, DrawnAtOneDotPerPixelReadsBackInEveryQuarterTurn)
{
    DPaper paper = Paper203();
    const struct {
        const char* type;
        const char* content;
        bool checkDigit;
        // EAN 13 reads back with its check digit 2 appended to the twelve typed digits.
        std::string expected;
    } rows[] = {
        {"Code 128", "QDK-11 ok", true, "QDK-11 ok"},
        {"EAN 13", "690123456789", true, "6901234567892"},
        {"Code 39", "LOT 42", false, "LOT 42"},
    };
    for (const auto& row : rows) {
        DBarcode code(paper);
        BarcodeProperties p = WizardValues(row.type, QString::fromLatin1(row.content));
        p.checkDigit = row.checkDigit;
        code.SetProperties(p);
        ASSERT_NE(code.symbol, nullptr) << row.type;
        // The returned side sizes a square canvas with the code centred in it for every turn.
        const int side = codetest::CentreOnCanvas(code, code.width, code.height);
        QRect unturned;
        for (const int32_t angle : {0, 90, 180, 270}) {
            SCOPED_TRACE(std::string(row.type) + " at " + std::to_string(angle));
            code.angle = angle;
            // Drawn at the angle and turned back upright, so ink and decoding compare across
            // turns.
            const QImage upright = codetest::DrawnUpright(code, side);
            // Turned about its anchor: the same ink as unturned, in the element's box.
            const QRect ink = InkBox(upright);
            if (angle == 0) unturned = ink;
            EXPECT_EQ(ink, unturned);
            // The ink starts at the canvas's middle row, since the code turns about its anchor.
            EXPECT_EQ(ink.top(), side / 2);
            const qdktest::Decoded decoded = qdktest::DecodeBarcode(upright);
            ASSERT_TRUE(decoded.ok);
            EXPECT_EQ(decoded.text, row.expected);
        }
    }
}

TEST(BarcodeElement, RoundTripsThroughItsRecordInBothVersions)
{
    DPaper paper = Paper203();
    // The named values feed dataSource "lot", so format "P{0}" makes the content "PL-9".
    const Json::Value named = ParseJson(R"({"lot":"L-9"})");
    DBarcode code(paper);
    code.SetProperties(WizardValues("Code 128", "L-9"));
    code.printable = false;
    code.textAbove = code.checkDigit = code.includeAsterisks = code.customFont = code.printAsGraphic = true;
    code.previewEditable = code.keyword = code.autoSerial = true;
    code.x = 120;
    code.y = -40;
    code.angle = 90;
    code.textAlign = 3;
    code.wideRatio = 3.0f;
    code.font.lfHeight = 12;
    code.foreColor = 0x00336699;
    code.backColor = 0x00FFEEDD;
    code.margin = 30;
    code.dataSource = QStringLiteral("lot");
    code.rawContent = QStringLiteral("L-9");
    code.format = QStringLiteral("P{0}");
    code.formatType = 0;
    code.serialFactorId = QStringLiteral("F01");
    code.serialFactorName = QStringLiteral("日流水");
    code.content = QStringLiteral("PL-9");
    code.Regenerate();

    for (const int version : {7, 6}) {
        SCOPED_TRACE(version);
        // Version 6 records lack the serial, format, colour and margin fields, so the code is
        // reset to what loading returns for them. Content without a format is the raw content.
        if (version == 6) {  // what version 6 lacks comes back as the defaults
            code.autoSerial = false;
            code.serialFactorId = code.serialFactorName = code.format = QString();
            code.foreColor = 0;
            code.backColor = -1;
            code.margin = 0;
            code.content = code.rawContent;
            code.Regenerate();
        }
        ASSERT_NE(code.symbol, nullptr);
        DBarcode back(paper);
        // Passing the record through bytes checks what is stored, and FromRecord applies the
        // format to the named values.
        back.FromRecord(ThroughBytes(code.ToRecord(), version), version, named);
        EXPECT_EQ(back.ToRecord(), code.ToRecord());
        // printable is compared on its own, next to the whole record.
        EXPECT_EQ(back.printable, code.printable);
        EXPECT_EQ(back.content, code.content) << "the format applied to the named values";
        ASSERT_NE(back.symbol, nullptr);
        // Equal paths show that the loaded code builds the same symbol.
        EXPECT_EQ(back.symbol->path, code.symbol->path);
    }
}

}  // namespace barcode_element_test
