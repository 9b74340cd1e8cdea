/*
 * Converts data-set records to and from styled JSON text. Save serialises through ToJson and hands
 * the bytes to SaveFileBytes with default access. Load resets out, refuses special files, reads
 * and parses the file, then takes the fields before it checks the root's shape. ResolveDataLink
 * derives the link's path, name, existence and connection text from dataSource through
 * DataLinkFile.
 */
#include "data/DataSetFile.h"

#include <QFile>

#include "data/DataFolders.h"
#include "data/DataLinkFile.h"
#include "foundation/JsonParse.h"
#include "foundation/JsonStyledWriter.h"
#include "foundation/SpecialFile.h"
#include "foundation/TextConversion.h"
#include "platform/SaveFileBytes.h"

namespace morvak {

std::string DataSetFile::ToJson() const
{
    Json::Value root(Json::objectValue);
    root["DataSource"] = WideStringToUtf8(dataSource);
    root["SQL"] = WideStringToUtf8(sql);
    if (!fields.empty()) {
        Json::Value list(Json::arrayValue);
        for (const auto& [name, type] : fields) {
            Json::Value field(Json::objectValue);
            field["FieldName"] = WideStringToUtf8(name);
            field["FieldType"] = Json::UInt(static_cast<uint32_t>(type));
            list.append(field);
        }
        root["Fields"] = list;
    }
    return JsonStyledWriter::Write(root);
}

bool DataSetFile::Save(const QString& path, QString* error) const
{
    const std::string text = ToJson();
    return SaveFileBytes(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())), FileAccess::Default, error);
}

DataSetFile::Status DataSetFile::Load(const QString& path, DataSetFile& out)
{
    // out is reset first, so every failure returns an empty record with both IsText flags false.
    out = DataSetFile();
    if (IsSpecialFile(path)) return Status::NotRegularFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Status::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return Status::Unreadable;
    Json::Value root;
    if (!ParseJson(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), root)) return Status::NotJson;
    // The fields are read before the shape check, so a NotDataSet result still carries them.
    out.fields = FieldsOf(root);
    if (!root.isObject() || !root.isMember("DataSource") || !root.isMember("SQL")) return Status::NotDataSet;
    const Json::Value& dataSource = root["DataSource"];
    const Json::Value& sql = root["SQL"];
    // A member that is present but not a string, such as a number, leaves its text empty while the
    // status stays Ok. The flags let callers tell this apart from an empty string.
    out.dataSourceIsText = dataSource.isString();
    out.sqlIsText = sql.isString();
    if (out.dataSourceIsText) out.dataSource = Utf8StringToWide(dataSource.asString());
    if (out.sqlIsText) out.sql = Utf8StringToWide(sql.asString());
    return Status::Ok;
}

FieldTypeMap DataSetFile::FieldsOf(const Json::Value& root)
{
    FieldTypeMap fields;
    if (!root.isObject()) return fields;
    const Json::Value& list = root["Fields"];
    if (!list.isArray()) return fields;
    for (const Json::Value& field : list) {
        if (!field.isObject()) continue;
        const Json::Value& name = field["FieldName"];
        const Json::Value& type = field["FieldType"];
        // The value must be of jsoncpp's signed kind and fit 32 bits. So 5 counts, but 5.0, "5"
        // and 3000000000 are skipped.
        if (!name.isString() || type.type() != Json::intValue || !type.isInt()) continue;
        fields[Utf8StringToWide(name.asString())] = type.asInt();
    }
    return fields;
}

DataSetFile::DataLink DataSetFile::ResolveDataLink() const
{
    DataLink link;
    link.path = dataSource;
    link.name = DataLinkFile::NameFromPath(dataSource);
    link.missing = !DataLinkFile::Exists(dataSource);
    // The connection text is set only when the file exists, so a missing link never yields a text
    // for DbConnection to open.
    if (!link.missing) link.connectionText = DataLinkFile::ConnectionText(dataSource);
    return link;
}

}  // namespace morvak
