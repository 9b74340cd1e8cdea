#pragma once
// The outcome of the last item a print job printed. One record per job, reused for every item:
// after a failure, copies and json still hold the last success, so only code and message say
// what happened to the failed item.

#include <QString>
#include <cstdint>
#include <string>

namespace morvak {

struct PrintItemResult {
    QString keyFieldName;  // the job's keyword field; empty when the label has none
    int32_t copies = 0;    // copies of the last item printed
    int32_t code = 0;      // 0 success; else the channel's code, or -1 without a channel
    std::string json;      // JSON text of the last item printed
    QString message;       // empty after a success; else why the item failed
    bool logged = true;    // after a success: its print-log rows were written
    bool unconfirmed = false;  // after a failure: the printer took the item and never answered
};

}  // namespace morvak
