#pragma once
// The items of the print list made from expanded print data, each made when it is asked for:
// every record numbered "$页码$" (1-based) and "$总页数$" (unless the records keep their own),
// then one item per record, or with perSheet above 1 arrays of up to perSheet records. A record
// step, when given, adds to each record as it is made (the serial numbers a print would take).

#include <json/value.h>

#include <cstdint>
#include <functional>

#include "printing/jobs/ExpandedPrintData.h"

namespace morvak {

class PrintSheets {
public:
    // Adds to the record at index (0-based over all records).
    using RecordStep = std::function<void(Json::Value& record, int64_t index)>;

    PrintSheets(ExpandedPrintData records, int32_t perSheet, RecordStep step = {}, bool numbered = true);

    int64_t ItemCount() const;
    // The item at index; null outside the items.
    Json::Value Item(int64_t index) const;

private:
    Json::Value Record(int64_t index) const;

    ExpandedPrintData records_;
    int32_t perSheet_;
    RecordStep step_;
    bool numbered_;
};

}  // namespace morvak
