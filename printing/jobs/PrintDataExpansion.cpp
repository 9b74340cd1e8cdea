#include "printing/jobs/PrintDataExpansion.h"

#include "foundation/JsonParse.h"
#include "foundation/PrintDataMembers.h"
#include "foundation/TextConversion.h"
#include "foundation/ValueFormat.h"
#include "printing/jobs/PrintRecords.h"

#include <algorithm>

namespace morvak {

namespace {

constexpr int64_t kMaxFormattedCopies = 10000;

bool IsRecord(const Json::Value& v)
{
    return v.isObject() || v.isNull();
}

// The format applied to the record (2-D data mode) read as a strict integer.
bool FormattedCount(const BoundField& format, const char* member, const Json::Value& record, int32_t& count)
{
    QString text;
    if (!ApplyFormat(false, true, static_cast<FormatType>(format.formatType), format.format,
                     QString::fromUtf8(member), record, text))
        return false;
    return ParseInteger(text, count);
}

void ApplyCopiesFormat(const BoundField& format, Json::Value& records)
{
    for (Json::Value& record : records) {
        if (!IsRecord(record)) continue;
        int32_t copies = 0;
        if (FormattedCount(format, kCopiesMember, record, copies) && copies > 0)
            record[kCopiesMember] = static_cast<Json::Int>(std::min<int64_t>(copies, kMaxFormattedCopies));
    }
}

void AppendSerialCopies(Json::Value record, const CountFormats& formats, int32_t serialCopies, bool numberEveryRepeat,
                        ExpandedPrintData& out)
{
    int32_t own = 0;
    const bool found = formats.serialCopies ? FormattedCount(*formats.serialCopies, kSerialCopiesMember, record, own)
                                            : RecordSerialCopies(record, own);
    if (found && own > 0) {
        const auto n = static_cast<int32_t>(std::min<int64_t>(int64_t{own} * serialCopies, kMaxSerialRecords));
        record[kSerialCopiesMember] = n;
        out.Add(std::move(record), n, true);
        return;
    }
    record[kSerialCopiesMember] = serialCopies;
    out.Add(std::move(record), serialCopies, !formats.serialCopies || numberEveryRepeat);
}

}  // namespace

PrintDataResult ExpandPrintData(std::string_view text, const CountFormats& formats, int32_t serialCopies,
                                ExpandedPrintData& records, bool numberEveryRepeat)
{
    Json::Value root;
    if (!ParseJson(text, root)) return kPrintDataBadJson;
    if (!root.isNull() && !root.isArray()) return kPrintDataNotArray;
    if (root.empty()) return kPrintDataEmpty;
    if (formats.copies) ApplyCopiesFormat(*formats.copies, root);
    serialCopies = std::max(serialCopies, 1);
    ExpandedPrintData out;
    for (const Json::Value& record : root) {
        if (IsRecord(record)) AppendSerialCopies(record, formats, serialCopies, numberEveryRepeat, out);
    }
    if (out.Empty()) return kPrintDataNoRecords;
    records = std::move(out);
    return kPrintDataOk;
}

int32_t SerialNumbersWanted(const Json::Value& value)
{
    if (IsRecord(value)) return 1;
    return value.isArray() ? static_cast<int32_t>(std::min<Json::ArrayIndex>(value.size(), INT32_MAX)) : 0;
}

void SpreadSerialNumbers(Json::Value& value, const QStringList& numbers, const QStringList& fields)
{
    qsizetype next = 0;
    auto give = [&](Json::Value& record) {
        const std::string number = numbers[next++].toStdString();
        for (const QString& field : fields) record[field.toStdString()] = number;
    };
    if (IsRecord(value)) {
        if (!numbers.isEmpty()) give(value);
        return;
    }
    if (!value.isArray()) return;
    for (Json::Value& record : value) {
        if (next >= numbers.size()) return;
        if (IsRecord(record)) give(record);
    }
}

}  // namespace morvak
