#include "printing/jobs/PrintLogEntries.h"

#include "foundation/JsonStyledWriter.h"
#include "foundation/ValueFormat.h"

namespace morvak {

namespace {

// The keyword is the member's text, as the keyword checks compare it (a number by its digits).
void AddEntry(const Json::Value& record, const std::string& keyField, std::vector<PrintLogEntry>& out)
{
    if (keyField.empty()) {
        out.push_back({std::string(), JsonStyledWriter::Write(record)});
        return;
    }
    std::string key;
    if (!JsonMemberText(record, keyField, key)) return;
    out.push_back({std::move(key), JsonStyledWriter::Write(record)});
}

}  // namespace

std::vector<PrintLogEntry> PrintLogEntries(const Json::Value& item, const QString& keyField)
{
    std::vector<PrintLogEntry> out;
    const std::string key = keyField.toStdString();
    if (item.isObject()) {
        AddEntry(item, key, out);
    } else if (item.isArray()) {
        for (const Json::Value& record : item) {
            if (record.isObject() || record.isNull()) AddEntry(record, key, out);
        }
    }
    return out;
}

}  // namespace morvak
