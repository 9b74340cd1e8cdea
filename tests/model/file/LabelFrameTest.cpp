#include "model/file/LabelFrame.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace label_frame_test {

using namespace morvak;

namespace {

void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

// A label with both blocks and three opaque records of 10, 20 and 30 bytes (one of an unknown type).
std::vector<uint8_t> LabelWithBlocks()
{
    PaperRecord paper;
    paper.width = 5000;
    paper.labelId = "0c1d2e3f-0000-4aaa-8bbb-0123456789ab";
    paper.language = "ZPLII";
    return AssembleLabel(paper, "[ \"名称\" ]\n", "{\"epc\":\"1\"}",
                         {{RecordType::Line, std::vector<uint8_t>(10, 1)},
                          {static_cast<RecordType>(99), std::vector<uint8_t>(20, 2)},
                          {RecordType::Box, std::vector<uint8_t>(30, 3)}});
}

}  // namespace

TEST(LabelFrame, HandMadeEmptyLabelReadsWithPaperDefaults)
{
    const std::vector<uint8_t> bytes = qdktest::ReadFileBytes(qdktest::FixturePath("empty-label.vrl"));
    ASSERT_EQ(bytes.size(), 208u);

    const LabelFrame frame = ReadLabelFrame(bytes);
    ASSERT_TRUE(frame.Ok()) << frame.error;
    EXPECT_EQ(frame.version, 7);
    PaperRecord expected;  // the defaults of a new label
    expected.labelId = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";
    EXPECT_EQ(frame.paper, expected);
    EXPECT_TRUE(frame.directory.empty());
    EXPECT_TRUE(frame.fieldNames.empty());
    EXPECT_TRUE(frame.rfidText.empty());
    EXPECT_EQ(frame.directoryOffset, 208);

    QString id;
    EXPECT_EQ(ReadLabelIdFromHead(bytes.data(), bytes.size(), bytes.size(), id), LabelStatus::Ok);
    EXPECT_EQ(id, QString("3f2504e0-4f89-11d3-9a0c-0305e82c3301"));

    // Our own assembler gives the same bytes as the hand-made file.
    EXPECT_EQ(AssembleLabel(expected, "", "", {}), bytes);
}

