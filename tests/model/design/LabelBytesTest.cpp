#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "LabelTestSupport.h"
#include "model/design/LabelReader.h"
#include "model/design/LabelWriter.h"
#include "model/design/PicturePixels.h"
#include "model/file/ElementRecord.h"
#include "model/file/LabelFrame.h"
#include "model/file/PictureBudget.h"
#include "platform/BitmapCodec.h"
#include "tests/support/TestSupport.h"

namespace label_bytes_test {

using namespace morvak;
using labeltest::FillEveryKind;
using labeltest::Surface;
using labeltest::Text;

namespace {

std::vector<uint8_t> Written(const Surface& s)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(WriteLabelBytes(s.paper, s.elements, bytes));
    return bytes;
}

LabelReadResult Read(const std::vector<uint8_t>& bytes, Surface& s, bool designMode = true)
{
    return ReadLabelBytes(bytes, s.paper, s.elements, s.pictures, designMode);
}

int32_t GetI32(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(bytes.at(offset + i)) << (8 * i);
    return static_cast<int32_t>(v);
}

void PutI32(std::vector<uint8_t>& bytes, size_t offset, int32_t value)
{
    for (size_t i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

std::vector<uint8_t> Fixture(const std::string& name)
{
    return qdktest::ReadFileBytes(qdktest::FixturePath(name));
}

template <class Element>
const Element& At(const Surface& s, int32_t id)
{
    const auto found = s.elements.find(id);
    EXPECT_NE(found, s.elements.end()) << "no element " << id;
    const auto* element = dynamic_cast<const Element*>(found->second.get());
    EXPECT_NE(element, nullptr) << "element " << id << " is of another class";
    return *element;
}

// The one record of a label of one element, and where it starts.
struct OnlyRecord {
    std::vector<uint8_t> label;
    size_t offset = 0;
};
OnlyRecord OnlyRecordOf(Surface& s)
{
    OnlyRecord r{Written(s)};
    const LabelFrame frame = ReadLabelFrame(r.label);
    EXPECT_EQ(frame.directory.size(), 1u);
    if (!frame.directory.empty()) r.offset = static_cast<size_t>(frame.directory[0].offset);
    return r;
}

// Reading the bytes either succeeds or changes nothing of the surface, which holds one line.
LabelReadResult ExpectWholeOrNothing(const std::vector<uint8_t>& bytes, const std::string& what)
{
    Surface s;
    s.paper.width = 1234;
    DLine& line = s.Add(DLine::CreateAt(s.paper, Point{1, 2}, Point{3, 4}));
    const DPaper before = s.paper;
    const LabelReadResult result = Read(bytes, s);
    if (result.Ok()) return result;
    EXPECT_TRUE(s.paper == before) << what;
    EXPECT_EQ(s.elements.size(), 1u) << what;
    EXPECT_EQ(s.elements.begin()->second.get(), &line) << what;
    EXPECT_EQ(s.pictures.Count(), 0u) << what;
    EXPECT_EQ(result.message, result.status == LabelStatus::Incompatible ? Text("标签版本不兼容！")
                                                                         : Text("标签文件已损坏！"))
        << what;
    return result;
}

}  // namespace

TEST(LabelBytes, EveryKindWritesReadsAndWritesToTheSameBytes)
{
    Surface original;
    FillEveryKind(original);
    const std::vector<uint8_t> bytes = Written(original);
    EXPECT_EQ(GetI32(bytes, 4), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(GetI32(bytes, 8), 7);

    Surface back;
    const LabelReadResult result = Read(bytes, back);
    ASSERT_TRUE(result.Ok()) << result.detail;
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_EQ(Written(back), bytes);
    EXPECT_TRUE(back.paper == original.paper) << "every setting, and a counter at the last id";

    // New ids 1..N in directory order, each element of the class it was written from.
    ASSERT_EQ(back.elements.size(), original.elements.size());
    int32_t id = 0;
    for (auto o = original.elements.begin(), b = back.elements.begin(); b != back.elements.end(); ++o, ++b) {
        EXPECT_EQ(b->first, ++id);
        EXPECT_EQ(b->second->GetId(), id);
        EXPECT_EQ(b->second->type, o->second->type) << "element " << id;
        EXPECT_EQ(typeid(*b->second), typeid(*o->second)) << "element " << id;
        EXPECT_EQ(b->second->paper, &back.paper);
    }

    // What the bytes do not show: shown contents, symbols, layout and decoded pictures.
    const auto& single = At<DLabelSingleline>(back, 8);
    EXPECT_EQ(single.content, At<DLabelSingleline>(original, 8).content);
    EXPECT_EQ(single.textWidth, At<DLabelSingleline>(original, 8).textWidth);
    const auto& multi = At<DLabelMultiline>(back, 9);
    EXPECT_EQ(multi.textHeight, At<DLabelMultiline>(original, 9).textHeight);
    const auto& barcode = At<DBarcode>(back, 10);
    ASSERT_NE(barcode.symbol, nullptr);
    EXPECT_EQ(barcode.content, Text("ABC-1239"));
    EXPECT_EQ(barcode.GetBounds(), At<DBarcode>(original, 10).GetBounds());
    const auto& code = At<DBarcode2D>(back, 11);
    ASSERT_NE(code.symbol, nullptr);
    EXPECT_EQ(code.content, Text("苹果 https://example.com/"));
    EXPECT_EQ(code.symbol->width, At<DBarcode2D>(original, 11).symbol->width);
    ASSERT_NE(code.logo, nullptr);
    EXPECT_EQ(code.logo->image.convertToFormat(QImage::Format_ARGB32),
              At<DBarcode2D>(original, 11).logo->image.convertToFormat(QImage::Format_ARGB32));
    const auto& image = At<DImage>(back, 7);
    ASSERT_NE(image.picture, nullptr);
    EXPECT_EQ(image.picture->image.convertToFormat(QImage::Format_ARGB32),
              At<DImage>(original, 7).picture->image.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(back.pictures.Count(), 2u);
    const auto& table = At<DTable>(back, 6);
    EXPECT_EQ(table.lineWidth, 35);
    EXPECT_EQ(table.lineStyle, 3);
    EXPECT_EQ(table.cells, At<DTable>(original, 6).cells);
    EXPECT_EQ(At<DGrid>(back, 15).columns, At<DGrid>(original, 15).columns);
    EXPECT_EQ(At<DPath>(back, 12).PointCount(), 6);

    // The field-name block lists the bound picture, texts and codes in id order.
    const LabelFrame frame = ReadLabelFrame(bytes);
    EXPECT_EQ(frame.fieldNames, "[ \"图片字段\", \"品名\", \"编号\", \"网址\" ]\n");
    EXPECT_EQ(frame.rfidText, original.paper.rfidText);
}

TEST(LabelBytes, HandMadeVersion7LabelReadsToItsElements)
{
    Surface s;
    const LabelReadResult result = Read(Fixture("label-v7.vrl"), s);
    ASSERT_TRUE(result.Ok()) << result.detail;
    EXPECT_EQ(s.paper.elementCounter, 14);
    EXPECT_EQ(s.paper.leftMargin, 100);
    EXPECT_EQ(s.paper.bottomMargin, 400);
    EXPECT_EQ(s.paper.columns, 3);
    EXPECT_EQ(s.paper.dpi, 300);
    EXPECT_EQ(s.paper.rotation, 90);
    EXPECT_EQ(s.paper.horizontalOffset, -25);
    EXPECT_EQ(s.paper.labelId, Text("6b29fc40-ca47-1067-b31d-00dd010662da"));
    EXPECT_EQ(s.paper.language, Text("ZPLII"));
    EXPECT_EQ(s.paper.rfidText, "{\"mimeType\":1,\"text\":\"RFID-1\"}");

    const std::vector<ElementType> kinds = {
        ElementType::Line,    ElementType::Ellipse,        ElementType::Diamond,   ElementType::Box,
        ElementType::Triangle, ElementType::Table,         ElementType::Image,     ElementType::SingleLineText,
        ElementType::Barcode, ElementType::Barcode2D,      ElementType::Path,      ElementType::WordArt,
        ElementType::SerialNumber, ElementType::Grid};
    ASSERT_EQ(s.elements.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(s.elements.at(int32_t(i + 1))->type, kinds[i]) << i + 1;

    EXPECT_EQ(At<DLine>(s, 1).x2, 3000);
    EXPECT_EQ(At<DEllipse>(s, 2).angle, 90);
    EXPECT_FALSE(At<DDiamond>(s, 3).printable);
    EXPECT_EQ(At<DBox>(s, 4).cornerRadius, 200);
    EXPECT_EQ(At<DTriangle>(s, 5).triangleKind, 2);
    EXPECT_EQ(At<DTable>(s, 6).columnWidths, (std::vector<int32_t>{1000, 1100, 1200}));
    const auto& image = At<DImage>(s, 7);
    EXPECT_EQ(image.dataSource, Text("图片字段"));
    ASSERT_NE(image.picture, nullptr);
    EXPECT_EQ(image.picture->image.size(), QSize(1, 1));

    const auto& text = At<DLabelSingleline>(s, 8);
    EXPECT_EQ(text.rawContent, Text("苹果"));
    EXPECT_EQ(text.content, Text("苹果箱"));
    EXPECT_EQ(text.format, Text("{0}箱"));
    EXPECT_EQ(text.editOptions, Text("苹果|香蕉"));
    EXPECT_EQ(text.editType, 1);
    EXPECT_EQ(text.serialFactorName, Text("流水号一"));
    EXPECT_EQ(text.lineSpacing, 120);
    EXPECT_EQ(text.font.lfHeight, 318);

    const auto& barcode = At<DBarcode>(s, 9);
    EXPECT_EQ(barcode.content, Text("ABC-1239"));
    EXPECT_NE(barcode.symbol, nullptr);
    EXPECT_FLOAT_EQ(barcode.wideRatio, 2.5f);
    EXPECT_EQ(barcode.margin, 50);
    const auto& code = At<DBarcode2D>(s, 10);
    EXPECT_EQ(code.content, Text("苹果 https://example.com/")) << "formats another element's stored content";
    EXPECT_NE(code.symbol, nullptr);
    EXPECT_NE(code.logo, nullptr);
    EXPECT_EQ(s.pictures.Count(), 2u);

    EXPECT_EQ(At<DPath>(s, 11).PointCount(), 6);
    EXPECT_EQ(At<DWordArt>(s, 12).text, Text("艺术字"));
    EXPECT_EQ(At<DVariable>(s, 13).definition, "{\"start\":1}");
    const auto& grid = At<DGrid>(s, 14);
    EXPECT_EQ(grid.dataSource, Text("明细"));
    EXPECT_EQ(grid.rowCount, 10);
}

TEST(LabelBytes, HandMadeVersion6LabelReadsToItsElements)
{
    Surface s;
    const LabelReadResult result = Read(Fixture("label-v6.vrl"), s);
    ASSERT_TRUE(result.Ok()) << result.detail;
    ASSERT_EQ(s.elements.size(), 4u);

    const auto& text = At<DLabelMultiline>(s, 1);
    EXPECT_EQ(text.rawContent, Text("第一行\r\n第二行"));
    EXPECT_EQ(text.content, text.rawContent);
    EXPECT_EQ(text.format, text.rawContent) << "byte 1: the content is the format";
    EXPECT_EQ(text.formatType, 0);
    EXPECT_EQ(text.editType, 0);
    EXPECT_EQ(text.angle, 90);
    EXPECT_TRUE(text.invert);

    const auto& barcode = At<DBarcode>(s, 2);
    EXPECT_FALSE(barcode.printable);
    EXPECT_EQ(barcode.typeName, Text("EAN 13"));
    EXPECT_NE(barcode.symbol, nullptr);
    EXPECT_EQ(barcode.backColor, -1) << "version 6 has no colours";
    EXPECT_TRUE(barcode.format.isEmpty());

    const auto& code = At<DBarcode2D>(s, 3);
    EXPECT_EQ(code.typeName, Text("Data Matrix"));
    EXPECT_EQ(code.content, Text("DM内容"));
    EXPECT_NE(code.symbol, nullptr);
    EXPECT_NE(code.logo, nullptr);
    EXPECT_EQ(At<DBox>(s, 4).angle, 270);

    // Saved again, it is a version 7 label that reads back to the same bytes.
    const std::vector<uint8_t> saved = Written(s);
    EXPECT_EQ(GetI32(saved, 8), 7);
    Surface again;
    ASSERT_TRUE(Read(saved, again).Ok());
    EXPECT_EQ(Written(again), saved);
}

TEST(LabelBytes, EmptyAndUnboundLabelsHaveNoBlocks)
{
    Surface empty;
    const std::vector<uint8_t> bytes = Written(empty);
    ASSERT_EQ(bytes.size(), 208u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "VRL");
    EXPECT_EQ(GetI32(bytes, 12 + 160), 0) << "element count";
    EXPECT_EQ(GetI32(bytes, 12 + 164), 0) << "field-name block";
    EXPECT_EQ(GetI32(bytes, 12 + 176), 0) << "RFID block";

    Surface back;
    ASSERT_TRUE(Read(bytes, back).Ok());
    EXPECT_TRUE(back.elements.empty());

    // Unbound elements without RFID text: the directory starts at 208.
    Surface unbound;
    unbound.Add<DLabelSingleline>().rawContent = Text("x");
    unbound.Add<DBarcode>().rawContent = Text("1");
    const LabelFrame frame = ReadLabelFrame(Written(unbound));
    ASSERT_TRUE(frame.Ok());
    EXPECT_EQ(frame.directoryOffset, 208);
    EXPECT_EQ(frame.paper.fieldNamesLength, 0);
    EXPECT_EQ(frame.paper.rfidLength, 0);
}

TEST(LabelBytes, TextTailsFollowTheTextKind)
{
    // A bound single-line text with a list editor writes three tails; turned multi-line, two.
    for (const bool singleLine : {true, false}) {
        SCOPED_TRACE(singleLine ? "single-line" : "multi-line");
        Surface s;
        DLabel& text = singleLine ? static_cast<DLabel&>(s.Add<DLabelSingleline>())
                                  : static_cast<DLabel&>(s.Add<DLabelMultiline>());
        text.dataSource = Text("品名");
        text.rawContent = Text("苹果");
        text.format = Text("{0}");
        text.editType = 1;
        text.editOptions = Text("苹果|香蕉");
        const OnlyRecord r = OnlyRecordOf(s);
        const int32_t contentLength = GetI32(r.label, r.offset + 288);
        const int32_t formatLength = GetI32(r.label, r.offset + 292);
        const int32_t optionsLength = GetI32(r.label, r.offset + 300);
        EXPECT_EQ(contentLength, 7);
        EXPECT_EQ(formatLength, 4);
        EXPECT_EQ(optionsLength, singleLine ? 14 : 0);
        EXPECT_EQ(r.label[r.offset + 298], singleLine ? 1 : 0) << "edit type only with its tail";
        EXPECT_EQ(r.label.size(), r.offset + 496 + contentLength + formatLength + optionsLength);
        EXPECT_EQ(GetI32(r.label, 4), static_cast<int32_t>(r.label.size()));
    }
}

TEST(LabelBytes, LongDataSourceNamesAreCutAtACharacterBoundary)
{
    struct Case {
        const char* name;
        size_t kept;
    } cases[] = {
        {"a字字字字字字字字字字字字字字字字0123456789a", 49},  // 60 bytes; byte 49 ends a character
        {"字字字字字字字字字字字字字字字字字字字字", 48},    // 60 bytes; byte 49 would split one
    };
    for (const Case& c : cases) {
        const std::string name = c.name;
        ASSERT_EQ(name.size(), 60u);
        Surface s;
        DLabelSingleline& text = s.Add<DLabelSingleline>();
        text.dataSource = QString::fromStdString(name);
        text.rawContent = Text("x");
        const OnlyRecord r = OnlyRecordOf(s);
        const auto field = r.label.begin() + static_cast<std::ptrdiff_t>(r.offset + 136);
        EXPECT_EQ(std::string(field, field + static_cast<std::ptrdiff_t>(c.kept)), name.substr(0, c.kept));
        EXPECT_TRUE(std::all_of(field + static_cast<std::ptrdiff_t>(c.kept), field + 50, [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(ReadLabelFrame(r.label).fieldNames, "[ \"" + name + "\" ]\n") << "the block keeps the whole name";
    }
}

// The whole names come back from the field-name block, also for two names whose first 49 bytes
// are the same, and a format that names one of them shows that element's content.
TEST(LabelBytes, LongDataSourceNamesReadBackWhole)
{
    const QString name = Text("商品名称规格型号及产地说明生产日期批次号码");
    const QString twin = Text("商品名称规格型号及产地说明生产日期批次编号");
    Surface s;
    for (const auto& [field, content, format] : {std::tuple{name, "甲", QString()}, std::tuple{twin, "乙", QString()},
                                                 std::tuple{Text("引用"), "", "{\"" + twin + "\"}"}}) {
        DLabelSingleline& text = s.Add<DLabelSingleline>();
        text.dataSource = field;
        text.rawContent = Text(content);
        text.format = format;
    }
    Surface back;
    ASSERT_TRUE(Read(Written(s), back, true).Ok());
    EXPECT_EQ(At<DLabelSingleline>(back, 1).dataSource, name);
    EXPECT_EQ(At<DLabelSingleline>(back, 2).dataSource, twin);
    EXPECT_EQ(At<DLabelSingleline>(back, 3).content, Text("乙"));
}

TEST(LabelBytes, BoundElementsFormatTheNamedValuesOfTheLabel)
{
    Surface s;
    const auto bound = [&](const char* name, const char* content, const char* format = "") -> DLabelSingleline& {
        DLabelSingleline& text = s.Add<DLabelSingleline>();
        text.dataSource = Text(name);
        text.rawContent = Text(content);
        text.format = Text(format);
        return text;
    };
    bound("品名", "first");
    bound("品名", "second");
    bound("页", "", "{\"品名\"}/{\"$页码$\"}/{\"$总页数$\"}/{\"$设计模式$\"}");
    DBarcode& barcode = s.Add<DBarcode>();
    barcode.typeName = Text("Code 128");
    barcode.dataSource = Text("编号");
    barcode.rawContent = Text("ignored");
    barcode.format = Text("{\"批次\"}-{0}");
    barcode.moduleWidth = 2;
    barcode.barHeight = 800;
    bound("批次", "B7");
    const std::vector<uint8_t> bytes = Written(s);

    for (const bool designMode : {true, false}) {
        Surface back;
        ASSERT_TRUE(Read(bytes, back, designMode).Ok());
        EXPECT_EQ(At<DLabelSingleline>(back, 3).content, designMode ? Text("second/1/100/1") : Text("second/1/100/"))
            << "the later text of a name wins; the design flag only in design mode";
        EXPECT_EQ(At<DBarcode>(back, 4).content, Text("B7-ignored"));
        EXPECT_NE(At<DBarcode>(back, 4).symbol, nullptr);
    }
}

TEST(LabelBytes, WhatTheFileCannotShowIsKeptNotDropped)
{
    Surface s;
    DBarcode& barcode = s.Add<DBarcode>();
    barcode.typeName = Text("Code 128");
    barcode.moduleWidth = 2;
    barcode.barHeight = 800;
    barcode.Regenerate();
    DBarcode2D& code = s.Add<DBarcode2D>();
    code.typeName = Text("QR Code");
    code.Regenerate(true);
    const std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3};
    code.logo = s.pictures.AddEncoded(junk);
    DImage& image = s.Add<DImage>();
    image.picture = s.pictures.AddEncoded({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    DLabelMultiline& text = s.Add<DLabelMultiline>();  // its box does not follow the font
    text.width = 3000;
    text.height = 1000;
    text.rawContent = Text("Arial");
    SetFaceName(text.font, Text("Arial"));
    text.font.lfHeight = -12;  // an em height of 12 pixels, as old labels keep it
    DGrid& grid = s.Add<DGrid>();
    grid.printable = false;

    const std::vector<uint8_t> bytes = Written(s);
    EXPECT_EQ(text.font.lfHeight, -12) << "the element keeps its own font";
    Surface back;
    ASSERT_TRUE(Read(bytes, back).Ok());
    ASSERT_EQ(back.elements.size(), 5u) << "empty codes are kept";
    EXPECT_EQ(At<DBarcode>(back, 1).symbol, nullptr);
    EXPECT_EQ(At<DBarcode2D>(back, 2).symbol, nullptr);
    ASSERT_NE(At<DBarcode2D>(back, 2).logo, nullptr);
    EXPECT_TRUE(At<DBarcode2D>(back, 2).logo->image.isNull());
    EXPECT_EQ(At<DBarcode2D>(back, 2).logo->png, junk);
    ASSERT_NE(At<DImage>(back, 3).picture, nullptr);
    EXPECT_TRUE(At<DImage>(back, 3).picture->image.isNull());
    EXPECT_EQ(At<DLabelMultiline>(back, 4).font.lfHeight, 365) << "12 px of Arial at 96 dpi";
    EXPECT_TRUE(At<DGrid>(back, 5).printable);
    EXPECT_EQ(Written(back), bytes) << "undecodable pictures are written back unchanged";

    const LabelFrame frame = ReadLabelFrame(bytes);
    ASSERT_EQ(frame.directory.size(), 5u);
    EXPECT_EQ(GetI32(bytes, static_cast<size_t>(frame.directory[3].offset) + 44), 365) << "no negative height stored";
    EXPECT_EQ(bytes.at(static_cast<size_t>(frame.directory[4].offset)), 1) << "a grid is stored printable";
}

TEST(LabelBytes, RecordValuesAreClampedBeforeUse)
{
    Surface s;
    s.Add(DLine::CreateAt(s.paper, Point{}, Point{}));
    DBarcode2D& code = s.Add<DBarcode2D>();
    code.typeName = Text("QR Code");
    code.rawContent = code.content = Text("12345");
    DLabelMultiline& text = s.Add<DLabelMultiline>();
    text.rawContent = Text("x");
    std::vector<uint8_t> bytes = Written(s);
    const LabelFrame frame = ReadLabelFrame(bytes);
    ASSERT_EQ(frame.directory.size(), 3u);
    const auto line = static_cast<size_t>(frame.directory[0].offset);
    const auto codeAt = static_cast<size_t>(frame.directory[1].offset);
    const auto textAt = static_cast<size_t>(frame.directory[2].offset);
    const int32_t kMin = std::numeric_limits<int32_t>::min();
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    PutI32(bytes, 12 + 16, kMin);      // paper width
    PutI32(bytes, 12 + 168, kMax);     // horizontal print offset
    PutI32(bytes, line + 4, kMin);     // x
    PutI32(bytes, line + 12, kMax);    // x2
    PutI32(bytes, line + 24, kMax);    // line width
    PutI32(bytes, codeAt + 28, 0);     // module width
    PutI32(bytes, codeAt + 32, kMax);  // module height
    PutI32(bytes, codeAt + 272, -5);   // margin
    PutI32(bytes, textAt + 44, kMax);  // font line height

    Surface back;
    ASSERT_TRUE(Read(bytes, back).Ok());
    EXPECT_EQ(back.paper.width, 0);
    EXPECT_EQ(back.paper.horizontalOffset, 1'000'000);
    EXPECT_EQ(At<DLine>(back, 1).x, -1'000'000);
    EXPECT_EQ(At<DLine>(back, 1).x2, 1'000'000);
    EXPECT_EQ(At<DLine>(back, 1).lineWidth, 1'000'000);
    EXPECT_EQ(At<DBarcode2D>(back, 2).moduleWidth, 1);
    EXPECT_EQ(At<DBarcode2D>(back, 2).moduleHeight, 100);
    EXPECT_EQ(At<DBarcode2D>(back, 2).margin, 0);
    EXPECT_EQ(At<DLabelMultiline>(back, 3).font.lfHeight, 100'000);
}

TEST(LabelBytes, RefusedLabelsSayWhyAndChangeNothing)
{
    Surface s;
    FillEveryKind(s);
    const std::vector<uint8_t> valid = Written(s);
    const LabelFrame frame = ReadLabelFrame(valid);
    const auto first = static_cast<size_t>(frame.directory[0].offset);
    const auto last = static_cast<size_t>(frame.directory.back().offset);

    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;
        LabelStatus status;
    };
    const std::vector<Case> cases = {
        {"wrong magic", [](auto& b) { b[0] = 'X'; }, LabelStatus::Damaged},
        {"one byte more", [](auto& b) { b.push_back(0); }, LabelStatus::Damaged},
        {"version 5", [](auto& b) { PutI32(b, 8, 5); }, LabelStatus::Incompatible},
        {"record offset past the end", [&](auto& b) { PutI32(b, frame.directoryOffset, int32_t(b.size())); },
         LabelStatus::Damaged},
        {"two entries on one record", [&](auto& b) { PutI32(b, frame.directoryOffset + 8, int32_t(first)); },
         LabelStatus::Damaged},
        {"grid tail past the end", [&](auto& b) { PutI32(b, last + 188, GetI32(b, last + 188) + 1); },
         LabelStatus::Damaged},
        {"negative grid tail", [&](auto& b) { PutI32(b, last + 188, -1); }, LabelStatus::Damaged},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = valid;
        c.change(bytes);
        const LabelReadResult result = ExpectWholeOrNothing(bytes, c.what);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_FALSE(result.detail.empty()) << c.what;
    }

    // A record type that no layout names is skipped; a version above 7 reads as 7.
    std::vector<uint8_t> bytes = valid;
    PutI32(bytes, frame.directoryOffset + 4, 99);
    PutI32(bytes, 8, 8);
    Surface back;
    ASSERT_TRUE(Read(bytes, back).Ok());
    EXPECT_EQ(back.elements.size(), s.elements.size() - 1);
    EXPECT_EQ(back.elements.begin()->second->type, ElementType::Ellipse);
}

TEST(LabelBytes, TruncatedAndChangedLabelsReadWholeOrNotAtAll)
{
    Surface s;
    FillEveryKind(s);
    const std::vector<uint8_t> valid = Written(s);

    // Every truncation, as it is and with the header's total length made to match.
    for (size_t n = 0; n < valid.size(); ++n) {
        std::vector<uint8_t> cut(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(ExpectWholeOrNothing(cut, "first " + std::to_string(n) + " bytes").Ok());
        if (n < 8) continue;
        PutI32(cut, 4, static_cast<int32_t>(n));
        EXPECT_FALSE(ExpectWholeOrNothing(cut, "first " + std::to_string(n) + " bytes, length fixed").Ok());
    }

    // Every word of every fixed part set to extremes, and every tail byte set to 0xFF.
    const LabelFrame frame = ReadLabelFrame(valid);
    for (size_t i = 0; i < frame.directory.size(); ++i) {
        const auto begin = static_cast<size_t>(frame.directory[i].offset);
        const size_t end = i + 1 < frame.directory.size() ? static_cast<size_t>(frame.directory[i + 1].offset)
                                                          : valid.size();
        ElementRecord record;
        ByteReader in(valid);
        in.Seek(static_cast<int64_t>(begin));
        ASSERT_TRUE(UnpackElementRecord(in, frame.directory[i].recordType, 7, record));
        const size_t fixedEnd = begin + static_cast<size_t>(std::visit(
                                            [](const auto& r) -> int64_t {
                                                if constexpr (requires { r.FixedSize(); }) return r.FixedSize();
                                                return 0;
                                            },
                                            record));
        for (size_t at = begin; at + 4 <= fixedEnd; at += 4) {
            for (const int32_t value : {-1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
                std::vector<uint8_t> bytes = valid;
                PutI32(bytes, at, value);
                ExpectWholeOrNothing(bytes, "record " + std::to_string(i) + " word at " + std::to_string(at - begin));
            }
        }
        for (size_t at = fixedEnd; at < end; at += 3) {
            std::vector<uint8_t> bytes = valid;
            bytes[at] = 0xFF;
            ExpectWholeOrNothing(bytes, "record " + std::to_string(i) + " tail byte " + std::to_string(at - begin));
        }
    }
}

TEST(LabelBytes, PastedLabelsContinueTheSurfaceNumbering)
{
    Surface source;
    source.Add<DBox>();
    source.Add<DEllipse>();
    const std::vector<uint8_t> bytes = Written(source);

    Surface target;
    for (int i = 0; i < 5; ++i) target.Add<DLine>();
    target.paper.elementCounter = 3;  // behind the map: ids still do not collide
    ASSERT_TRUE(Read(bytes, target).Ok());
    ASSERT_EQ(target.elements.size(), 7u);
    EXPECT_EQ(target.elements.at(6)->type, ElementType::Box);
    EXPECT_EQ(target.elements.at(7)->type, ElementType::Ellipse);
    EXPECT_EQ(target.paper.elementCounter, 7);
}

// Copies of a picture share one decoded picture but each stores its own, so each counts; a label
// past the budget is not written, and one at it reads back.
TEST(LabelBytes, TheWriterKeepsThePictureBudgetThatItsReaderKeeps)
{
    SetPictureBudget(3000);
    Surface s;
    const Picture* picture = s.pictures.AddImage(labeltest::TwoColours(40, 30, Qt::red, Qt::blue));
    auto& image = s.Add(DImage::CreateAt(s.paper, {0, 0}));
    image.picture = picture;
    s.Add(image.CloneWithId(++s.paper.elementCounter));
    EXPECT_EQ(PicturePixels(s.elements), 2400);
    Surface reopened;
    EXPECT_TRUE(Read(Written(s), reopened).Ok());

    auto& code = s.Add<DBarcode2D>();
    code.logo = picture;
    EXPECT_EQ(PicturePixels(s.elements), 3600);
    std::vector<uint8_t> bytes{1, 2, 3};
    QString refusal;
    EXPECT_FALSE(WriteLabelBytes(s.paper, s.elements, bytes, &refusal));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("标签文件过大！\n标签中的图片"))) << refusal.toStdString();
    SetPictureBudget(0);
}

TEST(LabelBytes, FuzzFindingsReadAndSaveToStableBytes)
{
    const QDir findings(QString::fromStdString(qdktest::FixturePath("fuzz/LabelBytesFuzz")));
    const QStringList names = findings.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        Surface first;
        ASSERT_TRUE(Read(qdktest::ReadFileBytes(findings.filePath(name).toStdString()), first).Ok());
        std::vector<uint8_t> saved = Written(first);
        Surface second;
        ASSERT_TRUE(Read(saved, second).Ok());
        std::vector<uint8_t> savedAgain = Written(second);
        if (savedAgain != saved) {  // texts that were not UTF-8 settle in one round
            saved = savedAgain;
            Surface third;
            ASSERT_TRUE(Read(saved, third).Ok());
            savedAgain = Written(third);
        }
        EXPECT_EQ(savedAgain, saved);
    }

    // A data-source name that is not UTF-8 finds its own stored content.
    Surface s;
    ASSERT_TRUE(Read(Fixture("fuzz/LabelBytesFuzz/data-source-not-utf8.vrl"), s).Ok());
    EXPECT_EQ(At<DLabelSingleline>(s, 8).content, Text("苹果箱"));
}

}  // namespace label_bytes_test
