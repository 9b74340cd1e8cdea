// Print-log rows of printed items and serial numbers spread over records.
#include "foundation/JsonParse.h"
#include "printing/jobs/PrintDataExpansion.h"
#include "printing/jobs/PrintLogEntries.h"

#include <gtest/gtest.h>

namespace print_log_entries_test {

using namespace morvak;

namespace {

// A bad text fails the test but still returns the value, which is null.
Json::Value Parse(const char* text)
{
    Json::Value v;
    EXPECT_TRUE(ParseJson(text, v)) << text;
    return v;
}

// Each row as "key=<key> <compact record>".
std::string Rows(const Json::Value& item, const QString& keyField)
{
    std::string out;
    // Parses each entry's data back and prints its member count, or "null" for a null record.
    for (const PrintLogEntry& e : PrintLogEntries(item, keyField)) {
        Json::Value record;
        EXPECT_TRUE(ParseJson(e.data, record));
        out += "key=" + e.key + " " + (record.isNull() ? "null" : std::to_string(record.size())) + ";";
    }
    return out;
}

}  // namespace

// The keyword is the text the keyword checks compare: a number or a boolean by its text.
TEST(PrintLogEntries, OneRowPerRecordKeyedByItsKeywordText)
{
    // Without a key field, an object gives one row, and an array gives a row for each object or
    // null element while skipping scalars. With a key field, rows need a non-null key, whose
    // number or boolean is written as text, e.g. 1001 becomes "1001".
    const struct {
        const char* item;
        const char* keyField;
        const char* rows;
    } cases[] = {
        {R"({"k":"a","x":1})", "", "key= 2;"},
        {R"([{"k":"a"},null,5,"s",{"k":"b"}])", "", "key= 1;key= null;key= 1;"},
        {"null", "", ""},
        {"7", "", ""},
        {R"({"k":"a","x":1})", "k", "key=a 2;"},
        {R"({"k":1001})", "k", "key=1001 1;"},
        {R"({"k":2.5,"x":1})", "k", "key=2.5 2;"},
        {R"({"k":true})", "k", "key=true 1;"},
        {R"({"k":null})", "k", ""},
        {R"({"x":"a"})", "k", ""},
        {R"([{"k":"a"},{"k":3},null,{"k":"c"},"k"])", "k", "key=a 1;key=3 1;key=c 1;"},
        {"null", "k", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " / " + c.keyField);
        EXPECT_EQ(Rows(Parse(c.item), QString::fromUtf8(c.keyField)), c.rows);
    }
    // The data is the record's styled JSON, raw UTF-8.
    const std::vector<PrintLogEntry> rows = PrintLogEntries(Parse(R"({"名称":"甲"})"), QString());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].data, "{\n   \"名称\" : \"甲\"\n}\n");
}

TEST(SerialNumbers, SpreadOverRecordsUntilTheyRunOut)
{
    // Numbers go in order to each object or null record and are written under both field names; a
    // null record becomes an object. Non-object elements keep their values, records past the last
    // number get none, and spare numbers are dropped.
    const struct {
        const char* value;
        QStringList numbers;
        const char* expected;
    } cases[] = {
        {R"({"a":"x"})", {"1"}, R"({"a":"x","n":"1","m":"1"})"},
        {"null", {"1"}, R"({"n":"1","m":"1"})"},
        {R"({"a":"x"})", {}, R"({"a":"x"})"},
        {R"([{},5,null,{}])", {"1", "2"}, R"([{"n":"1","m":"1"},5,{"n":"2","m":"2"},{}])"},
        {R"(["s",{},{}])", {"1", "2", "3"}, R"(["s",{"n":"1","m":"1"},{"n":"2","m":"2"}])"},
        {"12", {"1"}, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Json::Value v = Parse(c.value);
        SpreadSerialNumbers(v, c.numbers, {"n", "m"});
        EXPECT_EQ(v, Parse(c.expected));
    }
    // A null value asks for 1 number and a three-element array for 3; a string asks for 0.
    EXPECT_EQ(SerialNumbersWanted(Parse("null")), 1);
    EXPECT_EQ(SerialNumbersWanted(Parse("[1,{},{}]")), 3);
    EXPECT_EQ(SerialNumbersWanted(Parse("\"s\"")), 0);
}

}  // namespace print_log_entries_test
