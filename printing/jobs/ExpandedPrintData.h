#pragma once
// Print data expanded by serial copies without holding the copies: each record is kept once with
// the number of times it repeats, so a record asking for 10,000 serial copies costs one record.
// The n-th record of the expansion is made when it is asked for.

#include <json/value.h>

#include <cstdint>
#include <vector>

namespace morvak {

class ExpandedPrintData {
public:
    // Records past this many are not added.
    static constexpr int64_t kMaxRecords = INT32_MAX;

    // Appends a record that repeats `repeats` times (none below 1), the repeats numbered 1, 2, ...
    // in "$流水页码$" when `numbered`.
    void Add(Json::Value record, int32_t repeats, bool numbered);

    int64_t RecordCount() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // The record at index (0-based): the record as added, numbered when it was to be; null
    // outside the records.
    Json::Value Record(int64_t index) const;

private:
    struct Run {
        int64_t first;  // index of its first repeat
        int32_t repeats;
        bool numbered;
        Json::Value record;
    };
    std::vector<Run> runs_;
    int64_t count_ = 0;
};

}  // namespace morvak
