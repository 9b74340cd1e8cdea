/*
 * Formats data records into text. Member lookup turns one JSON member into UTF-8 or wide text, and
 * ApplyFormat sends a record to the Lua or GS1 formatter or to the template engine defined here.
 * The record-index helpers pick one record out of a single object or an array before formatting.
 * The template engine makes two passes: each {0} becomes {"fieldName"}, then each named
 * placeholder of that result becomes a member text. CheckFormat and CheckTemplateVariables use the
 * same placeholder scanners, so checking and formatting agree on what a placeholder is; no state
 * is kept between calls.
 */
#include "foundation/ValueFormat.h"

#include "foundation/Gs1ElementString.h"
#include "foundation/JsonStyledWriter.h"
#include "foundation/LuaFormat.h"
#include "foundation/TextConversion.h"

#include <charconv>
#include <vector>

namespace morvak {

namespace {

// "%.7f" without trailing zeros, keeping one digit after the point. The buffer holds any double.
std::string RealText(double value)
{
    char buffer[400];
    // Fixed notation with seven decimals rounds the value, so 2.5 gives "2.5000000" and 3.0 gives
    // "3.0000000" before trimming.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 7);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos) return text;  // inf, nan
    // Trailing zeros go, so "2.5000000" becomes "2.5" and "3.0000000" becomes "3.".
    text.erase(text.find_last_not_of('0') + 1);
    // Puts back the one decimal that a whole number lost: "3." becomes "3.0".
    if (text.back() == '.') text += '0';
    return text;
}

// \s of ECMAScript: white space and line terminators.
bool IsEcmaSpace(char16_t c)
{
    switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        // U+2000 to U+200A are the remaining Unicode space separators that ECMAScript counts as
        // white space.
        return c >= 0x2000 && c <= 0x200A;
    }
}

qsizetype SkipSpaces(const QString& text, qsizetype at)
{
    while (at < text.size() && IsEcmaSpace(text[at].unicode())) ++at;
    return at;
}

struct Placeholder {
    qsizetype start = 0;
    qsizetype length = 0;
    QString name;  // named placeholders only
};

// \{\s*?0\s*?\} at position at; the match length, or 0.
qsizetype MatchFieldPlaceholder(const QString& text, qsizetype at)
{
    // Callers scan with at < text.size(), so indexing here stays in range.
    if (text[at] != u'{') return 0;
    // The lazy \s*? matches the same spaces as a greedy one here, because a fixed character must
    // follow.
    qsizetype i = SkipSpaces(text, at + 1);
    if (i >= text.size() || text[i] != u'0') return 0;
    i = SkipSpaces(text, i + 1);
    if (i >= text.size() || text[i] != u'}') return 0;
    // The length counts from the brace, so "{ 0 }" gives 5.
    return i + 1 - at;
}

// \{\s*"([^"]+?)"\s*?\} at position at; the match length (name filled in), or 0.
qsizetype MatchNamedPlaceholder(const QString& text, qsizetype at, QString& name)
{
    if (text[at] != u'{') return 0;
    const qsizetype open = SkipSpaces(text, at + 1);
    if (open >= text.size() || text[open] != u'"') return 0;
    // The name runs to the next quote, so it can hold no quote, as [^"] requires.
    const qsizetype close = text.indexOf(u'"', open + 1);
    // Adjacent quotes mean an empty name, which the + of the pattern refuses.
    if (close < 0 || close == open + 1) return 0;
    const qsizetype end = SkipSpaces(text, close + 1);
    if (end >= text.size() || text[end] != u'}') return 0;
    // For {"Lot"}, name is "Lot" and the length is 7.
    name = text.mid(open + 1, close - open - 1);
    return end + 1 - at;
}

// Every match left to right, as a regular-expression search does.
std::vector<Placeholder> FieldPlaceholders(const QString& text)
{
    std::vector<Placeholder> found;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = MatchFieldPlaceholder(text, at);
        if (length > 0) found.push_back({at, length, {}});
        // A match is skipped whole, so matches never overlap; a miss advances one character, so
        // "{{0}" still finds {0} at position 1.
        at += length > 0 ? length : 1;
    }
    return found;
}

