/*
 * Checks one item at a time. A missing keyword refuses it, and with unique keywords a null log
 * does too. Otherwise each keyword is looked up first in taken_, which holds the keywords of
 * earlier passing items, and then in the log. Only a passing item adds its keywords to taken_.
 */
#include "printing/jobs/KeywordCheck.h"

#include <vector>

#include "printing/jobs/PrintRecords.h"
#include "printing/jobs/SQLiteHelper.h"

namespace morvak {

KeywordCheck::KeywordCheck(QString keyField, bool uniqueKey, SQLiteHelper* log)
    : keyField_(std::move(keyField)), uniqueKey_(uniqueKey), log_(log)
{
}

QString KeywordCheck::Refusal(const Json::Value& item)
{
    if (keyField_.isEmpty()) return QString();
    std::vector<std::string> keys;
    if (!RecordKeyValues(item, keyField_, keys)) return QStringLiteral("关键词不能为空！");
    if (!uniqueKey_) return QString();
    if (log_ == nullptr) return QStringLiteral("打印日志打开失败！");
    for (const std::string& key : keys) {
        if (taken_.count(key) != 0) return QStringLiteral("关键词已存在！");
    }
    if (log_->KeyExists(keys)) return QStringLiteral("关键词已存在！");
    taken_.insert(keys.begin(), keys.end());
    return QString();
}

}  // namespace morvak
