/*
 * Claims keywords and carries each item's log rows through SQLiteHelper in a Stage. MakeStage
 * builds the rows, Hold stages them under a fresh tag, and Finish settles the stage by its
 * delivery: it commits or confirms printed rows, keeps unknown ones unconfirmed and drops failed
 * ones. held_ lists claims not yet settled and toConfirm_ lists stages whose confirmation failed;
 * the destructor settles both. NoteLogged gathers the ids of logged rows, and
 * CountItemsNotReadBack reads them back.
 */
#include "printing/jobs/JobPrintLog.h"

#include <algorithm>
#include <atomic>

#include "platform/ProcessTag.h"
#include "platform/Rounding.h"
#include "printing/engine/PortOutput.h"
#include "printing/jobs/PrintLogEntries.h"
#include "printing/jobs/PrintParams.h"
#include "printing/jobs/PrintRecords.h"

namespace morvak {

namespace {

// The rows of one printed item.
void AddRows(std::string_view json, int32_t amount, const QString& keyField, std::vector<SQLiteHelper::NewRow>& rows)
{
    Json::Value item;
    // An item whose JSON does not parse adds no rows, so its itemRows entry is 0.
    if (!ParseRecordJson(item, json)) return;
    for (PrintLogEntry& entry : PrintLogEntries(item, keyField))
        rows.push_back({std::move(entry.key), std::move(entry.data), amount});
}

// A stage tag of this process that no other stage of it has.
QString NewStageTag(const QString& owner)
{
    // Shared by every log in the process and atomic, so owner "P" yields P#1, P#2 and so on with
    // no repeats across threads.
    static std::atomic<uint64_t> next{0};
    return owner + QLatin1Char('#') + QString::number(++next);
}

std::atomic<JobPrintLog::StepHook> g_stepHook{nullptr};

void Reached(JobPrintLog::Step step)
{
    if (const JobPrintLog::StepHook hook = g_stepHook.load()) hook(step);
}

}  // namespace

void JobPrintLog::SetStepHook(StepHook hook)
{
    g_stepHook = hook;
}

JobPrintLog::JobPrintLog(SQLiteHelper* store, QString keyField, bool required)
    : store_(store), keyField_(std::move(keyField)), required_(required), owner_(CurrentProcessTag())
{
}

JobPrintLog::~JobPrintLog()
{
    if (!HasLog()) return;
    // Tries again to confirm named files whose rows were not logged when named; a failure here
    // goes unreported.
    for (const Stage& stage : toConfirm_) store_->ConfirmRows(stage.tag, owner_, stage.claims);
    std::lock_guard lock(heldMutex_);
    if (!held_.empty()) store_->ReleaseKeys(owner_, std::vector<std::string>(held_.begin(), held_.end()));
}

std::vector<JobPrintLog::Keywords> JobPrintLog::CheckKeywords(const std::vector<const Json::Value*>& items, bool unique,
                                                              bool refuseWithoutLog, bool overUnconfirmed)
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
    std::vector<SQLiteHelper::Claim> claimed;
    if (!HasLog() || !store_->ClaimKeys(owner_, keys, claimed, overUnconfirmed)) {
        // Without refuseWithoutLog those items keep their empty refusals and pass unclaimed.
        if (refuseWithoutLog)
            for (const size_t i : toClaim) answers[i].refusal = QStringLiteral("打印日志打开失败！");
        return answers;
    }
    for (size_t k = 0; k < toClaim.size(); ++k) {
        Keywords& answer = answers[toClaim[k]];
        switch (claimed[k]) {
            case SQLiteHelper::Claim::Taken:
                answer.refusal = QStringLiteral("关键词已存在！");
                break;
            case SQLiteHelper::Claim::Unconfirmed:
                answer.refusal = QStringLiteral("打印结果未知！");
                answer.unconfirmed = true;
                // Nothing is claimed for an unconfirmed item; its keywords come back in keys
                // instead.
                answer.keys = std::move(keys[k]);
                break;
            case SQLiteHelper::Claim::Claimed:
                answer.claims = std::move(keys[k]);
                // Kept in held_ so that the destructor releases them if the item is never settled.
                KeepClaims(answer.claims);
                break;
        }
    }
    return answers;
}