std::vector<Placeholder> NamedPlaceholders(const QString& text)
{
    std::vector<Placeholder> found;
    // The name is reused across positions; it is read only after a successful match has set it.
    QString name;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = MatchNamedPlaceholder(text, at, name);
        if (length > 0) found.push_back({at, length, name});
        at += length > 0 ? length : 1;
    }
    return found;
}

// The text with each found placeholder replaced, left to right; replacements are never searched
// again, so the work is linear in the text and the values.
template <typename ReplacementOf>
QString ReplacePlaceholders(const QString& text, const std::vector<Placeholder>& found, ReplacementOf replacementOf)
{
    QString out;
    qsizetype at = 0;
    for (const Placeholder& placeholder : found) {
        // Copies the text between the previous match and this one; found must be ascending and
        // non-overlapping, as both scanners give it.
        out += QStringView(text).mid(at, placeholder.start - at);
        out += replacementOf(placeholder);
        at = placeholder.start + placeholder.length;
    }
    out += QStringView(text).mid(at);
    return out;
}

// Every {0} becomes the named placeholder of the field; then every named placeholder of the
// template becomes its member text (empty when missing or null).
QString ApplyTemplate(const QString& format, const QString& fieldName, const Json::Value& record)
{
    // Example: format "Lot: {0}" and field "Lot" give "Lot: {\"Lot\"}", and with record {"Lot":
    // 12} the second pass gives "Lot: 12".
    const QString named = QStringLiteral("{\"") + fieldName + QStringLiteral("\"}");
    const QString withNames =
        ReplacePlaceholders(format, FieldPlaceholders(format), [&](const Placeholder&) { return named; });
    // The second search runs on withNames, so it finds both the template's own named placeholders
    // and those made from {0}.
    return ReplacePlaceholders(withNames, NamedPlaceholders(withNames), [&](const Placeholder& placeholder) {
        QString value;
        // A missing or null member leaves value as the fresh empty string, because the member call
        // then returns false without writing a text into it.
        JsonMemberWideText(record, WideStringToUtf8(placeholder.name), value);
        return value;
    });
}

const Json::Value* FindMember(const Json::Value& record, const std::string& name)
{
    if (!record.isObject()) return nullptr;
    // Lookup by begin and end pointers keeps names that hold NUL bytes whole.
    return record.find(name.data(), name.data() + name.size());
}

// Record number index of records (see RecordFieldText), or null when it does not exist.
const Json::Value* RecordAt(const Json::Value& records, int index)
{
    // A single object or null counts only as record 0, so index 1 on an object gives null.
    if (records.isObject() || records.isNull()) return index == 0 ? &records : nullptr;
    // The index is checked for being non-negative before it is converted to the unsigned array
    // index.
    if (records.isArray() && index >= 0 && Json::ArrayIndex(index) < records.size()) return &records[index];
    return nullptr;
}

}  // namespace

bool MemberValueText(const Json::Value& value, std::string& out)
{
    switch (value.type()) {
    case Json::intValue: out = std::to_string(value.asLargestInt()); return true;
    case Json::uintValue: out = std::to_string(value.asLargestUInt()); return true;
    case Json::realValue: out = RealText(value.asDouble()); return true;
    case Json::stringValue: {
        const char* begin = nullptr;
        const char* end = nullptr;
        // getString gives the raw bytes, so embedded NULs are copied too.
        value.getString(&begin, &end);
        out.assign(begin, end);
        return true;
    }
    case Json::booleanValue: out = value.asBool() ? "true" : "false"; return true;
    case Json::arrayValue: out = "[JsonArray]"; return true;
    case Json::objectValue: out = "[JsonObject]"; return true;
    // Only null is left here; the output is emptied to match the header's rule.
    default: out.clear(); return false;
    }
}

