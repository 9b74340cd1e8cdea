#include "data/CsvScanner.h"

#include <charconv>

#include "foundation/CharacterCodes.h"

namespace morvak {

namespace {

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Moves i past a run of digits; false when there is none.
bool SkipDigits(std::string_view text, size_t& i)
{
    const size_t start = i;
    while (i < text.size() && IsAsciiDigit(text[i])) ++i;
    return i > start;
}

// A number that prints back as it is written, both in full ("%f" trimmed) and to 15 significant
// digits: an optional minus (not "-0"), an integer part without leading zeros of at most 15
// digits, or of at most 9 before a fraction of 1 to 6 places that does not end in 0 and is not
// below 0.0001. Longer digit runs, exponents and trailing zeros would print as other texts.
bool PrintsAsWritten(std::string_view text)
{
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    const size_t integer = i;
    if (i < text.size() && text[i] == '0') {
        ++i;
    } else if (!SkipDigits(text, i)) {
        return false;
    }
    const size_t integerDigits = i - integer;
    if (i == text.size()) return integerDigits <= 15 && text != "-0";
    if (text[i] != '.' || integerDigits > 9) return false;
    const size_t fraction = ++i;
    if (!SkipDigits(text, i) || i != text.size() || i - fraction > 6 || text.back() == '0') return false;
    return text[integer] != '0' || text.substr(fraction, 4) != "0000";
}

}  // namespace

bool CsvScanner::NumberOf(std::string_view text, double& value)
{
    if (!PrintsAsWritten(text)) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool CsvScanner::Next(CsvField& field)
{
    while (i_ < text_.size() && !unclosed_) {
        const int64_t row = row_;
        const int32_t column = column_;
        const std::string_view text = Field();
        if (unclosed_) return false;
        EndField();
        if (text.empty()) continue;
        field.row = row;
        field.column = column;
        field.text = text;
        field.isNumber = NumberOf(text, field.number);
        if (!field.isNumber) field.number = 0;
        return true;
    }
    return false;
}

std::string_view CsvScanner::Field()
{
    if (text_[i_] == '"') return Quoted();
    const size_t start = i_;
    SkipToFieldEnd();
    return text_.substr(start, i_ - start);
}

std::string_view CsvScanner::Quoted()
{
    size_t start = i_ + 1;
    size_t close = text_.find('"', start);
    unquoted_.clear();
    for (; close != std::string_view::npos && close + 1 < text_.size() && text_[close + 1] == '"';
         close = text_.find('"', start)) {
        unquoted_.append(text_.substr(start, close + 1 - start));  // a doubled quote is one quote
        start = close + 2;
    }
    if (close == std::string_view::npos) {
        unclosed_ = true;
        return {};
    }
    i_ = close + 1;
    SkipToFieldEnd();
    if (unquoted_.empty() && i_ == close + 1) return text_.substr(start, close - start);
    unquoted_.append(text_.substr(start, close - start));
    unquoted_.append(text_.substr(close + 1, i_ - close - 1));
    return unquoted_;
}

void CsvScanner::SkipToFieldEnd()
{
    while (i_ < text_.size() && text_[i_] != ',' && !IsLineBreak(text_[i_])) ++i_;
}

void CsvScanner::EndField()
{
    ++column_;
    if (i_ == text_.size()) return;
    const char end = text_[i_++];
    if (!IsLineBreak(end)) return;
    if (end == '\r' && i_ < text_.size() && text_[i_] == '\n') ++i_;
    ++row_;
    column_ = 0;
}

}  // namespace morvak
