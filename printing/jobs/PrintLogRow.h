#pragma once
// One row of a print-log query.

#include <QString>
#include <cstdint>

namespace morvak {

struct PrintLogRow {
    int64_t FTime = 0;    // seconds since 1970-01-01 UTC
    int32_t FAmount = 0;  // copies of the record
    QString FTimeStr;     // FTime in local time, "2024-03-05 08:09:10"
    QString FKey;         // the record's keyword value, or empty
    QString FData;        // the record as styled JSON
};

}  // namespace morvak
