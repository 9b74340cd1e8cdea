#pragma once
// The parameters of a text command line of the label languages: fields parted by commas, a field
// in double quotes kept whole (commas inside it included) with its quotes, spaces around a field
// dropped. Numbers are read strictly: an optional sign and decimal digits, nothing else.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace printout {

// The fields of text; a quoted field runs to its closing quote, skipping a quote that escape
// marks (escape(text, at) is the length of the escape sequence starting at at, else 0).
std::vector<std::string> CommaFields(std::string_view text, size_t (*escape)(std::string_view, size_t) = nullptr);

// The integer a field holds, or nothing for an empty field, a fraction, a unit or any other text.
std::optional<int> Integer(std::string_view field);

// True when the field is a double-quoted string.
bool IsQuoted(std::string_view field);

}  // namespace printout
