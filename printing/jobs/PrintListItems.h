#pragma once
// The items of a print list and how far the printing of each got. Items made from print data
// (PrintSheets) are made again whenever they are asked for; only items appended or changed one
// by one are kept, besides a status per item, so a list of millions of labels costs little more
// than its source records.

#include <QString>
#include <cstdint>
#include <json/value.h>
#include <memory>
#include <unordered_map>
#include <vector>

#include "printing/jobs/PrintListItem.h"
#include "printing/jobs/PrintSheets.h"

namespace morvak {

class PrintListItems {
public:
    // Items past this many are not kept.
    static constexpr int64_t kMaxItems = INT32_MAX;

    void Clear();
    // Replaces the items with those of the sheets, all new.
    void Assign(std::shared_ptr<const PrintSheets> sheets);
    // Adds a kept item after the others.
    void Append(Json::Value value);

    int Count() const { return static_cast<int>(statuses_.size()); }
    bool Has(int index) const { return index >= 0 && index < Count(); }
    // The item with its status; an empty new item outside the items.
    PrintListItem At(int index) const;
    Json::Value Value(int index) const;
    // Keeps value as the item's; nothing outside the items.
    void SetValue(int index, Json::Value value);
    int32_t Status(int index) const;
    // Sets an item's status and its text; nothing outside the items.
    void SetStatus(int index, int32_t status, const QString& text);

private:
    std::shared_ptr<const PrintSheets> sheets_;
    std::unordered_map<int, Json::Value> kept_;
    std::vector<int8_t> statuses_;
    std::unordered_map<int, QString> texts_;
};

}  // namespace morvak
