// The grid column JSON: jsoncpp's styled layout with raw UTF-8, and the reading rules that both
// label models apply to each column object.
#include "model/file/GridColumn.h"

#include <json/reader.h>
#include <json/writer.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace grid_column_test {

using namespace morvak;

namespace {

// Builds a column from UTF-8 literals. Multiline defaults to 0, as most cases below need.
GridColumn Column(const char* name, const char* value, const char* dataSource, int32_t align, int32_t weight,
                  int32_t multiline = 0)
{
    return GridColumn{QString::fromUtf8(name), QString::fromUtf8(value), QString::fromUtf8(dataSource), align,
                      weight, multiline};
}

}  // namespace

TEST(GridColumnJson, OneColumnIsTenStyledLinesAsJsoncppWritesThem)
{
    // jsoncpp's styled writer sorts object keys and indents by three spaces, so the keys appear
    // alphabetically.
    const std::string expected =
        "[\n"
        "   {\n"
        "      \"Align\" : 2,\n"
        "      \"DataSource\" : \"qty\",\n"
        "      \"Multiline\" : 1,\n"
        "      \"Name\" : \"Qty\",\n"
        "      \"Value\" : \"\",\n"
        "      \"Weight\" : 3\n"
        "   }\n"
        "]\n";
    const std::string written = ColumnsToJson({Column("Qty", "", "qty", 2, 3, 1)});
    EXPECT_EQ(written, expected);

    Json::Value same;
    ASSERT_TRUE(Json::Reader().parse(expected, same));
    // Parsing the expected text and writing it again with StyledWriter must give the same bytes,
    // which ties the format to jsoncpp's own output.
    EXPECT_EQ(written, Json::StyledWriter().write(same));

    // Quotes, a backslash, a newline and a negative Align check escaping and signs against
    // jsoncpp's writer.
    const std::vector<GridColumn> three = {Column("A", "1", "", 0, 1), Column("B", "", "b", 1, 2, 1),
                                           Column("C \"quoted\"\\", "x\ny", "c", -7, 0)};
    Json::Value array;
    ASSERT_TRUE(Json::Reader().parse(ColumnsToJson(three), array));
    EXPECT_EQ(ColumnsToJson(three), Json::StyledWriter().write(array));

    // An empty list is written as [] and a newline.
    EXPECT_EQ(ColumnsToJson({}), "[]\n");
}

TEST(GridColumnJson, WrittenColumnsReadBackUnchanged)
{
    const std::vector<GridColumn> columns = {
        Column("品名", "", "", 0, 1),  // empty Value and DataSource
        Column("数量", "0", "qty", 2, 3, 1),
        Column("Note", "tab\there", "备注", 1, 2147483647),
        Column("", "", "", -2147483647 - 1, 0, 0),
    };
    // Int32 extremes, tabs and empty strings must survive a write and a read unchanged.
    EXPECT_EQ(ColumnsFromJson(ColumnsToJson(columns)), columns);
}

TEST(GridColumnJson, ChineseTextIsRawUtf8ThatPythonReads)
{
    const std::string written = ColumnsToJson({Column("数量（件）", "无", "库存", 1, 1)});
    EXPECT_NE(written.find("数量（件）"), std::string::npos);
    // No backslash-u escapes: non-ASCII text is written as raw UTF-8 bytes.
    EXPECT_EQ(written.find("\\u"), std::string::npos);
    // Without python3 the test is skipped instead of failing.
    if (!qdktest::HaveTool("python3")) QDK_SKIP_MISSING_TOOL() << "python3 not installed";
    // Python decodes the bytes as UTF-8 and prints the three string members joined by "|", so any
    // escaping or encoding difference changes the output.
    const qdktest::CommandResult python = qdktest::RunCommand(
        "python3",
        {"-c", "import json,sys; c=json.loads(sys.stdin.buffer.read().decode('utf-8'))[0]; "
               "sys.stdout.buffer.write((c['Name']+'|'+c['Value']+'|'+c['DataSource']).encode('utf-8'))"},
        written);
    ASSERT_EQ(python.exitCode, 0) << python.err;
    EXPECT_EQ(python.out, "数量（件）|无|库存");
}

