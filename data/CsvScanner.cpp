#include "data/CsvScanner.h"

#include <charconv>
#include <cmath>

namespace morvak {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Moves i past a run of digits; false when there is none.
bool SkipDigits(std::string_view text, size_t& i)
{
    const size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i > start;
}

// An optional minus, an integer part without leading zeros, then an optional fraction and exponent.
bool WrittenAsNumber(std::string_view text)
{
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    if (i < text.size() && text[i] == '0') {
        ++i;
    } else if (!SkipDigits(text, i)) {
        return false;
    }
    if (i < text.size() && text[i] == '.' && !SkipDigits(text, ++i)) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!SkipDigits(text, i)) return false;
    }
    return i == text.size();
}

}  // namespace

bool CsvScanner::NumberOf(std::string_view text, double& value)
{
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!WrittenAsNumber(text)) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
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
