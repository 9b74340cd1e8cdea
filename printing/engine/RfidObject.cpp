/*
 * Fills the inherited tag fields from the label's RFID block and derives one job's tag content.
 * That content is either the fixed text or a record member, read raw or through a format. It is
 * then checked and converted to UTF-8.
 */
#include "printing/engine/RfidObject.h"

#include <json/value.h>

#include <algorithm>

#include "foundation/JsonParse.h"
#include "foundation/TextConversion.h"
#include "foundation/ValueFormat.h"

namespace morvak {

namespace {

bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// The stored format type: 1 and 2 name a script and a GS1 list, anything else a template.
FormatType FormatTypeOf(int32_t stored)
{
    return stored == 1 || stored == 2 ? static_cast<FormatType>(stored) : FormatType::Template;
}

bool IsHexContent(const QString& content)
{
    // The length must be even so the digits pair into bytes: "0A1" fails, "0A1B" passes.
    return content.size() % 2 == 0 && std::all_of(content.begin(), content.end(), IsHexDigit);
}

}  // namespace

bool RfidObject::Parse(std::string_view json)
{
    *this = RfidObject();
    present = ReadRfidJson(json, *this);
    return present;
}

bool RfidObject::ResolveContent(bool useDefaults, std::string_view records, std::string& content) const
{
    content.clear();
    QString value;
    if (dataSource.isEmpty()) {
        value = text;
    } else {
        Json::Value record;
        // An array of records fails here, before useDefaults is consulted, while null passes as a
        // record without members.
        if (records.empty() || !ParseJson(records, record) || !(record.isNull() || record.isObject())) return false;
        const bool found = format.isEmpty()
                               ? JsonMemberWideTextByWideName(record, dataSource, value)
                               : ApplyFormat(true, true, FormatTypeOf(formatType), format, dataSource, record, value);
        if (!found) {
            if (!useDefaults) return false;
            value = text;
        }
    }
    // This check runs after the fallback, so an empty or non-hex fixed text also gives no content.
    if (value.isEmpty() || (hex != 0 && !IsHexContent(value))) return false;
    content = WideStringToUtf8(value);
    return true;
}

}  // namespace morvak
