/*
 * Converts a date field's pattern between a QString and a one-member JSON object, going through
 * UTF-8 in both directions.
 */
#include "data/DateInputDefinition.h"

#include <json/value.h>

#include "foundation/JsonParse.h"
#include "foundation/JsonStyledWriter.h"
#include "foundation/TextConversion.h"

namespace morvak {

DateInputDefinition DateInputDefinition::Read(const QString& definition)
{
    DateInputDefinition read;
    Json::Value root;
    // Text that does not parse, or whose root is no object, gives an empty format rather than an
    // error.
    if (!ParseJson(WideStringToUtf8(definition), root) || !root.isObject()) return read;
    const Json::Value& format = root["format"];
    if (format.isString()) read.format = Utf8StringToWide(format.asString());
    return read;
}

QString DateInputDefinition::Write() const
{
    Json::Value root(Json::objectValue);
    root["format"] = WideStringToUtf8(format);
    return Utf8StringToWide(JsonStyledWriter::Write(root));
}

}  // namespace morvak
