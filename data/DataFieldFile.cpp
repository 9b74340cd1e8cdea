/*
 * Reads the field picker's data-field files. LoadGroups lists a folder's ".json" files in a
 * locale-aware order and reads each file that opens. Parse turns the text into a group named after
 * the file, and only groups with at least one field are kept.
 */
#include "data/DataFieldFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <json/value.h>

#include "foundation/AppFolders.h"
#include "foundation/JsonParse.h"
#include "foundation/SpecialFile.h"
#include "platform/DataRoot.h"

namespace morvak {

namespace {

// The suffix is used both to match and to chop, so "Codes.JSON" gives the group "Codes".
const QString kSuffix = QStringLiteral(".json");

QString TextOf(const Json::Value& value)
{
    return QString::fromStdString(value.asString());
}

// The folder's file names that end in ".json" in any case, sorted as users read names.
QStringList FieldFileNames(const QString& folder)
{
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted))
        if (name.endsWith(kSuffix, Qt::CaseInsensitive)) names << name;
    // Names the locale ranks as equal are ordered by UTF-16 code units, so the order never depends
    // on the directory's own.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = QString::localeAwareCompare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

}  // namespace

QString DataFieldFile::Folder()
{
    return DataRoot() + QStringLiteral("/Files/DataFields");
}

bool DataFieldFile::Parse(std::string_view text, DataFieldList& fields)
{
    // Cleared first. Every false return happens before any field is added, so a false result
    // leaves the list empty.
    fields.clear();
    Json::Value root;
    if (!ParseJson(text, root)) return false;
    if (root.isNull()) return true;
    if (!root.isArray()) return false;
    for (const Json::Value& entry : root) {
        if (!entry.isObject()) continue;
        // A missing key reads as a null value, which the string check below skips.
        const Json::Value& name = entry["name"];
        const Json::Value& desc = entry["desc"];
        if (!name.isString() || !desc.isString()) continue;
        auto field = std::make_unique<DataField>(DataField{TextOf(name), TextOf(desc)});
        if (!field->name.isEmpty()) fields.push_back(std::move(field));
    }
    return true;
}

void DataFieldFile::LoadGroups(const QString& folder, DataFieldGroupList& groups)
{
    if (!IsDirectory(folder)) return;
    for (const QString& name : FieldFileNames(folder)) {
        const QString path = folder + QLatin1Char('/') + name;
        QFile file(path);
        if (IsSpecialFile(path) || !file.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = file.readAll();
        auto group = std::make_unique<DataFieldGroup>(name.chopped(kSuffix.size()));
        // A group whose text does not parse is freed here, and the loop goes on to the next file.
        if (!Parse(std::string_view(text.constData(), size_t(text.size())), group->fields)) continue;
        if (!group->fields.empty()) groups.push_back(std::move(group));
    }
}

}  // namespace morvak
