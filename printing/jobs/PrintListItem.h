#pragma once
// One item of the print list: the data of one printed sheet and how far its printing got.

#include <json/value.h>

#include <QString>
#include <cstdint>

namespace morvak {

struct PrintListItem {
    // kUnknown: a printer took the item and never answered, so it may have printed.
    enum Status : int32_t { kFailed = -1, kNew = 0, kPrinting = 1, kPrinted = 2, kUnknown = 3 };

    // One record (an object) for a label printed one per sheet, or an array of up to rows × columns
    // records for a sheet of several labels.
    Json::Value value;
    int32_t status = kNew;
    QString statusText;  // why the item was refused or failed, or that its outcome is unknown
};

}  // namespace morvak