JobPrintLog::Delivery JobPrintLog::DeliveryOf(int32_t code)
{
    if (code == 0) return Delivery::Printed;
    return code == kNetNoReply ? Delivery::Unknown : Delivery::Failed;
}

void JobPrintLog::KeepClaims(const std::vector<std::string>& claims)
{
    std::lock_guard lock(heldMutex_);
    held_.insert(claims.begin(), claims.end());
}

void JobPrintLog::Settle(const std::vector<std::string>& claims)
{
    std::lock_guard lock(heldMutex_);
    for (const std::string& key : claims) held_.erase(key);
}

JobPrintLog::Stage JobPrintLog::MakeStage(const std::vector<Printed>& items) const
{
    Stage stage;
    for (const Printed& item : items) {
        const size_t before = stage.rows.size();
        // Rows are built even without a store when the log is required, so that FinishPrinted can
        // refuse them.
        if (HasLog() || required_) AddRows(item.json, item.amount, keyField_, stage.rows);
        // Row counts per item, such as {2, 0, 2}, let NoteLogged map ids back to items.
        stage.itemRows.push_back(static_cast<int32_t>(stage.rows.size() - before));
        stage.claims.insert(stage.claims.end(), item.claims.begin(), item.claims.end());
    }
    return stage;
}

bool JobPrintLog::Hold(Stage& stage, const QString& output, const QString& outputId)
{
    if (!HasLog() || stage.rows.empty()) return true;
    // A file named again moves its staged rows to the new name instead of staging them twice.
    if (stage.held) return store_->RetargetRows(stage.tag, output, outputId);
    stage.tag = NewStageTag(owner_);
    stage.held = store_->StageRows(stage.rows, owner_, stage.tag, output, outputId);
    if (stage.held) Reached(Step::Staged);
    return stage.held;
}

bool JobPrintLog::FinishPrinted(Stage& stage)
{
    if (!HasLog()) return !required_ || stage.rows.empty();
    SQLiteHelper::RowSpan span;
    if (!stage.held) {
        if (stage.rows.empty() && stage.claims.empty()) return true;
        // Rows and claims are written in one call; claims with no rows still go through it to be
        // settled.
        if (!store_->CommitRows(stage.rows, owner_, stage.claims, &span)) return false;
    } else if (!store_->ConfirmRows(stage.tag, owner_, stage.claims, &span)) {
        // The destructor tries the confirmation again; for now the item counts as not logged.
        toConfirm_.push_back(std::move(stage));
        return false;
    }
    NoteLogged(stage, span);
    return true;
}

void JobPrintLog::NoteLogged(const Stage& stage, const SQLiteHelper::RowSpan& span)
{
    const auto hasRows = [](int32_t rows) { return rows > 0; };
    if (span.count != static_cast<int64_t>(stage.rows.size())) {
        // When the span does not match the rows, ids cannot be tied to items, so each item that
        // has rows counts as unread.
        unread_ += std::count_if(stage.itemRows.begin(), stage.itemRows.end(), hasRows);
        return;
    }
    int64_t id = span.first;
    for (const int32_t rows : stage.itemRows) {
        if (!hasRows(rows)) continue;
        LoggedRun* last = logged_.empty() ? nullptr : &logged_.back();
        // Merges consecutive items of equal size at contiguous ids: first id 100 with itemRows {2,
        // 2, 3} gives the runs {100, 2, 2} and {104, 3, 1}.
        if (last != nullptr && last->rowsPerItem == rows && last->firstId + last->rowsPerItem * last->items == id)
            ++last->items;
        else
            logged_.push_back({id, rows, 1});
        id += rows;
    }
}

