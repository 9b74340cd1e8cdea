/*
 * Checks how unpacking a label restores data-source names that packing cut to fit a fixed field,
 * using the label's block of field names. A stored cut comes back whole when the block lines up
 * with the bound records and names a longer name that starts with it, or when, out of step,
 * exactly one block name does. Cuts that stay ambiguous or unmatched, and labels with no usable
 * block, keep the cut. ReadBack packs records with AssembleLabel, then reads them through
 * ReadLabelFrame and UnpackElementRecords. IsCutFieldName is also checked directly for a picture's
 * wider field.
 */
#include <gtest/gtest.h>

#include "model/file/CutFieldNames.h"
#include "model/file/LabelFrame.h"

namespace cut_field_names_test {

using namespace morvak;

namespace {

// 20 Chinese characters: 60 bytes of UTF-8. The first 16 (48 bytes) are what a 50-byte field keeps.
const std::string kLong = "商品名称规格型号及产地说明生产日期批次号码";
const std::string kTwin = "商品名称规格型号及产地说明生产日期批次编号";  // shares the first 19 characters

// A cut of `whole` as a writer that cuts at a character boundary keeps it in a 50-byte field.
std::string Kept(const std::string& whole)
{
    // One byte of the 50 is left for the terminating NUL, leaving 49 bytes of room. Three-byte
    // characters fit 16 times (48 bytes), and a 17th would need 51.
    return ByteWriter::Utf8Prefix(whole, kFixedTextSize - 1);
}

// Quotes each name as it stands. For {"a", "b"} it gives ["a", "b"] and a newline. text.size() > 1
// is false only before the first name, so only later names get a leading comma.
std::string BlockOf(const std::vector<std::string>& names)
{
    std::string text = "[";
    for (const std::string& name : names) text += (text.size() > 1 ? ", \"" : "\"") + name + "\"";
    return text + "]\n";
}

// Unpacks a label of one bound record per stored name (a text, a 1-D code and a 2-D code in
// turn) with the given block, and gives the names the records come back with.
std::vector<std::string> ReadBack(const std::vector<std::string>& stored, const std::string& block)
{
    std::vector<PackedRecord> packed;
    for (size_t i = 0; i < stored.size(); ++i) {
        // Cycling the kind makes the block apply across text, 1-D and 2-D records in one sequence.
        // With three names the kinds are text, 1-D and 2-D in that order.
        if (i % 3 == 0) {
            TextRecord text;
            text.dataSource = stored[i];
            packed.push_back(PackRecord(text));
        } else if (i % 3 == 1) {
            BarcodeRecord code;
            code.dataSource = stored[i];
            code.rawContent = "1";
            packed.push_back(PackRecord(code));
        } else {
            Barcode2DRecord code;
            code.dataSource = stored[i];
            code.rawContent = "1";
            packed.push_back(PackRecord(code));
        }
    }
    // Because the line sits at the front, a count that included it would shift every name by one.
    packed.insert(packed.begin(), PackRecord(LineRecord()));  // an unbound record is not counted
    const std::vector<uint8_t> bytes = AssembleLabel(PaperRecord(), block, "", packed);
    const LabelFrame frame = ReadLabelFrame(bytes);
    std::vector<ElementRecord> records;
    std::string error;
    // On failure the error is reported and the test goes on with whatever records were filled.
    EXPECT_TRUE(frame.Ok() && UnpackElementRecords(frame, bytes.data(), bytes.size(), records, error)) << error;
    std::vector<std::string> names;
    for (const ElementRecord& record : records) {
        if (const auto* t = std::get_if<TextRecord>(&record)) names.push_back(t->dataSource);
        if (const auto* c = std::get_if<BarcodeRecord>(&record)) names.push_back(c->dataSource);
        if (const auto* c = std::get_if<Barcode2DRecord>(&record)) names.push_back(c->dataSource);
    }
    return names;
}

}  // namespace

TEST(CutFieldNames, CutNamesComeBackWholeFromTheBlock)
{
    const std::string fits(49, 'a');
    const std::string longer = fits + "b";
    // Packing this 49-byte text cuts it back to the 48 bytes of whole characters, so it is stored
    // the same as Kept(kLong).
    const std::string byBytes = kLong.substr(0, kFixedTextSize - 1);  // ends inside a character
    ASSERT_EQ(Kept(kLong).size(), 48u);
    // kLong and kTwin differ only after their 48-byte cuts, so the stored cut alone cannot tell
    // them apart.
    ASSERT_EQ(Kept(kLong), Kept(kTwin));

    struct Case {
        const char* what;
        std::vector<std::string> stored;
        std::string block;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a cut name", {Kept(kLong), "价格"}, BlockOf({kLong, "价格"}), {kLong, "价格"}},
        {"a name cut inside a character", {byBytes}, BlockOf({kLong}), {kLong}},
        {"two names with the same start, block in step",
         {Kept(kTwin), Kept(kLong), Kept(kTwin)},
         BlockOf({kTwin, kLong, kTwin}),
         {kTwin, kLong, kTwin}},
        {"block out of step, one name fits", {Kept(kLong)}, BlockOf({"价格", kLong}), {kLong}},
        {"block out of step, two names fit: the cut stays",
         {Kept(kLong), Kept(kTwin)},
         BlockOf({kLong, kTwin, "价格"}),
         {Kept(kLong), Kept(kTwin)}},
        {"a 49-byte name is whole", {fits}, BlockOf({fits}), {fits}},
        {"a 49-byte name listed as it stands, block out of step", {fits}, BlockOf({longer, fits}), {fits}},
        {"a name of the block that does not start alike", {Kept(kLong)}, BlockOf({"价格"}), {Kept(kLong)}},
        {"no block", {Kept(kLong)}, "", {Kept(kLong)}},
        {"a block that is not an array", {Kept(kLong)}, "{\"a\": 1}", {Kept(kLong)}},
    };
    // Each case packs fresh records, and c.what names the failing case.
    for (const Case& c : cases) EXPECT_EQ(ReadBack(c.stored, c.block), c.expected) << c.what;
}

TEST(CutFieldNames, APictureNameIsCutAtItsOwnFieldSize)
{
    const std::string whole(80, 'p');
    // The 72-byte picture field holds 71 bytes before its NUL, so a 71-byte prefix is what packing
    // leaves and counts as a cut. A 49-byte prefix would be a cut in a 50-byte field but is too
    // short for this one.
    EXPECT_TRUE(IsCutFieldName(whole.substr(0, 71), whole, ImageRecord::kDataSourceFieldSize));
    EXPECT_FALSE(IsCutFieldName(whole.substr(0, 49), whole, ImageRecord::kDataSourceFieldSize));

    ImageRecord image;
    image.dataSource = whole;
    // The 80-byte name is packed as its 71-byte cut and must be restored from the block.
    const std::vector<uint8_t> bytes = AssembleLabel(PaperRecord(), BlockOf({whole}), "", {PackRecord(image)});
    const LabelFrame frame = ReadLabelFrame(bytes);
    std::vector<ElementRecord> records;
    std::string error;
    ASSERT_TRUE(UnpackElementRecords(frame, bytes.data(), bytes.size(), records, error)) << error;
    EXPECT_EQ(std::get<ImageRecord>(records[0]).dataSource, whole);
}

}  // namespace cut_field_names_test
