// Copies, serial copies, keyword values and row access of print records.
#include "printing/jobs/PrintRecords.h"

#include "foundation/JsonParse.h"

#include <gtest/gtest.h>

namespace print_records_test {

using namespace morvak;

namespace {

// EXPECT rather than ASSERT: a malformed literal is reported with its text, and the test goes on
// with whatever value ParseJson left.
Json::Value Parsed(const char* text)
{
    Json::Value value;
    EXPECT_TRUE(ParseJson(text, value)) << text;
    return value;
}

}  // namespace

TEST(PrintRecords, CopiesAndSerialCopiesFromTheirMembers)
{
    // Copies accept only a signed integer or a string of digits with an optional plus. Zero,
    // negatives, reals, booleans, arrays and null all give 1, and anything above 999 gives 999
    // (1000 and "5000" both do). Serial copies use the same input types but are clamped only at
    // the top, so 5000000000 gives 2147483647 while -3 is kept. A record that is not an object
    // gives 1 copy and no serial.
    const struct {
        const char* record;
        int32_t copies;
        bool hasSerial;
        int32_t serial;
    } cases[] = {
        {R"({"$打印份数$": 0})", 1, false, 0},
        {R"({"$打印份数$": -5})", 1, false, 0},
        {R"({"$打印份数$": "0"})", 1, false, 0},
        {R"({"$打印份数$": 7, "$流水份数$": 4})", 7, true, 4},
        {R"({"$打印份数$": "+12", "$流水份数$": "12"})", 12, true, 12},
        {R"({"$打印份数$": 1000})", 999, false, 0},
        {R"({"$打印份数$": "5000"})", 999, false, 0},
        {R"({"$打印份数$": 5000000000, "$流水份数$": 5000000000})", 999, true, 2147483647},  // no throw
        {R"({"$打印份数$": 3.0, "$流水份数$": 3.0})", 1, false, 0},
        {R"({"$打印份数$": "5a", "$流水份数$": "5a"})", 1, false, 0},
        {R"({"$打印份数$": "", "$流水份数$": ""})", 1, false, 0},
        {R"({"$打印份数$": true, "$流水份数$": [2]})", 1, false, 0},
        {R"({"$打印份数$": null, "$流水份数$": null})", 1, false, 0},
        {R"({"$流水份数$": -3})", 1, true, -3},  // the caller treats below 1 as none
        {R"({})", 1, false, 0},
        {R"(null)", 1, false, 0},
        {R"([{"$打印份数$": 5, "$流水份数$": 5}])", 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const Json::Value record = Parsed(c.record);
        EXPECT_EQ(RecordCopies(record), c.copies);
        // The serial is compared only when the call reports one, so what it holds after a false
        // return is not checked.
        int32_t serial = 0;
        EXPECT_EQ(RecordSerialCopies(record, serial), c.hasSerial);
        if (c.hasSerial) {
            EXPECT_EQ(serial, c.serial);
        }
    }
    // Only a parser of our own makes unsigned values; they count as another kind.
    Json::Value record(Json::objectValue);
    // Json::Value(5u) carries jsoncpp's unsigned type, which RecordCopies does not accept, so the
    // result falls back to 1 even though the number is valid.
    record["$打印份数$"] = Json::Value(5u);
    EXPECT_EQ(RecordCopies(record), 1);
}

TEST(PrintRecords, KeyValuesOfARecordOrASheet)
{
    // An object yields its member as text, with 42 giving "42" and 2.5 giving "2.5"; null or a
    // missing member fails. An array needs every element to be an object holding the key. It stops
    // at the first element that lacks it, keeping the values gathered before that, as the row
    // ending with {"A-1"} shows. An empty array or a bare string fails.
    const struct {
        const char* item;
        bool ok;
        std::vector<std::string> values;
    } cases[] = {
        {R"({"单号": "A-1"})", true, {"A-1"}},
        {R"({"单号": 42})", true, {"42"}},
        {R"({"单号": 2.5})", true, {"2.5"}},
        {R"({"单号": null})", false, {}},
        {R"({"其他": "x"})", false, {}},
        {R"(null)", false, {}},
        {R"([{"单号": "A-1"}, {"单号": "A-2"}])", true, {"A-1", "A-2"}},
        {R"([{"单号": "A-1"}, {"其他": "x"}, {"单号": "A-3"}])", false, {"A-1"}},
        {R"(["A-1", {"单号": "A-2"}])", false, {}},
        {R"([])", false, {}},
        {R"("A-1")", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The vector starts non-empty to show that values are appended after what the caller
        // already had, never replacing it.
        std::vector<std::string> values{"kept"};
        EXPECT_EQ(RecordKeyValues(Parsed(c.item), QStringLiteral("单号"), values), c.ok);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.values.begin(), c.values.end());
        EXPECT_EQ(values, expected);
    }
}

TEST(PrintRecords, ParseKeepsTheValueOnFailure)
{
    Json::Value value = Parsed(R"({"a": 1})");
    EXPECT_FALSE(ParseRecordJson(value, R"({"a": )"));
    // Five thousand opening brackets go past the parser's depth limit, and the call must return
    // false rather than throw.
    EXPECT_FALSE(ParseRecordJson(value, std::string(5000, '[')));  // too deep, no throw
    // Both failed parses must leave the earlier value untouched; only the successful parse below
    // replaces it.
    EXPECT_EQ(value, Parsed(R"({"a": 1})"));
    EXPECT_TRUE(ParseRecordJson(value, R"([{"名称": "梨"}])"));
    EXPECT_EQ(value, Parsed(R"([{"名称": "梨"}])"));
}

TEST(PrintRecords, RowsOfRecordsAndSheets)
{
    // Row 1 holds a number member and a null member, and row 2 is a plain string without members.
    // A single object, as in the next line, serves as row 0 only.
    const Json::Value sheet = Parsed(R"([{"名称": "梨", "明细": [{"x": 1}]}, {"名称": 3, "明细": null}, "text"])");
    const Json::Value single = Parsed(R"({"名称": "桃", "明细": "none"})");
    std::string text;
    QString wide;
    EXPECT_TRUE(RowMemberText(sheet, 1, "名称", text));
    EXPECT_EQ(text, "3");
    EXPECT_TRUE(RowMemberWideText(sheet, 0, "名称", wide));
    EXPECT_EQ(wide, "梨");
    EXPECT_TRUE(RowMemberWideText(single, 0, "名称", wide));
    EXPECT_EQ(wide, "桃");
    // -1 is below the first row, 2 is the string row and 3 is past the end, so all three fail.
    for (int32_t row : {-1, 2, 3}) EXPECT_FALSE(RowMemberText(sheet, row, "名称", text)) << row;
    EXPECT_FALSE(RowMemberText(single, 1, "名称", text));
    // The preset text shows that a missing member leaves the output untouched.
    wide = "kept";
    EXPECT_FALSE(RowMemberWideText(sheet, 0, "缺少", wide));
    EXPECT_EQ(wide, "kept");

    std::string json;
    EXPECT_TRUE(RowMemberJson(sheet, 0, "明细", json));
    // Members are written in jsoncpp's styled form: three-space indents and a trailing newline.
    EXPECT_EQ(json, "[\n   {\n      \"x\" : 1\n   }\n]\n");
    EXPECT_TRUE(RowMemberJson(sheet, 1, "明细", json));
    EXPECT_EQ(json, "null\n");
    // A string member is refused here, while the array and null members above were written out.
    EXPECT_FALSE(RowMemberJson(single, 0, "明细", json));
}

TEST(PrintRecords, SetRowMemberWritesOnlyExistingRecordRows)
{
    // Row 1 of a single object does not exist, so nothing is added and the object is unchanged.
    Json::Value single = Parsed(R"({"a": "1"})");
    EXPECT_FALSE(SetRowMember(single, 1, "b", "2"));
    EXPECT_EQ(single, Parsed(R"({"a": "1"})"));

    Json::Value null;
    // A null value is treated as a record and becomes an object holding the new member.
    EXPECT_TRUE(SetRowMember(null, 0, "名称", "梨"));
    EXPECT_EQ(null, Parsed(R"({"名称": "梨"})"));

    Json::Value sheet = Parsed(R"([{"a": 1}, null, 5])");
    // An existing member is overwritten even when the new value changes its type, here from number
    // 1 to a string.
    EXPECT_TRUE(SetRowMemberWide(sheet, 0, "a", "二"));
    EXPECT_TRUE(SetRowMember(sheet, 1, "b", "x"));
    EXPECT_FALSE(SetRowMember(sheet, 2, "c", "y"));  // a number holds no members (jsoncpp would throw)
    // Row 3 is past the end; the array is not grown, so it still holds three elements below.
    EXPECT_FALSE(SetRowMember(sheet, 3, "c", "y"));
    EXPECT_EQ(sheet, Parsed(R"([{"a": "二"}, {"b": "x"}, 5])"));
}

}  // namespace print_records_test
