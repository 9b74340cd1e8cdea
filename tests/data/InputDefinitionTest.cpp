// Drop-down and date definitions of fields entered by hand.
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "data/ComboInputDefinition.h"
#include "data/DateInputDefinition.h"

namespace {

using morvak::ComboInputDefinition;
using morvak::DateInputDefinition;

// The layout Write must produce: three-space indent, spaces around the colon, and a closing
// newline. It holds one item, 红, with an empty value.
const char* const kRedOnly =
    "{\n"
    "   \"items\" : [\n"
    "      {\n"
    "         \"text\" : \"红\",\n"
    "         \"value\" : \"\"\n"
    "      }\n"
    "   ]\n"
    "}\n";

// The items as "text=value".
std::vector<QString> Items(const ComboInputDefinition& definition)
{
    std::vector<QString> items;
    // An item with an empty value shows as "红=", so an empty value is still visible in the result.
    for (const auto& item : definition.items) items.push_back(item.text + "=" + item.value);
    return items;
}

TEST(ComboInputDefinition, WritesTheItemsInTheStyledLayout)
{
    // The outer parentheses keep the braced initializer's commas out of the macro's arguments.
    EXPECT_EQ((ComboInputDefinition{{{"红", ""}}}.Write()), QString::fromUtf8(kRedOnly));
    EXPECT_EQ(ComboInputDefinition().Write(), "{\n   \"items\" : []\n}\n");
    const QString quoted = (ComboInputDefinition{{{"a\"b", "c\\d\n"}}}).Write();
    // A quote, a backslash and a newline survive a write-and-read round trip unchanged.
    EXPECT_EQ(Items(ComboInputDefinition::Read(quoted)), (std::vector<QString>{"a\"b=c\\d\n"}));
}

TEST(ComboInputDefinition, ReadsOnlyEntriesWithTwoStrings)
{
    // Only objects whose text and value are both strings become items; extra keys in an item are
    // ignored. Anything other than an object with an items array gives no items, including null,
    // empty and truncated text.
    const struct {
        const char* text;
        std::vector<QString> items;
    } rows[] = {
        {kRedOnly, {"红="}},
        {R"({"items":[{"text":"一","value":1},{"text":"二","value":"2"}]})", {"二=2"}},
        {R"({"items":[{"text":null,"value":"x"},{"value":"y"},"z",[],{"text":"三","value":"3","extra":true}]})",
         {"三=3"}},
        {R"({"items":[{"text":"","value":""}]})", {"="}},
        {R"({"items":{"text":"a","value":"b"}})", {}},
        {R"({"items":null})", {}},
        {R"({"format":"YYYY"})", {}},
        {R"([{"text":"a","value":"b"}])", {}},
        {"null", {}},
        {"", {}},
        {"{\"items\":[", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Items(ComboInputDefinition::Read(QString::fromUtf8(row.text))), row.items);
    }
}

TEST(ComboInputDefinition, WritingBackDropsOtherKeys)
{
    // Unknown keys, top-level or inside an item, are lost when the definition is written back.
    const ComboInputDefinition read = ComboInputDefinition::Read(
        R"({"version":2,"items":[{"text":"红","value":"","colour":"#f00"}],"default":0})");
    EXPECT_EQ(read.Write(), QString::fromUtf8(kRedOnly));
}

TEST(DateInputDefinition, ReadsAndWritesThePattern)
{
    EXPECT_EQ(DateInputDefinition{"YYYY-MM-DD"}.Write(), "{\n   \"format\" : \"YYYY-MM-DD\"\n}\n");
    // Only a string format is taken. A drop-down definition, a numeric format, an array or
    // unreadable text gives an empty format.
    const struct {
        const char* text;
        const char* format;
    } rows[] = {
        {R"({"format":"YYYY年MM月"})", "YYYY年MM月"},
        {R"({"format":"D","other":1})", "D"},
        {kRedOnly, ""},
        {R"({"format":20240305})", ""},
        {R"(["YYYY"])", ""},
        {"not json", ""},
        {"", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(DateInputDefinition::Read(QString::fromUtf8(row.text)).format, QString::fromUtf8(row.format));
    }
}

}  // namespace
