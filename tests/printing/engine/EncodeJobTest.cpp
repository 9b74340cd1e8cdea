// Whole jobs through a recording encoder: the order of calls, the refusals, the labels of a sheet,
// the values each element takes from its record, and the language table.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "foundation/TextConversion.h"
#include "model/design/LabelWriter.h"
#include "printing/engine/PrinterLanguage.h"
#include "printing/engine/VRLContext.h"
#include "tests/model/design/LabelTestSupport.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/support/TestSupport.h"

namespace encode_job_test {

namespace {

using namespace morvak;
using namespace enginetest;

// Every test's context gets a factory whose encoders append one string per call to calls. Tests
// then compare that transcript, the handed-out bytes, ResultCode() and Message().
class EncodeJob : public testing::Test {
protected:
    // The factory has to be installed before any label is loaded or job run.
    void SetUp() override { context.SetEncoderFactory(factory); }

    // Overload for prebuilt label bytes; the second overload assembles them from paper, records
    // and an optional tag JSON.
    void Load(const std::vector<uint8_t>& bytes)
    {
        ASSERT_EQ(context.LoadLabelBytes(bytes.data(), bytes.size(), 0, 1), 0) << context.Message().toStdString();
    }
    void Load(const PaperRecord& paper, const std::vector<PackedRecord>& records, const std::string& rfid = {})
    {
        Load(LabelBytes(paper, records, rfid));
    }
    // Clearing calls and seeding out with 'x' lets a refused job be recognised by out still being
    // exactly {'x'}.
    int32_t Run(bool useDefaults, const std::string& records, int32_t copies = 1)
    {
        calls.clear();
        out = {'x'};
        return context.EncodeJob(useDefaults, copies, records, out);
    }
    // The calls of the last job between its header (and tag) and its print command.
    Calls ElementCalls() const
    {
        // Keeps only element calls, dropping those that start with "begin" or "rfid" and the exact
        // calls "end" and "take".
        Calls elements;
        for (const std::string& call : calls)
            if (call.rfind("begin", 0) != 0 && call.rfind("rfid", 0) != 0 && call != "end" && call != "take")
                elements.push_back(call);
        return elements;
    }

    Calls calls;
    EncoderFactory factory = RecordingFactory(calls);
    VRLContext context;
    std::vector<uint8_t> out;
};

// A 10 × 5 mm box at the given position, in 0.01 mm units.
BoxRecord BoxAt(int32_t x, int32_t y)
{
    BoxRecord box;
    box.x = x;
    box.y = y;
    box.width = 1000;
    box.height = 500;
    return box;
}

TEST_F(EncodeJob, CallsComeInTheOrderOfTheJob)
{
    PaperRecord paper = Paper254();
    paper.language = "ZPLII";
    LineRecord line;
    line.x2 = 1000;
    line.lineWidth = 10;
    Load(paper, {PackRecord(BoxAt(100, 200)), PackRecord(TextAt(300, 400, "T")), PackRecord(line)},
         R"({"mimeType": 0, "text": "ABCD"})");

    EXPECT_EQ(Run(false, "", 2), 0);
    // At 254 dpi, one dot is 10 units, so (100, 200) becomes @10,20, and the line's x2 of 1000 and
    // width of 10 become 100 and w1. The order is begin, tag, elements in record order, end, take.
    EXPECT_EQ(calls, (Calls{"begin copies 2 rotation 0", "rfid ABCD", "box @10,20", "text T @30,40",
                            "line 0,0 100,0 w1 s0", "end", "take"}));
    // On success, out holds whatever the recording encoder's take produced, replacing the 'x'
    // seed.
    EXPECT_EQ(out, (std::vector<uint8_t>{'o', 'k'}));
    EXPECT_EQ(context.ResultCode(), 0);
    EXPECT_TRUE(context.Message().isEmpty());
}

TEST_F(EncodeJob, RefusalsLeaveTheBytesAlone)
{
    PaperRecord sheet = Paper254();
    sheet.columns = 2;
    const std::vector<PackedRecord> text{PackRecord(TextAt(0, 0, "T"))};
    const struct {
        const char* what;
        PaperRecord paper;
        std::vector<PackedRecord> records;
        int32_t copies;
        const char* data;
        int32_t code;
        const char* message;
    } cases[] = {
        {"no copies", Paper254(), text, 0, "", -1, "打印份数不正确"},
        {"negative copies", Paper254(), text, -3, "", -1, "打印份数不正确"},
        {"no element and no tag", Paper254(), {}, 1, "", -2, "没有打印元素"},
        {"records not JSON", Paper254(), text, 1, "{\"a\":", -3, "JSON格式不正确"},
        {"number for a sheet", sheet, text, 1, "5", -4, "打印数据必须的JSON对象或JSON对象数组"},
        {"text for a sheet", sheet, text, 1, "\"a\"", -4, "打印数据必须的JSON对象或JSON对象数组"},
        {"array for one label", Paper254(), text, 1, "[{}]", -5, "打印数据必须的JSON对象"},
        {"true for one label", Paper254(), text, 1, "true", -5, "打印数据必须的JSON对象"},
    };
    // Every refusal sets the same negative code as both return value and ResultCode(), leaves out
    // as {'x'} and never reaches take.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.paper, c.records);
        EXPECT_EQ(Run(true, c.data, c.copies), c.code);
        EXPECT_EQ(context.ResultCode(), c.code);
        EXPECT_EQ(context.Message(), Q(c.message));
        EXPECT_EQ(out, std::vector<uint8_t>{'x'});
        EXPECT_TRUE(std::find(calls.begin(), calls.end(), "take") == calls.end());
    }

