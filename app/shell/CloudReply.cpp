/*
 * Reads the cloud store's replies: CheckCloudReply parses the body, checks its shape and requires
 * "ret" 0. The list helpers then take the data of a good reply: HasListData decides whether it
 * replaces the list, ListEntries picks the array, and ReadBackupInfo turns each entry into a
 * CBackupInfo, with "--" for a missing size or time.
 */
#include "app/shell/CloudReply.h"

#include <string_view>

#include "foundation/JsonParse.h"
#include "ui/UserFeedback.h"

namespace morvak::cloud {

namespace {

bool IsWellShaped(const Json::Value& root)
{
    // Presence of both members is checked before their types.
    return root.isObject() && root.isMember("ret") && root.isMember("msg") && IsJsonInt32(root["ret"]) &&
           root["msg"].isString();
}

QString SizeText(const Json::Value& size)
{
    // Whole numbers and booleans print through asInt, so 2048 gives "2048" and true gives "1";
    // reals, strings and null give "--".
    switch (size.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::booleanValue:
        return QString::number(size.asInt());
    default:
        return QStringLiteral("--");
    }
}

}  // namespace

bool CheckCloudReply(const std::vector<uint8_t>& body, const QString& prefix, Json::Value& root, QWidget* parent)
{
    UserFeedback& feedback = UserFeedback::Current();
    if (!ParseJson(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()), root)) {
        feedback.message(prefix + QStringLiteral("：JSON解析出错！"), parent);
        return false;
    }
    if (!IsWellShaped(root)) {
        feedback.message(prefix + QStringLiteral("：响应格式不正确！"), parent);
        return false;
    }
    if (root["ret"].asInt() != 0) {
        // A nonzero "ret" shows the server's own "msg", without the prefix.
        feedback.message(QString::fromStdString(root["msg"].asString()), parent);
        return false;
    }
    return true;
}

bool HasListData(const Json::Value& root)
{
    // A missing "data" or one that is an array or scalar gives false.
    return root.isMember("data") && (root["data"].isNull() || root["data"].isObject());
}

Json::Value ListEntries(const Json::Value& data)
{
    // An empty array is returned so callers simply iterate nothing.
    if (!data.isObject() || !data.isMember("Labels") || !data["Labels"].isArray()) return Json::Value(Json::arrayValue);
    return data["Labels"];
}

bool ReadBackupInfo(const Json::Value& entry, CBackupInfo& info)
{
    if (!entry.isObject() || !entry["FID"].isString() || !entry["FName"].isString()) return false;
    info.FID = QString::fromStdString(entry["FID"].asString());
    info.FName = QString::fromStdString(entry["FName"].asString());
    // A missing member comes back as null, which prints "--".
    info.sizeText = SizeText(entry.get("FSize", Json::Value()));
    const Json::Value time = entry.get("FUploadTime", Json::Value());
    info.uploadTime = time.isString() ? QString::fromStdString(time.asString()) : QStringLiteral("--");
    return true;
}

}  // namespace morvak::cloud
