// The styled writer must lay out JSON exactly as jsoncpp's StyledWriter does (stored JSON and
// shown record texts depend on it) while writing non-ASCII text as raw UTF-8.
#include "foundation/JsonStyledWriter.h"

#include <json/reader.h>
#include <json/writer.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

Json::Value ParseWithComments(const std::string& text)
{
    Json::Value value;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(text, value, true)) << text;
    return value;
}

TEST(JsonStyledWriterTest, AsciiLayoutMatchesJsoncppStyledWriter)
{
    const std::string sixtySeven(67, 'a');
    const std::string sixtyEight(68, 'b');
    const std::string documents[] = {
        "null", "17", "-3.25", "\"text\"", "[]", "{}", "[[], {}, 1]", "[[1], 2]",
        R"({"b":[1,2,3],"a":{"x":true,"y":null},"c":"q\"uo\\te\n\t\u0001\u007f/"})",
        "[\"" + sixtySeven + "\"]",  // one-line width 73: stays on one line
        "[\"" + sixtyEight + "\"]",  // width 74: one value per line
        "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25]",  // 25 * 3 >= 74
        R"([{"a":1},{"b":[{"c":[]}]}])",
        R"({"r":[0.1, 1e300, -0.0, 3.0, 1e-7, 2.5, 123456789.123456789]})",
        R"({"i":[-9223372036854775808, 9223372036854775807, 18446744073709551615, 6901234567892]})",
        "// before\n{\n  \"a\" : 1, // same line\n  // inside\n  \"b\" : [1, /* c */ 2]\n}\n// after\n",
    };
    for (const std::string& text : documents) {
        SCOPED_TRACE(text);
        const Json::Value value = ParseWithComments(text);
        EXPECT_EQ(morvak::JsonStyledWriter::Write(value), Json::StyledWriter().write(value));
    }
}

TEST(JsonStyledWriterTest, NonAsciiIsRawUtf8AndReadsBackInBothForms)
{
    Json::Value value(Json::objectValue);
    value["名称"] = "条码 ✓ 😀";
    value["list"].append("中");

    const std::string written = morvak::JsonStyledWriter::Write(value);
    EXPECT_EQ(written, "{\n   \"list\" : [ \"中\" ],\n   \"名称\" : \"条码 ✓ 😀\"\n}\n");

    const std::string escaped = Json::StyledWriter().write(value);
    ASSERT_NE(escaped.find("\\u"), std::string::npos);  // what we avoid
    EXPECT_EQ(ParseWithComments(written), value);
    EXPECT_EQ(ParseWithComments(escaped), value);
}

TEST(JsonStyledWriterTest, ControlCharactersStayEscaped)
{
    EXPECT_EQ(morvak::JsonQuotedUtf8("a\x01\x1f" "b\"", 5), "\"a\\u0001\\u001fb\\\"\"");
    EXPECT_EQ(morvak::JsonQuotedUtf8("\0z", 2), "\"\\u0000z\"");
}

TEST(JsonStyledWriterTest, NonFiniteRealsAsJsoncppWritesThem)
{
    EXPECT_EQ(morvak::JsonRealText(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(morvak::JsonRealText(std::numeric_limits<double>::infinity()), "1e+9999");
    EXPECT_EQ(morvak::JsonRealText(-std::numeric_limits<double>::infinity()), "-1e+9999");
}

}  // namespace
