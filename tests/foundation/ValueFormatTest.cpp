// Member texts, the template branch, record selection and the template checks.
#include "foundation/JsonStyledWriter.h"
#include "foundation/ValueFormat.h"
#include "tests/support/TestSupport.h"

#include <json/reader.h>

#include <gtest/gtest.h>

#include <clocale>

namespace value_format_test {

namespace {

using morvak::FormatType;

// Parses without keeping comments. Bad text fails the current test but does not stop it, and the
// caller gets whatever value the reader left.
Json::Value Json(const std::string& text)
{
    Json::Value value;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(text, value, false)) << text;
    return value;
}

TEST(ValueFormatTest, MemberTextByJsonType)
{
    const Json::Value record = Json(R"({"int":17, "neg":-5, "ean":6901234567892, "umax":18446744073709551615,
        "r25":2.5, "r3":3.0, "r":0.123456789, "r100":100.0, "i100":100, "tiny":1e-9, "huge":1606938044258990275541962092341162602522202993782792835301376.0,
        "s":"批号 A", "t":true, "f":false, "a":[1,2], "o":{"a":1}, "n":null})");
    const struct {
        const char* name;
        bool ok;
        std::string text;
    } rows[] = {
        {"int", true, "17"},
        {"neg", true, "-5"},
        {"ean", true, "6901234567892"},  // beyond 32 bits
        {"umax", true, "18446744073709551615"},
        {"r25", true, "2.5"},
        {"r3", true, "3.0"},
        {"r", true, "0.1234568"},
        {"r100", true, "100.0"},
        {"i100", true, "100"},
        {"tiny", true, "0.0"},
        {"huge", true, "1606938044258990275541962092341162602522202993782792835301376.0"},  // 2^200: over 49 characters
        {"s", true, "批号 A"},
        {"t", true, "true"},
        {"f", true, "false"},
        {"a", true, "[JsonArray]"},
        {"o", true, "[JsonObject]"},
        {"n", false, ""},             // null: emptied
        {"missing", false, "keep"},   // missing: untouched
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Seeded with "keep", so the null and missing rows show which of them clears the text.
        std::string text = "keep";
        EXPECT_EQ(morvak::JsonMemberText(record, row.name, text), row.ok);
        EXPECT_EQ(text, row.text);
    }
}

// Lookup needs an object record: an array, null, string or number returns false without touching
// the output. The last check shows a non-ASCII member name found through the QString form.
TEST(ValueFormatTest, MemberAccessOnNonObjectsLeavesOutputAlone)
{
    for (const char* recordText : {"[{\"a\":1}]", "null", "\"a\"", "5"}) {
        SCOPED_TRACE(recordText);
        QString wide = QStringLiteral("keep");
        EXPECT_FALSE(morvak::JsonMemberWideTextByWideName(Json(recordText), QStringLiteral("a"), wide));
        EXPECT_EQ(wide, QStringLiteral("keep"));
    }
    QString wide;
    EXPECT_TRUE(morvak::JsonMemberWideTextByWideName(Json(R"({"数量":3})"), QStringLiteral("数量"), wide));
    EXPECT_EQ(wide, QStringLiteral("3"));
}

// An array member comes back as styled JSON ending in a newline, and a null member as "null" with
// success. A string member or a missing one returns false and keeps the text.
TEST(ValueFormatTest, MemberArrayJson)
{
    const Json::Value record = Json(R"({"rows":[1,"二"], "none":null, "s":"x"})");
    std::string text = "keep";
    EXPECT_TRUE(morvak::JsonMemberArrayJsonByWideName(record, QStringLiteral("rows"), text));
    EXPECT_EQ(text, "[ 1, \"二\" ]\n");
    EXPECT_TRUE(morvak::JsonMemberArrayJson(record, "none", text));
    EXPECT_EQ(text, "null\n");
    text = "keep";
    EXPECT_FALSE(morvak::JsonMemberArrayJson(record, "s", text));
    EXPECT_FALSE(morvak::JsonMemberArrayJson(record, "missing", text));
    EXPECT_EQ(text, "keep");
}