TEST(LabelFrame, HeaderChecksRunInOrder)
{
    const std::vector<uint8_t> valid = LabelWithBlocks();
    const uint32_t length = static_cast<uint32_t>(valid.size());
    struct Case {
        const char* name;
        size_t offset;  // header field to overwrite (magic at 0, length at 4, version at 8)
        uint32_t value;
        LabelStatus status;
        int version;
    } cases[] = {
        {"version 7", 8, 7, LabelStatus::Ok, 7},
        {"version 6 keeps its layouts", 8, 6, LabelStatus::Ok, 6},
        {"version 8 reads as 7", 8, 8, LabelStatus::Ok, 7},
        {"largest version reads as 7", 8, 0xFFFFFFFFu, LabelStatus::Ok, 7},
        {"version 5", 8, 5, LabelStatus::Incompatible, 0},
        {"version 0", 8, 0, LabelStatus::Incompatible, 0},
        {"wrong magic", 0, 0x004C5257u /* "WRL" */, LabelStatus::Damaged, 0},
        {"lowercase magic", 0, 0x006C7276u /* "vrl" */, LabelStatus::Damaged, 0},
        {"length one short", 4, length - 1, LabelStatus::Damaged, 0},
        {"length one long", 4, length + 1, LabelStatus::Damaged, 0},
        {"byte 3 is not read", 0, 0xFF4C5256u, LabelStatus::Ok, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = valid;
        PutU32(bytes, c.offset, c.value);
        const LabelFrame frame = ReadLabelFrame(bytes);
        EXPECT_EQ(frame.status, c.status) << frame.error;
        if (c.status == LabelStatus::Ok) {
            EXPECT_EQ(frame.version, c.version);
        }
        QString id;
        EXPECT_EQ(ReadLabelIdFromHead(bytes.data(), 208, bytes.size(), id), c.status);
    }

    // Damage is found before the version: a wrong magic or length with version 5 is damaged.
    for (size_t offset : {size_t(0), size_t(4)}) {
        std::vector<uint8_t> bytes = valid;
        PutU32(bytes, 8, 5);
        PutU32(bytes, offset, 0x12345678u);
        EXPECT_EQ(ReadLabelFrame(bytes).status, LabelStatus::Damaged) << offset;
    }
}

TEST(LabelFrame, LocatesBlocksAndDirectory)
{
    const LabelFrame frame = ReadLabelFrame(LabelWithBlocks());
    ASSERT_TRUE(frame.Ok()) << frame.error;
    EXPECT_EQ(frame.paper.width, 5000);
    EXPECT_EQ(frame.paper.language, "ZPLII");
    EXPECT_EQ(frame.fieldNames, "[ \"名称\" ]\n");
    EXPECT_EQ(frame.rfidText, "{\"epc\":\"1\"}");
    const int64_t a = int64_t(std::string("[ \"名称\" ]\n").size()) + 1, b = 12;
    EXPECT_EQ(frame.paper.fieldNamesLength, a);
    EXPECT_EQ(frame.paper.rfidLength, b);
    EXPECT_EQ(frame.directoryOffset, 208 + a + b);
    const int32_t first = static_cast<int32_t>(208 + a + b + 24);
    const std::vector<DirectoryEntry> expected = {{first, 1}, {first + 10, 99}, {first + 30, 3}};
    EXPECT_EQ(frame.directory, expected);
}

TEST(LabelFrame, EveryTruncationAndOneMoreByteIsDamaged)
{
    const std::vector<uint8_t> valid = LabelWithBlocks();
    for (size_t n = 0; n < valid.size(); ++n) {
        const LabelFrame frame = ReadLabelFrame(valid.data(), n);
        EXPECT_EQ(frame.status, LabelStatus::Damaged) << "first " << n << " bytes";
    }
    std::vector<uint8_t> longer = valid;
    longer.push_back(0);
    EXPECT_EQ(ReadLabelFrame(longer).status, LabelStatus::Damaged);
    QString id;
    EXPECT_EQ(ReadLabelIdFromHead(valid.data(), 208, valid.size() + 1, id), LabelStatus::Damaged);
    EXPECT_EQ(ReadLabelIdFromHead(valid.data(), 207, valid.size(), id), LabelStatus::Damaged);
    EXPECT_EQ(ReadLabelIdFromHead(valid.data(), 208, 207, id), LabelStatus::Damaged);
}

// Paper-record fields are at record offset + 12 in the file.
TEST(LabelFrame, BlocksDirectoryAndOffsetsOutsideTheBytesAreDamaged)
{
    const std::vector<uint8_t> valid = LabelWithBlocks();
    const LabelFrame good = ReadLabelFrame(valid);
    ASSERT_TRUE(good.Ok());
    const size_t dir = static_cast<size_t>(good.directoryOffset);
    const uint32_t size = static_cast<uint32_t>(valid.size());
    struct Case {
        const char* name;
        size_t offset;
        uint32_t value;
        LabelStatus status;
    } cases[] = {
        {"field-name block past the end", 12 + 164, size, LabelStatus::Damaged},
        {"field-name block of 2^31-1", 12 + 164, 0x7FFFFFFFu, LabelStatus::Damaged},
        {"RFID block past the end", 12 + 176, size, LabelStatus::Damaged},
        {"element count past the end", 12 + 160, size / 8, LabelStatus::Damaged},
        {"element count 2^31-1", 12 + 160, 0x7FFFFFFFu, LabelStatus::Damaged},
        {"negative element count", 12 + 160, 0xFFFFFFFFu, LabelStatus::Damaged},
        {"record offset at the end", dir, size, LabelStatus::Damaged},
        {"record offset negative", dir + 8, 0x80000000u, LabelStatus::Damaged},
        {"record offset inside the directory", dir + 16, static_cast<uint32_t>(dir), LabelStatus::Damaged},
        {"record offset at the last byte", dir + 16, size - 1, LabelStatus::Ok},
        {"fewer elements than records", 12 + 160, 1, LabelStatus::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = valid;
        PutU32(bytes, c.offset, c.value);
        const LabelFrame frame = ReadLabelFrame(bytes);
        EXPECT_EQ(frame.status, c.status) << frame.error;
        if (c.status == LabelStatus::Damaged) {
            EXPECT_FALSE(frame.error.empty());
        }
    }

    // Negative block lengths mean absent blocks: the directory then starts right at 208.
    PaperRecord paper;
    paper.fieldNamesLength = -5;
    paper.rfidLength = -1;
    ByteWriter out;
    LabelFileHeader header;
    header.totalLength = 208;
    header.Pack(out);
    paper.Pack(out);
    const LabelFrame frame = ReadLabelFrame(out.Bytes());
    ASSERT_TRUE(frame.Ok()) << frame.error;
    EXPECT_EQ(frame.directoryOffset, 208);
}

}  // namespace label_frame_test
