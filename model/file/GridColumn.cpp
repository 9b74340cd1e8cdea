#include "model/file/GridColumn.h"

#include <json/value.h>

#include <algorithm>

#include "foundation/JsonParse.h"
#include "foundation/JsonStyledWriter.h"
#include "foundation/TextConversion.h"

namespace morvak {

namespace {

// Fills column from an element of the array; false when the element does not count.
bool ReadColumn(const Json::Value& element, GridColumn& column)
{
    if (!element.isObject()) return false;
    const Json::Value& name = element["Name"];
    const Json::Value& value = element["Value"];
    const Json::Value& dataSource = element["DataSource"];
    const Json::Value& align = element["Align"];
    const Json::Value& weight = element["Weight"];
    if (!name.isString() || !value.isString() || !dataSource.isString()) return false;
    if (!IsJsonInt32(align) || !IsJsonInt32(weight)) return false;
    column.Name = Utf8StringToWide(name.asString());
    column.Value = Utf8StringToWide(value.asString());
    column.DataSource = Utf8StringToWide(dataSource.asString());
    column.Align = align.asInt();
    column.Weight = weight.asInt();
    const Json::Value& multiline = element["Multiline"];
    column.Multiline = IsJsonInt32(multiline) ? multiline.asInt() : 0;
    return true;
}

}  // namespace

int64_t WeightSum(const std::vector<GridColumn>& columns)
{
    int64_t sum = 0;
    for (const GridColumn& column : columns) sum += std::max(column.Weight, 0);
    return sum;
}

std::string ColumnsToJson(const std::vector<GridColumn>& columns)
{
    Json::Value array(Json::arrayValue);
    for (const GridColumn& column : columns) {
        Json::Value object(Json::objectValue);
        object["Name"] = WideStringToUtf8(column.Name);
        object["Value"] = WideStringToUtf8(column.Value);
        object["DataSource"] = WideStringToUtf8(column.DataSource);
        object["Align"] = column.Align;
        object["Weight"] = column.Weight;
        object["Multiline"] = column.Multiline;
        array.append(object);
    }
    return JsonStyledWriter::Write(array);
}

std::vector<GridColumn> ColumnsFromJson(std::string_view text)
{
    std::vector<GridColumn> columns;
    Json::Value root;
    if (!ParseJson(text, root) || !root.isArray()) return columns;
    for (const Json::Value& element : root) {
        GridColumn column;
        if (ReadColumn(element, column)) columns.push_back(std::move(column));
    }
    return columns;
}

}  // namespace morvak
