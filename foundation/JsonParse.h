#pragma once

#include <string>
#include <string_view>

#include <json/value.h>

namespace morvak {

// Nesting deeper than this does not parse (jsoncpp would throw).
constexpr int kJsonMaxDepth = 1000;

// Parses outside JSON text (server replies, files, print data). Never throws: text that is not
// JSON, nests deeper than kJsonMaxDepth or makes the reader throw gives false, `out` null and,
// when `error` is given, a short reason. Otherwise as lenient as Json::Reader (comments allowed,
// text after the value ignored).
bool ParseJson(std::string_view text, Json::Value& out, std::string* error = nullptr);

// A JSON number written without fraction or exponent (jsoncpp keeps those as integer types)
// that fits an int32.
inline bool IsJsonInt32(const Json::Value& value)
{
    return (value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt();
}

// What ParseJson does with text after the value (white space and comments aside).
enum class JsonTrailingText { Ignore, Refuse };
// ParseJson that, with Refuse, also fails when anything follows the value.
bool ParseJson(std::string_view text, Json::Value& out, std::string* error, JsonTrailingText trailing);

}  // namespace morvak
