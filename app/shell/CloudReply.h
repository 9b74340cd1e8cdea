#pragma once
// Reading the cloud store's answers (UTF-8 JSON): {"ret": signed integer, "msg": string,
// "data": …}. Failures are shown through UserFeedback; GUI thread.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include <json/value.h>

#include "app/shell/CBackupInfo.h"

namespace morvak::cloud {

inline const QString kListPrefix = QStringLiteral("获取云端标签列表失败");
inline const QString kDeletePrefix = QStringLiteral("删除云端标签失败");
inline const QString kUploadPrefix = QStringLiteral("标签同步云端失败");
inline const QString kReadException = QStringLiteral("JSON解析异常！");

// True with root when the body is a JSON object whose "ret" is a signed integer equal to 0 and
// whose "msg" is a string. Otherwise shows prefix + "：JSON解析出错！", prefix + "：响应格式不正确！"
// or, for another "ret", the text of "msg", and gives false.
bool CheckCloudReply(const std::vector<uint8_t>& body, const QString& prefix, Json::Value& root, QWidget* parent);

// Whether a successful reply's "data" replaces the list: present and null or an object.
bool HasListData(const Json::Value& root);
// The entries to list from "data": none when it is null, has no "Labels", or "Labels" is not an array.
Json::Value ListEntries(const Json::Value& data);
// One label entry: false when it is to be skipped (not an object, or no string FID or FName).
// A whole-number "FSize" outside the int range throws Json::LogicError.
bool ReadBackupInfo(const Json::Value& entry, CBackupInfo& info);

}  // namespace morvak::cloud
