// Print data written by the shared writer, read back by python3's json module.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "data/PrintDataWriter.h"
#include "foundation/PrintDataMembers.h"
#include "tests/support/TestSupport.h"

using morvak::PrintDataWriter;

namespace {

// Prints the records compactly with sorted keys, then whether every object's members came in
// ascending UTF-8 byte order, then whether the text began with a byte-order mark.
constexpr const char* kReader = R"(
import json, sys
raw = open(sys.argv[1], 'rb').read()
ordered = True
def pairs(items):
    global ordered
    keys = [k for k, _ in items]
    ordered = ordered and keys == sorted(keys, key=lambda k: k.encode('utf-8'))
    return dict(items)
records = json.loads(raw.decode('utf-8'), object_pairs_hook=pairs)
print(json.dumps(records, ensure_ascii=False, sort_keys=True, separators=(',', ':')))
print('ordered' if ordered else 'unordered')
print('bom' if raw.startswith(b'\xef\xbb\xbf') else 'no bom')
)";

// Writes in binary so no newline is translated, runs kReader over the file, and returns its three
// output lines: the records, the order flag and the byte-order-mark flag.
std::string ReadWithPython(const std::string& text)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("print.json");
    std::ofstream(path.toStdString(), std::ios::binary) << text;
    const qdktest::CommandResult result = qdktest::RunCommand("python3", {"-c", kReader, path});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

}  // namespace

// Members come out sorted by UTF-8 bytes: "$" (0x24) before uppercase letters, before lowercase
// ones, before the three-byte CJK names. So "$打印份数$", "Name", "Zeta", "name", then the CJK names.
TEST(PrintDataWriter, RecordsReadBackAsWrittenWithRawUtf8AndSortedMembers)
{
    PrintDataWriter writer;
    const int first = writer.AddRecord();
    // The names are set out of order so the writer has to sort them.
    for (const char* name : {"名称", "name", "Name", "Zeta", "数量"}) writer.SetText(first, name, QString(name) + "值");
    writer.SetText(first, "引号", "a\"b\\c\n\t\x01");
    // Setting "Zeta" again replaces its value; the output holds one "Zeta", with "replaced".
    writer.SetText(first, "Zeta", "replaced");
    writer.SetInteger(first, morvak::kCopiesMember, 12);
    const int second = writer.AddRecord();
    // A rows member becomes an array of objects, one per row, with the members of each row sorted
    // too.
    writer.SetRows(second, "明细", {{{"品名", "梨"}, {"数量", "2"}}, {{"品名", "桃"}, {"数量", ""}}});
    writer.SetInteger(second, morvak::kRowNumberMember, 2);
    // A third record with nothing set is written as {}.
    writer.AddRecord();
    // Only records 0 to 2 exist, so index 3 and index -1 are both refused.
    EXPECT_FALSE(writer.SetText(3, "x", "y"));
    EXPECT_FALSE(writer.SetText(-1, "x", "y"));

    const std::string text = writer.Text();
    EXPECT_NE(text.find("\"名称\" : \"名称值\""), std::string::npos) << text;  // raw bytes, no \u escapes
    EXPECT_EQ(ReadWithPython(text),
              R"([{"$打印份数$":12,"Name":"Name值","Zeta":"replaced","name":"name值","名称":"名称值",)"
              R"("引号":"a\"b\\c\n\t\u0001","数量":"数量值"},{"#":2,"明细":[{"品名":"梨","数量":"2"},{"品名":"桃","数量":""}]},{}])"
              "\nordered\nno bom\n");
}

// No record at all still gives a valid JSON array with a newline, and no byte-order mark.
TEST(PrintDataWriter, NoRecordsGiveAnEmptyArray)
{
    const std::string text = PrintDataWriter().Text();
    EXPECT_EQ(text, "[]\n");
    EXPECT_EQ(ReadWithPython(text), "[]\nordered\nno bom\n");
}

// TextRecords builds the same text as setting each value through AddRecord and SetText, across
// escapes, ordering, duplicate names and empty inputs.
TEST(PrintDataWriter, StreamedTextRecordsMatchTheBuiltRecordsByteForByte)
{
    using Rows = std::vector<std::vector<std::string>>;
    struct Case {
        const char* name;
        QStringList names;
        Rows rows;
    };
    const std::vector<Case> cases = {
        {"chinese", {"名称", "数量"}, {{"苹果", "3"}, {"梨", ""}}},
        {"escapes", {"a"}, {{"q\"b\\s/\n\r\t\b\f\x01\x1f\x7f end"}}},
        {"empty values", {"x", "y", "z"}, {{"", "", ""}, {"", "1", ""}}},
        // U+1F600 sorts before U+FF21 in UTF-16 code units, after it in UTF-8 bytes.
        {"utf-16 order differs", {"\xef\xbc\xa1", "\xf0\x9f\x98\x80", "B", "a", "#"}, {{"1", "2", "3", "4", "5"}}},
        {"names equal in utf-8", {"k", "k2", "k"}, {{"first", "mid", "last"}}},
        {"no fields", {}, {{}, {}, {}}},
        {"no records", {"a"}, {}},
        {"many records", {"n"}, Rows(40, {"v"})},
    };
    for (const Case& c : cases) {
        PrintDataWriter built;
        for (const auto& row : c.rows) {
            const int record = built.AddRecord();
            // With no field names the built record gets a 1-based row number. The streamed records
            // must carry the same member for the texts to be equal.
            if (c.names.isEmpty()) built.SetInteger(record, morvak::kRowNumberMember, record + 1);
            for (int i = 0; i < c.names.size(); ++i)
                built.SetText(record, c.names[i], QString::fromStdString(row[static_cast<size_t>(i)]));
        }
        // The callback returns views into c.rows, which outlive the call, so the views stay valid
        // while TextRecords reads them.
        const std::string streamed = PrintDataWriter::TextRecords(
            c.names, static_cast<int64_t>(c.rows.size()), [&](int64_t record, int member) -> std::string_view {
                return c.rows[static_cast<size_t>(record)][static_cast<size_t>(member)];
            });
        EXPECT_EQ(streamed, built.Text()) << c.name;
    }
}
