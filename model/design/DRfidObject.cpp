#include "model/design/DRfidObject.h"

#include <json/value.h>

#include "foundation/JsonStyledWriter.h"
#include "foundation/TextConversion.h"
#include "model/file/RfidJson.h"

namespace morvak {

bool DRfidObject::FromJson(const std::string& json)
{
    *this = DRfidObject();
    hex = 0;
    RfidTagFields fields;
    fields.hex = hex;
    fields.mimeType = mimeType;
    if (!ReadRfidJson(json, fields)) return false;
    readonly = fields.readonly;
    type = fields.type;
    hex = fields.hex;
    formatType = fields.formatType;
    mimeType = fields.mimeType;
    areaType = fields.areaType;
    dataSource = fields.dataSource;
    format = fields.format;
    text = fields.text;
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
