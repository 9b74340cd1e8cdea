/*
 * Tests the binary element records against hand-made fixture files and against their own packing.
 * It covers each record's fixed size, byte-exact packing of goldens, lossless round trips of edge
 * values, fields dropped by binding state or by version 6, and refusal of truncated or inflated
 * input. Packed and Unpacked drive a record's Pack and Unpack through ByteWriter and ByteReader,
 * UnpackAs goes through the type-dispatching UnpackElementRecord, and PutI32 and GetI32 patch
 * little-endian fields in place. The last two tests assemble whole labels and read them through
 * ReadLabelFrame's directory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "RecordGoldens.h"
#include "model/file/ElementRecord.h"
#include "model/file/LabelFrame.h"
#include "tests/support/TestSupport.h"

namespace element_record_test {

using namespace morvak;

namespace {

std::vector<uint8_t> Fixture(const std::string& name)
{
    // Fixtures sit under records/ with a .bin suffix, so "text-v7" reads records/text-v7.bin.
    return qdktest::ReadFileBytes(qdktest::FixturePath("records/" + name + ".bin"));
}

template <class Record>
std::vector<uint8_t> Packed(const Record& record, int version = 7)
{
    ByteWriter out;
    record.Pack(out, version);
    return out.Take();
}

template <class Record>
Record Unpacked(const std::vector<uint8_t>& bytes, int version, std::string* error = nullptr)
{
    ByteReader in(bytes);
    Record record;
    // ok and in.Ok() must agree, so a false return always leaves the reader's error set. A success
    // must also consume every byte, so a record that reads fewer or more bytes than it packed
    // fails even when its fields compare equal.
    const bool ok = record.Unpack(in, version);
    EXPECT_EQ(ok, in.Ok());
    if (error) *error = in.Error();
    if (ok) {
        EXPECT_EQ(in.Position(), static_cast<int64_t>(bytes.size())) << "the record does not end where its tails end";
    }
    return record;
}

// Unpacks bytes as the record of `type`; false on damage.
bool UnpackAs(RecordType type, ByteReader& in, int version)
{
    // The record is only a receiver; callers here need just the success flag.
    ElementRecord record;
    return UnpackElementRecord(in, static_cast<int32_t>(type), version, record);
}

// One hand-made fixture: its record type, the layout version and the offsets of its length and
// count fields (`negativeIsDamage`: false for counts where below 1 means none).
struct LengthField {
    size_t offset;
    bool negativeIsDamage;
};
struct FixtureCase {
    const char* name;
    RecordType type;
    int version;
    std::vector<LengthField> lengths;
};

const std::vector<FixtureCase>& Fixtures()
{
    // Offsets are the byte positions of int32 length or count fields inside each fixture. Shapes
    // without tails have none to inflate.
    static const std::vector<FixtureCase> cases = {
        {"line", RecordType::Line, 7, {}},
        {"ellipse", RecordType::Ellipse, 7, {}},
        {"diamond", RecordType::Diamond, 7, {}},
        {"box", RecordType::Box, 7, {}},
        {"triangle", RecordType::Triangle, 7, {}},
        {"table", RecordType::Table, 7, {{16, false}, {20, false}}},
        {"image", RecordType::Image, 7, {{24, true}}},
        {"text-v7", RecordType::Text, 7, {{288, true}, {292, true}, {300, true}}},
        {"text-v6", RecordType::Text, 6, {{188, true}}},
        {"barcode-v7", RecordType::Barcode, 7, {{440, true}, {444, true}}},
        {"barcode-v6", RecordType::Barcode, 6, {{236, true}}},
        {"code2d-v7", RecordType::Barcode2D, 7, {{248, true}, {252, true}, {256, true}}},
        {"code2d-v6", RecordType::Barcode2D, 6, {{144, true}, {148, true}}},
        {"path", RecordType::Path, 7, {{32, false}}},
        {"wordart", RecordType::WordArt, 7, {{132, true}}},
        {"serial", RecordType::SerialNumber, 7, {{228, true}}},
        {"grid", RecordType::Grid, 7, {{188, true}}},
    };
    return cases;
}

void PutI32(std::vector<uint8_t>& bytes, size_t offset, int32_t value)
{
    // Writes little-endian: the value 0x01020304 at offset 0 becomes bytes 04 03 02 01. at()
    // throws rather than writing past the end.
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

int32_t GetI32(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(bytes.at(offset + i)) << (8 * i);
    // The final cast turns an unsigned 0xFFFFFFFF back into -1.
    return static_cast<int32_t>(v);
}

// Unpacking the fixture gives the expected fields, and packing them gives the fixture's bytes.
template <class Record>
void ExpectGolden(const std::string& name, int version, const Record& expected)
{
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = Fixture(name);
    ASSERT_FALSE(bytes.empty());
    std::string error;
    EXPECT_EQ(Unpacked<Record>(bytes, version, &error), expected) << error;
    // Packing the expected fields must reproduce the fixture byte for byte, padding included, not
    // just an equal record.
    EXPECT_EQ(Packed(expected, version), bytes);
}

}  // namespace

TEST(ElementRecord, HandMadeFixturesUnpackToTheirFields)
{
    // Each fixture is checked in the layout version it was written in. Version 6 variants exist
    // only for text, 1-D and 2-D codes.
    ExpectGolden("line", 7, goldens::Line());
    ExpectGolden("ellipse", 7, goldens::Ellipse());
    ExpectGolden("diamond", 7, goldens::Diamond());
    ExpectGolden("box", 7, goldens::Box());
    ExpectGolden("triangle", 7, goldens::Triangle());
    ExpectGolden("table", 7, goldens::Table());
    ExpectGolden("image", 7, goldens::Image());
    ExpectGolden("text-v7", 7, goldens::TextV7());
    ExpectGolden("text-v6", 6, goldens::TextV6());
    ExpectGolden("barcode-v7", 7, goldens::BarcodeV7());
    ExpectGolden("barcode-v6", 6, goldens::BarcodeV6());
    ExpectGolden("code2d-v7", 7, goldens::Barcode2DV7());
    ExpectGolden("code2d-v6", 6, goldens::Barcode2DV6());
    ExpectGolden("path", 7, goldens::Path());
    ExpectGolden("wordart", 7, goldens::WordArt());
    ExpectGolden("serial", 7, goldens::SerialNumber());
    ExpectGolden("grid", 7, goldens::Grid());

    // The logo really is a PNG file, for consumers that decode it.
    EXPECT_FALSE(QImage::fromData(goldens::Png1x1().data(), int(goldens::Png1x1().size()), "PNG").isNull());
}

TEST(ElementRecord, FixedSizesMatchTheLayouts)
{
    // Each layout's fixed part is checked twice: the declared FixedSize and the bytes a default
    // record actually packs.
    const struct {
        const char* name;
        int64_t fixed;
        size_t packedEmpty;  // a default record: its fixed part and no tails
        int64_t expected;
    } cases[] = {
        {"line", LineRecord::FixedSize(), Packed(LineRecord()).size(), 56},
        {"ellipse", EllipseRecord::FixedSize(), Packed(EllipseRecord()).size(), 60},
        {"diamond", DiamondRecord::FixedSize(), Packed(DiamondRecord()).size(), 60},
        {"box", BoxRecord::FixedSize(), Packed(BoxRecord()).size(), 60},
        {"triangle", TriangleRecord::FixedSize(), Packed(TriangleRecord()).size(), 64},
        {"table", TableRecord::FixedSize(), Packed(TableRecord()).size(), 60},
        {"image", ImageRecord::FixedSize(), Packed(ImageRecord()).size(), 100},
        {"text v7", TextRecord::FixedSize(7), Packed(TextRecord(), 7).size(), 496},
        {"text v6", TextRecord::FixedSize(6), Packed(TextRecord(), 6).size(), 212},
        {"text v8", TextRecord::FixedSize(8), Packed(TextRecord(), 8).size(), 496},
        {"barcode v7", BarcodeRecord::FixedSize(7), Packed(BarcodeRecord(), 7).size(), 644},
        {"barcode v6", BarcodeRecord::FixedSize(6), Packed(BarcodeRecord(), 6).size(), 260},
        {"2-D code v7", Barcode2DRecord::FixedSize(7), Packed(Barcode2DRecord(), 7).size(), 460},
        {"2-D code v6", Barcode2DRecord::FixedSize(6), Packed(Barcode2DRecord(), 6).size(), 172},
        {"path", PathRecord::FixedSize(), Packed(PathRecord()).size(), 56},
        {"word art", WordArtRecord::FixedSize(), Packed(WordArtRecord()).size(), 156},
        {"serial number", SerialNumberRecord::FixedSize(), Packed(SerialNumberRecord()).size(), 252},
        {"grid", GridRecord::FixedSize(), Packed(GridRecord()).size(), 212},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.fixed, c.expected);
        EXPECT_EQ(static_cast<int64_t>(c.packedEmpty), c.expected);
    }
    // A table of 2 rows and 3 columns is 60 + 8 + 12 + 72 bytes.
    EXPECT_EQ(TableRecord::RecordSize(2, 3), 152);
    EXPECT_EQ(Packed(goldens::Table()).size(), 152u);
    // From 152, two rows take 8 bytes, three columns 12 and six cells 72, which is 4, 4 and 12
    // bytes each. With rows at -1 the size is 72 = 60 + 12: a negative row count adds no row
    // heights and no cells.
    EXPECT_EQ(TableRecord::RecordSize(-1, 3), 72);
    // A path is 56 bytes and 12 per point.
    EXPECT_EQ(Packed(goldens::Path()).size(), 56u + 12 * 6);
}

TEST(ElementRecord, RoundTripsKeepEveryField)
{
    // Edge values besides the fixtures': no tails, cut fields, extreme numbers, raw point types.
    TextRecord plain = goldens::TextV7();
    // Commas chain several assignments per statement. The result is a text with every tail empty
    // and coordinates at the int32 extremes.
    plain.dataSource.clear(), plain.format.clear(), plain.formatType = 0, plain.autoSerial = 0;
    plain.serialFactorId.clear(), plain.serialFactorName.clear(), plain.editType = 0, plain.editOptions.clear();
    plain.rawContent.clear();
    plain.x = std::numeric_limits<int32_t>::min(), plain.y = std::numeric_limits<int32_t>::max();
    TextRecord formatOnly = goldens::TextV7();  // bound, a format but no content
    formatOnly.rawContent.clear();
    BarcodeRecord noTails = goldens::BarcodeV7();
    noTails.rawContent.clear(), noTails.dataSource.clear(), noTails.format.clear(), noTails.formatType = 0;
    Barcode2DRecord noLogo = goldens::Barcode2DV7();
    noLogo.logo.clear();
    TableRecord emptyTable = goldens::Table();
    emptyTable.rowHeights.clear(), emptyTable.cells.clear();
    PathRecord noPoints;
    PathRecord rawTypes = goldens::Path();
    // Type bytes 0 to 255 must all round-trip, so no point type value is refused or changed.
    for (int t = 0; t < 256; ++t) rawTypes.points.push_back({uint8_t(t), float(t) / 3, -float(t)});
    ImageRecord noPicture = goldens::Image();
    noPicture.picture.clear();
    noPicture.dataSource = std::string(71, 'd');  // fills the 72-byte field with its NUL
    SerialNumberRecord fullText = goldens::SerialNumber();
    fullText.text = std::string(99, '9');

    // Generic lambda: Record is taken from the argument's type, so each call unpacks with the
    // matching Unpack.
    auto check = [](const char* name, const auto& record, int version) {
        SCOPED_TRACE(std::string(name) + " v" + std::to_string(version));
        using Record = std::decay_t<decltype(record)>;
        const std::vector<uint8_t> bytes = Packed(record, version);
        std::string error;
        EXPECT_EQ(Unpacked<Record>(bytes, version, &error), record) << error;
    };
    check("line", goldens::Line(), 7);
    check("ellipse", goldens::Ellipse(), 7);
    check("diamond", goldens::Diamond(), 7);
    check("box", goldens::Box(), 7);
    check("triangle", goldens::Triangle(), 7);
    check("table", goldens::Table(), 7);
    check("table without rows", emptyTable, 7);
    check("image", goldens::Image(), 7);
    check("image without picture", noPicture, 7);
    check("text", goldens::TextV7(), 7);
    check("text without tails", plain, 7);
    check("text with a format and no content", formatOnly, 7);
    check("text", goldens::TextV6(), 6);
    check("barcode", goldens::BarcodeV7(), 7);
    check("barcode without tails", noTails, 7);
    check("barcode", goldens::BarcodeV6(), 6);
    check("2-D code", goldens::Barcode2DV7(), 7);
    check("2-D code without logo", noLogo, 7);
    check("2-D code", goldens::Barcode2DV6(), 6);
    check("path", goldens::Path(), 7);
    check("path without points", noPoints, 7);
    check("path with every point type", rawTypes, 7);
    check("word art", goldens::WordArt(), 7);
    check("serial number", goldens::SerialNumber(), 7);
    check("serial number with a full text", fullText, 7);
    check("grid", goldens::Grid(), 7);

    // A 2-D code without logo ends right after its last text tail.
    EXPECT_EQ(Packed(noLogo).size(), 460u + noLogo.rawContent.size() + 1 + noLogo.format.size() + 1);
    // A text with a format and no content: content length 0, the format directly after the 496 bytes.
    const std::vector<uint8_t> bytes = Packed(formatOnly);
    // Offset 288 holds the content length and 292 the format length. An empty content is written
    // as length 0, not 1, while the format's length counts its NUL. So the format begins right at
    // byte 496.
    EXPECT_EQ(GetI32(bytes, 288), 0);
    EXPECT_EQ(GetI32(bytes, 292), int32_t(formatOnly.format.size() + 1));
    EXPECT_EQ(std::string(bytes.begin() + 496, bytes.begin() + 496 + formatOnly.format.size()), formatOnly.format);
}

TEST(ElementRecord, PackingKeepsOnlyWhatTheRecordMayHold)
{
    // An unbound text writes no format, serial factor or edit options; their type bytes are 0.
    TextRecord unbound = goldens::TextV7();
    unbound.dataSource.clear();
    // Unbinding drops the format, serial and edit fields at packing, so they read back empty or 0
    // although the golden sets them.
    TextRecord read = Unpacked<TextRecord>(Packed(unbound), 7);
    EXPECT_EQ(read.format, "");
    EXPECT_EQ(read.formatType, 0);
    EXPECT_EQ(read.autoSerial, 0);
    EXPECT_EQ(read.serialFactorId, "");
    EXPECT_EQ(read.serialFactorName, "");
    EXPECT_EQ(read.editOptions, "");
    EXPECT_EQ(read.editType, 0);
    EXPECT_EQ(read.rawContent, unbound.rawContent);
    // Only the content tail, with its NUL, follows the 496-byte fixed part.
    EXPECT_EQ(Packed(unbound).size(), 496u + unbound.rawContent.size() + 1);

    // A multi-line text never carries edit options; a single-line one with edit type 0 neither.
    for (auto [singleLine, editType] : {std::pair{0, 1}, std::pair{1, 0}}) {
        TextRecord text = goldens::TextV7();
        text.singleLine = uint8_t(singleLine), text.editType = uint8_t(editType);
        const std::vector<uint8_t> bytes = Packed(text);
        EXPECT_EQ(GetI32(bytes, 300), 0);
        EXPECT_EQ(bytes[298], 0);
        EXPECT_EQ(Unpacked<TextRecord>(bytes, 7).editOptions, "");
    }

    // The serial flag needs a serial factor id.
    TextRecord noFactor = goldens::TextV7();
    noFactor.serialFactorId.clear();
    // Byte 5 is the serial flag, written as 0 when there is no factor id.
    EXPECT_EQ(Packed(noFactor)[5], 0);
    BarcodeRecord barcode = goldens::BarcodeV7();
    barcode.autoSerial = 1, barcode.serialFactorId = "F1", barcode.serialFactorName = "因子";
    // Bound, the barcode keeps its serial settings through a round trip.
    EXPECT_EQ(Unpacked<BarcodeRecord>(Packed(barcode), 7), barcode);
    // Unbound, the same barcode loses them along with its format.
    barcode.dataSource.clear();
    const BarcodeRecord unboundBarcode = Unpacked<BarcodeRecord>(Packed(barcode), 7);
    EXPECT_EQ(unboundBarcode.autoSerial, 0);
    EXPECT_EQ(unboundBarcode.serialFactorId, "");
    EXPECT_EQ(unboundBarcode.format, "");
    EXPECT_EQ(unboundBarcode.formatType, 0);
    Barcode2DRecord code = goldens::Barcode2DV7();
    code.dataSource.clear();
    const Barcode2DRecord unboundCode = Unpacked<Barcode2DRecord>(Packed(code), 7);
    EXPECT_EQ(unboundCode.autoSerial, 0);
    EXPECT_EQ(unboundCode.format, "");
    // A 2-D code keeps its logo whether or not it is bound.
    EXPECT_EQ(unboundCode.logo, code.logo);

    // Fixed texts longer than their fields are cut between characters: a 60-byte name keeps 48 bytes here.
    TextRecord longName = goldens::TextV7();
    longName.dataSource.clear();
    // 20 copies of one three-byte character make 60 bytes, of which 48 fit in the field's 49
    // usable bytes.
    for (int i = 0; i < 20; ++i) longName.dataSource += "名";
    const std::vector<uint8_t> bytes = Packed(longName);
    EXPECT_EQ(Unpacked<TextRecord>(bytes, 7).dataSource, longName.dataSource.substr(0, 48));
    // The name field runs from 136 to 186, 50 bytes. The two bytes after the 48 kept are zero, so
    // no partial character is written.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 136 + 48, bytes.begin() + 186), std::vector<uint8_t>(2, 0));

    // Version 6 drops the fields it lacks: readers get the defaults.
    const TextRecord textV6 = Unpacked<TextRecord>(Packed(goldens::TextV7(), 6), 6);
    EXPECT_EQ(textV6.format, "");
    EXPECT_EQ(textV6.serialFactorId, "");
    EXPECT_EQ(textV6.lineSpacing, 0);
    EXPECT_EQ(textV6.shrinkToFit, 0);
    EXPECT_EQ(textV6.rawContent, goldens::TextV7().rawContent);
    const BarcodeRecord barcodeV6 = Unpacked<BarcodeRecord>(Packed(goldens::BarcodeV7(), 6), 6);
    EXPECT_EQ(barcodeV6.backColor, -1);
    EXPECT_EQ(barcodeV6.foreColor, 0);
    EXPECT_EQ(barcodeV6.margin, 0);
    EXPECT_EQ(barcodeV6.format, "");
    const Barcode2DRecord codeV6 = Unpacked<Barcode2DRecord>(Packed(goldens::Barcode2DV7(), 6), 6);
    EXPECT_EQ(codeV6.backColor, -1);
    EXPECT_EQ(codeV6.fixedSize, 0);
    EXPECT_EQ(codeV6.margin, 0);
    EXPECT_EQ(codeV6.logo, goldens::Png1x1());
}

TEST(ElementRecord, TruncatedOrInflatedFixturesAreRefused)
{
    // Each fixture must unpack whole, and every shorter prefix must fail with an error. Each
    // length field made too large, or negative where that counts as damage, must also fail.
    for (const FixtureCase& c : Fixtures()) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = Fixture(c.name);
        ASSERT_FALSE(bytes.empty());
        {
            ByteReader in(bytes);
            ASSERT_TRUE(UnpackAs(c.type, in, c.version)) << in.Error();
        }
        for (size_t n = 0; n < bytes.size(); ++n) {
            // n runs from 0 to one byte short, so even an empty reader must report why it failed.
            ByteReader in(bytes.data(), n);
            EXPECT_FALSE(UnpackAs(c.type, in, c.version)) << "first " << n << " bytes";
            EXPECT_FALSE(in.Error().empty());
        }
        for (const LengthField& field : c.lengths) {
            const int32_t stored = GetI32(bytes, field.offset);
            // stored + 1 claims one more than the fixture holds, and INT32_MAX a value far past
            // the end.
            std::vector<int32_t> bad = {stored + 1, std::numeric_limits<int32_t>::max()};
            // -1 and INT32_MIN are tried only where a negative value is damage. Counts where below
            // 1 means none accept them.
            if (field.negativeIsDamage) bad.push_back(-1), bad.push_back(std::numeric_limits<int32_t>::min());
            for (int32_t value : bad) {
                std::vector<uint8_t> inflated = bytes;
                PutI32(inflated, field.offset, value);
                ByteReader in(inflated);
                EXPECT_FALSE(UnpackAs(c.type, in, c.version)) << "field at " << field.offset << " = " << value;
            }
        }
    }

    // Table rows × columns whose cell bytes would overflow a 64-bit product are refused too.
    std::vector<uint8_t> table = Fixture("table");
    // With rows and columns both INT32_MAX, 12 bytes per cell come to about 5.5e19, past the int64
    // maximum of about 9.2e18.
    PutI32(table, 16, std::numeric_limits<int32_t>::max());
    PutI32(table, 20, std::numeric_limits<int32_t>::max());
    ByteReader in(table);
    // TableRecord's Unpack is called here without a version.
    EXPECT_FALSE(TableRecord().Unpack(in));
}

TEST(ElementRecord, LabelsOfEveryRecordKindReadBackAndRefuseTruncation)
{
    const struct {
        int version;
        std::vector<PackedRecord> records;
    } labels[] = {
        {7,
         {{RecordType::Line, Packed(goldens::Line())},
          {RecordType::Ellipse, Packed(goldens::Ellipse())},
          {RecordType::Box, Packed(goldens::Box())},
          {RecordType::Diamond, Packed(goldens::Diamond())},
          {RecordType::Table, Packed(goldens::Table())},
          {RecordType::Image, Packed(goldens::Image())},
          {RecordType::Text, Packed(goldens::TextV7())},
          {RecordType::Barcode, Packed(goldens::BarcodeV7())},
          {RecordType::Barcode2D, Packed(goldens::Barcode2DV7())},
          {RecordType::Path, Packed(goldens::Path())},
          {RecordType::WordArt, Packed(goldens::WordArt())},
          {RecordType::SerialNumber, Packed(goldens::SerialNumber())},
          {RecordType::Grid, Packed(goldens::Grid())},
          {RecordType::Triangle, Packed(goldens::Triangle())}}},
        {6,
         {{RecordType::Text, Packed(goldens::TextV6(), 6)},
          {RecordType::Barcode, Packed(goldens::BarcodeV6(), 6)},
          {RecordType::Barcode2D, Packed(goldens::Barcode2DV6(), 6)}}},
    };
    for (const auto& label : labels) {
        SCOPED_TRACE("version " + std::to_string(label.version));
        std::vector<uint8_t> valid = AssembleLabel(PaperRecord(), "[ \"品名\", \"编号\", \"网址\" ]\n", "", label.records);
        // Offset 8 of the header holds the layout version. It is overwritten so that version 6
        // labels carry version 6 records.
        PutI32(valid, 8, label.version);

        // Every record is found through the directory and unpacks.
        const LabelFrame frame = ReadLabelFrame(valid);
        ASSERT_TRUE(frame.Ok()) << frame.error;
        ASSERT_EQ(frame.directory.size(), label.records.size());
        for (size_t i = 0; i < frame.directory.size(); ++i) {
            ByteReader in(valid);
            in.Seek(frame.directory[i].offset);
            // Each record must end exactly where the next directory entry begins, and the last one
            // at the end of the bytes. So the records lie back to back in directory order.
            EXPECT_TRUE(UnpackAs(RecordType(frame.directory[i].recordType), in, frame.version)) << in.Error();
            EXPECT_EQ(in.Position(), i + 1 < frame.directory.size() ? frame.directory[i + 1].offset
                                                                     : static_cast<int64_t>(valid.size()));
        }

        // Cut anywhere, with the header's total length made to match, the frame or a record is damaged.
        for (size_t n = 0; n < valid.size(); ++n) {
            std::vector<uint8_t> cut(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(n));
            // Offset 4 holds the total length, and patching it to n keeps the frame from being
            // refused for the length alone, so records cut short are still read. Below 8 bytes
            // that field is not complete, so it is left as it is.
            if (n >= 8) PutI32(cut, 4, static_cast<int32_t>(n));
            const LabelFrame truncated = ReadLabelFrame(cut);
            bool damaged = !truncated.Ok();
            for (const DirectoryEntry& entry : truncated.directory) {
                ByteReader in(cut);
                in.Seek(entry.offset);
                // damaged collects failures of the frame or of any record the directory still
                // points to. At least one must fail for every cut.
                damaged |= !UnpackAs(RecordType(entry.recordType), in, truncated.version);
            }
            EXPECT_TRUE(damaged) << "first " << n << " bytes";
        }
    }
}

TEST(ElementRecord, UnpackingALabelTakesEachRecordOnceWhereverItLies)
{
    // Type 42 with three bytes is a type the reader does not know.
    const std::vector<PackedRecord> records = {{RecordType::Box, Packed(goldens::Box())},
                                               {RecordType::Text, Packed(goldens::TextV7())},
                                               {RecordType(42), {1, 2, 3}},
                                               {RecordType::Line, Packed(goldens::Line())}};
    const std::vector<uint8_t> label = AssembleLabel(PaperRecord(), "", "", records);
    const auto unpack = [](const std::vector<uint8_t>& bytes, std::vector<ElementRecord>& out) {
        const LabelFrame frame = ReadLabelFrame(bytes);
        EXPECT_TRUE(frame.Ok()) << frame.error;
        std::string error;
        const bool ok = UnpackElementRecords(frame, bytes.data(), bytes.size(), out, error);
        EXPECT_EQ(ok, error.empty()) << error;
        return ok;
    };

    std::vector<ElementRecord> out;
    ASSERT_TRUE(unpack(label, out));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(std::get<BoxRecord>(out[0]), goldens::Box());
    EXPECT_EQ(std::get<TextRecord>(out[1]), goldens::TextV7());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(out[2])) << "an unknown type is skipped";
    EXPECT_EQ(std::get<LineRecord>(out[3]), goldens::Line());

    // Directory entries in another order than the records are fine.
    std::vector<uint8_t> swapped = label;
    // The directory follows the frame header in 8-byte entries. directory + 8 is the text's entry
    // and directory + 24 the line's, each starting with its record's offset.
    const int64_t directory = LabelFrame::kFrameSize;
    // Swapping the first and fourth entries lists the line first and the box last, while the
    // record bytes stay put.
    for (int i = 0; i < 8; ++i) std::swap(swapped[directory + i], swapped[directory + 24 + i]);
    ASSERT_TRUE(unpack(swapped, out));
    EXPECT_EQ(std::get<LineRecord>(out[0]), goldens::Line());
    EXPECT_EQ(std::get<BoxRecord>(out[3]), goldens::Box());

    // Two entries whose records share bytes make the label damaged, and leave `out` alone.
    std::vector<uint8_t> shared = label;
    // Pointing the line's entry 4 bytes into the text record makes two records overlap.
    PutI32(shared, directory + 24, GetI32(label, directory + 8) + 4);  // the line inside the text
    out.clear();
    EXPECT_FALSE(unpack(shared, out));
    // On failure nothing is written to out.
    EXPECT_TRUE(out.empty());
}

}  // namespace element_record_test