bool JsonMemberText(const Json::Value& record, const std::string& name, std::string& out)
{
    const Json::Value* member = FindMember(record, name);
    // A missing member returns before MemberValueText runs, so out is left untouched.
    return member != nullptr && MemberValueText(*member, out);
}

bool JsonMemberWideText(const Json::Value& record, const std::string& name, QString& out)
{
    std::string text;
    if (!JsonMemberText(record, name, text)) return false;
    Utf8StringToWideInto(text, out);
    return true;
}

bool JsonMemberTextByWideName(const Json::Value& record, const QString& name, std::string& out)
{
    return JsonMemberText(record, WideStringToUtf8(name), out);
}

bool JsonMemberWideTextByWideName(const Json::Value& record, const QString& name, QString& out)
{
    return JsonMemberWideText(record, WideStringToUtf8(name), out);
}

bool JsonMemberArrayJson(const Json::Value& record, const std::string& name, std::string& out)
{
    const Json::Value* member = FindMember(record, name);
    // Anything but an array or null is refused before the writer runs, leaving out untouched.
    if (member == nullptr || !(member->isArray() || member->isNull())) return false;
    out = JsonStyledWriter::Write(*member);
    return true;
}

bool JsonMemberArrayJsonByWideName(const Json::Value& record, const QString& name, std::string& out)
{
    return JsonMemberArrayJson(record, WideStringToUtf8(name), out);
}

bool ApplyFormat(bool humanReadable, bool gsData, FormatType type, const QString& format,
                 const QString& fieldName, const Json::Value& record, QString& out)
{
    // Other JSON types are refused before any formatter can write to out.
    if (!record.isObject() && !record.isNull()) return false;
    switch (type) {
    case FormatType::LuaScript:
        return ApplyLuaFormat(record, format, out);
    case FormatType::Gs1List:
        if (ApplyGs1Format(humanReadable, gsData, record, format, out)) return true;
        // A list without usable entries shows the record itself.
        Utf8StringToWideInto(JsonStyledWriter::Write(record), out);
        // The styled record text is in out, yet the result still reports failure.
        return false;
    default:
        // Template and any unknown type value both land here.
        out = ApplyTemplate(format, fieldName, record);
        return true;
    }
}

bool RecordFieldText(const Json::Value& records, int index, const QString& fieldName, QString& out)
{
    const Json::Value* record = RecordAt(records, index);
    return record != nullptr && JsonMemberWideTextByWideName(*record, fieldName, out);
}

bool FormatRecordField(FormatType type, const QString& format, const QString& fieldName,
                       const Json::Value& records, int index, QString& out)
{
    const Json::Value* record = RecordAt(records, index);
    // humanReadable is true, so the GS1 output is always text with AIs in parentheses, and gsData
    // has no effect on it.
    return record != nullptr && ApplyFormat(true, true, type, format, fieldName, *record, out);
}

bool CheckFormat(FormatType type, const QString& format)
{
    switch (type) {
    case FormatType::LuaScript:
        return CheckScriptFormat(format);
    case FormatType::Gs1List: {
        std::vector<Gs1Element> elements;
        return ParseGs1List(format, elements);
    }
    default:
        // Either placeholder form makes a template usable.
        return !FieldPlaceholders(format).empty() || !NamedPlaceholders(format).empty();
    }
}

bool CheckTemplateVariables(const QString& text, QStringList& out)
{
    out.clear();
    // The matched text is copied as it stands, so "{ 0 }" is listed with its spaces.
    for (const Placeholder& placeholder : FieldPlaceholders(text)) out.append(text.mid(placeholder.start, placeholder.length));
    for (const Placeholder& placeholder : NamedPlaceholders(text)) out.append(text.mid(placeholder.start, placeholder.length));
    return !out.isEmpty();
}

}  // namespace morvak
