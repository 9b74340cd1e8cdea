#include "foundation/JsonStyledWriter.h"

#include <charconv>
#include <cmath>

namespace morvak {

namespace {

constexpr unsigned kRightMargin = 74;
constexpr size_t kIndentSize = 3;

bool HasComment(const Json::Value& value)
{
    return value.hasComment(Json::commentBefore) || value.hasComment(Json::commentAfterOnSameLine) ||
           value.hasComment(Json::commentAfter);
}

std::string ScalarText(const Json::Value& value)
{
    switch (value.type()) {
    case Json::nullValue:
        return "null";
    case Json::intValue:
        return std::to_string(value.asLargestInt());
    case Json::uintValue:
        return std::to_string(value.asLargestUInt());
    case Json::realValue:
        return JsonRealText(value.asDouble());
    case Json::stringValue: {
        const char* begin = nullptr;
        const char* end = nullptr;
        return value.getString(&begin, &end) ? JsonQuotedUtf8(begin, size_t(end - begin)) : std::string();
    }
    case Json::booleanValue:
        return value.asBool() ? "true" : "false";
    default:
        return {};
    }
}

bool NeedsEscape(unsigned char c)
{
    return c < 0x20 || c == '"' || c == '\\';
}

void AppendEscaped(std::string& out, unsigned char c)
{
    static const char kHex[] = "0123456789abcdef";
    switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\f': out += "\\f"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
}

}  // namespace

std::string JsonQuotedUtf8(const char* text, size_t length)
{
    std::string result;
    result.reserve(length + 2);
    AppendJsonQuotedUtf8(result, text, length);
    return result;
}

void AppendJsonQuotedUtf8(std::string& out, const char* text, size_t length)
{
    out += '"';
    size_t run = 0;  // where the bytes not yet written begin
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!NeedsEscape(c)) continue;
        out.append(text + run, i - run);
        AppendEscaped(out, c);
        run = i + 1;
    }
    out.append(text + run, length - run);
    out += '"';
}

std::string JsonRealText(double value)
{
    if (std::isnan(value)) return "null";
    if (std::isinf(value)) return value < 0 ? "-1e+9999" : "1e+9999";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos && text.find('e') == std::string::npos) text += ".0";
    return text;
}

std::string JsonStyledWriter::Write(const Json::Value& root)
{
    return JsonStyledWriter().write(root);
}

std::string JsonStyledWriter::write(const Json::Value& root)
{
    document_.clear();
    addChildValues_ = false;
    indentString_.clear();
    writeCommentBeforeValue(root);
    writeValue(root);
    writeCommentAfterValueOnSameLine(root);
    document_ += '\n';
    return document_;
}

void JsonStyledWriter::writeValue(const Json::Value& value)
{
    if (value.isArray())
        writeArrayValue(value);
    else if (value.isObject())
        writeObjectValue(value);
    else
        pushValue(ScalarText(value));
}

void JsonStyledWriter::writeObjectValue(const Json::Value& value)
{
    const Json::Value::Members members = value.getMemberNames();
    if (members.empty()) {
        pushValue("{}");
        return;
    }
    writeWithIndent("{");
    indent();
    for (size_t i = 0; i < members.size(); ++i) {
        const std::string& name = members[i];
        const Json::Value& child = *value.find(name.data(), name.data() + name.size());
        writeCommentBeforeValue(child);
        writeWithIndent(JsonQuotedUtf8(name.data(), name.size()));
        document_ += " : ";
        writeValue(child);
        if (i + 1 < members.size()) document_ += ',';
        writeCommentAfterValueOnSameLine(child);
    }
    unindent();
    writeWithIndent("}");
}

void JsonStyledWriter::writeArrayValue(const Json::Value& value)
{
    const Json::ArrayIndex size = value.size();
    if (size == 0) {
        pushValue("[]");
        return;
    }
    if (!isMultilineArray(value)) {
        document_ += "[ ";
        for (Json::ArrayIndex i = 0; i < size; ++i) {
            if (i > 0) document_ += ", ";
            document_ += childValues_[i];
        }
        document_ += " ]";
        return;
    }
    writeWithIndent("[");
    indent();
    const bool hasChildValues = !childValues_.empty();
    for (Json::ArrayIndex i = 0; i < size; ++i) {
        const Json::Value& child = value[i];
        writeCommentBeforeValue(child);
        if (hasChildValues) {
            writeWithIndent(childValues_[i]);
        } else {
            writeIndent();
            writeValue(child);
        }
        if (i + 1 < size) document_ += ',';
        writeCommentAfterValueOnSameLine(child);
    }
    unindent();
    writeWithIndent("]");
}

// One line when the array holds no non-empty container, no comment, and its texts fit the margin.
// On the one-line path the child texts are left in childValues_.
bool JsonStyledWriter::isMultilineArray(const Json::Value& value)
{
    const Json::ArrayIndex size = value.size();
    bool multiLine = size * 3 >= kRightMargin;
    childValues_.clear();
    for (Json::ArrayIndex i = 0; i < size && !multiLine; ++i) {
        const Json::Value& child = value[i];
        multiLine = (child.isArray() || child.isObject()) && !child.empty();
    }
    if (multiLine) return true;
    childValues_.reserve(size);
    addChildValues_ = true;
    size_t lineLength = 4 + (size - 1) * 2;  // "[ " + ", " between + " ]"
    for (Json::ArrayIndex i = 0; i < size; ++i) {
        if (HasComment(value[i])) multiLine = true;
        writeValue(value[i]);
        lineLength += childValues_[i].size();
    }
    addChildValues_ = false;
    return multiLine || lineLength >= kRightMargin;
}

void JsonStyledWriter::pushValue(const std::string& value)
{
    if (addChildValues_)
        childValues_.push_back(value);
    else
        document_ += value;
}

void JsonStyledWriter::writeIndent()
{
    if (!document_.empty()) {
        const char last = document_.back();
        if (last == ' ') return;  // already indented
        if (last != '\n') document_ += '\n';
    }
    document_ += indentString_;
}

void JsonStyledWriter::writeWithIndent(const std::string& value)
{
    writeIndent();
    document_ += value;
}

void JsonStyledWriter::indent()
{
    indentString_.append(kIndentSize, ' ');
}

void JsonStyledWriter::unindent()
{
    indentString_.resize(indentString_.size() - kIndentSize);
}

void JsonStyledWriter::writeCommentBeforeValue(const Json::Value& value)
{
    if (!value.hasComment(Json::commentBefore)) return;
    document_ += '\n';
    writeIndent();
    const std::string comment = value.getComment(Json::commentBefore);
    for (size_t i = 0; i < comment.size(); ++i) {
        document_ += comment[i];
        if (comment[i] == '\n' && i + 1 < comment.size() && comment[i + 1] == '/') writeIndent();
    }
    document_ += '\n';  // comments are stored without their final line feed
}

void JsonStyledWriter::writeCommentAfterValueOnSameLine(const Json::Value& value)
{
    if (value.hasComment(Json::commentAfterOnSameLine)) {
        document_ += ' ';
        document_ += value.getComment(Json::commentAfterOnSameLine);
    }
    if (value.hasComment(Json::commentAfter)) {
        document_ += '\n';
        document_ += value.getComment(Json::commentAfter);
        document_ += '\n';
    }
}

}  // namespace morvak
