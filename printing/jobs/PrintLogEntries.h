#pragma once
// The print-log rows of one printed item: one row per record (the item itself, or each element of
// a sheet that is an object or null), holding the record as styled JSON and its keyword.

#include <QString>
#include <json/value.h>
#include <string>
#include <vector>

namespace morvak {

struct PrintLogEntry {
    std::string key;   // the keyword (UTF-8), empty without a keyword field
    std::string data;  // the record as styled JSON
    friend bool operator==(const PrintLogEntry&, const PrintLogEntry&) = default;
};

// Without keyField every record gives a row with an empty keyword; with it only records whose
// member keyField has a text give a row, keyed by the text the keyword checks compare (a string as
// it is, a number in digits, true or false); a null or missing member gives none. A null item
// gives none.
std::vector<PrintLogEntry> PrintLogEntries(const Json::Value& item, const QString& keyField);

}  // namespace morvak
