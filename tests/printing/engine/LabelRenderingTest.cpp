// Labels drawn rather than encoded: the label bitmap of the first record, whole sheets (opaque and
// transparent), and the sheet on a PDF page, turned and fitted.

#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QTemporaryDir>

#include "printing/engine/LabelRendering.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/support/TestSupport.h"

namespace label_rendering_test {

namespace {

using namespace morvak;
using namespace enginetest;

// Opaque white as QImage::pixel reports it, alpha included, so it matches white in both RGB32 and
// premultiplied ARGB sheets.
constexpr QRgb kWhite = 0xFFFFFFFF;

// Bounding rectangle of inked pixels; a blank image leaves all four at -1, which is why tests
// check only left against -1.
struct InkBox {
    int left = -1, top = -1, right = -1, bottom = -1;  // inclusive; -1 without ink
};

// Pixels darker than mid grey.
InkBox InkOf(const QImage& image)
{
    // The first dark pixel replaces all four edges at once, so the min and max below never compare
    // against -1.
    InkBox box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128) continue;
            if (box.left < 0) box = {x, y, x, y};
            // For example, ink at (3, 5) then (7, 2) leaves left 3, right 7, top 2, bottom 5.
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// True when every pixel of area equals color exactly, alpha included; QRect::bottom() and right()
// are inclusive (left + width − 1), so both loops stop on the last row and column; area must lie
// inside the image.
bool AllOf(const QImage& image, const QRect& area, QRgb color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != color) return false;
    return true;
}

// On the 254 dpi papers here ten units make a dot, so 1000 × 600 is a 100 × 60 dot frame with a
// 4-dot wall.
BoxRecord Frame(int32_t width, int32_t height)
{
    BoxRecord box;
    box.width = width;
    box.height = height;
    box.lineWidth = 40;
    return box;
}

class LabelRendering : public testing::Test {
protected:
    // The paper white, as labels keep it (0 is black).
    void Load(PaperRecord paper, const std::vector<PackedRecord>& records, const std::string& rfid = {})
    {
        paper.backgroundColor = 0xFFFFFF;
        const std::vector<uint8_t> bytes = LabelBytes(paper, records, rfid);
        // An ASSERT here ends only Load, not the calling test.
        ASSERT_EQ(context.LoadLabelBytes(bytes.data(), bytes.size(), 0, 1), 0) << context.Message().toStdString();
    }
    QImage Label(bool useDefaults, const std::string& records)
    {
        QImage bitmap;
        // EXPECT rather than ASSERT, so a failed render still returns the empty bitmap and the
        // caller's comparison reports the records string.
        EXPECT_EQ(RenderLabelBitmap(context, useDefaults, records, bitmap), 0) << records;
        return bitmap;
    }

    // Holds the loaded label and the last result code and message, which every render call reads
    // or updates.
    VRLContext context;
};

TEST_F(LabelRendering, LabelBitmapRefusesRecordsItCannotDraw)
{
    Load(Paper254(), {PackRecord(TextAt(0, 0, "D", "n"))});
    const struct {
        const char* records;
        int32_t code;
        const char* message;
    } rows[] = {
        {"", -3, "打印数据不能为空"},
        {"null", -3, "打印数据不能为空"},
        {"[]", -3, "打印数据不能为空"},
        {"{", -2, "JSON格式不正确"},
        {"5", -4, "打印数据必须的JSON对象或JSON对象数组"},
        {R"("text")", -4, "打印数据必须的JSON对象或JSON对象数组"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.records);
        // Red and 3 × 3, so any resize of a refused output would show.
        QImage out(3, 3, QImage::Format_RGB32);
        out.fill(Qt::red);
        EXPECT_EQ(RenderLabelBitmap(context, true, row.records, out), row.code);
        EXPECT_EQ(context.ResultCode(), row.code);
        EXPECT_EQ(context.Message(), Q(row.message));
        EXPECT_EQ(out.size(), QSize(3, 3));  // nothing handed out
    }

    // Success leaves the last result alone.
    context.SetResult(7, Q("之前"));
    const QImage drawn = Label(false, R"({"n": "X"})");
    // The default paper renders at 500 × 300 dots as opaque RGB32.
    EXPECT_EQ(drawn.size(), QSize(500, 300));
    EXPECT_EQ(drawn.format(), QImage::Format_RGB32);
    // The earlier 7 survives a successful call, so after success the returned code, not
    // ResultCode, tells the outcome.
    EXPECT_EQ(context.ResultCode(), 7);
    EXPECT_EQ(context.Message(), Q("之前"));
}

TEST_F(LabelRendering, LabelBitmapDrawsTheFirstRecordWithTheDrawingRules)
{
    Load(Paper254(), {PackRecord(TextAt(100, 100, "Default", "n"))});
    const QImage first = Label(false, R"({"n": "First"})");
    const QImage blank = Label(false, R"({"n": ""})");
    EXPECT_EQ(InkOf(blank).left, -1);
    ASSERT_NE(InkOf(first).left, -1);
    // Only the first record of an array is drawn: three records give the same image as the first
    // alone.
    EXPECT_EQ(Label(false, R"([{"n": "First"}, {"n": "Second record"}, {"n": "Third"}])"), first);
    EXPECT_NE(Label(false, R"({"n": "Second record"})"), first);

    // An empty or missing member draws the default with useDefaults (encoding leaves it out).
    const QImage byDefault = Label(false, R"({"n": "Default"})");
    // The rows hold references to byDefault and blank, which outlive the loop; without
    // useDefaults, null and missing draw blank just as "" does.
    const struct {
        const char* records;
        bool useDefaults;
        const QImage& expected;
    } rows[] = {
        {R"({"n": ""})", true, byDefault},
        {R"({})", true, byDefault},
        {R"({"n": null})", true, byDefault},
        {R"({})", false, blank},
        {R"({"n": null})", false, blank},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.records) + (row.useDefaults ? " with defaults" : ""));
        EXPECT_EQ(Label(row.useDefaults, row.records), row.expected);
    }
}

