#pragma once
// Print records: JSON objects mapping data-field names to values. An item value is one record
// (object or null) or an array of records filling one sheet; row 0 of an object or null is the
// value itself, row r of an array its element r, and no other row exists.
// Nothing here throws: failures are false (or 1 copy).

#include <json/value.h>

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvak {

// Identical copies of a record, 1 to 999: an integer "$打印份数$" clamped, a strict decimal string
// clamped, anything else (missing, unsigned, real, boolean, not a number) 1.
int32_t RecordCopies(const Json::Value& record);

// Serial copies "$流水份数$" of a record, unclamped: an integer or a strict decimal string. False
// when the record is not an object or the member is missing or of another kind.
bool RecordSerialCopies(const Json::Value& record, int32_t& copies);

// Appends the member text of key for the record, or for every record of an array in order; the
// first record without it stops with false, keeping what was appended. An empty array or another
// kind of value is false.
bool RecordKeyValues(const Json::Value& item, const QString& key, std::vector<std::string>& values);

// Parses outside JSON into value; on failure value stays as it was.
bool ParseRecordJson(Json::Value& value, std::string_view text);

// The record of a row of an item value; null when the item has no such row.
const Json::Value* RowRecord(const Json::Value& item, int32_t row);
Json::Value* RowRecord(Json::Value& item, int32_t row);
// Data rows of an item value: 1 for one record (object or null), the element count of an array,
// none for any other value.
Json::ArrayIndex DataRowCount(const Json::Value& item);

// The member text of name in the row's record.
bool RowMemberText(const Json::Value& item, int32_t row, const QString& name, std::string& text);
bool RowMemberWideText(const Json::Value& item, int32_t row, const QString& name, QString& text);
// Styled JSON of a member of the row's record that is an array or null (grid rows).
bool RowMemberJson(const Json::Value& item, int32_t row, const QString& name, std::string& json);

// Sets the member of the row's record to a string; a null record becomes an object. False, and
// nothing written, without such a row or when the row's record is neither object nor null.
bool SetRowMember(Json::Value& item, int32_t row, const QString& name, const std::string& value);
bool SetRowMemberWide(Json::Value& item, int32_t row, const QString& name, const QString& value);

}  // namespace morvak
