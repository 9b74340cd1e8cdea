#pragma once
// One item of a print job: a print-list entry and what to print for it; and the source a job
// takes its items from, one at a time, so that no job holds all of its items at once.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace morvak {

struct PrintJobItem {
    int32_t recordIndex = 0;  // the entry's index in the print list
    int32_t copies = 1;       // identical copies of the item, 1 to 999
    std::string json;         // the item value as styled UTF-8 JSON text
    std::vector<std::string> claims;  // its keywords claimed in the print log, settled with it
};

// Gives the next item in print-list order and true, or false once there is none. Called on the
// job's thread.
using PrintJobItemSource = std::function<bool(PrintJobItem& item)>;

// A source that gives the items in turn.
PrintJobItemSource PrintJobItemsOf(std::vector<PrintJobItem> items);

}  // namespace morvak