TEST_F(LabelRendering, SheetPlacesEachRecordAndLeavesTheRestWhite)
{
    PaperRecord paper = Paper254(1000, 600);  // 100 × 60 dots
    paper.columns = 3;
    paper.leftMargin = paper.rightMargin = paper.topMargin = paper.bottomMargin = 100;  // 10 dots
    paper.columnGap = 200;                                                               // 20 dots
    Load(paper, {PackRecord(Frame(1000, 600))});

    QImage sheet;
    ASSERT_EQ(RenderSheetBitmap(context, false, false, false, false, false, R"([{}, {}])", sheet), 0);
    // Width 10 + 3 × 100 + 2 × 20 + 10 = 360; height 10 + 60 + 10 = 80 for one row of three
    // places.
    ASSERT_EQ(sheet.size(), QSize(10 + 3 * 100 + 2 * 20 + 10, 80));
    EXPECT_EQ(sheet.format(), QImage::Format_RGB32);
    // Places start at x 10 and 10 + 100 + 20 = 130, and their frames leave ink.
    EXPECT_FALSE(AllOf(sheet, QRect(10, 10, 100, 60), kWhite));
    EXPECT_FALSE(AllOf(sheet, QRect(130, 10, 100, 60), kWhite));
    // With two records, the third place from 130 + 100 + 20 = 250 through the right margin to 359
    // stays white over the full height.
    EXPECT_TRUE(AllOf(sheet, QRect(250, 0, 110, 80), kWhite));  // the third place

    // Transparent without background: clear margins and gaps, opaque white labels.
    QImage clear;
    // Three records fill every place, and the two leading flags give a premultiplied ARGB sheet.
    ASSERT_EQ(RenderSheetBitmap(context, true, true, false, false, false, R"([{}, {}, {}])", clear), 0);
    EXPECT_EQ(clear.format(), QImage::Format_ARGB32_Premultiplied);
    // Top, bottom and left margins, the gaps 110–129 and 230–249, and the right margin 350–359
    // must all be fully transparent.
    for (const QRect& outside : {QRect(0, 0, 360, 10), QRect(0, 70, 360, 10), QRect(0, 0, 10, 80),
                                 QRect(110, 0, 20, 80), QRect(230, 0, 20, 80), QRect(350, 0, 10, 80)})
        EXPECT_TRUE(AllOf(clear, outside, 0x00000000)) << outside.x() << "," << outside.y();
    for (int x : {10, 130, 250}) {
        // Each label's centre stays opaque white, and its corner at (x, 10) lies on the 4-dot
        // frame.
        EXPECT_EQ(clear.pixel(x + 50, 40), kWhite) << x;
        EXPECT_EQ(clear.pixel(x, 10), 0xFF000000) << x;  // the frame, black
    }
}

