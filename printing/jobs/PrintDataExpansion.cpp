#include "printing/jobs/PrintDataExpansion.h"

#include "foundation/JsonArraySpans.h"
#include "foundation/JsonParse.h"
#include "foundation/PrintDataMembers.h"
#include "foundation/TextConversion.h"
#include "foundation/ValueFormat.h"
#include "printing/jobs/PrintRecords.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace morvak {

namespace {

constexpr int64_t kMaxFormattedCopies = 10000;
// Print data is parsed a block of records at a time, on up to this many threads.
constexpr size_t kParseBlock = 16384;
constexpr size_t kMaxParseThreads = 8;
constexpr size_t kRecordsPerThread = 1024;
// Records nested deeper are left to the whole parse, which knows the reader's depth limit.
constexpr int kMaxSplitDepth = 64;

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

// How a record repeats, and what the expansion set in it.
struct RecordExpansion {
    int32_t repeats = 0;
    bool numbered = false;
    ExpandedPrintData::Members members;
};

// Sets "$打印份数$" from its format and "$流水份数$" in the record, and says how it repeats:
// by its own serial copies × serialCopies (at most kMaxSerialRecords), or else serialCopies times.
RecordExpansion ExpandRecord(Json::Value& record, const CountFormats& formats, int32_t serialCopies,
                             bool numberEveryRepeat)
{
    RecordExpansion expansion;
    int32_t copies = 0;
    if (formats.copies && FormattedCount(*formats.copies, kCopiesMember, record, copies) && copies > 0) {
        expansion.members.copies = static_cast<int32_t>(std::min<int64_t>(copies, kMaxFormattedCopies));
        record[kCopiesMember] = expansion.members.copies;
    }
    int32_t own = 0;
    const bool found = formats.serialCopies ? FormattedCount(*formats.serialCopies, kSerialCopiesMember, record, own)
                                            : RecordSerialCopies(record, own);
    if (found && own > 0) {
        expansion.repeats = static_cast<int32_t>(std::min<int64_t>(int64_t{own} * serialCopies, kMaxSerialRecords));
        expansion.numbered = true;
    } else {
        expansion.repeats = serialCopies;
        expansion.numbered = !formats.serialCopies || numberEveryRepeat;
    }
    expansion.members.serialCopies = expansion.repeats;
    record[kSerialCopiesMember] = expansion.repeats;
    return expansion;
}

// The whole text parsed into one tree: every text the fast path below does not take.
PrintDataResult ExpandParsed(std::string_view text, const CountFormats& formats, int32_t serialCopies,
                             bool numberEveryRepeat, ExpandedPrintData& out)
{
    Json::Value root;
    if (!ParseJson(text, root)) return kPrintDataBadJson;
    if (!root.isNull() && !root.isArray()) return kPrintDataNotArray;
    if (root.empty()) return kPrintDataEmpty;
    for (Json::Value& record : root) {
        if (!IsRecord(record)) continue;
        const RecordExpansion expansion = ExpandRecord(record, formats, serialCopies, numberEveryRepeat);
        out.Add(std::move(record), expansion.repeats, expansion.numbered);
    }
    return kPrintDataOk;
}

// Parses the elements [first, first + parsed.size()) into parsed, on several threads; false when
// one does not parse.
bool ParseElements(std::string_view text, const std::vector<JsonSpan>& spans, size_t first,
                   std::vector<Json::Value>& parsed)
{
    const size_t count = parsed.size();
    const size_t cores = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMaxParseThreads);
    const size_t threads = std::clamp<size_t>(count / kRecordsPerThread, 1, cores);
    std::atomic<bool> ok{true};
    const auto parse = [&](size_t stripe) {
        for (size_t i = stripe; i < count && ok.load(std::memory_order_relaxed); i += threads) {
            const JsonSpan& span = spans[first + i];
            if (!ParseJson(text.substr(span.offset, span.length), parsed[i], nullptr, JsonTrailingText::Refuse))
                ok = false;
        }
    };
    std::vector<std::thread> workers;
    for (size_t stripe = 1; stripe < threads; ++stripe) workers.emplace_back(parse, stripe);
    parse(0);
    for (std::thread& worker : workers) worker.join();
    return ok;
}

// An array text split into its elements, parsed a block at a time; each record is kept as its text.
// False when an element does not parse: the caller then parses the text whole, so that the
// outcome is the same.
bool ExpandElements(const std::shared_ptr<const std::string>& text, const std::vector<JsonSpan>& spans,
                    const CountFormats& formats, int32_t serialCopies, bool numberEveryRepeat, ExpandedPrintData& out)
{
    out.SetText(text, spans.size());
    std::vector<Json::Value> parsed;
    for (size_t first = 0; first < spans.size(); first += kParseBlock) {
        parsed.assign(std::min(kParseBlock, spans.size() - first), Json::Value());
        if (!ParseElements(*text, spans, first, parsed)) return false;
        for (size_t i = 0; i < parsed.size(); ++i) {
            if (!IsRecord(parsed[i])) continue;
            const RecordExpansion expansion = ExpandRecord(parsed[i], formats, serialCopies, numberEveryRepeat);
            out.AddText(spans[first + i], expansion.members, expansion.repeats, expansion.numbered);
        }
    }
    return true;
}

}  // namespace

PrintDataResult ExpandPrintData(std::string_view text, const CountFormats& formats, int32_t serialCopies,
                                ExpandedPrintData& records, bool numberEveryRepeat)
{
    serialCopies = std::max(serialCopies, 1);
    ExpandedPrintData out;
    std::vector<JsonSpan> spans;
    bool done = false;
    if (SplitJsonArray(text, spans, kMaxSplitDepth)) {
        done = ExpandElements(std::make_shared<const std::string>(text), spans, formats, serialCopies,
                              numberEveryRepeat, out);
        if (!done) out = ExpandedPrintData();
    }
    if (!done) {
        const PrintDataResult result = ExpandParsed(text, formats, serialCopies, numberEveryRepeat, out);
        if (result != kPrintDataOk) return result;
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