    // A tag alone is something to print.
    Load(Paper254(), {}, R"({"mimeType": 0, "text": "AB"})");
    EXPECT_EQ(Run(false, ""), 0);
    EXPECT_EQ(calls, (Calls{"begin copies 1 rotation 0", "rfid AB", "end", "take"}));
}

TEST_F(EncodeJob, SheetsTakeOneRecordPerLabelUpToOneSheet)
{
    // Labels of 500 × 300 dots, gaps of 20 across and 10 down, margins 10 left and 5 top.
    PaperRecord paper = Paper254();
    paper.columnGap = 200;
    paper.rowGap = 100;
    paper.leftMargin = 100;
    paper.topMargin = 50;
    const std::string five = R"([{"n": "A"}, {"n": "B"}, {"n": "C"}, {"n": "D"}, {"n": "E"}])";
    const struct {
        int32_t columns, rows;
        std::string records;
        Calls labels;
    } cases[] = {
        {2, 1, R"([{"n": "A"}, {"n": "B"}, {"n": "C"}])", {"text A @110,205", "text B @630,205"}},
        {2, 2, five, {"text A @110,205", "text B @630,205", "text C @110,515", "text D @630,515"}},
        {2, 1, R"({"n": "A"})", {"text A @110,205"}},
        {2, 1, "null", {}},
        {2, 1, "", {}},
        {1, 3, "[]", {}},
        {1, 1, R"({"n": "A"})", {"text A @110,205"}},
        {1, 1, "", {"text default @110,205"}},
        {0, -1, "null", {"text default @110,205"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows) + " " + c.records);
        paper.columns = c.columns;
        paper.rows = c.rows;
        Load(paper, {PackRecord(TextAt(1000, 2000, "default", "n"))});
        EXPECT_EQ(Run(true, c.records), 0);
        EXPECT_EQ(ElementCalls(), c.labels);
    }
}

TEST_F(EncodeJob, EveryElementIsBackInPlaceAfterTheJob)
{
    labeltest::Surface surface;
    // Fills the label with elements of every kind, then lays it on a two-column sheet with a gap
    // and top margin so that each label's offset moves the elements during the job.
    labeltest::FillEveryKind(surface);
    surface.paper.columns = 2;
    surface.paper.columnGap = 500;
    surface.paper.topMargin = 300;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(WriteLabelBytes(surface.paper, surface.elements, bytes));
    Load(bytes);
    std::vector<Rect> before;
    for (const auto& element : context.Elements()) before.push_back(element->GetDeviceRect());

    // The second record lacks every member, so without defaults its bound elements are left out.
    EXPECT_EQ(Run(false, R"([{"品名": "梨", "编号": "X-1", "网址": "u", "明细": []}, {}, {}])"), 0);
    // Three records on a two-column sheet print two labels. Exactly one call beginning "text 梨箱 @"
    // shows that the first record's value reached only its own label.
    const Calls elements = ElementCalls();
    EXPECT_GT(elements.size(), 20u);
    EXPECT_EQ(std::count_if(elements.begin(), elements.end(),
                            [](const std::string& call) { return call.rfind("text 梨箱 @", 0) == 0; }),
              1);
    std::vector<Rect> after;
    for (const auto& element : context.Elements()) after.push_back(element->GetDeviceRect());
    // Device rects are compared before and after the job, so any element offset applied per label
    // must be undone.
    EXPECT_EQ(after, before);
}

TEST_F(EncodeJob, BoundValuesFollowTheDefaultsRules)
{
    // Elements are placed at y = 0, 10, 20 and 30 so that their calls read @0,0 to @0,3: plain
    // bound text, formatted text, text with an unparsable script, unbound text, and a QR code
    // bound to "u".
    TextRecord formatted = TextAt(0, 10, "D2", "n");
    formatted.format = "{0}!";
    TextRecord scripted = TextAt(0, 20, "D3", "n");
    scripted.format = "function format( oops";
    scripted.formatType = 1;
    Barcode2DRecord code;
    code.typeName = "QR Code";
    code.dataSource = "u";
    code.rawContent = "Q";
    code.moduleWidth = code.moduleHeight = 2;
    Load(Paper254(), {PackRecord(TextAt(0, 0, "D1", "n")), PackRecord(formatted), PackRecord(scripted),
                      PackRecord(TextAt(0, 30, "U")), PackRecord(code)});

    const struct {
        const char* records;
        bool useDefaults;
        Calls labels;
    } cases[] = {
        {R"({"n": "X", "u": "V"})", false, {"text X @0,0", "text X! @0,1", "text U @0,3", "code2d V @0,0"}},
        {R"({"n": 12.5})", false, {"text 12.5 @0,0", "text 12.5! @0,1", "text U @0,3"}},
        {"{}", false, {"text ! @0,1", "text U @0,3"}},
        {"{}", true, {"text D1 @0,0", "text ! @0,1", "text D3 @0,2", "text U @0,3", "code2d Q @0,0"}},
        {R"({"n": null, "u": null})",
         true,
         {"text D1 @0,0", "text ! @0,1", "text D3 @0,2", "text U @0,3", "code2d Q @0,0"}},
        {R"({"n": "", "u": ""})", true, {"text ! @0,1", "text D3 @0,2", "text U @0,3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.records) + (c.useDefaults ? " with defaults" : ""));
        EXPECT_EQ(Run(c.useDefaults, c.records), 0);
        EXPECT_EQ(ElementCalls(), c.labels);
    }
}

// A bound name longer than its record's field prints the column it names, beside a name that
// starts with the same 49 bytes too: the field-name block holds the whole names.
TEST_F(EncodeJob, LongFieldNamesPrintTheColumnTheyName)
{
    const std::string name = "商品名称规格型号及产地说明生产日期批次号码";
    const std::string twin = "商品名称规格型号及产地说明生产日期批次编号";
    BarcodeRecord code;
    code.typeName = "Code 128";
    code.dataSource = twin;
    code.rawContent = "0";
    // In UTF-8 each name is 20 characters, or 60 bytes, and the two share their first 19
    // characters. The block is a JSON array on one line that lists name once and twin twice.
    const std::string block = "[\"" + name + "\", \"" + twin + "\", \"" + twin + "\"]\n";
    Load(AssembleLabel(Paper254(), block, "",
                       {PackRecord(TextAt(0, 0, "D", name)), PackRecord(TextAt(0, 10, "D", twin)), PackRecord(code)}));

    EXPECT_EQ(Run(false, "{\"" + name + "\": \"A1\", \"" + twin + "\": \"B2\"}"), 0);
    // The barcode is bound to twin, so it takes twin's value B2 and not name's A1.
    EXPECT_EQ(ElementCalls(), (Calls{"text A1 @0,0", "text B2 @0,1", "barcode B2 @0,0"}));
}

// A code whose content its symbology refuses fails the whole job with the encoder's reason and
// hands out nothing; an empty value is no failure.
TEST_F(EncodeJob, CodesTheirSymbologyRefusesFailTheJob)
{
    BarcodeRecord ean;
    ean.typeName = "EAN 13";
    ean.dataSource = "ean";
    ean.rawContent = "6901234567892";
    ean.moduleWidth = 2;
    ean.barHeight = 500;
    BarcodeRecord badDefault = ean;
    badDefault.dataSource = "other";
    badDefault.rawContent = "ABC";
    Barcode2DRecord qr;
    qr.typeName = "QR Code";
    qr.dataSource = "qr";
    qr.version = 1;  // 17 bytes at level M, and no extent
    qr.autoExtent = 0;
    qr.errorLevel = 1;
    qr.moduleWidth = qr.moduleHeight = 4;
    // Three bound codes: a valid EAN 13, an EAN 13 whose default "ABC" is invalid, and a fixed
    // version 1 QR code that cannot grow.
    Load(Paper254(), {PackRecord(ean), PackRecord(badDefault), PackRecord(qr)});

    const struct {
        const char* records;
        bool useDefaults;
        const char* refusal;  // empty: printed
        Calls labels;
    } cases[] = {
        {R"({"ean": "6901234567892", "qr": "Q-1"})", false, "", {"barcode 6901234567892 @0,0", "code2d Q-1 @0,0"}},
        {R"({"ean": "", "other": "", "qr": ""})", false, "", {}},
        {R"({"ean": "6901234567891"})", false, "条码内容无效：EAN 13（ean）：Invalid number", {}},
        {R"({"ean": "690123456789A"})", false, "条码内容无效：EAN 13（ean）：[EAN13] Only numbers suported.", {}},
        {R"({"ean": "ABC", "other": "6901234567892"})",
         false,
         "条码内容无效：EAN 13（ean）：[EAN13] Invalid text length .",
         {}},
        {R"({"qr": "QDK-1234567890-ABCDEF"})", false, "条码内容无效：QR Code（qr）：[QRCode] Text too big.", {}},
        {"{}", true, "条码内容无效：EAN 13（other）：[EAN13] Invalid text length .", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        // An empty refusal string marks a case that prints.
        if (!*c.refusal) {
            EXPECT_EQ(Run(c.useDefaults, c.records), 0);
            EXPECT_EQ(ElementCalls(), c.labels);
            continue;
        }
        EXPECT_EQ(Run(c.useDefaults, c.records), VRLContext::kCodeRefused);
        EXPECT_EQ(context.ResultCode(), VRLContext::kCodeRefused);
        EXPECT_EQ(context.Message(), Q(c.refusal));
        EXPECT_EQ(out, std::vector<uint8_t>{'x'});  // nothing handed out
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "take"), 0);
    }
}

TEST_F(EncodeJob, BoundPicturesTakeBase64Members)
{
    ImageRecord bound;
    bound.dataSource = "pic";
    bound.picture = qdktest::EncodeImage(QImage(3, 2, QImage::Format_RGB32), "png");
    ImageRecord fixed = bound;
    fixed.dataSource.clear();
    fixed.x = 100;
    Load(Paper254(), {PackRecord(bound), PackRecord(fixed)});
    // own is the PNG byte count of the fixed picture, the size its image call reports whenever the
    // element's own picture is drawn.
    const std::string own = std::to_string(bound.picture.size());
    std::string member;
    // The member is base64 of 14 bytes that are no valid image, yet the call reports 14 bytes, so
    // the decoded bytes are handed on as they are.
    Base64Encode(reinterpret_cast<const uint8_t*>("GIF89a-picture"), 14, false, member);

    const struct {
        std::string records;
        bool useDefaults;
        Calls labels;
    } cases[] = {
        {R"({"pic": ")" + member + "\"}", false, {"image 14 bytes @0,0", "image " + own + " bytes @10,0"}},
        {"{}", false, {"image " + own + " bytes @10,0"}},
        {"{}", true, {"image " + own + " bytes @0,0", "image " + own + " bytes @10,0"}},
        {R"({"pic": 5})", false, {"image " + own + " bytes @10,0"}},
        {R"({"pic": ""})", true, {"image " + own + " bytes @0,0", "image " + own + " bytes @10,0"}},
        {R"({"pic": "not base64!"})", false, {"image " + own + " bytes @10,0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        EXPECT_EQ(Run(c.useDefaults, c.records), 0);
        EXPECT_EQ(ElementCalls(), c.labels);
    }
}

TEST_F(EncodeJob, GridsTakeTheirRowsAndTagsTheirContentFromTheRecords)
{
    GridRecord grid;
    grid.dataSource = "rows";
    grid.rowsFromData = 1;
    grid.rowCount = -1;
    // The grid takes its row count from the "rows" member, and the tag takes its text from "epc".
    grid.columns = R"([{"Name": "a", "Value": "", "DataSource": "a", "Align": 0, "Weight": 1}])";
    PaperRecord sheet = Paper254();
    sheet.columns = 2;
    Load(sheet, {PackRecord(grid)}, R"({"mimeType": 0, "hex": 0, "text": "T", "dataSource": "epc"})");

    EXPECT_EQ(Run(false, R"({"rows": [{}, {}, {}], "epc": "E1"})"), 0);
    // A single object on the two-column sheet fills one label. Its three-element array gives 3
    // rows, and "E1" becomes the tag.
    EXPECT_EQ(calls, (Calls{"begin copies 1 rotation 0", "rfid E1", "grid 3 rows @0,0", "end", "take"}));
    // One tag per job: records of several labels give it no content.
    EXPECT_EQ(Run(true, R"([{"rows": 5}, {}])"), 0);
    // With two records, the grid is drawn on both labels, the second at 500 dots across, with no
    // tag call. A non-array "rows" and a missing one both give 0 rows.
    EXPECT_EQ(calls, (Calls{"begin copies 1 rotation 0", "grid 0 rows @0,0", "grid 0 rows @500,0", "end", "take"}));
}

TEST_F(EncodeJob, TheLanguageNameChoosesTheEncoder)
{
    // Every named language is found by its lower-cased name, so lookup ignores case.
    for (const PrinterLanguage& language : PrinterLanguages()) {
        if (*language.name) {
            EXPECT_EQ(&FindPrinterLanguage(Q(language.name).toLower()), &language) << language.name;
        }
    }
    const struct {
        const char* name;
        EncoderKind kind;
        const char* encoderClass;
    } names[] = {
        {"ppla", EncoderKind::PPLA, "PPLAEncoder"},
        {"", EncoderKind::ZPL, "ZPLEncoder"},
        {"ZPLII", EncoderKind::ZPL, "ZPLEncoder"},
        {"zpl", EncoderKind::ZPL, "ZPLEncoder"},
        {"PPLZ", EncoderKind::ZPL, "ZPLEncoder"},
        {"CPCL-IZM-ID332", EncoderKind::CPCL_ID322, "CPCLEncoderID322"},
        {"tspl-sp-t11/l21", EncoderKind::TSPL_SPRT, "TSPLEncoderSPRT"},
        {"esc", EncoderKind::ESC, ""},
    };
    for (const auto& n : names) {
        const PrinterLanguage& language = FindPrinterLanguage(Q(n.name));
        EXPECT_EQ(language.kind, n.kind) << n.name;
        EXPECT_STREQ(language.encoderClass, n.encoderClass);
    }
    EXPECT_EQ(PrinterLanguages().size(), 17u);
}

TEST_F(EncodeJob, EncodersAreCreatedForTheLabelsLanguage)
{
    PaperRecord paper = Paper254();
    paper.language = "pplb";
    paper.rotation = 450;
    std::vector<EncoderSetup> setups;
    EncoderFactory pplbOnly;
    // A factory with only a PPLB creator; it records each setup it is given so that the test can
    // inspect it.
    pplbOnly.SetCreator(EncoderKind::PPLB, [&](const EncoderSetup& setup) {
        setups.push_back(setup);
        return std::make_unique<RecordingEncoder>(setup, calls);
    });
    context.SetEncoderFactory(pplbOnly);
    const std::vector<uint8_t> bytes = LabelBytes(paper, {PackRecord(TextAt(0, 0, "T"))});
    ASSERT_EQ(context.LoadLabelBytes(bytes.data(), bytes.size(), 300, 0), 0);

    EXPECT_EQ(Run(false, "", 4), 0);
    ASSERT_EQ(setups.size(), 1u);
    // The setup points at the context's own paper record rather than a copy of it.
    EXPECT_EQ(setups[0].paper, &context.Paper());
    EXPECT_EQ(setups[0].copies, 4);
    // Rotation 450 reaches the encoder as 90, one full turn less.
    EXPECT_EQ(setups[0].rotation, 90);
    EXPECT_EQ(setups[0].initParams, 0);

    // A language without an encoder in this factory.
    const EncoderFactory none;
    context.SetEncoderFactory(none);
    // A factory with no creator refuses with -6. The message shows the language name upper-cased
    // ("pplb" becomes "PPLB"), and out keeps its seed.
    EXPECT_EQ(Run(false, ""), -6);
    EXPECT_EQ(context.Message(), Q("不支持的打印机语言：PPLB"));
    EXPECT_EQ(out, std::vector<uint8_t>{'x'});
}

TEST_F(EncodeJob, EscHandsTheJobToTheRasterPath)
{
    PaperRecord paper = Paper254();
    paper.language = "esc";
    Load(paper, {PackRecord(TextAt(0, 0, "T"))});
    // With no raster job set, ESC is refused like a language without an encoder.
    EXPECT_EQ(Run(false, "{}"), -6);
    EXPECT_EQ(context.Message(), Q("不支持的打印机语言：ESC"));

    std::string given;
    // The raster job receives the records, the defaults flag and the copy count unchanged. Its
    // bytes and its result become the job's, and no encoder call is recorded.
    factory.SetRasterJob([&](VRLContext& job, bool useDefaults, int32_t copies, std::string_view records,
                             std::vector<uint8_t>& bytes) {
        given = std::string(records) + (useDefaults ? " with defaults" : "") + " x" + std::to_string(copies);
        bytes = {0x1B, 0x40};
        return job.SetResult(0, Q("成功"));
    });
    EXPECT_EQ(Run(true, R"({"a": 1})", 3), 0);
    EXPECT_EQ(given, R"({"a": 1} with defaults x3)");
    EXPECT_EQ(out, (std::vector<uint8_t>{0x1B, 0x40}));
    EXPECT_EQ(context.Message(), Q("成功"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EncodeJob, ALoadAfterAFailedJobReportsSuccess)
{
    Load(Paper254(), {PackRecord(TextAt(0, 0, "T"))});
    // The failed job leaves code -3 and a message behind.
    ASSERT_EQ(Run(false, "{"), -3);
    // A later successful load resets ResultCode() to 0 and clears the message.
    Load(Paper254(), {PackRecord(TextAt(0, 0, "T"))});
    EXPECT_EQ(context.ResultCode(), 0);
    EXPECT_TRUE(context.Message().isEmpty());
}

}  // namespace

}  // namespace encode_job_test
