#include "printing/jobs/PrintLogEntries.h"

#include "foundation/JsonStyledWriter.h"

namespace morvak {

namespace {

void AddEntry(const Json::Value& record, const std::string& keyField, std::vector<PrintLogEntry>& out)
{
    if (keyField.empty()) {
        out.push_back({std::string(), JsonStyledWriter::Write(record)});
        return;
    }
    if (!record.isObject()) return;
    const Json::Value* key = record.find(keyField.data(), keyField.data() + keyField.size());
    if (key == nullptr || !key->isString()) return;
    out.push_back({key->asString(), JsonStyledWriter::Write(record)});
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
