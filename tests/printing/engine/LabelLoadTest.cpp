// Label bytes into the print context: elements at the print resolution, the refusals of damaged
// bytes, the bindings a job needs, and the default record.

#include <gtest/gtest.h>
#include <json/writer.h>

#include <cmath>

#include "model/design/LabelWriter.h"
#include "model/file/ByteReader.h"
#include "model/print/KLabel.h"
#include "model/print/KTable.h"
#include "printing/engine/VRLContext.h"
#include "tests/model/design/LabelTestSupport.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/support/TestSupport.h"

namespace label_load_test {

namespace {

using namespace morvak;
using namespace enginetest;

// Passes dpi through to the load. With 0, the context keeps the label's stored resolution, which
// the every-kind label shows as 203.
int32_t Load(VRLContext& context, const std::vector<uint8_t>& bytes, int32_t dpi = 0)
{
    return context.LoadLabelBytes(bytes.data(), bytes.size(), dpi, 1);
}

// Writes value lowest byte first. For example, 207 becomes CF 00 00 00 and -1 becomes FF FF FF FF.
// There is no bounds check, so offset + 4 must not exceed bytes.size().
void PutI32(std::vector<uint8_t>& bytes, size_t offset, int32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// Reads through the same ByteReader the loader uses, so offsets taken from the directory here
// match how the context reads them.
int32_t GetI32(const std::vector<uint8_t>& bytes, size_t offset)
{
    ByteReader in(bytes);
    in.Seek(static_cast<int64_t>(offset));
    return in.I32();
}

// A failed write only records a test failure, and the bytes written so far are still returned to
// the caller.
std::vector<uint8_t> EveryKindLabel()
{
    labeltest::Surface surface;
    labeltest::FillEveryKind(surface);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(WriteLabelBytes(surface.paper, surface.elements, bytes));
    return bytes;
}

// Version-6 bytes of a record.
template <class Record>
PackedRecord PackV6(const Record& record)
{
    ByteWriter out;
    record.Pack(out, 6);
    // Pairs the version-6 bytes with the record's own type constant, so LabelBytes files them
    // under that type.
    return PackedRecord{Record::kType, out.Take()};
}

// Reads record bytes stored under records/ verbatim, with the type the caller names, so loading is
// checked against bytes the Pack code did not produce.
PackedRecord FixtureRecord(const char* name, RecordType type)
{
    return PackedRecord{type, qdktest::ReadFileBytes(qdktest::FixturePath(std::string("records/") + name))};
}

// Each dot edge at 300 dpi is the one at 203 dpi scaled by 300/203, within the rounding of both
// (every length in the file is rounded once per resolution), and the tenths are identical.
void ExpectScaled(const VRLContext& at203, const VRLContext& at300)
{
    // Equal counts must hold before the loop indexes both lists by the same i.
    ASSERT_EQ(at203.Elements().size(), at300.Elements().size());
    for (size_t i = 0; i < at203.Elements().size(); ++i) {
        const KElement& a = *at203.Elements()[i];
        const KElement& b = *at300.Elements()[i];
        SCOPED_TRACE("element " + std::to_string(i) + " of type " + std::to_string(int(a.GetType())));
        EXPECT_EQ(a.GetType(), b.GetType());
        // The design rectangle is in tenths and must not change with the print resolution; only
        // device rectangles scale.
        EXPECT_EQ(a.GetRect(), b.GetRect());
        const Rect d = a.GetDeviceRect();
        const Rect e = b.GetDeviceRect();
        // Up to 1.25 dots per rounded length: one for an edge at the position, more for the far edges
        // that add lengths (a table's columns, a grid's rows).
        const double farEdge = a.GetType() == KType::Grid ? 6.25 : a.GetType() == KType::Table ? 5 : 2.5;
        // For example, a left edge at 100 dots at 203 dpi should land near 147.78 at 300 dpi, so
        // anything from 146.53 to 149.03 passes.
        EXPECT_NEAR(e.left, d.left * 300.0 / 203.0, 1.25);
        EXPECT_NEAR(e.top, d.top * 300.0 / 203.0, 1.25);
        EXPECT_NEAR(e.right, d.right * 300.0 / 203.0, farEdge);
        EXPECT_NEAR(e.bottom, d.bottom * 300.0 / 203.0, farEdge);
    }
    EXPECT_EQ(at203.Paper().tenths, at300.Paper().tenths);
    // Only the dot width scales: 1.5 dots of slack covers the rounding of the width at both
    // resolutions.
    EXPECT_NEAR(at300.Paper().dots.width, at203.Paper().dots.width * 300.0 / 203.0, 1.5);
}

TEST(LabelLoad, EveryKindLoadsAtThePrintResolution)
{
    const std::vector<uint8_t> bytes = EveryKindLabel();
    VRLContext at203, at300, stored;
    ASSERT_EQ(Load(at203, bytes, 203), 0);
    ASSERT_EQ(Load(at300, bytes, 300), 0);
    // A dpi of 0 loads at the stored resolution, which for this label is 203, as the next two
    // checks confirm.
    ASSERT_EQ(Load(stored, bytes, 0), 0);
    EXPECT_EQ(at300.Dpi(), 300);
    EXPECT_EQ(stored.Dpi(), 203);

    // The element kinds are listed in file order. Both index 7 and index 8 are text (Label)
    // elements, which is why later casts use 7 for the bound text, 9 for the barcode and 10 for
    // the 2D code.
    const KType kinds[] = {KType::Line,      KType::Ellipse, KType::Box,     KType::Diamond, KType::Triangle,
                           KType::Table,     KType::Image,   KType::Label,   KType::Label,   KType::Barcode,
                           KType::Barcode2D, KType::Path,    KType::WordArt, KType::Grid};
    ASSERT_EQ(at203.Elements().size(), std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_EQ(at203.Elements()[i]->GetType(), kinds[i]) << i;
        // Loading at dpi 0 must give the same device rectangles as asking for 203 explicitly.
        EXPECT_EQ(stored.Elements()[i]->GetDeviceRect(), at203.Elements()[i]->GetDeviceRect()) << i;
    }
    // The fourth element, the diamond, is expected to come out hidden.
    EXPECT_FALSE(at203.Elements()[3]->visible);
    ExpectScaled(at203, at300);
    // At 300 dpi the 1D barcode's module width is expected to be 3 dots and the 2D code's 6 dots.
    EXPECT_EQ(static_cast<const KBarcode&>(*at300.Elements()[9]).moduleWidth, 3);
    EXPECT_EQ(static_cast<const KBarcode2D&>(*at300.Elements()[10]).moduleWidth, 6);

    const auto& text = static_cast<const KLabel&>(*at203.Elements()[7]);
    EXPECT_EQ(text.dataSource, Q("品名"));
    EXPECT_EQ(text.content, Q("苹果"));
    EXPECT_EQ(text.rawContent, Q("苹果"));
    EXPECT_EQ(text.format, Q("{0}箱"));
    const auto& code = static_cast<const KBarcode2D&>(*at203.Elements()[10]);
    EXPECT_EQ(code.defaultContent, Q("https://example.com/"));
    EXPECT_EQ(code.format, Q("{\"品名\"} {0}"));
    EXPECT_TRUE(code.HasLogo());
    EXPECT_EQ(static_cast<const KBarcode&>(*at203.Elements()[9]).format, Q("{0}9"));
    EXPECT_TRUE(static_cast<const KImage&>(*at203.Elements()[6]).Picture());
    EXPECT_TRUE(at203.Rfid().present);
    EXPECT_EQ(at203.Rfid().text, Q("RFID-标签"));
    EXPECT_EQ(at203.Paper().languageName, "ZPLII");
    // The bound text's data source maps to its flow, and the flow maps back to that same element
    // object.
    EXPECT_EQ(at203.DataSourceFlows(), (std::map<QString, QString>{{Q("品名"), "SN-01"}}));
    ASSERT_EQ(at203.FlowElements().size(), 1u);
    EXPECT_EQ(at203.FlowElements().at("SN-01"), at203.Elements()[7].get());
    EXPECT_EQ(at203.ResultCode(), 0);
}

TEST(LabelLoad, VersionSixRecordsLoadWithTheirContents)
{
    // This text is bound to n and its content is marked as the format. After load, its format
    // should be exactly the content, {0}份.
    TextRecord bound = TextAt(0, 0, "{0}份", "n");
    bound.contentIsFormat = 1;
    const std::vector<uint8_t> bytes = LabelBytes(
        Paper254(),
        {FixtureRecord("text-v6.bin", RecordType::Text), FixtureRecord("barcode-v6.bin", RecordType::Barcode),
         FixtureRecord("code2d-v6.bin", RecordType::Barcode2D), FixtureRecord("line.bin", RecordType::Line),
         PackV6(bound)},
        {}, 6);
    VRLContext at203, at300;
    ASSERT_EQ(Load(at203, bytes, 203), 0);
    ASSERT_EQ(Load(at300, bytes, 300), 0);
    ExpectScaled(at203, at300);

    const auto& text = static_cast<const KLabel&>(*at203.Elements()[0]);
    EXPECT_EQ(text.content, Q("第一行\r\n第二行"));
    EXPECT_TRUE(text.format.isEmpty());  // its format flag is set, but it has no data source
    EXPECT_EQ(static_cast<const KBarcode&>(*at203.Elements()[1]).content, "6901234567892");
    const auto& code = static_cast<const KBarcode2D&>(*at203.Elements()[2]);
    EXPECT_EQ(code.content, Q("DM内容"));
    EXPECT_TRUE(code.HasLogo());
    EXPECT_EQ(static_cast<const KLabel&>(*at203.Elements()[4]).format, Q("{0}份"));
}

TEST(LabelLoad, DamagedBytesLeaveTheContextCleared)
{
    TableRecord table;
    table.rowHeights = {100, 100};
    table.columnWidths = {100};
    PathRecord path;
    path.points = {{0, 0, 0}, {1, 5, 5}};
    const std::vector<uint8_t> good =
        LabelBytes(Paper254(), {PackRecord(table), PackRecord(path)}, R"({"mimeType": 0, "text": "AB"})");
    // The directory starts after the 208-byte header, the RFID JSON text and one more byte. Here
    // the JSON is 29 characters long, so the directory starts at 208 + 29 + 1 = 238.
    const size_t directory = 208 + std::string(R"({"mimeType": 0, "text": "AB"})").size() + 1;
    // The first directory entry gives the table's offset, and the path's entry lies 8 bytes
    // further on.
    const size_t tableAt = static_cast<size_t>(GetI32(good, directory));
    const size_t pathAt = static_cast<size_t>(GetI32(good, directory + 8));
    // Each case gets a fresh copy of the good bytes with one 32-bit value overwritten, so exactly
    // one field is damaged per case. with2 does the same for two fields.
    const auto with = [&good](size_t offset, int32_t value) {
        std::vector<uint8_t> bytes = good;
        PutI32(bytes, offset, value);
        return bytes;
    };
    const auto with2 = [&with](size_t offset1, int32_t value1, size_t offset2, int32_t value2) {
        std::vector<uint8_t> bytes = with(offset1, value1);
        PutI32(bytes, offset2, value2);
        return bytes;
    };
    // A single extra byte past the length the header declares must be refused.
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    std::vector<uint8_t> notVrl = good;
    // Changing byte 1 is expected to make the bytes not read as VRL at all.
    notVrl[1] = 'X';
    std::vector<uint8_t> short207(good.begin(), good.begin() + 207);
    // These are 207 bytes whose header length agrees, so only the 208-byte minimum can reject
    // them.
    PutI32(short207, 4, 207);

    const int32_t size = static_cast<int32_t>(good.size());
    // A code of -1 means damaged bytes and -2 means a version that is no longer read. The header
    // offsets used here are 4 for the length, 8 for the version, 172 for the element count, 176
    // for the field-name block and 188 for the RFID block.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t code;
    } cases[] = {
        {"no VRL", notVrl, -1},
        {"header length above the bytes", with(4, size + 1), -1},
        {"bytes beyond the header length", longer, -1},
        {"under 208 bytes", short207, -1},
        {"no bytes", {}, -1},
        {"version 5", with(8, 5), -2},
        {"version 0", with(8, 0), -2},
        {"record offset past the end", with(directory, size), -1},
        {"record offset into the directory", with(directory, 208), -1},
        {"negative element count", with(12 + 160, -1), -1},
        {"element count past the end", with(12 + 160, 1'000'000), -1},
        {"field-name block past the end", with(12 + 164, size), -1},
        {"RFID block past the end", with(12 + 176, 0x7FFFFFFF), -1},
        {"rows x columns cells past the end", with2(tableAt + 16, 10, tableAt + 20, 10), -1},
        {"column widths past the end", with(tableAt + 20, 0x7FFFFFFF), -1},
        {"huge point count", with(pathAt + 32, 0x7FFFFFFF), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VRLContext context;
        // Every case first loads the good label, so the checks show that a failed load clears the
        // earlier elements rather than finding an empty context.
        ASSERT_EQ(Load(context, good), 0);
        ASSERT_EQ(context.Elements().size(), 2u);
        EXPECT_EQ(context.LoadLabelBytes(c.bytes.data(), c.bytes.size(), 203, 1), c.code);
        EXPECT_EQ(context.ResultCode(), c.code);
        // The message depends only on the code: one text for corruption (-1) and another for a
        // retired version (-2).
        EXPECT_EQ(context.Message(), c.code == -1 ? Q("加载失败：VRL文件已损坏！") : Q("加载失败：VRL版本已废弃！"));
        EXPECT_TRUE(context.Elements().empty());
        EXPECT_FALSE(context.Rfid().present);
        // Both the resolution and the paper sizes go back to 0 after any failed load.
        EXPECT_EQ(context.Dpi(), 0);
        EXPECT_EQ(context.Paper().printDpi, 0);
        EXPECT_EQ(context.Paper().tenths.width, 0);
    }

    VRLContext context;
    // A null pointer must be refused even when a nonzero size is given.
    EXPECT_EQ(context.LoadLabelBytes(nullptr, 300, 203, 1), -1);
    // Every shorter piece of the label, its header made to agree with its length.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> piece(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        // The length field sits at offsets 4 to 7, so it can only be patched once the piece has 8
        // bytes. For example, a 100-byte piece gets a header length of 100.
        if (n >= 8) PutI32(piece, 4, static_cast<int32_t>(n));
        // Every truncation must fail, including the empty piece at n = 0, and must leave no
        // elements behind.
        ASSERT_EQ(Load(context, piece), -1) << n << " bytes";
        ASSERT_TRUE(context.Elements().empty());
    }
}

TEST(LabelLoad, VersionsAboveSevenReadAsSeven)
{
    std::vector<uint8_t> bytes = EveryKindLabel();
    // Version 8 written at offset 8 still loads all 14 elements.
    PutI32(bytes, 8, 8);
    VRLContext context;
    EXPECT_EQ(Load(context, bytes), 0);
    EXPECT_EQ(context.Elements().size(), 14u);
}

TEST(LabelLoad, RotationsAreReducedAndRecordsWithoutElementsSkipped)
{
    // Rotation is reduced into 0 to 359 and is not snapped to right angles. So 450 becomes 90, -90
    // becomes 270, 720 becomes 0, and 45 stays 45.
    for (const auto& [stored, kept] : {std::pair{450, 90}, {-90, 270}, {45, 45}, {720, 0}}) {
        PaperRecord paper = Paper254();
        paper.rotation = stored;
        VRLContext context;
        ASSERT_EQ(Load(context, LabelBytes(paper, {})), 0);
        EXPECT_EQ(context.Paper().rotation, kept) << stored;
    }

    // A record of type None, a record of type 15, a serial-number record and a path with no points
    // all load without making an element. Only the line remains.
    const std::vector<uint8_t> filler(64, 0);
    PathRecord empty;
    empty.x = 10;
    SerialNumberRecord serial;
    serial.text = "0001";
    const std::vector<uint8_t> bytes = LabelBytes(
        Paper254(), {PackedRecord{RecordType::None, filler}, PackRecord(serial),
                     PackedRecord{static_cast<RecordType>(15), filler}, PackRecord(empty), PackRecord(LineRecord())});
    VRLContext context;
    ASSERT_EQ(Load(context, bytes), 0);
    ASSERT_EQ(context.Elements().size(), 1u);
    EXPECT_EQ(context.Elements()[0]->GetType(), KType::Line);
}

TEST(LabelLoad, CopiesMembersKeepNoFormat)
{
    const auto text = [](const char* dataSource) {
        TextRecord record = TextAt(0, 0, "3", dataSource);
        record.format = "{0}份";
        return record;
    };
    Barcode2DRecord code;
    code.typeName = "QR Code";
    code.dataSource = "$打印份数$";
    code.format = "{0}";
    code.logo = qdktest::EncodeImage(QImage(4, 4, QImage::Format_RGB32), "png");
    TextRecord v6 = TextAt(0, 0, "{0}份", "$打印份数$");
    v6.contentIsFormat = 1;

    // Texts bound to $打印份数$ or $流水份数$ lose their format, while the text bound to 数量 keeps it.
    VRLContext context;
    ASSERT_EQ(Load(context, LabelBytes(Paper254(), {PackRecord(text("$打印份数$")), PackRecord(text("$流水份数$")),
                                                    PackRecord(text("数量")), PackRecord(code)})),
              0);
    EXPECT_TRUE(static_cast<const KLabel&>(*context.Elements()[0]).format.isEmpty());
    EXPECT_TRUE(static_cast<const KLabel&>(*context.Elements()[1]).format.isEmpty());
    EXPECT_EQ(static_cast<const KLabel&>(*context.Elements()[2]).format, Q("{0}份"));
    // The 2D code bound to the copies count also drops its format, but it keeps its logo.
    const auto& bound = static_cast<const KBarcode2D&>(*context.Elements()[3]);
    EXPECT_TRUE(bound.format.isEmpty());
    EXPECT_TRUE(bound.HasLogo());

    // A version-6 text whose content is its format, bound to the copies count, also ends up
    // without a format.
    ASSERT_EQ(Load(context, LabelBytes(Paper254(), {PackV6(v6)}, {}, 6)), 0);
    EXPECT_TRUE(static_cast<const KLabel&>(*context.Elements()[0]).format.isEmpty());
}

TEST(LabelLoad, BindingsRegisterTheFirstElementOfEachFlowAndDataSource)
{
    const auto serial = [](const char* dataSource, const char* flow, bool keyword) {
        TextRecord record = TextAt(0, 0, "1", dataSource);
        record.autoSerial = 1;
        record.serialFactorId = flow;
        record.keyword = keyword;
        return record;
    };
    BarcodeRecord code;
    code.typeName = "Code 128";
    code.dataSource = "m";
    code.autoSerial = 1;
    code.serialFactorId = "F1";
    code.keyword = 1;
    TextRecord noId = serial("z", "", true);
    TextRecord unbound = serial("", "F9", true);
    VRLContext context;
    ASSERT_EQ(
        Load(context, LabelBytes(Paper254(), {PackRecord(serial("n", "F1", true)), PackRecord(serial("n", "F1", true)),
                                              PackRecord(code), PackRecord(serial("k", "F0", false)), PackRecord(noId),
                                              PackRecord(unbound)})),
        0);
    // Key fields list the data sources of keyword elements in element order, and duplicates are
    // kept. k is left out because it is not a keyword, and the unbound text is left out because it
    // has no data source.
    EXPECT_EQ(context.KeyFields(), (std::vector<QString>{"n", "n", "m", "z"}));
    // Each flow maps to its first element: F1 goes to element 0, even though element 1 and the
    // barcode share it. An element with an empty flow id registers nothing, and so does one with
    // no data source (F9).
    EXPECT_EQ(context.FlowElements(),
              (std::map<QString, KElement*>{{"F0", context.Elements()[3].get()}, {"F1", context.Elements()[0].get()}}));
    EXPECT_EQ(context.DataSourceFlows(), (std::map<QString, QString>{{"k", "F0"}, {"m", "F1"}, {"n", "F1"}}));

    Json::Value expected(Json::arrayValue);
    expected[0]["FFlowID"] = "F0";
    expected[0]["FDataSource"].append("k");
    expected[1]["FFlowID"] = "F1";
    expected[1]["FDataSource"].append("m");
    expected[1]["FDataSource"].append("n");
    std::string text;
    // Entries come out grouped by flow id, in sorted order, each with its sorted data sources, and
    // the call returns 1 when at least one flow exists.
    EXPECT_EQ(context.GetFlowDataSources(text), 1);
    EXPECT_EQ(text, Json::StyledWriter().write(expected));

    // Two texts on one data source and flow: one entry with one name.
    ASSERT_EQ(Load(context, LabelBytes(Paper254(),
                                       {PackRecord(serial("n", "F1", false)), PackRecord(serial("n", "F1", false))})),
              0);
    // Two texts on the same data source and flow collapse into one entry with one name.
    EXPECT_EQ(context.GetFlowDataSources(text), 1);
    Json::Value one(Json::arrayValue);
    one[0]["FFlowID"] = "F1";
    one[0]["FDataSource"].append("n");
    EXPECT_EQ(text, Json::StyledWriter().write(one));

    ASSERT_EQ(Load(context, LabelBytes(Paper254(), {PackRecord(TextAt(0, 0, "1", "n"))})), 0);
    // With no serial elements the result is 0 and the output text is empty.
    EXPECT_EQ(context.GetFlowDataSources(text), 0);
    EXPECT_EQ(text, "");
}

TEST(LabelLoad, DefaultRecordHoldsTheStoredContents)
{
    VRLContext context;
    ASSERT_EQ(Load(context, LabelBytes(Paper254(), {PackRecord(TextAt(0, 0, "A", "name"))})), 0);
    Json::Value record;
    // Each data source is filled with the content stored for it in the label.
    context.BuildDefaultRecord(record);
    Json::Value expected;
    expected["name"] = "A";
    EXPECT_EQ(record, expected);

    GridRecord grid;
    grid.dataSource = "明细";
    grid.rowCount = 2;
    grid.columns = R"([{"Name": "品名", "Value": "苹果", "DataSource": "name", "Align": 0, "Weight": 1},
                       {"Name": "数量", "Value": "1", "DataSource": "count", "Align": 2, "Weight": 1}])";
    GridRecord noColumns = grid;
    noColumns.dataSource = "空";
    noColumns.columns = "[]";
    GridRecord huge = grid;
    huge.dataSource = "大";
    huge.rowCount = 0x7FFFFFFF;
    BarcodeRecord code;
    code.typeName = "Code 128";
    code.dataSource = "name";
    code.rawContent = "B";
    ImageRecord image;
    image.dataSource = "pic";
    ASSERT_EQ(Load(context, LabelBytes(Paper254(), {PackRecord(TextAt(0, 0, "A", "name")), PackRecord(grid),
                                                    PackRecord(noColumns), PackRecord(huge), PackRecord(code),
                                                    PackRecord(image), PackRecord(TextAt(0, 0, "C"))})),
              0);
    // A key that is already in the record survives, because BuildDefaultRecord adds to the record
    // rather than replacing it.
    record = Json::Value();
    record["kept"] = 1;
    context.BuildDefaultRecord(record);
    Json::Value row;
    row["name"] = "苹果";
    row["count"] = "1";
    // There are five keys: kept, name, 明细, 空 and 大. The image bound to pic and the unbound text C
    // add none.
    EXPECT_EQ(record.size(), 5u);
    EXPECT_EQ(record["kept"], 1);
    // The text A and the barcode B share the name data source, and the later element wins, so the
    // value is B.
    EXPECT_EQ(record["name"], "B");
    // Each grid row repeats the column values under their data-source keys, once per row for
    // rowCount rows.
    EXPECT_EQ(record["明细"].size(), 2u);
    EXPECT_EQ(record["明细"][0], row);
    EXPECT_EQ(record["明细"][1], row);
    EXPECT_EQ(record["空"], Json::Value(Json::arrayValue));
    // A row count of 0x7FFFFFFF is capped at KGrid::kMaxRows rows.
    EXPECT_EQ(record["大"].size(), static_cast<Json::ArrayIndex>(KGrid::kMaxRows));
}

TEST(LabelLoad, AnRfidBlockThatDoesNotParseLeavesTheLabelWithoutTag)
{
    VRLContext context;
    // The RFID JSON here has no mimeType. The load still succeeds and keeps the line element, but
    // no tag is reported.
    ASSERT_EQ(Load(context, LabelBytes(Paper254(), {PackRecord(LineRecord())}, R"({"text": "AB"})")), 0);
    EXPECT_FALSE(context.Rfid().present);
    EXPECT_EQ(context.Elements().size(), 1u);
}

}  // namespace

}  // namespace label_load_test
