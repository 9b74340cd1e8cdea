#pragma once
// Human-readable JSON in jsoncpp's StyledWriter layout (3-space indent, arrays of scalars on one
// line while they fit a right margin of 74, comments kept, final line feed), except that text is
// written as raw UTF-8 instead of \uXXXX escapes. Control characters are still escaped.
// Every JSON text the project stores goes through this writer; Json::Reader reads both forms.

#include <json/value.h>

#include <string>
#include <vector>

namespace morvak {

class JsonStyledWriter {
public:
    std::string write(const Json::Value& root);

    // One-shot convenience.
    static std::string Write(const Json::Value& root);

private:
    void writeValue(const Json::Value& value);
    void writeObjectValue(const Json::Value& value);
    void writeArrayValue(const Json::Value& value);
    bool isMultilineArray(const Json::Value& value);
    void pushValue(const std::string& value);
    void writeIndent();
    void writeWithIndent(const std::string& value);
    void indent();
    void unindent();
    void writeCommentBeforeValue(const Json::Value& value);
    void writeCommentAfterValueOnSameLine(const Json::Value& value);

    std::vector<std::string> childValues_;
    std::string document_;
    std::string indentString_;
    bool addChildValues_ = false;
};

// JSON string literal of UTF-8 bytes: quotes, backslash and control characters escaped,
// everything else (non-ASCII included) copied as is.
std::string JsonQuotedUtf8(const char* text, size_t length);
// The same literal, appended to out.
void AppendJsonQuotedUtf8(std::string& out, const char* text, size_t length);

// Text of a JSON real as jsoncpp writes it: 17 significant digits, ".0" added to integral
// values, non-finite values as null / -1e+9999 / 1e+9999. Independent of the locale.
std::string JsonRealText(double value);

}  // namespace morvak
