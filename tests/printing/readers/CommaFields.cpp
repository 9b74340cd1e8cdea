/*
 * Splits a command's parameter text at commas that lie outside double quotes and trims each field.
 * Fields are then read strictly as integers or tested for surrounding quotes.
 */
#include "tests/printing/readers/CommaFields.h"

#include <charconv>

namespace printout {

namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::vector<std::string> CommaFields(std::string_view text, size_t (*escape)(std::string_view, size_t))
{
    std::vector<std::string> fields;
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Escapes are looked at only inside quotes; a sequence of length n is skipped whole, so a
        // quote within it does not end the quoted field.
        if (quoted && escape) {
            if (const size_t length = escape(text, i); length > 0) {
                i += length - 1;
                continue;
            }
        }
        if (text[i] == '"') quoted = !quoted;
        if (text[i] == ',' && !quoted) {
            fields.emplace_back(Trimmed(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The text after the last comma is always a field, so empty text gives one empty field and a
    // trailing comma gives an empty last field.
    fields.emplace_back(Trimmed(text.substr(start)));
    return fields;
}

std::optional<int> Integer(std::string_view field)
{
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Out-of-range values and trailing characters, as in "5mm" or "1.5", both give nothing.
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

bool IsQuoted(std::string_view field)
{
    return field.size() >= 2 && field.front() == '"' && field.back() == '"';
}

}  // namespace printout
