// The data service's GetDataFields and GetFlows replies read from canned bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataServiceReplies.h"

namespace data_service_replies_test {

using morvak::DataFieldGroupList;
using morvak::FlowNO;

namespace {

// Copies the characters as raw reply bytes, so the UTF-8 source text reaches the readers
// unchanged.
std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// "group: name/caption, ..." per group, joined by "; ".
std::string Describe(const DataFieldGroupList& groups)
{
    std::string out;
    for (const auto& group : groups) {
        if (!out.empty()) out += "; ";
        out += group->name.toStdString() + ":";
        // A field whose name and caption read as empty shows as " /", and a group with no fields
        // ends at its ":", so empty members stay visible in the string.
        for (const auto& field : group->fields) out += " " + field->name.toStdString() + "/" + field->caption.toStdString();
    }
    return out;
}

}  // namespace

TEST(DataServiceReplies, CannedRepliesGiveMessagesAndLists)
{
    // fieldMessage is checked only when fieldsRead is false. flowMessages is the whole list
    // ReadFlowListReply returns, which is empty on success and can hold two messages for a body
    // that is not an object.
    const struct {
        const char* body;
        bool fieldsRead;
        const char* fieldMessage;  // ReadDataFieldReply on failure
        std::vector<QString> flowMessages;
        const char* groups;
        int flowCount;
    } cases[] = {
        {"", false, "获取数据字段列表失败！", {"JSON格式不正确！", "获取流水因子列表失败！"}, "", 0},
        {"not json", false, "JSON格式不正确！", {"JSON格式不正确！", "获取流水因子列表失败！"}, "", 0},
        {"[1, 2]", false, "JSON格式不正确！", {"JSON格式不正确！", "获取流水因子列表失败！"}, "", 0},
        {"null", false, "JSON格式不正确！", {"JSON格式不正确！", "获取流水因子列表失败！"}, "", 0},
        // A "msg" without "ret" is still a format error; the list reader then shows the text.
        {R"({"msg": "坏了", "data": []})", false, "JSON格式不正确！", {"JSON格式不正确！", "坏了"}, "", 0},
        {R"({"ret": 1, "msg": "无权限"})", false, "无权限", {"无权限"}, "", 0},
        {R"({"ret": 1, "msg": 5})", false, "获取数据字段列表失败！", {"获取流水因子列表失败！"}, "", 0},
        {R"({"ret": "0", "msg": "文本0"})", false, "文本0", {"文本0"}, "", 0},
        {R"({"ret": 0.0})", false, "获取数据字段列表失败！", {"获取流水因子列表失败！"}, "", 0},
        // A refused reply lists nothing even when it carries data.
        {R"({"ret": 2, "data": [{"FName": "g", "FID": "F"}]})", false, "获取数据字段列表失败！",
         {"获取流水因子列表失败！"}, "", 0},
        {R"({"ret": 0, "data": []})", true, "", {}, "", 0},
        {R"({"ret": 0})", true, "", {}, "", 0},
        {R"({"ret": 0, "data": null})", true, "", {}, "", 0},
        {R"({"ret": 0, "data": "text"})", true, "", {}, "", 0},
        {R"({"ret": 0, "data": {"FName": "g"}})", true, "", {}, "", 0},
        // Wrong member types read as empty, non-object elements are skipped, empty groups stay.
        {R"({"ret": 0, "data": [5, "x", {"FName": "商品", "FFields": [{"FName": "条码", "FDesc": "Barcode"},
            {"FName": 3, "FDesc": ["a"]}, 7, {"FDesc": "只有描述"}]}, {"FName": {"a": 1}, "FFields": "none"},
            {"FName": "空组"}, {"FID": "F1", "FName": "甲", "FIndex": "12", "FIndexMin": 3.5, "FIndexMax": 50,
             "FDateFormat": 1, "FIndexLength": 4294967295, "FIndexStep": -2}]})",
         true, "", {}, "商品: 条码/Barcode / /只有描述; :; 空组:; 甲:", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        DataFieldGroupList groups;
        // The message starts with text that each failing case must overwrite.
        QString message = "unset";
        EXPECT_EQ(morvak::ReadDataFieldReply(Bytes(c.body), groups, message), c.fieldsRead);
        if (!c.fieldsRead) {
            EXPECT_EQ(message, QString::fromUtf8(c.fieldMessage));
        }
        EXPECT_EQ(Describe(groups), c.groups);

        // The list starts with two entries, so the counts show that the reader clears it before
        // filling. A failed read leaves 0.
        QList<FlowNO> flows{FlowNO{}, FlowNO{}};  // left from an earlier list
        EXPECT_EQ(morvak::ReadFlowListReply(Bytes(c.body), flows), QStringList(c.flowMessages.begin(), c.flowMessages.end()));
        EXPECT_EQ(flows.size(), c.flowCount);
    }
}

TEST(DataServiceReplies, FactorsTakeEveryMemberAndDefaultsForWrongTypes)
{
    // The second factor gives each member a wrong type (a number FID, a float, an out-of-range
    // integer, a bool, an array, an object), and "FOwner" is not a factor member.
    const std::string body = R"({"ret": 0, "msg": "", "data": [
        {"FID": "F1", "FName": "甲", "FPrefix": "P", "FDateFormat": "%Y", "FDateOffset": -1, "FDateOffsetType": 1,
         "FInfix": "-", "FIndex": 7, "FIndexMin": 2, "FIndexMax": 99, "FIndexStep": -3, "FIndexLength": 4,
         "FIndexType": 16, "FSuffix": "S", "FUpdateTime": "2026-03-07 09:05:00", "FOwner": "ignored"},
        {"FID": 12, "FName": null, "FDateFormat": 1, "FIndex": "12", "FIndexMin": 3.5, "FIndexMax": 4294967295,
         "FIndexStep": true, "FIndexLength": [], "FIndexType": {}}]})";
    QList<FlowNO> flows;
    ASSERT_TRUE(morvak::ReadFlowListReply(Bytes(body), flows).isEmpty());
    ASSERT_EQ(flows.size(), 2);

    FlowNO first;
    first.FID = "F1";
    first.FName = "甲";
    first.FPrefix = "P";
    first.FDateFormat = "%Y";
    first.FDateOffset = -1;
    first.FDateOffsetType = 1;
    first.FInfix = "-";
    first.FIndex = 7;
    first.FIndexMin = 2;
    first.FIndexMax = 99;
    first.FIndexStep = -3;
    first.FIndexLength = 4;
    first.FIndexType = 16;
    first.FSuffix = "S";
    first.FUpdateTime = "2026-03-07 09:05:00";
    EXPECT_EQ(flows[0], first);

    FlowNO defaults;  // numbers keep the factor's defaults, texts are empty
    // The reply gives FDateFormat a number, which reads as empty text rather than the factor's
    // default, so the expected value clears it too.
    defaults.FDateFormat.clear();
    EXPECT_EQ(flows[1], defaults);
}

}  // namespace data_service_replies_test