// Each row applies a template to one record. {0} stands for the given field and {"name"} for a
// named member, and either may have spaces inside its braces. Anything that cannot be a
// placeholder stays literal. A missing member, null value or null record gives empty text but
// still succeeds.
TEST(ValueFormatTest, TemplateBranch)
{
    const struct {
        const char16_t* format;
        const char16_t* field;
        const char* record;
        const char16_t* expected;
    } rows[] = {
        {u"{0}-{ 0 }", u"batch", R"({"batch":17})", u"17-17"},
        {u"{\"price\"} EUR", u"", R"({"price":2.5})", u"2.5 EUR"},
        {u"{\"price\"} EUR", u"", R"({"price":3})", u"3 EUR"},
        {u"{\"price\"} EUR", u"", R"({"price":3.0})", u"3.0 EUR"},
        {u"{\"price\"} EUR", u"", R"({"price":null})", u" EUR"},
        {u"{\"price\"} EUR", u"", R"({})", u" EUR"},
        {u"{\"price\"} EUR", u"", "null", u" EUR"},
        {u"{0}", u"", R"({"":1})", u"{\"\"}"},  // an empty name is no placeholder
        {u"{0}", u"ean", R"({"ean":6901234567892})", u"6901234567892"},
        {u"{0}", u"r", R"({"r":0.123456789})", u"0.1234568"},
        {u"<{0}>", u"批号", R"({"批号":"甲1"})", u"<甲1>"},
        {u"{ \"a\"\t}{\"a\"}", u"", R"({"a":"x"})", u"xx"},
        // ECMAScript \s: U+3000 and U+FEFF are spaces, U+0085 is not.
        {u"{\u30000\uFEFF}", u"a", R"({"a":"x"})", u"x"},
        {u"{\u00850}", u"a", R"({"a":"x"})", u"{\u00850}"},
        {u"{0 1}{\"a\"b\"}{ \"a\" x}", u"a", R"({"a":"x"})", u"{0 1}{\"a\"b\"}{ \"a\" x}"},
        {u"{\"a}\"}", u"", R"({"a}":"y"})", u"y"},
        // Values are never searched again: placeholders inside them stay literal.
        {u"{\"a\"}{\"b\"}", u"", R"({"a":"{\"b\"}", "b":"X"})", u"{\"b\"}X"},
        {u"{\"A\"}", u"", R"({"A":"{\"B\"} {0}", "B":"secret"})", u"{\"B\"} {0}"},
        {u"{0}{0}", u"f", R"({"f":"{0}{\"f\"}"})", u"{0}{\"f\"}{0}{\"f\"}"},
        {u"{0}", u"{0}", R"({"{0}":"v"})", u"v"},
        // {0} stands for the field's named placeholder, also where that forms a larger one.
        {u"{\"{0}\"}", u"a", R"({"a":"x", "{0}":"y"})", u"{\"x\"}"},
    };
    for (const auto& row : rows) {
        const QString format = QString::fromUtf16(row.format);
        SCOPED_TRACE(format.toStdString());
        QString out = QStringLiteral("stale");
        // Every output starts as "stale", so each row also proves the result overwrites it.
        EXPECT_TRUE(morvak::ApplyFormat(true, true, FormatType::Template, format, QString::fromUtf16(row.field),
                                        Json(row.record), out));
        EXPECT_EQ(out, QString::fromUtf16(row.expected));
    }
}

// Switches to a German locale, whose decimal separator is a comma, and checks that template
// numbers and the styled writer still use a point. The test is skipped when that locale is not
// installed.
TEST(ValueFormatTest, NumberTextsIgnoreTheLocale)
{
    const char* saved = std::setlocale(LC_ALL, nullptr);
    const std::string savedLocale = saved != nullptr ? saved : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) QDK_SKIP_MISSING_TOOL() << "de_DE.UTF-8 locale missing";
    QString out;
    morvak::ApplyFormat(true, true, FormatType::Template, QStringLiteral("{0} {\"b\"}"), QStringLiteral("a"),
                        Json(R"({"a":2.5, "b":1234567})"), out);
    const std::string styled = morvak::JsonStyledWriter::Write(Json("[0.5]"));
    // Restoring happens before the checks, so later tests run under the saved locale whatever the
    // outcome.
    std::setlocale(LC_ALL, savedLocale.c_str());
    // LC_NUMERIC is also set to "C", whatever the saved setting held.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(out, QStringLiteral("2.5 1234567"));
    EXPECT_EQ(styled, "[ 0.5 ]\n");
}

