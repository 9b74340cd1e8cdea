#include "barcode/Code93Encoder.h"

namespace BarcodeLib {

namespace {

// Characters 0 to 42 in value order; 43 to 46 are the shift characters.
constexpr std::string_view kCode93Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr char16_t kShifts[] = {Code93Encoder::kShiftDollar, Code93Encoder::kShiftPercent,
                                Code93Encoder::kShiftSlash, Code93Encoder::kShiftPlus};
// Modules of the values 0 to 46.
constexpr std::string_view kCode93Patterns[] = {
    "100010100", "101001000", "101000100", "101000010", "100101000", "100100100", "100100010",
    "101010000", "100010010", "100001010", "110101000", "110100100", "110100010", "110010100",
    "110010010", "110001010", "101101000", "101100100", "101100010", "100110100", "100011010",
    "101011000", "101001100", "101000110", "100101100", "100010110", "110110100", "110110010",
    "110101100", "110100110", "110010110", "110011010", "101101100", "101100110", "100110110",
    "100111010", "100101110", "111010100", "111010010", "111001010", "101101110", "101110110",
    "110101110", "100100110", "111011010", "111010110", "100110010",
};

int Code93Value(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128) {
        const size_t i = kCode93Alphabet.find(static_cast<char>(u));
        if (i != std::string_view::npos) return static_cast<int>(i);
    }
    for (int i = 0; i < 4; ++i)
        if (u == kShifts[i]) return 43 + i;
    throw BarcodeError("[Code93] The text contains unsuported chars.");
}

QChar Code93Char(int value)
{
    return value < 43 ? QChar(static_cast<char16_t>(kCode93Alphabet[value])) : QChar(kShifts[value - 43]);
}

// The character of (sum of value x weight) mod 47, weights 1..maxWeight from the right.
QChar Code93Check(const QString& text, int maxWeight)
{
    int sum = 0;
    const qsizetype n = text.size();
    for (qsizetype k = 1; k <= n; ++k)
        sum += Code93Value(text[n - k]) * static_cast<int>((k - 1) % maxWeight + 1);
    return Code93Char(sum % 47);
}

}  // namespace

QString Code93Encoder::Checksum(const QString& text) const
{
    QString check(Code93Check(text, 20));
    check += Code93Check(text + check, 15);
    return check;
}

void Code93Encoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    if (text.isEmpty()) throw BarcodeError("[Code93] Invalid text length 0.");
    if (withCheck) text += Code93Encoder::Checksum(text);
    pattern.reserve(9 * (static_cast<size_t>(text.size()) + 2) + 1);
    pattern.append(startStop_);
    for (QChar c : text) pattern.append(kCode93Patterns[Code93Value(c)]);
    pattern.append(startStop_);
    pattern.append(terminationBar_);
}

}  // namespace BarcodeLib
