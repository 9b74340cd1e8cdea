#include "foundation/TypeLibraryInfo.h"

#include "foundation/JsonParse.h"
#include "platform/ElfSection.h"

#include <QRegularExpression>
#include <json/value.h>

namespace morvak {

namespace {

QString Text(const Json::Value& object, const char* key)
{
    const Json::Value& value = object[key];
    return value.isString() ? QString::fromStdString(value.asString()) : QString();
}

QStringList Texts(const Json::Value& object, const char* key)
{
    QStringList out;
    const Json::Value& list = object[key];
    if (!list.isArray()) return out;
    for (const Json::Value& item : list) {
        if (item.isString()) out << QString::fromStdString(item.asString());
    }
    return out;
}

int32_t Int(const Json::Value& object, const char* key)
{
    const Json::Value& value = object[key];
    return value.isInt() ? value.asInt() : 0;
}

bool ParseMethods(const Json::Value& list, std::vector<TypeLibraryMethod>& out)
{
    if (list.isNull()) return true;
    if (!list.isArray()) return false;
    for (const Json::Value& item : list) {
        if (!item.isObject()) return false;
        TypeLibraryMethod method{Int(item, "dispid"), Text(item, "name"), {}};
        if (method.name.isEmpty()) return false;
        const Json::Value& params = item["params"];
        if (params.isArray()) {
            for (const Json::Value& param : params) {
                if (!param.isObject()) return false;
                method.params.push_back({Text(param, "name"), Text(param, "type"), Texts(param, "flags")});
            }
        }
        out.push_back(std::move(method));
    }
    return true;
}

}  // namespace

const TypeLibraryType* TypeLibraryInfo::FirstCoclass() const
{
    for (const TypeLibraryType& type : types) {
        if (type.kind == QLatin1String("coclass")) return &type;
    }
    return nullptr;
}

const TypeLibraryMethod* TypeLibraryInfo::FindMethod(const QString& name) const
{
    for (const TypeLibraryType& type : types) {
        for (const TypeLibraryMethod& method : type.methods) {
            if (method.name.compare(name, Qt::CaseInsensitive) == 0) return &method;
        }
    }
    return nullptr;
}

bool IsGuidText(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    return pattern.match(text).hasMatch();
}

bool ParseTypeLibrary(std::string_view text, TypeLibraryInfo& out)
{
    out = {};
    Json::Value root;
    if (!ParseJson(text, root) || !root.isObject() || !root["types"].isArray()) return false;
    TypeLibraryInfo info;
    info.name = Text(root, "name");
    info.major = Int(root, "major");
    info.minor = Int(root, "minor");
    info.lcid = Int(root, "lcid");
    info.uuid = Text(root, "uuid");
    if (info.name.isEmpty()) return false;
    for (const Json::Value& item : root["types"]) {
        if (!item.isObject()) return false;
        TypeLibraryType type;
        type.kind = Text(item, "kind");
        type.name = Text(item, "name");
        type.uuid = Text(item, "uuid");
        type.flags = Texts(item, "flags");
        type.base = Text(item, "base");
        type.defaultInterface = Text(item, "default");
        if (type.kind.isEmpty() || type.name.isEmpty() || !IsGuidText(type.uuid)) return false;
        if (!ParseMethods(item["methods"], type.methods)) return false;
        info.types.push_back(std::move(type));
    }
    out = std::move(info);
    return true;
}

bool ReadCoclassIdOfFile(const QString& path, QString& classId)
{
    classId.clear();
    QByteArray bytes;
    if (!ReadElfSection(path, kTypeLibrarySection, kTypeLibraryMaxBytes, bytes)) return false;
    // The section holds the text and its terminating NUL.
    const int end = bytes.indexOf('\0');
    if (end >= 0) bytes.truncate(end);
    TypeLibraryInfo info;
    if (!ParseTypeLibrary(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), info)) return false;
    const TypeLibraryType* coclass = info.FirstCoclass();
    if (coclass == nullptr) return false;
    classId = coclass->uuid;
    return true;
}

}  // namespace morvak