// A type value outside the named ones is handled as a template, both when applying and when
// checking.
TEST(ValueFormatTest, UnknownTypesAreTemplates)
{
    QString out;
    EXPECT_TRUE(morvak::ApplyFormat(false, false, FormatType(7), QStringLiteral("{0}!"), QStringLiteral("a"),
                                    Json(R"({"a":1})"), out));
    EXPECT_EQ(out, QStringLiteral("1!"));
    EXPECT_TRUE(morvak::CheckFormat(FormatType(7), QStringLiteral("{0}")));
}

// An array record fails for the template, Lua script and GS1 list types alike, and the output is
// untouched in each.
TEST(ValueFormatTest, RecordOfWrongTypeLeavesOutputUnchanged)
{
    for (FormatType type : {FormatType::Template, FormatType::LuaScript, FormatType::Gs1List}) {
        QString out = QStringLiteral("unchanged");
        EXPECT_FALSE(morvak::ApplyFormat(true, true, type, QStringLiteral("{0}"), QStringLiteral("a"),
                                         Json(R"([{"a":1}])"), out));
        EXPECT_EQ(out, QStringLiteral("unchanged"));
    }
}

// The index picks a record from an array, and a single object counts as one record at index 0.
// Indices out of range, including -1, fail and leave both outputs untouched. Null or string data
// fail outright.
TEST(ValueFormatTest, RecordSelection)
{
    const Json::Value three = Json(R"([{"n":"r0"},{"n":"r1"},{"n":"r2"}])");
    const Json::Value single = Json(R"({"n":"only"})");
    const struct {
        const Json::Value* records;
        int index;
        bool ok;
        const char* text;
    } rows[] = {
        {&three, 0, true, "r0"},      {&three, 2, true, "r2"},  {&three, 3, false, "keep"},
        {&three, -1, false, "keep"},  {&single, 0, true, "only"}, {&single, 1, false, "keep"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        QString text = QStringLiteral("keep");
        EXPECT_EQ(morvak::RecordFieldText(*row.records, row.index, QStringLiteral("n"), text), row.ok);
        EXPECT_EQ(text, QString::fromUtf8(row.text));

        QString formatted = QStringLiteral("keep");
        EXPECT_EQ(morvak::FormatRecordField(FormatType::Template, QStringLiteral("[{0}]"), QStringLiteral("n"),
                                            *row.records, row.index, formatted),
                  row.ok);
        // On success the field's text appears inside the template's brackets; on failure the seed
        // remains.
        EXPECT_EQ(formatted, row.ok ? u'[' + QString::fromUtf8(row.text) + u']' : QStringLiteral("keep"));
    }
    QString text;
    EXPECT_FALSE(morvak::RecordFieldText(Json("null"), 0, QStringLiteral("n"), text));
    EXPECT_FALSE(morvak::RecordFieldText(Json("\"n\""), 0, QStringLiteral("n"), text));
}

// A template counts as valid only with at least one placeholder of a known form: {0}, spaces
// allowed, or a quoted non-empty name. Plain text, {1} and {""} do not count.
TEST(ValueFormatTest, CheckTemplate)
{
    const struct {
        const char16_t* text;
        bool ok;
    } rows[] = {
        {u"no braces", false}, {u"{ 0 }", true}, {u"x{\"y\"}", true}, {u"{\"\"}", false}, {u"{1}", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.text).toStdString());
        EXPECT_EQ(morvak::CheckFormat(FormatType::Template, QString::fromUtf16(row.text)), row.ok);
    }
}

// Field placeholders come first, then named ones, each in the order found and kept with its own
// spacing. A template with none returns false and empties the list.
TEST(ValueFormatTest, TemplateVariablesListFieldPlaceholdersFirst)
{
    QStringList list{QStringLiteral("old")};
    EXPECT_TRUE(morvak::CheckTemplateVariables(QStringLiteral("{\"b\"}{0}x{ \"c\" }{ 0}"), list));
    EXPECT_EQ(list, (QStringList{QStringLiteral("{0}"), QStringLiteral("{ 0}"), QStringLiteral("{\"b\"}"),
                                 QStringLiteral("{ \"c\" }")}));
    EXPECT_FALSE(morvak::CheckTemplateVariables(QStringLiteral("plain"), list));
    EXPECT_TRUE(list.isEmpty());
}

}  // namespace

}  // namespace value_format_test
