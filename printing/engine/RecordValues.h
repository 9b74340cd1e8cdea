#pragma once
// What the elements of a label take from one print record (a JSON object; null, or any other
// value, holds no members).

#include <json/value.h>

#include <QString>
#include <cstdint>
#include <string>

#include "model/print/KImage.h"

namespace morvak {

// The text of an element bound to dataSource: the record formatted by format (ApplyFormat with the
// element's flags) when format is not empty, else the member's text. False, value untouched or
// emptied, when the member is missing or null, or the format cannot be applied.
bool BoundFieldText(const QString& dataSource, uint8_t formatType, const QString& format, bool humanReadable,
                    bool gsData, const Json::Value& record, QString& value);

// A picture from the record: the member must be a non-empty JSON string, decoded as base64. Null
// when it is missing, of another type, empty or not base64.
PictureBytes PictureMember(const Json::Value& record, const QString& dataSource);

// The rows of a grid for the record as JSON text: the member's array (or null) in styled form, or
// "[]" when there is no data source or the member is missing or of another type.
std::string GridRowsText(const Json::Value& record, const QString& dataSource);

}  // namespace morvak
