#include "printing/jobs/PrintDataExpansion.h"

#include "foundation/JsonArraySpans.h"
#include "foundation/JsonParse.h"
#include "foundation/ParallelWork.h"
#include "foundation/PrintDataMembers.h"
#include "foundation/TextConversion.h"
#include "foundation/ValueFormat.h"
#include "printing/jobs/PrintRecords.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace morvak {

namespace {

constexpr int64_t kMaxFormattedCopies = 10000;
// Print data is parsed on up to this many threads, each taking this many records at a time.
constexpr size_t kMaxParseThreads = 8;
constexpr size_t kChunk = 1024;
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
    if (!ApplyFormat(false, true, static_cast<FormatType>(format.formatType), format.format, QString::fromUtf8(member),
                     record, text))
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

// The whole text parsed into one tree, each record expanded by expand: every text the fast path
// below does not take.
PrintDataResult ExpandParsed(std::string_view text, const std::function<RecordExpansion(Json::Value&)>& expand,
                             ExpandedPrintData& out)
{
    Json::Value root;
    if (!ParseJson(text, root)) return kPrintDataBadJson;
    if (!root.isNull() && !root.isArray()) return kPrintDataNotArray;
    if (root.empty()) return kPrintDataEmpty;
    for (Json::Value& record : root) {
        if (!IsRecord(record)) continue;
        const RecordExpansion expansion = expand(record);
        out.Add(std::move(record), expansion.repeats, expansion.numbered);
    }
    return kPrintDataOk;
}

// One element of the print data: whether it is a record, and how that expands.
struct ElementExpansion {
    bool record = false;
    bool numbered = false;
    int32_t repeats = 0;
    ExpandedPrintData::Members members;
};

// A record that surely parses and has no serial copies of its own: it expands as any other such
// record, without being parsed.
bool IsPlainRecord(std::string_view text)
{
    return IsPlainJsonObject(text) && text.find(kSerialCopiesMember) == std::string_view::npos;
}

// Parses and expands every element into out (a plain record as `plain` says, when given), on up to `threads` threads
// taking chunks of elements in turn; each element is parsed and dropped on the thread that made it. False when one does
// not parse.
bool ExpandEach(std::string_view text, const std::vector<JsonSpan>& spans, size_t threads,
                const std::function<RecordExpansion(Json::Value&)>& expand, const std::optional<RecordExpansion>& plain,
                std::vector<ElementExpansion>& out)
{
    out.assign(spans.size(), ElementExpansion());
    std::atomic<bool> ok{true};
    const size_t chunks = (spans.size() + kChunk - 1) / kChunk;
    RunParallel(chunks, threads, [&](size_t chunk) {
        for (size_t i = chunk * kChunk; i < std::min((chunk + 1) * kChunk, spans.size()) && ok; ++i) {
            const std::string_view span = text.substr(spans[i].offset, spans[i].length);
            if (plain && IsPlainRecord(span)) {
                out[i] = {true, plain->numbered, plain->repeats, plain->members};
                continue;
            }
            Json::Value element;
            if (!ParseJson(span, element, nullptr, JsonTrailingText::Refuse)) {
                ok = false;
                return;
            }
            if (!IsRecord(element)) continue;
            const RecordExpansion expansion = expand(element);
            out[i] = {true, expansion.numbered, expansion.repeats, expansion.members};
        }
    });
    return ok;
}

// An array text split into its elements, each parsed on its own and kept as its text. Formats run
// on the caller's thread only. False when an element does not parse: the caller then parses the
// text whole, so that the outcome is the same.
bool ExpandElements(const std::shared_ptr<const std::string>& text, const std::vector<JsonSpan>& spans,
                    const CountFormats& formats, int32_t serialCopies, bool numberEveryRepeat, ExpandedPrintData& out)
{
    const bool formatted = formats.copies || formats.serialCopies;
    const size_t threads = formatted ? 1 : std::clamp<size_t>(spans.size() / kChunk, 1, WorkerThreads(kMaxParseThreads));
    const auto expand = [&](Json::Value& record) {
        return ExpandRecord(record, formats, serialCopies, numberEveryRepeat);
    };
    // Without formats, a record's expansion depends only on its own serial copies.
    std::optional<RecordExpansion> plain;
    if (!formatted) {
        Json::Value none(Json::objectValue);
        plain = expand(none);
    }
    std::vector<ElementExpansion> elements;
    if (!ExpandEach(*text, spans, threads, expand, plain, elements)) return false;
    out.SetText(text, spans.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].record) out.AddText(spans[i], elements[i].members, elements[i].repeats, elements[i].numbered);
    }
    return true;
}

}  // namespace

PrintDataResult ExpandPrintData(const std::shared_ptr<const std::string>& text, const CountFormats& formats,
                                int32_t serialCopies, ExpandedPrintData& records, bool numberEveryRepeat)
{
    serialCopies = std::max(serialCopies, 1);
    ExpandedPrintData out;
    std::vector<JsonSpan> spans;
    const bool split = text && SplitJsonArray(*text, spans, kMaxSplitDepth);
    if (!split || !ExpandElements(text, spans, formats, serialCopies, numberEveryRepeat, out)) {
        out = ExpandedPrintData();
        const PrintDataResult result = ExpandParsed(
            text ? *text : std::string_view(),
            [&](Json::Value& record) { return ExpandRecord(record, formats, serialCopies, numberEveryRepeat); }, out);
        if (result != kPrintDataOk) return result;
    }
    if (out.Empty()) return kPrintDataNoRecords;
    records = std::move(out);
    return kPrintDataOk;
}

PrintDataResult ExpandLoggedPrintData(std::string_view text, ExpandedPrintData& records)
{
    ExpandedPrintData out;
    const auto once = [](Json::Value&) { return RecordExpansion{1, false, {}}; };
    const PrintDataResult result = ExpandParsed(text, once, out);
    if (result != kPrintDataOk) return result;
    if (out.Empty()) return kPrintDataNoRecords;
    records = std::move(out);
    return kPrintDataOk;
}

PrintDataResult ExpandPrintData(std::string_view text, const CountFormats& formats, int32_t serialCopies,
                                ExpandedPrintData& records, bool numberEveryRepeat)
{
    return ExpandPrintData(std::make_shared<const std::string>(text), formats, serialCopies, records,
                           numberEveryRepeat);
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