TEST_F(LabelRendering, SheetsRefuseWhatTheyCannotDraw)
{
    PaperRecord paper = Paper254();
    paper.columns = 2;
    Load(paper, {PackRecord(Frame(1000, 600))});
    QImage out;
    EXPECT_EQ(RenderSheetBitmap(context, false, false, false, false, false, "{", out), -2);
    EXPECT_EQ(RenderSheetBitmap(context, false, false, false, false, false, "7", out), -4);
    EXPECT_EQ(context.Message(), Q("打印数据必须的JSON对象或JSON对象数组"));
    EXPECT_TRUE(out.isNull());

    Load(Paper254(), {PackRecord(Frame(1000, 600))});
    // On a single-column paper an empty array gets -5 with its own message, unlike the -3 that
    // RenderLabelBitmap returns for "[]".
    EXPECT_EQ(RenderSheetBitmap(context, false, false, false, false, false, "[]", out), -5);
    EXPECT_EQ(context.Message(), Q("打印数据必须的JSON对象"));

    // Two labels of 30,000 dots side by side pass the picture limit.
    paper = Paper254(300000, 1000);
    paper.columns = 2;
    Load(paper, {PackRecord(Frame(1000, 600))});
    // 300000 units is 30000 dots per label, so two columns need a bitmap over 60000 dots wide;
    // this -3 is the bitmap failure, not empty data.
    EXPECT_EQ(RenderSheetBitmap(context, false, false, false, false, false, "", out), -3);
    EXPECT_EQ(context.Message(), Q("创建位图失败"));
    EXPECT_TRUE(out.isNull());

    // A label with only an RFID tag has nothing to draw.
    Load(Paper254(), {}, R"({"mimeType": 0, "hex": 0, "text": "T"})");
    // No elements at all gives -1, both for the sheet and for drawing through a painter.
    EXPECT_EQ(RenderSheetBitmap(context, false, false, false, false, false, "", out), -1);
    EXPECT_EQ(context.Message(), Q("没有打印元素"));
    QImage page(10, 10, QImage::Format_RGB32);
    QPainter painter(&page);
    EXPECT_EQ(RenderToPrinterDc(context, false, "", painter, false, false), -1);
}

// A code its symbology refuses fails every drawing of its label with the encoder's reason and hands
// nothing out; an EAN-13 typed with its right check digit draws as the twelve digits do.
TEST_F(LabelRendering, ACodeThatCannotBeDrawnFailsEveryDrawing)
{
    BarcodeRecord ean;
    ean.typeName = "EAN 13";
    ean.dataSource = "ean";
    ean.checkDigit = 1;
    ean.moduleWidth = 2;
    ean.barHeight = 1000;
    ean.x = ean.y = 300;
    // The same refusal is expected whether the paper's language is ZPL or ESC.
    for (const char* language : {"ZPL", "ESC"}) {
        PaperRecord paper = Paper254();
        paper.language = language;
        Load(paper, {PackRecord(ean)});
        SCOPED_TRACE(language);
        // 690123456789 weighs 6+0+2+4+6+8 = 26 plus 3 × (9+1+3+5+7+9) = 102, a total of 128, so
        // its check digit is 2 and a final 0 is refused.
        const std::string bad = R"({"ean": "6901234567890"})";
        const QString reason = Q("条码内容无效：EAN 13（ean）：Invalid number");
        // Clears the result after each check, so the next call's message check cannot pass on a
        // stale message.
        const auto refused = [&](int32_t code) {
            EXPECT_EQ(code, VRLContext::kCodeRefused);
            EXPECT_EQ(context.Message(), reason);
            context.SetResult(0, QString());
        };
        QImage untouched(3, 3, QImage::Format_RGB32);
        untouched.fill(Qt::red);
        // label starts as a copy of the red image and must still equal it after refusal; sheet
        // starts null.
        QImage label = untouched, sheet;
        refused(RenderLabelBitmap(context, false, bad, label));
        EXPECT_EQ(label, untouched);
        refused(RenderSheetBitmap(context, false, false, false, false, false, bad, sheet));
        EXPECT_TRUE(sheet.isNull());
        QImage page(600, 400, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            refused(RenderToPrinterDc(context, false, bad, painter, false, false));
            refused(RenderPrinterSheet(context, false, bad, false, sheet));
        }
        EXPECT_EQ(InkOf(page).left, -1);
        std::vector<uint8_t> job{'x'};
        refused(context.EncodeJob(false, 1, bad, job));
        EXPECT_EQ(job, std::vector<uint8_t>{'x'});

        const QImage twelve = Label(false, R"({"ean": "690123456789"})");
        EXPECT_NE(InkOf(twelve).left, -1);
        // With checkDigit set, the twelve digits and the thirteen ending in the right digit 2 draw
        // identically, and EncodeJob accepts the thirteen.
        EXPECT_EQ(Label(false, R"({"ean": "6901234567892"})"), twelve);
        EXPECT_EQ(context.EncodeJob(false, 1, R"({"ean": "6901234567892"})", job), 0);
    }
}

