/*
 * Turns the host's JSON text into DataField objects. FieldOf maps one array element to a field, or
 * to null so that ParseDataFields skips it. The whole text is parsed before the list is touched,
 * so malformed input keeps the old fields.
 */
#include "addin/local/DataFieldsJson.h"

#include <json/value.h>

#include "foundation/JsonParse.h"

namespace morvak {

namespace {

std::unique_ptr<DataField> FieldOf(const Json::Value& element)
{
    auto field = std::make_unique<DataField>();
    if (element.isString()) {
        field->name = QString::fromStdString(element.asString());
    } else if (element.isObject()) {
        // Both keys must be strings; an object lacking either is skipped, so {"name":"A"} yields
        // no field.
        const Json::Value& name = element["name"];
        const Json::Value& desc = element["desc"];
        if (!name.isString() || !desc.isString()) return nullptr;
        field->name = QString::fromStdString(name.asString());
        field->caption = QString::fromStdString(desc.asString());
    }
    // Elements of other types, such as numbers, reach here with an empty name and are dropped, as
    // are empty names.
    if (field->name.isEmpty()) return nullptr;
    return field;
}

}  // namespace

int32_t ParseDataFields(const QString& text, DataFieldList& fields)
{
    if (text.isEmpty()) {
        DeleteDataFields(fields);
        return 0;
    }
    Json::Value root;
    // The list is only cleared after parsing succeeds. A null root passes the check and iterates
    // nothing, so "null" empties the fields and returns 0. For ["FCode", 5] the result is one
    // field.
    if (!ParseJson(text.toStdString(), root) || !(root.isNull() || root.isArray())) return -1;
    DeleteDataFields(fields);
    for (const Json::Value& element : root)
        if (auto field = FieldOf(element)) fields.push_back(std::move(field));
    return 0;
}

}  // namespace morvak
