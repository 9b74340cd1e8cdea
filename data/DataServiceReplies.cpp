/*
 * Parses the data service's JSON replies with jsoncpp. Each reader runs ParseReply, which needs an
 * object holding "ret", then Succeeded, which needs "ret" to be the integer 0, then reads "data"
 * through small type-checked helpers. Every helper checks a member's type before converting it, so
 * a missing or mistyped member reads as empty or leaves its target unchanged. Failures become the
 * text the caller shows, taken from "msg" when that is a string.
 */
#include "data/DataServiceReplies.h"

#include <json/value.h>
#include <string_view>

#include "foundation/JsonParse.h"

namespace morvak {

namespace {

const char* const kBadJson = "JSON格式不正确！";

// The reply parsed as an object holding "ret"; false otherwise.
bool ParseReply(const std::vector<uint8_t>& reply, Json::Value& root)
{
    // The reply's bytes are viewed in place, so the view is valid only while reply lives.
    const std::string_view text(reinterpret_cast<const char*>(reply.data()), reply.size());
    return ParseJson(text, root) && root.isObject() && root.isMember("ret");
}

bool Succeeded(const Json::Value& root)
{
    const Json::Value& ret = root["ret"];
    // Both signed and unsigned integer kinds count, so a reply with a double 0.0 or a text "0" is
    // a refusal.
    return (ret.type() == Json::intValue || ret.type() == Json::uintValue) && ret.asLargestUInt() == 0;
}

// The reply's "msg" when it is a text, else the fallback.
QString RefusalText(const Json::Value& root, const char* fallback)
{
    // ReadFlowListReply calls this after a failed parse too, so root may be no object; it is
    // checked before "msg" is looked up.
    const Json::Value& msg = root.isObject() ? root["msg"] : Json::Value::nullSingleton();
    return msg.isString() ? QString::fromStdString(msg.asString()) : QString::fromUtf8(fallback);
}

QString TextMember(const Json::Value& object, const char* key)
{
    const Json::Value& value = object[key];
    // Looking up a missing key gives a null value, which isString rejects, so a missing member
    // reads as empty.
    return value.isString() ? QString::fromStdString(value.asString()) : QString();
}

void ReadText(const Json::Value& object, const char* key, QString& out)
{
    const Json::Value& value = object[key];
    // out keeps its previous value when the member is missing or not text; ReadFlow relies on this
    // for the factor's defaults.
    if (value.isString()) out = QString::fromStdString(value.asString());
}

void ReadInt(const Json::Value& object, const char* key, int32_t& out)
{
    const Json::Value& value = object[key];
    // Only values IsJsonInt32 accepts replace out; any other value keeps the default.
    if (IsJsonInt32(value)) out = value.asInt();
}

// The elements of an array member; none when it is missing or no array.
const Json::Value& ArrayMember(const Json::Value& object, const char* key)
{
    // The static empty array lets callers iterate the result by reference in every case, since it
    // outlives any call.
    static const Json::Value empty(Json::arrayValue);
    const Json::Value& value = object[key];
    return value.isArray() ? value : empty;
}

FlowNO ReadFlow(const Json::Value& object)
{
    FlowNO flow;
    // Only FDateFormat is cleared here; numeric members not in the reply keep FlowNO's defaults.
    flow.FDateFormat.clear();  // texts the reply lacks are empty
    ReadText(object, "FID", flow.FID);
    ReadText(object, "FName", flow.FName);
    ReadText(object, "FPrefix", flow.FPrefix);
    ReadText(object, "FDateFormat", flow.FDateFormat);
    ReadText(object, "FInfix", flow.FInfix);
    ReadText(object, "FSuffix", flow.FSuffix);
    ReadText(object, "FUpdateTime", flow.FUpdateTime);
    ReadInt(object, "FDateOffset", flow.FDateOffset);
    ReadInt(object, "FDateOffsetType", flow.FDateOffsetType);
    ReadInt(object, "FIndex", flow.FIndex);
    ReadInt(object, "FIndexMin", flow.FIndexMin);
    ReadInt(object, "FIndexMax", flow.FIndexMax);
    ReadInt(object, "FIndexStep", flow.FIndexStep);
    ReadInt(object, "FIndexLength", flow.FIndexLength);
    ReadInt(object, "FIndexType", flow.FIndexType);
    return flow;
}

}  // namespace

bool ReadDataFieldReply(const std::vector<uint8_t>& reply, DataFieldGroupList& groups, QString& message)
{
    const char* const failed = "获取数据字段列表失败！";
    Json::Value root;
    // An empty reply is caught before parsing and reported with the list's own failure text rather
    // than the JSON message.
    if (reply.empty()) {
        message = QString::fromUtf8(failed);
        return false;
    }
    if (!ParseReply(reply, root)) {
        message = QString::fromUtf8(kBadJson);
        return false;
    }
    if (!Succeeded(root)) {
        message = RefusalText(root, failed);
        return false;
    }
    // groups is appended to, not cleared, so a caller that reuses the list gets the old groups
    // followed by the new ones.
    for (const Json::Value& element : ArrayMember(root, "data")) {
        if (!element.isObject()) continue;
        auto group = std::make_unique<DataFieldGroup>(TextMember(element, "FName"));
        for (const Json::Value& field : ArrayMember(element, "FFields"))
            if (field.isObject())
                group->fields.push_back(
                    std::make_unique<DataField>(DataField{TextMember(field, "FName"), TextMember(field, "FDesc")}));
        groups.push_back(std::move(group));
    }
    return true;
}

QStringList ReadFlowListReply(const std::vector<uint8_t>& reply, QList<FlowNO>& flows)
{
    const char* const failed = "获取流水因子列表失败！";
    flows.clear();
    Json::Value root;
    // A parse failure yields two messages: the JSON one and RefusalText's. For a reply that is not
    // JSON at all, that is "JSON格式不正确！" and then "获取流水因子列表失败！".
    if (!ParseReply(reply, root)) return {QString::fromUtf8(kBadJson), RefusalText(root, failed)};
    if (!Succeeded(root)) return {RefusalText(root, failed)};
    for (const Json::Value& element : ArrayMember(root, "data"))
        if (element.isObject()) flows.append(ReadFlow(element));
    return {};
}

bool ReadServiceReply(const std::vector<uint8_t>& reply, const QString& failureText, Json::Value& root,
                      QString& message)
{
    if (reply.empty()) {
        message = QStringLiteral("操作响应内容为空！");
        return false;
    }
    if (!ParseReply(reply, root)) {
        message = QString::fromUtf8(kBadJson);
        return false;
    }
    if (Succeeded(root)) return true;
    // ParseReply has already proven root is an object, so looking up "msg" needs no guard here.
    const Json::Value& msg = root["msg"];
    message = msg.isString() ? QString::fromStdString(msg.asString()) : failureText;
    return false;
}

FuncInfoList ReadFuncList(const Json::Value& data)
{
    FuncInfoList funcs;
    // Anything other than an array, null included, gives an empty list.
    if (!data.isArray()) return funcs;
    for (const Json::Value& element : data)
        if (element.isObject())
            funcs.append({TextMember(element, "FID"), TextMember(element, "FName"), TextMember(element, "FNote"),
                          TextMember(element, "FDetail")});
    return funcs;
}

}  // namespace morvak