TEST(GridColumnJson, ElementsBreakingTheRulesAreDroppedOneByOne)
{
    const char* good = R"({"Name":"N","Value":"V","DataSource":"D","Align":1,"Weight":2})";
    struct Case {
        const char* what;
        std::string element;
        bool kept;
        int32_t multiline;  // when kept
    };
    // Align and Weight must be JSON integers within int32: 1.0, 1e0, true, text or 2147483648 drop
    // the element. A Multiline that is not an integer only reads as 0 and keeps it. The three
    // string members must be present and be strings, and unknown members are ignored.
    const Case cases[] = {
        {"all five members", good, true, 0},
        {"Multiline 1", R"({"Name":"N","Value":"V","DataSource":"D","Align":1,"Weight":2,"Multiline":1})", true, 1},
        {"Multiline true reads 0", R"({"Name":"N","Value":"V","DataSource":"D","Align":1,"Weight":2,"Multiline":true})",
         true, 0},
        {"Multiline 1.0 reads 0", R"({"Name":"N","Value":"V","DataSource":"D","Align":1,"Weight":2,"Multiline":1.0})",
         true, 0},
        {"other members ignored", R"({"Name":"N","Value":"V","DataSource":"D","Align":1,"Weight":2,"Colour":"red"})",
         true, 0},
        {"int32 limits", R"({"Name":"N","Value":"V","DataSource":"D","Align":-2147483648,"Weight":2147483647})", true,
         0},
        {"Align 1.0", R"({"Name":"N","Value":"V","DataSource":"D","Align":1.0,"Weight":2})", false, 0},
        {"Align 1e0", R"({"Name":"N","Value":"V","DataSource":"D","Align":1e0,"Weight":2})", false, 0},
        {"Weight true", R"({"Name":"N","Value":"V","DataSource":"D","Align":1,"Weight":true})", false, 0},
        {"Weight beyond int32", R"({"Name":"N","Value":"V","DataSource":"D","Align":1,"Weight":2147483648})", false, 0},
        {"Weight as text", R"({"Name":"N","Value":"V","DataSource":"D","Align":1,"Weight":"2"})", false, 0},
        {"DataSource missing", R"({"Name":"N","Value":"V","Align":1,"Weight":2})", false, 0},
        {"Value null", R"({"Name":"N","Value":null,"DataSource":"D","Align":1,"Weight":2})", false, 0},
        {"Name a number", R"({"Name":5,"Value":"V","DataSource":"D","Align":1,"Weight":2})", false, 0},
        {"an array", R"(["N","V","D",1,2])", false, 0},
        {"a number", "7", false, 0},
        {"null", "null", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The element between two good ones: only it may go, and the others keep their order.
        const std::string text = std::string("[") + good + "," + c.element + "," +
                                 R"({"Name":"Z","Value":"","DataSource":"","Align":0,"Weight":1})" + "]";
        const std::vector<GridColumn> read = ColumnsFromJson(text);
        // The good neighbours always survive, so a bad element drops only itself.
        ASSERT_EQ(read.size(), c.kept ? 3u : 2u);
        EXPECT_EQ(read.front(), Column("N", "V", "D", 1, 2));
        EXPECT_EQ(read.back(), Column("Z", "", "", 0, 1));
        if (c.kept) {
            EXPECT_EQ(read[1].Multiline, c.multiline);
        }
    }
}

TEST(GridColumnJson, TextsThatAreNotAnArrayGiveNoColumns)
{
    // Nesting 5000 deep must end in an empty result like the other texts.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // An object root gives nothing even though the same object inside an array is a valid column.
    const std::string texts[] = {
        "",
        "null",
        "[]",
        R"({"Name":"N","Value":"V","DataSource":"D","Align":1,"Weight":2})",  // an object root
        R"([{"Name":"N","Value":"V","DataSource":"D","Align":1,"Weight":2})",  // unterminated
        "\"text\"",
        deep,
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_TRUE(ColumnsFromJson(text).empty());
    }
    // Comments are allowed.
    const std::string commented = "// columns\n[ /* one */ {\"Name\":\"N\",\"Value\":\"\",\"DataSource\":\"\","
                                  "\"Align\":0,\"Weight\":1} ]";
    // Both comment styles are skipped by the reader, leaving one column.
    EXPECT_EQ(ColumnsFromJson(commented).size(), 1u);
}

}  // namespace grid_column_test