// The sheet on a PDF page, rasterised by pdftoppm at the label's dpi.
class PrinterPage : public LabelRendering {
protected:
    void SetUp() override
    {
        // Each page is rasterised by pdftoppm, so the fixture's tests are skipped where it is
        // missing.
        if (!qdktest::HaveTool("pdftoppm")) QDK_SKIP_MISSING_TOOL() << "pdftoppm missing";
        ASSERT_TRUE(dir.isValid());
    }

    // A 40 × 20 mm label at 254 dpi (400 × 200 dots): a frame and a Code 128.
    void LoadLabel(int32_t rotation)
    {
        // 4000 × 2000 is 400 × 200 dots; the Code 128 sits at (80, 50) dots, and rotation turns
        // the whole sheet.
        PaperRecord paper = Paper254(4000, 2000);
        paper.rotation = rotation;
        BarcodeRecord code;
        code.typeName = "Code 128";
        code.rawContent = "QDK-20";
        code.moduleWidth = 2;
        code.barHeight = 1000;
        code.x = 800;
        code.y = 500;
        Load(paper, {PackRecord(Frame(4000, 2000)), PackRecord(code)});
    }

    QImage Page(double widthMm, double heightMm, bool fitToPage)
    {
        // The writer and its painter live in a block, so the PDF is finished when they are
        // destroyed, before pdftoppm reads it.
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        {
            QPdfWriter writer(pdf);
            // 254 dpi on both the writer and pdftoppm maps one label dot to one pixel, so an 80 mm
            // page is 800 pixels.
            writer.setResolution(254);
            writer.setPageSize(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            EXPECT_EQ(RenderToPrinterDc(context, false, "", painter, fitToPage, false), 0);
            EXPECT_EQ(context.Message(), QString());
        }
        const qdktest::CommandResult run = qdktest::RunCommand(
            "pdftoppm", {"-r", "254", "-gray", "-png", "-singlefile", pdf, dir.filePath(QStringLiteral("page"))});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return QImage(dir.filePath(QStringLiteral("page.png")));
    }

    QTemporaryDir dir;
};

TEST_F(PrinterPage, SheetStartsAtTheCornerTurnedOrNot)
{
    const struct {
        int32_t rotation;
        InkBox ink;
        int turnBack;
    } rows[] = {
        {0, {0, 0, 399, 199}, 0},
        {90, {0, 0, 199, 399}, -90},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rotation);
        LoadLabel(row.rotation);
        const QImage page = Page(80, 60, false);
        ASSERT_NEAR(page.width(), 800, 1);  // the page size rounds to points
        ASSERT_NEAR(page.height(), 600, 1);
        const InkBox ink = InkOf(page);
        EXPECT_NEAR(ink.left, row.ink.left, 2);
        EXPECT_NEAR(ink.top, row.ink.top, 2);
        EXPECT_NEAR(ink.right, row.ink.right, 2);
        EXPECT_NEAR(ink.bottom, row.ink.bottom, 2);
        const qdktest::Decoded code = qdktest::DecodeBarcode(page.transformed(QTransform().rotate(row.turnBack)));
        EXPECT_TRUE(code.ok);
        EXPECT_EQ(code.text, "QDK-20");
    }
}

TEST_F(PrinterPage, FittedTurnedSheetFillsThePageHeightCentredAcross)
{
    LoadLabel(90);
    // 200 × 60 mm: the turned sheet (200 × 400 dots) scales by 600 / 400 to 300 × 600.
    const QImage page = Page(200, 60, true);
    ASSERT_NEAR(page.width(), 2000, 1);
    ASSERT_NEAR(page.height(), 600, 1);
    const InkBox ink = InkOf(page);
    // Centred across 2000 pixels: (2000 − 300) / 2 = 850 to 850 + 300 − 1 = 1149, over the full
    // height 0 to 599.
    EXPECT_NEAR(ink.left, 850, 2);
    EXPECT_NEAR(ink.right, 1149, 2);
    EXPECT_NEAR(ink.top, 0, 2);
    EXPECT_NEAR(ink.bottom, 599, 2);
    const qdktest::Decoded code = qdktest::DecodeBarcode(page.transformed(QTransform().rotate(-90)));
    EXPECT_TRUE(code.ok);
    EXPECT_EQ(code.text, "QDK-20");
}

}  // namespace

}  // namespace label_rendering_test
