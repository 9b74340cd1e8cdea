#pragma once
// GS1 element lists: a JSON array of {"code": AI, "value": text, "type": 0 fixed / other: member
// name} turned into a human-readable string, 2-D code data or Code 128 data with markers.

#include <json/value.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace morvak {

// Markers in Code 128 data: FNC1, and the parentheses the human-readable line puts around an AI.
inline constexpr char16_t kGs1Fnc1Marker = u'\uFF1A';
inline constexpr char16_t kGs1AiOpenMarker = u'\uFF08';
inline constexpr char16_t kGs1AiCloseMarker = u'\uFF09';
// Group separator in 2-D data.
inline constexpr char16_t kGs1GroupSeparator = u'\x1D';

struct Gs1Element {
    int32_t type = 0;   // 0: value is the fixed value; otherwise it names a record member
    std::string code;   // application identifier, UTF-8
    std::string value;  // UTF-8
};

// Entries of a GS1 list in array order; entries that are not objects with string "code" and
// "value" and a signed-integer "type" are skipped. True when at least one entry was taken.
bool ParseGs1List(const QString& format, std::vector<Gs1Element>& out);

// Whether an AI has a predefined length, so that no separator follows its value.
bool IsFixedLengthAi(const char* code, size_t length);

// The GS1 branch of ApplyFormat. False, output untouched, when the list has no usable entry.
//   humanReadable: "(01)12345678901231(10)ABC12"
//   gsData:        GS before the first element and after each variable-length one
//   neither:       U+FF1A (FNC1) in those places, each AI as U+FF08 code U+FF09
bool ApplyGs1Format(bool humanReadable, bool gsData, const Json::Value& record, const QString& format,
                    QString& out);

}  // namespace morvak
