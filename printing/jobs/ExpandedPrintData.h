#pragma once
// Print data expanded by serial copies without holding the copies: each record is kept once with
// the number of times it repeats, so a record asking for 10,000 serial copies costs one record.
// The n-th record of the expansion is made when it is asked for.
//
// A record can be kept as its JSON text within the print data (AddText): a million records then
// cost the print data's text and a few bytes each, and a record is parsed when it is asked for.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/JsonArraySpans.h"
#include "platform/HugePages.h"

namespace morvak {

class ExpandedPrintData {
public:
    // Records past this many are not added.
    static constexpr int64_t kMaxRecords = INT32_MAX;

    // What the expansion sets in a record kept as text when it is made.
    struct Members {
        int32_t copies = -1;        // "$打印份数$"; none below 0
        int32_t serialCopies = -1;  // "$流水份数$"; none below 0
    };

    ExpandedPrintData() = default;
    ExpandedPrintData(const ExpandedPrintData& other);
    ExpandedPrintData(ExpandedPrintData&& other) noexcept;
    ExpandedPrintData& operator=(ExpandedPrintData other) noexcept;

    // Appends a record that repeats `repeats` times (none below 1), the repeats numbered 1, 2, ...
    // in "$流水页码$" when `numbered`.
    void Add(Json::Value record, int32_t repeats, bool numbered);
    // The text whose spans AddText keeps, and room for that many records; set before the first
    // AddText.
    void SetText(std::shared_ptr<const std::string> text, size_t records)
    {
        text_ = std::move(text);
        ReserveLarge(runs_, records);
    }
    // Add for the record whose JSON text is span of the text, with members set when it is made.
    void AddText(JsonSpan span, Members members, int32_t repeats, bool numbered);

    int64_t RecordCount() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // The record at index (0-based): the record as added, numbered when it was to be; null
    // outside the records.
    Json::Value Record(int64_t index) const;

private:
    struct Run {
        int64_t first;  // index of its first repeat
        int32_t repeats;
        int32_t value;  // its record in values_; -1 for a record kept as text
        JsonSpan span;
        Members members;
        bool numbered;
    };
    bool Append(Run run);
    Json::Value RunRecord(const Run& run) const;

    std::vector<Run> runs_;
    std::vector<Json::Value> values_;  // the records added as values
    int64_t count_ = 0;
    std::shared_ptr<const std::string> text_;
    // The last record made from text, for the repeats of one record asked for one after another.
    mutable std::mutex lastMutex_;
    mutable size_t lastRun_ = SIZE_MAX;
    mutable Json::Value lastRecord_;
};

}  // namespace morvak
