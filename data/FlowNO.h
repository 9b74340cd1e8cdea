#pragma once
// One serial-number factor: how the serial-number texts of a label are composed (prefix, date
// part, infix, zero-padded index, suffix) and how the index moves and resets.

#include <QString>
#include <cstdint>

namespace morvak {

struct FlowNO {
    QString FID;                    // key, chosen by whoever inserts the factor
    QString FName;                  // display name; lists are ordered by it
    QString FPrefix;
    QString FDateFormat = "%Y%m%d";  // FormatTime pattern of the date part; empty: no date part
    QString FInfix;
    int32_t FDateOffset = 0;        // shift of the current time before the date part is formatted
    int32_t FDateOffsetType = 2;    // unit of the shift: 0 years, 1 months, 2 days, 3 hours, 4 minutes
    int32_t FIndex = 0;             // index of the next text
    int32_t FIndexMin = 0;
    int32_t FIndexMax = 99999;
    int32_t FIndexStep = 1;         // negative counts down; 0 keeps the index
    int32_t FIndexLength = 5;       // index characters; below 1: no index
    int32_t FIndexType = 4;         // reset period: 1 year, 2 month, 4 day, 8 hour, 16 minute; else never
    QString FSuffix;
    QString FUpdateTime;            // local time of the insert or the last committed take

    bool operator==(const FlowNO&) const = default;
};

}  // namespace morvak
