// Print data read a record at a time: the result is the same as parsing the whole text, and the
// records are kept as their text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/JsonParse.h"
#include "foundation/PrintDataMembers.h"
#include "printing/jobs/PrintDataExpansion.h"
#include "tests/support/MemoryUse.h"

namespace print_data_expansion_test {

using namespace morvak;

namespace {

// The expansion's records as one JSON array text, parsed back; null when it failed.
Json::Value ExpandedRecords(const std::string& text, PrintDataResult& result, int32_t serialCopies = 1)
{
    // Each record is taken by index and appended, so cases compare whole JSON values, including
    // the members the expansion adds.
    ExpandedPrintData records;
    result = ExpandPrintData(text, {}, serialCopies, records);
    Json::Value all(Json::arrayValue);
    for (int64_t i = 0; i < records.RecordCount(); ++i) all.append(records.Record(i));
    return all;
}

Json::Value ParsedArray(const std::string& text)
{
    Json::Value value;
    EXPECT_TRUE(ParseJson(text, value)) << text;
    return value;
}

}  // namespace

// Every record gains "$流水份数$" (1 unless it sets its own) and "$流水页码$" numbering its copy. For
// example, {"a":"x","$流水份数$":2} becomes two records with page 1 and page 2. Elements 5, "s" and
// [1] are dropped, while null comes out as a record holding only the added members.
TEST(PrintDataExpansion, RecordsComeOutAsTheWholeTextSaysWhateverSitsBetweenThem)
{
    // The 70 brackets opened here are closed by 70 below, giving an element nested past the split
    // depth. The expected result drops it as a non-record and still finds the {"a":1} after it.
    const std::string nested(70, '[');
    const struct {
        const char* name;
        std::string text;
        PrintDataResult result;
        std::string records;  // JSON array of the expected records
    } cases[] = {
        {"plain", R"([{"a":"1"},{"a":"2"}])", kPrintDataOk,
         R"([{"a":"1","$流水份数$":1,"$流水页码$":1},{"a":"2","$流水份数$":1,"$流水页码$":1}])"},
        {"brackets, commas and quotes in strings", R"([{"a":"],[{\"x\",}"}, {"b":"/* no comment */"}])", kPrintDataOk,
         R"([{"a":"],[{\"x\",}","$流水份数$":1,"$流水页码$":1},{"b":"/* no comment */","$流水份数$":1,"$流水页码$":1}])"},
        {"escaped backslashes before quotes", R"([{"a":"x\\"},{"b":"\\\",]"}])", kPrintDataOk,
         R"([{"a":"x\\","$流水份数$":1,"$流水页码$":1},{"b":"\\\",]","$流水份数$":1,"$流水页码$":1}])"},
        {"comments between and in records", "/* data */ [ // first\n{\"a\":1 /* one */}, /* x, y */ null ]",
         kPrintDataOk, R"([{"a":1,"$流水份数$":1,"$流水页码$":1},{"$流水份数$":1,"$流水页码$":1}])"},
        {"nested values and elements that are no records", R"([{"t":[{"k":[1,2]}]}, 5, "s", [1], {"u":{}}])",
         kPrintDataOk, R"([{"t":[{"k":[1,2]}],"$流水份数$":1,"$流水页码$":1},{"u":{},"$流水份数$":1,"$流水页码$":1}])"},
        {"own serial copies", R"([{"a":"x","$流水份数$":2}])", kPrintDataOk,
         R"([{"a":"x","$流水份数$":2,"$流水页码$":1},{"a":"x","$流水份数$":2,"$流水页码$":2}])"},
        {"text after the array is ignored", R"([{"a":1}] trailing)", kPrintDataOk,
         R"([{"a":1,"$流水份数$":1,"$流水页码$":1}])"},
        {"nested past the split depth", "[" + nested + std::string(70, ']') + R"(,{"a":1}])", kPrintDataOk,
         R"([{"a":1,"$流水份数$":1,"$流水页码$":1}])"},
        {"a record that does not parse", R"([{"a":1},{"a":}])", kPrintDataBadJson, "[]"},
        {"an empty element", R"([{"a":1},,{"a":2}])", kPrintDataBadJson, "[]"},
        {"no end", R"([{"a":1})", kPrintDataBadJson, "[]"},
        {"empty array", "[ ]", kPrintDataEmpty, "[]"},
        {"no record", "[1, 2]", kPrintDataNoRecords, "[]"},
        {"an object", R"({"a":1})", kPrintDataNotArray, "[]"},
    };
    for (const auto& c : cases) {
        PrintDataResult result = kPrintDataOk;
        const Json::Value records = ExpandedRecords(c.text, result);
        EXPECT_EQ(result, c.result) << c.name;
        // Records are compared only on success, so the "[]" of the failing cases is never checked.
        if (result == kPrintDataOk) {
            EXPECT_EQ(records, ParsedArray(c.records)) << c.name << ": " << records.toStyledString();
        }
    }
}

TEST(PrintDataExpansion, ManyRecordsKeepTheirOrderAndCostLittleMoreThanTheirText)
{
    // The sampled indices are the first, last and middle records, plus the three around 16384, so
    // order is checked on both sides of that index.
    constexpr int kCount = 100000;
    std::string text = "[";
    for (int i = 0; i < kCount; ++i)
        text += (i > 0 ? ",\n" : "") + std::string(R"({"sku":"SKU-)") + std::to_string(i) + R"(","name":"商品"})";
    text += "]";
    // Sampled after the text is built, so only what the expansion keeps is counted.
    const int64_t start = qdktest::LiveHeapBytes();
    ExpandedPrintData records;
    ASSERT_EQ(ExpandPrintData(text, {}, 1, records), kPrintDataOk);
    // The limit checked below is the text's size plus 80 bytes per record, which is 8,000,000
    // bytes above the text for 100000 records.
    const int64_t kept = qdktest::LiveHeapBytes() - start;
    // ASSERT stops the test before indexing if the count is wrong.
    ASSERT_EQ(records.RecordCount(), kCount);
    for (const int i : {0, 1, 16383, 16384, 16385, 50000, kCount - 1}) {
        const Json::Value record = records.Record(i);
        EXPECT_EQ(record["sku"].asString(), "SKU-" + std::to_string(i));
        // The added copies member is 1 because serialCopies was passed as 1 and no record sets its
        // own.
        EXPECT_EQ(record[kSerialCopiesMember].asInt(), 1);
    }
    // The text once and a small fixed cost per record, not a parsed tree of each.
    EXPECT_LT(kept, static_cast<int64_t>(text.size()) + int64_t{kCount} * 80);
}

}  // namespace print_data_expansion_test
