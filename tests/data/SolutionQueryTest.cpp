// The WHERE text and parameters of a query-solution run, as a pure function of the conditions;
// the relations each field type offers; identifier quoting.
#include <gtest/gtest.h>

#include <vector>

#include "data/CompareRelations.h"
#include "data/DbTypes.h"
#include "data/SolutionQuery.h"
#include "data/ValueSet.h"
#include "tests/data/DataAccessTestSupport.h"

namespace solution_query_test {

using namespace morvak;

namespace {

SolutionCondition Row(const char* field, const char* relation, const char* value, int type = 202,
                      const char* connector = "", const char* left = "", const char* right = "")
{
    // The parameters arrive as field, relation, value, type, connector, left, right, but the
    // braces list them as left bracket, field, relation, value, right bracket, connector, type to
    // match the aggregate's member order.
    return {left, field, relation, value, right, connector, type};
}

// One table row: the expected WHERE text keeps its leading space, and the parameters are listed in
// placeholder order.
struct WhereCase {
    const char* name;
    std::vector<SolutionCondition> rows;
    QString text;
    std::vector<DbParameter> parameters;
};

TEST(SolutionWhere, TextAndParametersFollowTheRows)
{
    // The cases trace these rules. 包含 wraps the value as "%A%" for LIKE. Set relations read an
    // array, drop repeats in first-occurrence order and skip non-string elements, so ["z", 5]
    // gives only "z". A text that is no array, or an empty array, gives "()" with no parameter. 为空
    // and 不为空 ignore the value. The unknown relation 像 and connector "and" leave only the quoted
    // field. Bracket text keeps only its bracket characters, so "(1=1) OR ((" becomes "(((".
    const WhereCase cases[] = {
        {"no condition", {}, "", {}},
        {"contains, and, greater",
         {Row("名称", "包含", "A", 202, "与"), Row("数量", "大于", "5", 3)},
         R"( WHERE "名称" LIKE ? AND "数量" > ?)",
         {{202, "%A%"}, {3, "5"}}},
        {"brackets around an or",
         {Row("名称", "等于", "x", 202, "或", "("), Row("名称", "不包含", "y", 202, "", "", ")")},
         R"( WHERE ("名称" = ? OR "名称" NOT LIKE ?))",
         {{202, "x"}, {202, "%y%"}}},
        {"comparisons",
         {Row("a", "不等于", "1", 3, "与"), Row("b", "大于或等于", "2", 5, "与"), Row("c", "小于", "3", 7, "与"),
          Row("d", "小于或等于", "4", 135)},
         R"( WHERE "a" <> ? AND "b" >= ? AND "c" < ? AND "d" <= ?)",
         {{3, "1"}, {5, "2"}, {7, "3"}, {135, "4"}}},
        {"set x, y, x: two marks in first-occurrence order",
         {Row("c", "包含在集合内", R"(["x","y","x"])", 200, "或"), Row("c", "不包含在集合内", R"(["z", 5])", 200)},
         R"( WHERE "c" IN (?,?) OR "c" NOT IN (?))",
         {{200, "x"}, {200, "y"}, {200, "z"}}},
        {"a value that is no set, an empty set",
         {Row("c", "包含在集合内", "x,y", 202, "与"), Row("c", "不包含在集合内", "[]", 202)},
         R"( WHERE "c" IN () AND "c" NOT IN ())",
         {}},
        {"null relations take no parameter",
         {Row("c", "为空", "", 202, "与"), Row("d", "不为空", "ignored", 3)},
         R"( WHERE "c" IS NULL  AND "d" IS NOT NULL)",
         {}},
        {"an unknown relation or connector adds nothing",
         {Row("c", "像", "v", 202, "and")},
         R"( WHERE "c")",
         {}},
        {"quotes in names are doubled; brackets keep only bracket characters",
         {Row(R"(名称"; DROP TABLE t; --)", "等于", "v", 202, "", "(1=1) OR ((", "))x")},
         R"( WHERE ((("名称""; DROP TABLE t; --" = ?)))",
         {{202, "v"}}},
    };
    for (const WhereCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The double quote is passed as the identifier quote. No alias is given, so fields stay
        // unqualified.
        const SolutionWhere where = BuildSolutionWhere(c.rows, "\"");
        EXPECT_EQ(where.text, c.text);
        // ASSERT ends the case here, so the loop below never indexes past the shorter vector.
        ASSERT_EQ(where.parameters.size(), c.parameters.size());
        for (size_t i = 0; i < c.parameters.size(); ++i) {
            EXPECT_EQ(where.parameters[i].type, c.parameters[i].type) << i;
            EXPECT_EQ(where.parameters[i].value, c.parameters[i].value) << i;
        }
    }
}

TEST(SolutionWhere, FieldsAreQualifiedWithTheAliasAndTheDriversQuote)
{
    const std::vector<SolutionCondition> rows = {Row("a`b", "等于", "1")};
    // With an alias, each field gets "t_Temp5." in front, and a backtick inside the name is
    // doubled.
    EXPECT_EQ(BuildSolutionWhere(rows, "`", "t_Temp5").text, " WHERE t_Temp5.`a``b` = ?");
    // With "[" as the opening quote, the closing "]" is used and only "]" is doubled, so "a]b["
    // becomes "[a]]b[]".
    EXPECT_EQ(QuoteSqlIdentifier("a]b[", "["), "[a]]b[]");
    EXPECT_EQ(SolutionQueryAlias(1700000000), "t_Temp1700000000");
    // The data-set SQL becomes a derived table named by the alias, and an empty WHERE adds nothing
    // after it.
    EXPECT_EQ(SolutionCommandText("SELECT * FROM 产品", "t_Temp1", ""), "SELECT * FROM (SELECT * FROM 产品) as t_Temp1");
}

TEST(SolutionWhere, TheDataSetSqlLosesItsEndingSemicolonAndEndsItsLineComment)
{
    const struct {
        const char* sql;
        const char* inside;  // what stands between the brackets
    } cases[] = {
        {"SELECT * FROM t", "SELECT * FROM t"},
        {"SELECT * FROM t;", "SELECT * FROM t"},
        {"SELECT * FROM t ;\t\n ", "SELECT * FROM t \t\n "},
        {"SELECT * FROM t;;", "SELECT * FROM t;"},
        {"SELECT * FROM t -- 全部", "SELECT * FROM t -- 全部\n"},
        {"SELECT * FROM t; -- 全部;", "SELECT * FROM t -- 全部;\n"},
        {"SELECT * FROM t -- a\n;\n", "SELECT * FROM t -- a\n\n"},
        {"SELECT * FROM t /* ; -- */", "SELECT * FROM t /* ; -- */"},
        {"SELECT * FROM t; /* x */ -- y\n", "SELECT * FROM t /* x */ -- y\n"},
        {"SELECT ';'", "SELECT ';'"},
        {"SELECT 'it''s;' -- c", "SELECT 'it''s;' -- c\n"},
        {"SELECT 'a -- b;'", "SELECT 'a -- b;'"},
        {"SELECT \"a;--\", `b;--`, [c;--]", "SELECT \"a;--\", `b;--`, [c;--]"},
        {"SELECT 'open;", "SELECT 'open;"},
        {"SELECT 1 /* open;", "SELECT 1 /* open;"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // Only the last semicolon that stands outside strings, quoted names and comments is
        // removed, and any whitespace after it is kept. A text that ends inside a line comment
        // gets a newline, so the closing bracket is not commented out. Unterminated quotes or
        // block comments are left as they are.
        EXPECT_EQ(SolutionCommandText(c.sql, "t_Temp1", " WHERE x"),
                  QStringLiteral("SELECT * FROM (%1) as t_Temp1 WHERE x").arg(QString::fromUtf8(c.inside)));
    }
}

TEST(CompareRelations, EachFieldTypeOffersItsRelations)
{
    // Ordered types get comparisons; text types trade them for 包含 and 不包含; type 72 gets only
    // equality, set and null relations; any other type gets an empty list.
    const QStringList ordered = {"等于", "不等于", "大于", "大于或等于", "小于", "小于或等于",
                                 "包含在集合内", "不包含在集合内", "为空", "不为空"};
    const QStringList text = {"等于", "不等于", "包含", "不包含", "包含在集合内", "不包含在集合内", "为空", "不为空"};
    const QStringList guid = {"等于", "不等于", "包含在集合内", "不包含在集合内", "为空", "不为空"};
    const struct {
        int type;
        QStringList relations;
    } cases[] = {
        {2, ordered},  {3, ordered},   {7, ordered},   {11, ordered},  {14, ordered}, {16, ordered},
        {21, ordered}, {131, ordered}, {133, ordered}, {135, ordered}, {8, text},     {200, text},
        {202, text},   {203, text},    {72, guid},     {0, {}},        {1, {}},       {9, {}},
        {12, {}},      {15, {}},       {22, {}},       {129, {}},      {130, {}},     {132, {}},
        {136, {}},     {199, {}},      {204, {}},
    };
    // The QStringList comparison also checks the order of the relations.
    for (const auto& c : cases) EXPECT_EQ(RelationsForFieldType(c.type), c.relations) << c.type;
}

TEST(ValueSets, OneLineTextReadsBackWhole)
{
    QStringList elements;
    // There are 120 elements, each with quotes and a space, so the text is over 600 characters.
    // The test checks that it still stays on one line and reads back exactly.
    for (int i = 0; i < 120; ++i) elements.append(QStringLiteral("元素%1 \"q\"").arg(i));
    const QString text = CompactValueSetText(elements);
    EXPECT_GT(text.size(), 600);
    EXPECT_FALSE(text.contains('\n'));
    QStringList back;
    ASSERT_TRUE(ParseValueSet(text, back));
    EXPECT_EQ(back, elements);
    // A newline inside an element is escaped as \n, and no space follows the commas.
    EXPECT_EQ(CompactValueSetText({"a", "b\n"}), R"(["a","b\n"])");
    // "null" parses as success with an empty list; an object is rejected.
    EXPECT_TRUE(ParseValueSet("null", back));
    EXPECT_TRUE(back.isEmpty());
    EXPECT_FALSE(ParseValueSet(R"({"a":1})", back));
}

}  // namespace

}  // namespace solution_query_test
