#include "model/design/DRfidObject.h"

#include <json/value.h>

#include <string_view>

#include "foundation/JsonParse.h"
#include "foundation/JsonStyledWriter.h"
#include "foundation/TextConversion.h"

namespace morvak {

namespace {

const Json::Value* Member(const Json::Value& object, std::string_view key)
{
    return object.find(key.data(), key.data() + key.size());
}

// A JSON integer within int32: a real such as 1.0 or a wider integer is not one.
bool IsInt32(const Json::Value& value)
{
    return (value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt();
}

void TakeInt(const Json::Value& object, std::string_view key, int32_t& field)
{
    const Json::Value* member = Member(object, key);
    if (member && IsInt32(*member)) field = member->asInt();
}

// The member's text when it is a non-empty string, else empty.
QString NonEmptyString(const Json::Value& object, std::string_view key)
{
    const Json::Value* member = Member(object, key);
    return member && member->isString() ? Utf8StringToWide(member->asString()) : QString();
}

}  // namespace

bool DRfidObject::FromJson(const std::string& json)
{
    *this = DRfidObject();
    hex = 0;
    Json::Value root;
    if (!ParseJson(json, root) || !root.isObject()) return false;
    const Json::Value* mime = Member(root, "mimeType");
    const Json::Value* content = Member(root, "text");
    if (!mime || !IsInt32(*mime) || !content || !content->isString()) return false;

    mimeType = mime->asInt();
    TakeInt(root, "type", type);
    TakeInt(root, "hex", hex);
    TakeInt(root, "areaType", areaType);
    TakeInt(root, "readonly", readonly);
    text = Utf8StringToWide(content->asString());
    dataSource = NonEmptyString(root, "dataSource");
    if (!dataSource.isEmpty()) {
        const QString givenFormat = NonEmptyString(root, "format");
        const Json::Value* given = Member(root, "formatType");
        if (!givenFormat.isEmpty() && given && IsInt32(*given)) {
            formatType = given->asInt();
            format = givenFormat;
        }
    }
    valid = 1;
    return true;
}

void DRfidObject::ToJson(std::string& out) const
{
    Json::Value root(Json::objectValue);
    root["type"] = type;
    root["hex"] = hex;
    root["readonly"] = readonly;
    root["mimeType"] = mimeType;
    root["areaType"] = areaType;
    root["text"] = WideStringToUtf8(text);
    if (!dataSource.isEmpty()) {
        root["dataSource"] = WideStringToUtf8(dataSource);
        if (!format.isEmpty()) {
            root["formatType"] = formatType;
            root["format"] = WideStringToUtf8(format);
        }
    }
    out = JsonStyledWriter::Write(root);
}

}  // namespace morvak
