/*
 * Keeps the variables as an ordered list of name and value pairs that is searched linearly. Names,
 * Entries and RecordJson all follow the order of each name's first Set, and a name occurs at most
 * once.
 */
#include "data/FormatVariableStore.h"

#include <json/value.h>

#include "foundation/JsonStyledWriter.h"

namespace morvak {

void FormatVariableStore::Set(const QString& name, const QString& value)
{
    for (auto& entry : entries_) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    entries_.append({name, value});
}

bool FormatVariableStore::Value(const QString& name, QString& value) const
{
    for (const auto& entry : entries_) {
        if (entry.first == name) {
            value = entry.second;
            return true;
        }
    }
    return false;
}

QStringList FormatVariableStore::Names() const
{
    QStringList names;
    for (const auto& entry : entries_) names.append(entry.first);
    return names;
}

QString FormatVariableStore::RecordJson() const
{
    Json::Value record(Json::objectValue);
    // Each name and value goes in as UTF-8, and every value becomes a JSON string, even one that
    // reads as a number.
    for (const auto& [name, value] : entries_) record[name.toStdString()] = value.toStdString();
    return QString::fromStdString(JsonStyledWriter::Write(record));
}

}  // namespace morvak
