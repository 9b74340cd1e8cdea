#pragma once
// The value-formatting engine: turns one data record (a JSON object whose members are data-field
// names) into the text of a bound element, by a template, a Lua script or a GS1 element list.
// Stateless free functions; nothing throws.

#include <json/value.h>

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

namespace morvak {

// How a format text is read. Values other than LuaScript and Gs1List mean a template.
enum class FormatType : uint8_t { Template = 0, LuaScript = 1, Gs1List = 2 };

// Text of a JSON value as a record member: integers in decimal, reals with up to seven decimals
// (2.5 → "2.5", 3.0 → "3.0"), strings as they are, true/false, "[JsonArray]", "[JsonObject]".
// False for null (no text).
bool MemberValueText(const Json::Value& value, std::string& out);

// Member access by name. False, output untouched, when the record is not an object or lacks the
// member; false with the output emptied when the member is null.
bool JsonMemberText(const Json::Value& record, const std::string& name, std::string& out);
bool JsonMemberWideText(const Json::Value& record, const std::string& name, QString& out);
bool JsonMemberTextByWideName(const Json::Value& record, const QString& name, std::string& out);
bool JsonMemberWideTextByWideName(const Json::Value& record, const QString& name, QString& out);

// Styled JSON text of a member that is an array or null; false, output untouched, otherwise.
bool JsonMemberArrayJson(const Json::Value& record, const std::string& name, std::string& out);
bool JsonMemberArrayJsonByWideName(const Json::Value& record, const QString& name, std::string& out);

// Formats one record (a JSON object, or null). humanReadable and gsData choose the GS1 output:
// (true, *) text with AIs in parentheses, (false, true) 2-D data, (false, false) Code 128 data.
// False, output untouched, for a record of another JSON type; false with the record's styled
// JSON in the output for a GS1 list without usable entries; false with an empty output when a
// Lua script fails. Templates always succeed: {0} stands for {"fieldName"}, and each {"name"}
// of the template is replaced by its member text in one pass (a value holding a placeholder
// stays literal).
bool ApplyFormat(bool humanReadable, bool gsData, FormatType type, const QString& format,
                 const QString& fieldName, const Json::Value& record, QString& out);

// Member text of fieldName in record number index; records is one object (or null) counting as
// record 0, or an array of records.
bool RecordFieldText(const Json::Value& records, int index, const QString& fieldName, QString& out);

// ApplyFormat (true, true, ...) on record number index, selected as RecordFieldText does.
bool FormatRecordField(FormatType type, const QString& format, const QString& fieldName,
                       const Json::Value& records, int index, QString& out);

// Whether a format text is usable for its type: a template needs a placeholder, a script must
// define a function `format`, a GS1 list needs one usable entry.
bool CheckFormat(FormatType type, const QString& format);

// Lists the placeholders of a template: every {0} form first, then every {"name"} form, each as
// its whole matched text. True when there is at least one.
bool CheckTemplateVariables(const QString& text, QStringList& out);

}  // namespace morvak
