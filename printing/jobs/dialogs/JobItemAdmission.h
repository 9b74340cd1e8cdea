#pragma once
// What an item of a print run passes before it prints, in this order: its serial numbers are
// taken (its keyword may be one of them), then its keywords are checked and claimed in the log.

#include <QString>
#include <json/value.h>
#include <string>
#include <vector>

namespace morvak {

class JobPrintLog;
class SerialNumberTakes;

// Why the item (value, which gets its serial numbers) may not print, or empty; claims then holds
// the keywords claimed for it, to settle with the item.
QString AdmitJobItem(SerialNumberTakes& serials, JobPrintLog& log, bool uniqueKey, Json::Value& value,
                     std::vector<std::string>& claims);

}  // namespace morvak
