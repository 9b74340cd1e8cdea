#include "printing/jobs/JobPrintLog.h"

#include "platform/ProcessTag.h"
#include "printing/jobs/PrintLogEntries.h"
#include "printing/jobs/PrintRecords.h"
#include "printing/jobs/SQLiteHelper.h"

namespace morvak {

namespace {

// The rows of one printed item.
void AddRows(std::string_view json, int32_t amount, const QString& keyField, std::vector<SQLiteHelper::NewRow>& rows)
{
    Json::Value item;
    if (!ParseRecordJson(item, json)) return;
    for (PrintLogEntry& entry : PrintLogEntries(item, keyField))
        rows.push_back({std::move(entry.key), std::move(entry.data), amount});
}

}  // namespace

JobPrintLog::JobPrintLog(SQLiteHelper* store, QString keyField, bool required)
    : store_(store), keyField_(std::move(keyField)), required_(required), owner_(CurrentProcessTag())
{
}

JobPrintLog::~JobPrintLog()
{
    if (HasLog() && !held_.empty()) store_->ReleaseKeys(owner_, std::vector<std::string>(held_.begin(), held_.end()));
}

std::vector<JobPrintLog::Keywords> JobPrintLog::CheckKeywords(const std::vector<const Json::Value*>& items, bool unique,
                                                              bool refuseWithoutLog)
{
    std::vector<Keywords> answers(items.size());
    if (keyField_.isEmpty()) return answers;
    std::vector<size_t> toClaim;
    std::vector<std::vector<std::string>> keys;
    for (size_t i = 0; i < items.size(); ++i) {
        std::vector<std::string> values;
        if (!RecordKeyValues(*items[i], keyField_, values)) {
            answers[i].refusal = QStringLiteral("关键词不能为空！");
        } else if (unique) {
            toClaim.push_back(i);
            keys.push_back(std::move(values));
        }
    }
    if (toClaim.empty()) return answers;
    std::vector<bool> claimed;
    if (!HasLog() || !store_->ClaimKeys(owner_, keys, claimed)) {
        if (refuseWithoutLog)
            for (const size_t i : toClaim) answers[i].refusal = QStringLiteral("打印日志打开失败！");
        return answers;
    }
    for (size_t k = 0; k < toClaim.size(); ++k) {
        Keywords& answer = answers[toClaim[k]];
        if (!claimed[k]) {
            answer.refusal = QStringLiteral("关键词已存在！");
            continue;
        }
        answer.claims = std::move(keys[k]);
        held_.insert(answer.claims.begin(), answer.claims.end());
    }
    return answers;
}

void JobPrintLog::Settle(const std::vector<std::string>& claims)
{
    for (const std::string& key : claims) held_.erase(key);
}

bool JobPrintLog::ItemPrinted(std::string_view json, int32_t amount, const std::vector<std::string>& claims)
{
    Settle(claims);
    if (!HasLog() && !required_) return true;
    std::vector<SQLiteHelper::NewRow> rows;
    AddRows(json, amount, keyField_, rows);
    if (!HasLog()) return rows.empty();
    return (rows.empty() && claims.empty()) || store_->CommitRows(rows, owner_, claims);
}

void JobPrintLog::ItemFailed(const std::vector<std::string>& claims)
{
    Settle(claims);
    if (HasLog() && !claims.empty()) store_->ReleaseKeys(owner_, claims);
}

JobPrintLog::FileOutcome JobPrintLog::FilePrinted(const std::vector<Printed>& items,
                                                  const std::function<bool()>& publish)
{
    std::vector<SQLiteHelper::NewRow> rows;
    std::vector<std::string> claims;
    for (const Printed& item : items) {
        AddRows(item.json, item.amount, keyField_, rows);
        claims.insert(claims.end(), item.claims.begin(), item.claims.end());
    }
    FileOutcome outcome;
    bool tried = false;
    const auto publishOnce = [&] {
        tried = true;
        outcome.published = publish();
        return outcome.published;
    };
    if (HasLog() && (!rows.empty() || !claims.empty()))
        outcome.logged = store_->CommitRows(rows, owner_, claims, publishOnce);
    else
        outcome.logged = rows.empty() || (!HasLog() && !required_);
    if (!tried) publishOnce();
    if (!outcome.published) {
        outcome.logged = false;
        ItemFailed(claims);
        return outcome;
    }
    Settle(claims);
    return outcome;
}

}  // namespace morvak
