#include "foundation/Gs1ElementString.h"

#include "foundation/CharacterCodes.h"
#include "foundation/JsonParse.h"
#include "foundation/TextConversion.h"
#include "foundation/ValueFormat.h"

#include <json/value.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace morvak {

namespace {

// Four-character AIs written with a final digit: the first three characters, over a range.
struct AiRange {
    int first;
    int last;
};

bool IsFixedFourDigitFamily(const char* code)
{
    static constexpr AiRange kFamilies[] = {{310, 316}, {320, 329}, {330, 337}, {340, 349},
                                            {350, 357}, {360, 369}, {390, 393}};
    if (!IsAsciiDigit(code[0]) || !IsAsciiDigit(code[1]) || !IsAsciiDigit(code[2]) || !IsAsciiDigit(code[3]))
        return false;
    const int prefix = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
    return std::any_of(std::begin(kFamilies), std::end(kFamilies),
                       [prefix](const AiRange& range) { return prefix >= range.first && prefix <= range.last; });
}

bool IsListed(const char* code, size_t length, std::initializer_list<const char*> codes)
{
    return std::any_of(codes.begin(), codes.end(),
                       [&](const char* listed) { return std::memcmp(code, listed, length) == 0; });
}

int32_t ClampToInt32(Json::LargestInt value)
{
    // Clamping keeps "zero or not", which is all the type says.
    return int32_t(std::clamp<Json::LargestInt>(value, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}

// A JSON integer of the signed kind as stored lists were always read: a positive value beyond
// 2^31 - 1 counts as unsigned, a negative one of any size as signed.
bool IsSignedInteger(const Json::Value& value)
{
    return value.type() == Json::intValue && value.asLargestInt() <= std::numeric_limits<int32_t>::max();
}

bool TakeEntry(const Json::Value& entry, Gs1Element& element)
{
    if (!entry.isObject()) return false;
    const Json::Value* code = entry.find("code", "code" + 4);
    const Json::Value* value = entry.find("value", "value" + 5);
    const Json::Value* type = entry.find("type", "type" + 4);
    if (code == nullptr || value == nullptr || type == nullptr) return false;
    if (!code->isString() || !value->isString() || !IsSignedInteger(*type)) return false;
    element = {ClampToInt32(type->asLargestInt()), code->asString(), value->asString()};
    return true;
}

// The element's value, or false when it names a member the record lacks.
bool ElementValue(const Gs1Element& element, const Json::Value& record, QString& value)
{
    if (element.type == 0) {
        Utf8CStringToWideInto(element.value.c_str(), value);
        return true;
    }
    return JsonMemberWideText(record, element.value, value);
}

bool NeedsSeparator(const std::vector<Gs1Element>& elements, size_t index)
{
    if (index == 0) return true;
    const std::string& previous = elements[index - 1].code;
    return !IsFixedLengthAi(previous.data(), previous.size());
}

}  // namespace

bool ParseGs1List(const QString& format, std::vector<Gs1Element>& out)
{
    out.clear();
    const std::string text = WideStringToUtf8(format);
    Json::Value root;
    if (!ParseJson(text, root)) return false;
    if (!root.isArray() && !root.isNull()) return false;
    for (const Json::Value& entry : root) {
        Gs1Element element;
        if (TakeEntry(entry, element)) out.push_back(std::move(element));
    }
    return !out.empty();
}

bool IsFixedLengthAi(const char* code, size_t length)
{
    switch (length) {
    case 2:
        return IsListed(code, 2, {"00", "01", "02", "11", "12", "13", "15", "17", "20"});
    case 3:
        return IsListed(code, 3, {"402", "410", "411", "412", "413", "414", "415", "422", "424", "425", "426"});
    case 4:
        return IsFixedFourDigitFamily(code) ||
               IsListed(code, 4, {"7001", "7003", "8001", "8005", "8006", "8017", "8018", "8100", "8101", "8102"});
    default:
        return false;
    }
}

bool ApplyGs1Format(bool humanReadable, bool gsData, const Json::Value& record, const QString& format,
                    QString& out)
{
    std::vector<Gs1Element> elements;
    if (!ParseGs1List(format, elements)) return false;
    out.clear();
    for (size_t i = 0; i < elements.size(); ++i) {
        const QString code = Utf8CStringToWide(elements[i].code.c_str());
        if (humanReadable) {
            out += u'(' + code + u')';
        } else if (gsData) {
            if (NeedsSeparator(elements, i)) out += kGs1GroupSeparator;
            out += code;
        } else {
            if (NeedsSeparator(elements, i)) out += kGs1Fnc1Marker;
            out += kGs1AiOpenMarker + code + kGs1AiCloseMarker;
        }
        QString value;
        if (ElementValue(elements[i], record, value)) out += value;
    }
    return true;
}

}  // namespace morvak
