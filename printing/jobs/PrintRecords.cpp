/*
 * Reads and writes print records held as jsoncpp values. RowRecord resolves an item and a row to
 * one record. The text, JSON and setter helpers all go through RowRecord, so they agree on which
 * rows exist. Copy counts come from CountMember, which accepts only integer members or string
 * members that parse strictly.
 */
#include "printing/jobs/PrintRecords.h"

#include "foundation/JsonParse.h"
#include "foundation/PrintDataMembers.h"
#include "foundation/TextConversion.h"
#include "foundation/ValueFormat.h"

#include <algorithm>
#include <limits>

namespace morvak {

namespace {

// An integer member, or a string member that parses strictly; nothing for other kinds.
bool CountMember(const Json::Value& record, const char* name, int32_t& count)
{
    if (!record.isObject()) return false;
    const Json::Value* member = record.find(name, name + std::char_traits<char>::length(name));
    if (member == nullptr) return false;
    if (member->type() == Json::intValue) {
        // Values beyond the int32 range are pinned to its limits before the narrowing cast:
        // 5000000000 becomes 2147483647.
        count = static_cast<int32_t>(std::clamp<Json::LargestInt>(member->asLargestInt(),
                                                                  std::numeric_limits<int32_t>::min(),
                                                                  std::numeric_limits<int32_t>::max()));
        return true;
    }
    // Unsigned, real and boolean members fail here, since jsoncpp gives them types other than
    // intValue.
    if (member->type() != Json::stringValue) return false;
    const char* begin = nullptr;
    const char* end = nullptr;
    member->getString(&begin, &end);
    return ParseIntegerA(std::string(begin, end), count);
}

}  // namespace

const Json::Value* RowRecord(const Json::Value& item, int32_t row)
{
    if (item.isObject() || item.isNull()) return row == 0 ? &item : nullptr;
    // Negative rows and rows past the end give null: an array of 2 has only rows 0 and 1.
    if (item.isArray() && row >= 0 && Json::ArrayIndex(row) < item.size()) return &item[Json::ArrayIndex(row)];
    return nullptr;
}

Json::Value* RowRecord(Json::Value& item, int32_t row)
{
    // The const overload does the lookup. The pointer it returns points into item, which this
    // caller holds as non-const.
    return const_cast<Json::Value*>(RowRecord(std::as_const(item), row));
}

Json::ArrayIndex DataRowCount(const Json::Value& item)
{
    // A string or number item gives 0 rows; an array of 3 gives 3.
    if (item.isObject() || item.isNull()) return 1;
    if (item.isArray()) return item.size();
    return 0;
}

int32_t RecordCopies(const Json::Value& record)
{
    int32_t copies = kMinCopies;
    // On failure this returns kMinCopies outright, whatever count now holds. After a success, a
    // count such as 5000 is clamped to kMaxCopies.
    if (!CountMember(record, kCopiesMember, copies)) return kMinCopies;
    return std::clamp(copies, kMinCopies, kMaxCopies);
}

bool RecordSerialCopies(const Json::Value& record, int32_t& copies)
{
    return CountMember(record, kSerialCopiesMember, copies);
}

bool RecordKeyValues(const Json::Value& item, const QString& key, std::vector<std::string>& values)
{
    // The key is converted to UTF-8 once and then used for every record.
    const std::string name = WideStringToUtf8(key);
    std::string text;
    if (item.isObject() || item.isNull()) {
        if (!JsonMemberText(item, name, text)) return false;
        values.push_back(text);
        return true;
    }
    // An empty array, or a value that is neither record nor array, appends nothing.
    if (!item.isArray() || item.empty()) return false;
    for (const Json::Value& record : item) {
        if (!JsonMemberText(record, name, text)) return false;
        values.push_back(text);
    }
    return true;
}

bool ParseRecordJson(Json::Value& value, std::string_view text)
{
    Json::Value parsed;
    // Parsing into a local keeps value unchanged on failure. swap then moves the result in without
    // copying it.
    if (!ParseJson(text, parsed)) return false;
    value.swap(parsed);
    return true;
}

bool RowMemberText(const Json::Value& item, int32_t row, const QString& name, std::string& text)
{
    const Json::Value* record = RowRecord(item, row);
    return record != nullptr && JsonMemberTextByWideName(*record, name, text);
}

bool RowMemberWideText(const Json::Value& item, int32_t row, const QString& name, QString& text)
{
    const Json::Value* record = RowRecord(item, row);
    return record != nullptr && JsonMemberWideTextByWideName(*record, name, text);
}

bool RowMemberJson(const Json::Value& item, int32_t row, const QString& name, std::string& json)
{
    const Json::Value* record = RowRecord(item, row);
    return record != nullptr && JsonMemberArrayJsonByWideName(*record, name, json);
}

bool SetRowMember(Json::Value& item, int32_t row, const QString& name, const std::string& value)
{
    Json::Value* record = RowRecord(item, row);
    // An array element that is a string or number is refused. A null record becomes an object
    // through the assignment below.
    if (record == nullptr || !(record->isObject() || record->isNull())) return false;
    (*record)[WideStringToUtf8(name)] = Json::Value(value);
    return true;
}

bool SetRowMemberWide(Json::Value& item, int32_t row, const QString& name, const QString& value)
{
    return SetRowMember(item, row, name, WideStringToUtf8(value));
}

}  // namespace morvak
