#pragma once
// What an item of a print run passes before it prints, in this order: its serial numbers are
// taken (its keyword may be one of them), then its keywords are checked and claimed in the log.

#include <json/value.h>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace morvak {

class JobPrintLog;
class SerialNumberTakes;

// Asks the user a yes-or-no question; true for yes.
using AdmissionQuestion = std::function<bool(const QString& question)>;

// Why the item (value, which gets its serial numbers) may not print, or empty; claims then holds
// the keywords claimed for it, to settle with the item. An item whose keyword went to a printer
// before without an answer prints only when ask says yes to printing it again; otherwise it is
// refused "打印结果未知，未再次打印！".
QString AdmitJobItem(SerialNumberTakes& serials, JobPrintLog& log, bool uniqueKey, Json::Value& value,
                     std::vector<std::string>& claims, const AdmissionQuestion& ask);

}  // namespace morvak
