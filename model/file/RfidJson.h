#pragma once
// The RFID block of a label: a JSON object describing what each printed label writes into its tag.
// Both label models read it through ReadRfidJson; each keeps its own defaults for absent members.

#include <QString>
#include <cstdint>
#include <string_view>

namespace morvak {

struct RfidTagFields {
    int32_t type = 0;        // 0 high frequency, 1 ultra-high frequency
    int32_t hex = 1;         // non-zero: the content is hexadecimal digits
    int32_t formatType = 0;  // FormatType of format
    int32_t mimeType = -1;   // high frequency: 0 web address, 1 text
    int32_t areaType = 0;    // ultra-high frequency: 0 EPC, 1 user memory
    int32_t readonly = 0;    // lock the tag after writing
    QString dataSource;      // record member that gives the content; empty for fixed content
    QString format;          // applied to the record (template, Lua script or GS1 list)
    QString text;            // the fixed content, and the default of a bound tag
};

// Reads the members of an RFID block into `fields`. False, `fields` untouched, unless the text is a
// JSON object with "mimeType" a JSON integer within int32 and "text" a string. "type", "hex",
// "areaType" and "readonly" are taken when they are such integers; "dataSource" when it is a
// non-empty string, and only then "format" (a non-empty string) together with "formatType" (an
// integer), both or neither. Members left out keep the values `fields` had.
bool ReadRfidJson(std::string_view json, RfidTagFields& fields);

}  // namespace morvak
