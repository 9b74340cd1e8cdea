#include "data/ComboInputDefinition.h"

#include <json/value.h>

#include "foundation/JsonParse.h"
#include "foundation/JsonStyledWriter.h"
#include "foundation/TextConversion.h"

namespace morvak {

ComboInputDefinition ComboInputDefinition::Read(const QString& definition)
{
    ComboInputDefinition read;
    Json::Value root;
    if (!ParseJson(WideStringToUtf8(definition), root) || !root.isObject()) return read;
    const Json::Value& items = root["items"];
    if (!items.isArray()) return read;
    for (const Json::Value& entry : items) {
        if (!entry.isObject()) continue;
        const Json::Value& text = entry["text"];
        const Json::Value& value = entry["value"];
        if (!text.isString() || !value.isString()) continue;
        read.items.push_back({Utf8StringToWide(text.asString()), Utf8StringToWide(value.asString())});
    }
    return read;
}

QString ComboInputDefinition::Write() const
{
    Json::Value array(Json::arrayValue);
    for (const ComboInputItem& item : items) {
        Json::Value entry(Json::objectValue);
        entry["text"] = WideStringToUtf8(item.text);
        entry["value"] = WideStringToUtf8(item.value);
        array.append(std::move(entry));
    }
    Json::Value root(Json::objectValue);
    root["items"] = std::move(array);
    return Utf8StringToWide(JsonStyledWriter::Write(root));
}

}  // namespace morvak
