#pragma once
// The fields of CSV text in UTF-8 (RFC 4180: quoted fields, doubled quotes, line breaks inside
// quotes), one after another with their row and column. Each of "\r", "\n" and "\r\n" ends a row.
// A quoted field takes what follows its closing quote up to the next comma or line end as it
// stands. Empty fields are skipped. A field counts as a number only when its number prints back
// as the field is written ("12", "-0.5", "9.9"; not "007", "9.90", "1e3", "-0", " 12", "+1" or
// a code of 16 digits), so a column of numbers gives every value its text as written.

#include <cstdint>
#include <string>
#include <string_view>

namespace morvak {

struct CsvField {
    int64_t row = 0;     // 0-based
    int32_t column = 0;  // 0-based
    std::string_view text;  // valid until the next call of Next
    bool isNumber = false;
    double number = 0;
};

class CsvScanner {
public:
    explicit CsvScanner(std::string_view utf8) : text_(utf8) {}

    // The next field that is not empty; false at the end, or at a quoted field whose quotes do
    // not close (Unclosed() then true; the row is UnclosedRow()).
    bool Next(CsvField& field);
    bool Unclosed() const { return unclosed_; }
    int64_t UnclosedRow() const { return row_; }

    // The number a field's text is written as, when it prints back as that text (see above);
    // false for other texts.
    static bool NumberOf(std::string_view text, double& value);

private:
    // Moves i_ past the field that starts there and gives its text.
    std::string_view Field();
    std::string_view Quoted();
    void SkipToFieldEnd();
    // Moves past the comma or line end after a field.
    void EndField();

    std::string_view text_;
    size_t i_ = 0;
    int64_t row_ = 0;
    int32_t column_ = 0;
    bool unclosed_ = false;
    std::string unquoted_;  // a quoted field's text when it is not a part of text_
};

}  // namespace morvak