int64_t JobPrintLog::ItemsReadBack(const LoggedRun& run)
{
    int64_t whole = 0;
    int64_t item = -1;
    int64_t rows = 0;
    store_->ReadBackRows(run.firstId, run.firstId + run.rowsPerItem * run.items - 1, [&](int64_t id) {
        const int64_t at = (id - run.firstId) / run.rowsPerItem;
        if (at != item) {
            item = at;
            rows = 0;
        }
        // An item counts as whole once rowsPerItem of its ids come in a row: ids 100, 101 and 103
        // in a run {100, 2, 2} give one whole item.
        if (++rows == run.rowsPerItem) ++whole;
    });
    return whole;
}

int32_t JobPrintLog::CountItemsNotReadBack()
{
    int64_t unread = unread_;
    for (const LoggedRun& run : logged_) unread += run.items - ItemsReadBack(run);
    logged_.clear();
    unread_ = 0;
    return SaturateToInt32(unread);
}

bool JobPrintLog::Finish(Stage& stage, Delivery delivery)
{
    // Claims leave held_ first in every case: the calls below settle them, so the destructor must
    // not release them again.
    Settle(stage.claims);
    switch (delivery) {
        case Delivery::Printed:
            return FinishPrinted(stage);
        case Delivery::Unknown:
            if (!HasLog()) return false;
            // Rows staged before sending stay unconfirmed in the log; only the claims are
            // released.
            if (stage.held) return store_->ReleaseKeys(owner_, stage.claims);
            return !stage.rows.empty() &&
                   store_->StageRows(stage.rows, owner_, NewStageTag(owner_), QString(), QString(), stage.claims);
        case Delivery::Failed:
            // DropRows takes the claims along; if it fails, or nothing was held, the claims are
            // released on their own.
            if (HasLog() && stage.held && store_->DropRows(stage.tag, owner_, stage.claims)) return false;
            if (HasLog() && !stage.claims.empty()) store_->ReleaseKeys(owner_, stage.claims);
            return false;
    }
    return false;
}

int32_t JobPrintLog::WriteNamed(const std::vector<Printed>& items, PrintParams& channel,
                                const std::function<int32_t()>& write, bool& logged)
{
    Stage stage = MakeStage(items);
    // The hook may run more than once: the first name stages the rows and later names retarget
    // them.
    channel.SetNamingHook([&](const QString& path, const QString& fileId) {
        Hold(stage, path, fileId);
        return true;  // a log that cannot be written does not keep the output from its name
    });
    const int32_t code = write();
    // Cleared before stage goes out of scope, since the hook refers to it.
    channel.SetNamingHook({});
    if (code == 0) Reached(Step::Written);
    // A file's code means either printed or failed; unknown applies only to printers.
    logged = Finish(stage, code == 0 ? Delivery::Printed : Delivery::Failed);
    if (logged) Reached(Step::Logged);
    return code;
}

int32_t JobPrintLog::Send(const Printed& item, const std::function<int32_t()>& send, bool& logged)
{
    Stage stage = MakeStage({item});
    // The staging result is ignored: a stage left unstaged is committed whole by Finish instead.
    if (!stage.claims.empty()) Hold(stage, QString(), QString());
    const int32_t code = send();
    const Delivery delivery = DeliveryOf(code);
    if (delivery == Delivery::Printed) Reached(Step::Written);
    const bool recorded = Finish(stage, delivery);
    // Finish may succeed for an unknown delivery, yet only a printed item counts as logged.
    logged = delivery == Delivery::Printed && recorded;
    if (logged) Reached(Step::Logged);
    return code;
}

void JobPrintLog::ItemFailed(const std::vector<std::string>& claims)
{
    Settle(claims);
    if (HasLog() && !claims.empty()) store_->ReleaseKeys(owner_, claims);
}

}  // namespace morvak
