#pragma once
// One item of a print job: a print-list entry and what to print for it.

#include <cstdint>
#include <string>
#include <vector>

namespace morvak {

struct PrintJobItem {
    int32_t recordIndex = 0;  // the entry's index in the print list
    int32_t copies = 1;       // identical copies of the item, 1 to 999
    std::string json;         // the item value as styled UTF-8 JSON text
    std::vector<std::string> claims;  // its keywords claimed in the print log, settled with it
};

}  // namespace morvak
