#include "printing/jobs/ExpandedPrintData.h"

#include "foundation/JsonParse.h"
#include "foundation/PrintDataMembers.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace morvak {

ExpandedPrintData::ExpandedPrintData(const ExpandedPrintData& other)
    : runs_(other.runs_), values_(other.values_), count_(other.count_), text_(other.text_)
{
}

ExpandedPrintData::ExpandedPrintData(ExpandedPrintData&& other) noexcept
    : runs_(std::move(other.runs_)),
      values_(std::move(other.values_)),
      count_(std::exchange(other.count_, 0)),
      text_(std::move(other.text_))
{
}

ExpandedPrintData& ExpandedPrintData::operator=(ExpandedPrintData other) noexcept
{
    runs_ = std::move(other.runs_);
    values_ = std::move(other.values_);
    count_ = other.count_;
    text_ = std::move(other.text_);
    const std::lock_guard<std::mutex> lock(lastMutex_);
    lastRun_ = SIZE_MAX;
    lastRecord_ = Json::Value();
    return *this;
}

bool ExpandedPrintData::Append(Run run)
{
    const int64_t room = kMaxRecords - count_;
    if (run.repeats < 1 || room < 1) return false;
    run.first = count_;
    run.repeats = static_cast<int32_t>(std::min<int64_t>(run.repeats, room));
    count_ += run.repeats;
    runs_.push_back(std::move(run));
    return true;
}

void ExpandedPrintData::Add(Json::Value record, int32_t repeats, bool numbered)
{
    if (values_.size() >= static_cast<size_t>(INT32_MAX)) return;
    if (Append({0, repeats, static_cast<int32_t>(values_.size()), {}, {}, numbered}))
        values_.push_back(std::move(record));
}

void ExpandedPrintData::AddText(JsonSpan span, Members members, int32_t repeats, bool numbered)
{
    Append({0, repeats, -1, span, members, numbered});
}

Json::Value ExpandedPrintData::RunRecord(const Run& run) const
{
    if (run.value >= 0) return values_[static_cast<size_t>(run.value)];
    if (!text_) return Json::Value();
    const std::lock_guard<std::mutex> lock(lastMutex_);
    const auto at = static_cast<size_t>(&run - runs_.data());
    if (lastRun_ == at) return lastRecord_;
    Json::Value record;
    if (!ParseJson(std::string_view(*text_).substr(run.span.offset, run.span.length), record, nullptr,
                   JsonTrailingText::Refuse))
        return Json::Value();
    if (run.members.copies >= 0) record[kCopiesMember] = run.members.copies;
    if (run.members.serialCopies >= 0) record[kSerialCopiesMember] = run.members.serialCopies;
    lastRun_ = at;
    lastRecord_ = record;
    return record;
}

Json::Value ExpandedPrintData::Record(int64_t index) const
{
    if (index < 0 || index >= count_) return Json::Value();
    const auto next =
        std::upper_bound(runs_.begin(), runs_.end(), index, [](int64_t at, const Run& run) { return at < run.first; });
    const Run& run = *std::prev(next);
    Json::Value record = RunRecord(run);
    if (run.numbered) record[kSerialPageMember] = static_cast<Json::Int>(index - run.first + 1);
    return record;
}

}  // namespace morvak
