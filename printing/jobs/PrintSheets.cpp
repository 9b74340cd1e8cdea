/*
 * Lays expanded records out as print-list items on demand. Item picks a range of records, and
 * Record numbers each record and applies the step, so nothing is stored beyond the records.
 */
#include "printing/jobs/PrintSheets.h"

#include "foundation/PrintDataMembers.h"

#include <algorithm>

namespace morvak {

// A perSheet below 1 is treated as 1.
PrintSheets::PrintSheets(ExpandedPrintData records, int32_t perSheet, RecordStep step, bool numbered)
    : records_(std::move(records)), perSheet_(std::max(perSheet, 1)), step_(std::move(step)), numbered_(numbered)
{
}

int64_t PrintSheets::ItemCount() const
{
    // Rounds up: 7 records at 3 per sheet give 3 items, and the last item holds one record.
    return (records_.RecordCount() + perSheet_ - 1) / perSheet_;
}

Json::Value PrintSheets::Item(int64_t index) const
{
    if (index < 0 || index >= ItemCount()) return Json::Value();
    if (perSheet_ == 1) return Record(index);
    Json::Value sheet(Json::arrayValue);
    const int64_t first = index * perSheet_;
    const int64_t end = std::min(first + perSheet_, records_.RecordCount());
    for (int64_t i = first; i < end; ++i) sheet.append(Record(i));
    return sheet;
}

Json::Value PrintSheets::Record(int64_t index) const
{
    Json::Value record = records_.Record(index);
    if (numbered_) {
        record[kPageMember] = static_cast<Json::UInt>(index + 1);
        // Total pages counts records, not items, so with 3 per sheet the 7 records read pages 1 to
        // 7 of 7.
        record[kTotalPagesMember] = static_cast<Json::UInt>(records_.RecordCount());
    }
    // The step runs after numbering, so it sees the page members already set.
    if (step_) step_(record, index);
    return record;
}

}  // namespace morvak
