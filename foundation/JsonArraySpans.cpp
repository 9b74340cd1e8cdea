#include "foundation/JsonArraySpans.h"

namespace morvak {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Past the comment starting at at ("//" to the line's end, "/* */"); at itself when none starts
// there, npos when it does not end.
size_t PastComment(std::string_view text, size_t at)
{
    if (at + 1 >= text.size() || text[at] != '/') return at;
    if (text[at + 1] == '/') {
        const size_t end = text.find_first_of("\r\n", at + 2);
        return end == std::string_view::npos ? text.size() : end;
    }
    if (text[at + 1] != '*') return at;
    const size_t end = text.find("*/", at + 2);
    return end == std::string_view::npos ? std::string_view::npos : end + 2;
}

// Past the white space and comments from at; npos inside a comment that does not end.
size_t PastBlanks(std::string_view text, size_t at)
{
    while (at < text.size()) {
        if (IsBlank(text[at])) {
            ++at;
            continue;
        }
        const size_t past = PastComment(text, at);
        if (past == at || past == std::string_view::npos) return past;
        at = past;
    }
    return at;
}

// Past the string whose opening quote is at at; npos when it does not end. A quote ends the string
// unless an odd run of backslashes stands before it.
size_t PastString(std::string_view text, size_t at)
{
    for (size_t quote = text.find('"', at + 1); quote != std::string_view::npos; quote = text.find('"', quote + 1)) {
        size_t backslashes = 0;
        while (quote - backslashes > at + 1 && text[quote - backslashes - 1] == '\\') ++backslashes;
        if (backslashes % 2 == 0) return quote + 1;
    }
    return std::string_view::npos;
}

bool AddSpan(std::string_view text, size_t begin, size_t end, std::vector<JsonSpan>& elements)
{
    const size_t first = PastBlanks(text.substr(0, end), begin);
    if (first == std::string_view::npos || first >= end) return false;
    elements.push_back({begin, end - begin});
    return true;
}

size_t PastWhiteSpace(std::string_view text, size_t at)
{
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

// Past the plain string at at (no escape, no control character); npos when there is none.
size_t PastPlainString(std::string_view text, size_t at)
{
    if (at >= text.size() || text[at] != '"') return std::string_view::npos;
    for (size_t i = at + 1; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"') return i + 1;
        if (c == '\\' || c < 0x20) return std::string_view::npos;
    }
    return std::string_view::npos;
}

// Past the integer at at: an optional minus, then 0 or up to 15 digits not starting with 0.
size_t PastPlainInteger(std::string_view text, size_t at)
{
    if (at < text.size() && text[at] == '-') ++at;
    size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    const size_t digits = end - at;
    if (digits == 0 || digits > 15 || (digits > 1 && text[at] == '0')) return std::string_view::npos;
    return end;
}

size_t PastPlainValue(std::string_view text, size_t at)
{
    return at < text.size() && text[at] == '"' ? PastPlainString(text, at) : PastPlainInteger(text, at);
}

}  // namespace

bool IsPlainJsonObject(std::string_view text)
{
    size_t at = PastWhiteSpace(text, 0);
    if (at >= text.size() || text[at] != '{') return false;
    at = PastWhiteSpace(text, at + 1);
    if (at < text.size() && text[at] == '}') return PastWhiteSpace(text, at + 1) == text.size();
    while (true) {
        at = PastPlainString(text, at);
        if (at == std::string_view::npos) return false;
        at = PastWhiteSpace(text, at);
        if (at >= text.size() || text[at] != ':') return false;
        at = PastPlainValue(text, PastWhiteSpace(text, at + 1));
        if (at == std::string_view::npos) return false;
        at = PastWhiteSpace(text, at);
        if (at >= text.size()) return false;
        if (text[at] == '}') return PastWhiteSpace(text, at + 1) == text.size();
        if (text[at] != ',') return false;
        at = PastWhiteSpace(text, at + 1);
    }
}

bool SplitJsonArray(std::string_view text, std::vector<JsonSpan>& elements, int maxDepth)
{
    elements.clear();
    size_t at = PastBlanks(text, 0);
    if (at == std::string_view::npos || at >= text.size() || text[at] != '[') return false;
    size_t begin = ++at;
    int depth = 1;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            at = PastString(text, at);
            if (at == std::string_view::npos) return false;
            continue;
        }
        if (c == '/') {
            const size_t past = PastComment(text, at);
            if (past == std::string_view::npos) return false;
            at = past == at ? at + 1 : past;
            continue;
        }
        if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            if (--depth == 0) return c == ']' && AddSpan(text, begin, at, elements);
        } else if (c == ',' && depth == 1) {
            if (!AddSpan(text, begin, at, elements)) return false;
            begin = at + 1;
        }
        ++at;
    }
    return false;
}

}  // namespace morvak
