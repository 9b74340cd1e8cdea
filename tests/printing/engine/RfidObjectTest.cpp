// The RFID tag description of a label and the content it gives for a job's records.

#include <gtest/gtest.h>

#include <string>

#include "printing/engine/RfidObject.h"

namespace {

using morvak::RfidObject;

// A successful Parse sets present and fills the fields the description gives; hex and type are
// absent here and still read 1 and 0, so those are their values when the description leaves them
// out.
TEST(RfidObject, ParseTakesTheDescriptionOrLeavesItAbsent)
{
    RfidObject tag;
    ASSERT_TRUE(tag.Parse(R"({"mimeType": 1, "text": "3000ABCD"})"));
    EXPECT_TRUE(tag.present);
    EXPECT_EQ(tag.mimeType, 1);
    EXPECT_EQ(tag.hex, 1);
    EXPECT_EQ(tag.type, 0);
    EXPECT_EQ(tag.text, "3000ABCD");

    // The same object is parsed again, so each field given here must overwrite what the first
    // description left behind.
    ASSERT_TRUE(tag.Parse(R"({"mimeType": 0, "text": "", "type": 1, "hex": 0, "areaType": 1, "readonly": 1,
                              "dataSource": "编号", "format": "{0}", "formatType": 0})"));
    EXPECT_EQ(tag.type, 1);
    EXPECT_EQ(tag.hex, 0);
    EXPECT_EQ(tag.areaType, 1);
    EXPECT_EQ(tag.readonly, 1);
    EXPECT_EQ(tag.dataSource, QString::fromUtf8("编号"));
    EXPECT_EQ(tag.format, "{0}");

    // A format without its type is dropped; the member is then read directly.
    ASSERT_TRUE(tag.Parse(R"({"mimeType": 0, "text": "", "dataSource": "a", "format": "{0}9"})"));
    EXPECT_TRUE(tag.format.isEmpty());

    // The refused inputs are a missing mimeType, a mimeType that is a string or not a whole
    // number, a text that is not a string, a top-level array, truncated JSON and an empty string.
    // The object previously held a valid tag, so these checks show that each failure resets it:
    // present false, mimeType -1, hex 1 and text empty.
    for (const char* refused :
         {R"({"text": "AB"})", R"({"mimeType": "1", "text": "AB"})", R"({"mimeType": 1.5, "text": "AB"})",
          R"({"mimeType": 1, "text": 12})", R"([{"mimeType": 1, "text": "AB"}])", "{", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(tag.Parse(refused));
        EXPECT_FALSE(tag.present);
        EXPECT_EQ(tag.mimeType, -1);
        EXPECT_EQ(tag.hex, 1);
        EXPECT_TRUE(tag.text.isEmpty());
    }
}

// One expectation for ResolveContent. records is the job's record as JSON text, useDefaults allows
// the tag's own text to stand in, and resolved and content are the expected return value and
// output.
struct Resolution {
    const char* description;
    bool useDefaults;
    const char* records;
    bool resolved;
    const char* content;
};

TEST(RfidObject, ResolveContentTable)
{
    // Appended to a tag, this binds it to the record member "epc" and gives "0A0B" as the text
    // that defaults fall back on.
    const std::string bound = R"(, "text": "0A0B", "dataSource": "epc")";
    const struct {
        std::string json;
        std::vector<Resolution> cases;
    } tags[] = {
        {R"({"mimeType": 0, "text": "3000abcd"})", {{"fixed hex text", false, "", true, "3000abcd"}}},
        {R"({"mimeType": 0, "text": "ABC"})", {{"odd length", true, "", false, ""}}},
        {R"({"mimeType": 0, "text": "ABCG"})", {{"a letter past f", true, "", false, ""}}},
        {R"({"mimeType": 0, "text": ""})", {{"empty text", true, "", false, ""}}},
        {R"({"mimeType": 1, "hex": 0, "text": "网址 ABC"})", {{"any text without hex", false, "", true, "网址 ABC"}}},
        {R"({"mimeType": 0)" + bound + "}",
         {{"member", false, R"({"epc": "1234"})", true, "1234"},
          {"number member", false, R"({"epc": 5678})", true, "5678"},
          {"array of records", false, R"([{"epc": "1234"}])", false, ""},
          {"array of records, defaults", true, R"([{"epc": "1234"}])", false, ""},
          {"member missing", false, R"({"other": 1})", false, ""},
          {"member missing, defaults", true, R"({"other": 1})", true, "0A0B"},
          {"null record, defaults", true, "null", true, "0A0B"},
          {"no records, defaults", true, "", false, ""},
          {"records not JSON", true, "{", false, ""},
          {"records a number", true, "7", false, ""},
          {"member not hex", false, R"({"epc": "XY"})", false, ""}}},
        {R"({"mimeType": 0, "formatType": 0, "format": "{0}FF")" + bound + "}",
         {{"template", false, R"({"epc": "12"})", true, "12FF"}}},
        {R"({"mimeType": 0, "format": "{0}FF")" + bound + "}",
         {{"format without type", false, R"({"epc": "12"})", true, "12"}}},
        {R"({"mimeType": 0, "formatType": 1, "format": "function format( syntax")" + bound + "}",
         {{"failing script", false, R"({"epc": "12"})", false, ""},
          {"failing script, defaults", true, R"({"epc": "12"})", true, "0A0B"}}},
    };
    // Each tag is parsed once, and all of its cases then run in order on that single object.
    for (const auto& tag : tags) {
        RfidObject rfid;
        ASSERT_TRUE(rfid.Parse(tag.json)) << tag.json;
        for (const Resolution& c : tag.cases) {
            SCOPED_TRACE(c.description);
            // The output is seeded with "stale", so every failing case, expecting "", shows that
            // ResolveContent clears it rather than leaving it untouched.
            std::string content = "stale";
            EXPECT_EQ(rfid.ResolveContent(c.useDefaults, c.records, content), c.resolved);
            EXPECT_EQ(content, c.content);
        }
    }
}

}  // namespace
