#include "model/file/RfidJson.h"

#include <json/value.h>

#include "foundation/JsonParse.h"
#include "foundation/TextConversion.h"

namespace morvak {

namespace {

const Json::Value* Member(const Json::Value& object, std::string_view key)
{
    return object.find(key.data(), key.data() + key.size());
}

// field from the member when it is a JSON integer within int32: a real such as 1.0 or a wider
// integer is not one.
void TakeInt(const Json::Value& object, std::string_view key, int32_t& field)
{
    const Json::Value* member = Member(object, key);
    if (member && IsJsonInt32(*member)) field = member->asInt();
}

// The member's text when it is a string, else empty.
QString StringMember(const Json::Value& object, std::string_view key)
{
    const Json::Value* member = Member(object, key);
    return member && member->isString() ? Utf8StringToWide(member->asString()) : QString();
}

}  // namespace

bool ReadRfidJson(std::string_view json, RfidTagFields& fields)
{
    Json::Value root;
    if (!ParseJson(json, root) || !root.isObject()) return false;
    const Json::Value* mime = Member(root, "mimeType");
    const Json::Value* content = Member(root, "text");
    if (!mime || !IsJsonInt32(*mime) || !content || !content->isString()) return false;

    fields.mimeType = mime->asInt();
    TakeInt(root, "type", fields.type);
    TakeInt(root, "hex", fields.hex);
    TakeInt(root, "areaType", fields.areaType);
    TakeInt(root, "readonly", fields.readonly);
    fields.text = Utf8StringToWide(content->asString());
    const QString dataSource = StringMember(root, "dataSource");
    if (dataSource.isEmpty()) return true;
    fields.dataSource = dataSource;
    const QString format = StringMember(root, "format");
    const Json::Value* formatType = Member(root, "formatType");
    if (!format.isEmpty() && formatType && IsJsonInt32(*formatType)) {
        fields.format = format;
        fields.formatType = formatType->asInt();
    }
    return true;
}

}  // namespace morvak
