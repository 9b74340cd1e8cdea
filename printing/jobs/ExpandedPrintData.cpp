#include "printing/jobs/ExpandedPrintData.h"

#include "foundation/PrintDataMembers.h"

#include <algorithm>

namespace morvak {

void ExpandedPrintData::Add(Json::Value record, int32_t repeats, bool numbered)
{
    const int64_t room = kMaxRecords - count_;
    if (repeats < 1 || room < 1) return;
    const auto taken = static_cast<int32_t>(std::min<int64_t>(repeats, room));
    runs_.push_back({count_, taken, numbered, std::move(record)});
    count_ += taken;
}

Json::Value ExpandedPrintData::Record(int64_t index) const
{
    if (index < 0 || index >= count_) return Json::Value();
    const auto next = std::upper_bound(runs_.begin(), runs_.end(), index,
                                       [](int64_t at, const Run& run) { return at < run.first; });
    const Run& run = *std::prev(next);
    Json::Value record = run.record;
    if (run.numbered) record[kSerialPageMember] = static_cast<Json::Int>(index - run.first + 1);
    return record;
}

}  // namespace morvak
