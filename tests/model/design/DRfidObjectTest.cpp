#include "model/design/DRfidObject.h"

#include <json/value.h>
#include <json/writer.h>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

using morvak::DRfidObject;

namespace {

const char* const kNewObject = "{\n"
                               "   \"areaType\" : 0,\n"
                               "   \"hex\" : 1,\n"
                               "   \"mimeType\" : 0,\n"
                               "   \"readonly\" : 0,\n"
                               "   \"text\" : \"\",\n"
                               "   \"type\" : 0\n"
                               "}\n";

std::string ToJson(const DRfidObject& object)
{
    std::string out = "left over";
    object.ToJson(out);
    return out;
}

}  // namespace

TEST(DRfidObject, NewObjectWritesJsoncppsStyledText)
{
    const std::string text = ToJson(DRfidObject());
    EXPECT_EQ(text, kNewObject);

    Json::Value same(Json::objectValue);
    for (const char* key : {"type", "readonly", "mimeType", "areaType"}) same[key] = 0;
    same["hex"] = 1;
    same["text"] = "";
    EXPECT_EQ(text, Json::StyledWriter().write(same));
}

TEST(DRfidObject, ReadsOnlyValidObjects)
{
    struct Case {
        const char* name;
        std::string json;
        bool ok;
        int32_t hex;
        int32_t mimeType;
    };
    const Case cases[] = {
        {"the new object's text", kNewObject, true, 1, 0},
        {"no hex", R"({"mimeType": 1, "text": "x"})", true, 0, 1},
        {"mimeType 1.0", R"({"mimeType": 1.0, "text": "x", "hex": 1})", false, 0, 0},
        {"mimeType \"1\"", R"({"mimeType": "1", "text": "x", "hex": 1})", false, 0, 0},
        {"mimeType true", R"({"mimeType": true, "text": "x", "hex": 1})", false, 0, 0},
        {"mimeType missing", R"({"text": "x", "hex": 1})", false, 0, 0},
        {"mimeType 2^40", R"({"mimeType": 1099511627776, "text": "x", "hex": 1})", false, 0, 0},
        {"mimeType 2^31", R"({"mimeType": 2147483648, "text": "x", "hex": 1})", false, 0, 0},
        {"mimeType -2^31", R"({"mimeType": -2147483648, "text": "x", "hex": 1})", true, 1, INT32_MIN},
        {"text a number", R"({"mimeType": 0, "text": 5})", false, 0, 0},
        {"text missing", R"({"mimeType": 0})", false, 0, 0},
        {"hex of the wrong type", R"({"mimeType": 0, "text": "", "hex": "1"})", true, 0, 0},
        {"an array", R"([{"mimeType": 0, "text": ""}])", false, 0, 0},
        {"empty text", "", false, 0, 0},
        {"not JSON", "{\"mimeType\": 0, ", false, 0, 0},
        {"deep nesting", std::string(5000, '['), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DRfidObject object;
        object.text = "stale";
        object.readonly = 1;
        EXPECT_EQ(object.FromJson(c.json), c.ok);
        EXPECT_EQ(object.valid, c.ok ? 1 : 0);
        EXPECT_EQ(object.hex, c.hex);
        EXPECT_EQ(object.mimeType, c.mimeType);
        EXPECT_EQ(object.readonly, 0);
        if (!c.ok) {
            EXPECT_TRUE(object.text.isEmpty());
        }
    }
}

TEST(DRfidObject, FormatIsKeptOnlyWithADataSource)
{
    DRfidObject bound;
    bound.type = 1;
    bound.hex = 0;
    bound.readonly = 1;
    bound.areaType = 1;
    bound.dataSource = QStringLiteral("EPC");
    bound.formatType = 1;
    bound.format = QStringLiteral("function format(r) return r.EPC end");
    bound.text = QStringLiteral("3034257BF7194E4000001A85");
    const std::string json = ToJson(bound);
    EXPECT_NE(json.find("\"dataSource\" : \"EPC\",\n   \"format\" : \"function"), std::string::npos) << json;

    DRfidObject back;
    ASSERT_TRUE(back.FromJson(json));
    EXPECT_EQ(ToJson(back), json);
    EXPECT_EQ(back.format, bound.format);
    EXPECT_EQ(back.formatType, 1);

    struct Case {
        const char* name;
        const char* json;
        const char* dataSource;
        int32_t formatType;
        const char* format;
    };
    const Case cases[] = {
        {"no data source", R"({"mimeType":0,"text":"","format":"x","formatType":1})", "", 0, ""},
        {"empty data source", R"({"mimeType":0,"text":"","dataSource":"","format":"x","formatType":1})", "", 0, ""},
        {"data source a number", R"({"mimeType":0,"text":"","dataSource":7,"format":"x","formatType":1})", "", 0, ""},
        {"format type missing", R"({"mimeType":0,"text":"","dataSource":"F","format":"x"})", "F", 0, ""},
        {"format type real", R"({"mimeType":0,"text":"","dataSource":"F","format":"x","formatType":1.5})", "F", 0, ""},
        {"format empty", R"({"mimeType":0,"text":"","dataSource":"F","format":"","formatType":2})", "F", 0, ""},
        {"both", R"({"mimeType":0,"text":"","dataSource":"F","format":"x","formatType":2})", "F", 2, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DRfidObject object;
        ASSERT_TRUE(object.FromJson(c.json));
        EXPECT_EQ(object.dataSource, QString::fromUtf8(c.dataSource));
        EXPECT_EQ(object.formatType, c.formatType);
        EXPECT_EQ(object.format, QString::fromUtf8(c.format));
    }

    DRfidObject formatOnly;  // a format without a data source is not written either
    formatOnly.format = QStringLiteral("x");
    formatOnly.formatType = 1;
    EXPECT_EQ(ToJson(formatOnly), kNewObject);
}

TEST(DRfidObject, ChineseTextIsRawUtf8ThatPythonReads)
{
    if (!qdktest::HaveTool("python3")) QDK_SKIP_MISSING_TOOL() << "python3 missing";
    DRfidObject object;
    object.text = QString::fromUtf16(u"网址：https://例子.cn/标签\"1\"");
    object.dataSource = QString::fromUtf16(u"条码");
    const std::string json = ToJson(object);
    EXPECT_NE(json.find("网址"), std::string::npos) << "raw UTF-8, not \\u escapes: " << json;

    const qdktest::CommandResult python = qdktest::RunCommand(
        "python3",
        {"-c", "import json, sys; d = json.load(sys.stdin); sys.stdout.buffer.write((d['text'] + '|' + "
               "d['dataSource']).encode('utf-8'))"},
        json);
    ASSERT_EQ(python.exitCode, 0) << python.err;
    EXPECT_EQ(QString::fromUtf8(python.out), object.text + "|" + object.dataSource);

    DRfidObject back;
    ASSERT_TRUE(back.FromJson(json));
    EXPECT_EQ(back.text, object.text);
    EXPECT_EQ(back.dataSource, object.dataSource);
}
