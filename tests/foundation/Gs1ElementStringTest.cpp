// GS1 element lists: parsing, predefined-length AIs and the three outputs.
#include "foundation/Gs1ElementString.h"
#include "foundation/ValueFormat.h"

#include <json/reader.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using morvak::FormatType;

Json::Value Json(const std::string& text)
{
    Json::Value value;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(text, value, false)) << text;
    return value;
}

const QString kExampleList = QStringLiteral(
    R"([{"code":"01","value":"12345678901231","type":0},{"code":"10","value":"BATCH","type":1},)"
    R"({"code":"17","value":"251231","type":0}])");

QString Gs1(bool humanReadable, bool gsData, const QString& list, const char* record)
{
    QString out;
    EXPECT_TRUE(morvak::ApplyFormat(humanReadable, gsData, FormatType::Gs1List, list, QString(), Json(record), out));
    return out;
}

TEST(Gs1ElementStringTest, ExampleListGivesTheThreeOutputs)
{
    const char* record = R"({"BATCH":"ABC12"})";
    EXPECT_EQ(Gs1(true, true, kExampleList, record), QStringLiteral("(01)12345678901231(10)ABC12(17)251231"));
    EXPECT_EQ(Gs1(true, false, kExampleList, record), QStringLiteral("(01)12345678901231(10)ABC12(17)251231"));
    EXPECT_EQ(Gs1(false, true, kExampleList, record),
              QString::fromUtf16(u"\x1D" u"0112345678901231" u"10ABC12" u"\x1D" u"17251231"));
    // Code 128 data: U+FF1A is FNC1, U+FF08/U+FF09 bracket each AI.
    EXPECT_EQ(Gs1(false, false, kExampleList, record),
              QString::fromUtf16(u"\uFF1A\uFF08" u"01\uFF09" u"12345678901231\uFF08" u"10\uFF09" u"ABC12"
                                 u"\uFF1A\uFF08" u"17\uFF09" u"251231"));
}

TEST(Gs1ElementStringTest, MissingMemberKeepsItsAi)
{
    EXPECT_EQ(Gs1(false, true, kExampleList, "{}"),
              QString::fromUtf16(u"\x1D" u"0112345678901231" u"10" u"\x1D" u"17251231"));
    EXPECT_EQ(Gs1(true, true, kExampleList, R"({"BATCH":null})"), QStringLiteral("(01)12345678901231(10)(17)251231"));
    // Member texts follow the record's JSON types.
    const QString weight = QStringLiteral(R"([{"code":"3103","value":"kg","type":1},{"code":"21","value":"sn","type":7}])");
    EXPECT_EQ(Gs1(true, true, weight, R"({"kg":2.5,"sn":6901234567892})"), QStringLiteral("(3103)2.5(21)6901234567892"));
}

TEST(Gs1ElementStringTest, ParseSkipsUnusableEntries)
{
    const struct {
        const char* list;
        size_t taken;
    } rows[] = {
        {R"([{"code":"01","value":"1","type":"0"}, {"code":1,"value":"1","type":0}])", 0},
        // a real, or a number stored as unsigned (beyond 32 bits), is not a signed integer
        {R"([{"code":"01","value":"1","type":1.0}, {"code":"01","value":"1","type":4294967296}, 5, null, []])", 0},
        {R"([{"code":"01","value":2,"type":0}])", 0},
        {R"([{"code":"01","value":"1"}, {"code":"10","value":"x","type":0,"extra":1}])", 1},
        {R"([{"code":"10","value":"x","type":-1}, {"code":"11","value":"x","type":-4294967296}])", 2},
        {R"({"code":"01","value":"1","type":0})", 0},
        {"null", 0},
        {"not json", 0},
        {"", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.list);
        std::vector<morvak::Gs1Element> elements{{1, "stale", "stale"}};
        EXPECT_EQ(morvak::ParseGs1List(QString::fromUtf8(row.list), elements), row.taken > 0);
        EXPECT_EQ(elements.size(), row.taken);
        EXPECT_EQ(morvak::CheckFormat(FormatType::Gs1List, QString::fromUtf8(row.list)), row.taken > 0);
    }
    std::vector<morvak::Gs1Element> elements;
    EXPECT_FALSE(morvak::ParseGs1List(QString(100000, u'['), elements));  // too deep: no list, no abort
    ASSERT_TRUE(morvak::ParseGs1List(QString::fromUtf8(rows[4].list), elements));
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].type, -1);
    EXPECT_NE(elements[1].type, 0);  // a huge type still names a member
}

TEST(Gs1ElementStringTest, ListWithoutEntriesShowsTheRecord)
{
    QString out = QStringLiteral("stale");
    EXPECT_FALSE(morvak::ApplyFormat(true, true, FormatType::Gs1List, QStringLiteral("[]"), QString(),
                                     Json(R"({"批号":"A"})"), out));
    EXPECT_EQ(out, QStringLiteral("{\n   \"批号\" : \"A\"\n}\n"));
}

TEST(Gs1ElementStringTest, PredefinedLengthAis)
{
    const struct {
        const char* code;
        bool fixed;
    } rows[] = {
        {"3103", true}, {"3925", true}, {"3945", false}, {"3922", true}, {"8017", true}, {"8019", false}, {"01", true},
        {"10", false},  {"011", false},  {"0", false},   {"", false},    {"310A", false}, {"3169", true},
        {"3170", false}, {"3380", false}, {"3579", true}, {"7001", true}, {"7002", false}, {"8102", true},
        {"426", true},  {"423", false},  {"20", true},   {"21", false},  {"00", true},    {"31030", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(morvak::IsFixedLengthAi(row.code, std::strlen(row.code)), row.fixed);
    }
}

}  // namespace
