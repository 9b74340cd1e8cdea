#include "barcode/Code11Encoder.h"

namespace BarcodeLib {

namespace {

constexpr const char* kUnsupported = "[Code11] The text contains not suported chars.";

// Modules of "0" to "9" and "-".
constexpr std::string_view kCode11Patterns[] = {
    "101011",  "1101011", "1001011", "1100101", "1011011", "1101101",
    "1001101", "1010011", "1101001", "110101",  "101101",
};

// 0 to 9 for digits, 10 for "-".
int Code11Value(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u == u'-') return 10;
    throw BarcodeError(kUnsupported);
}

QChar Code11Char(int value)
{
    return value == 10 ? QChar(u'-') : QChar(static_cast<char16_t>(u'0' + value));
}

// Sum of value x weight with the weights 1..maxWeight from the rightmost character, cycling, mod 11.
QChar Code11Check(const QString& text, int maxWeight)
{
    int sum = 0;
    const qsizetype n = text.size();
    for (qsizetype k = 1; k <= n; ++k)
        sum = (sum + Code11Value(text[n - k]) * static_cast<int>((k - 1) % maxWeight + 1)) % 11;
    return Code11Char(sum);
}

}  // namespace

QString Code11Encoder::Checksum(const QString& text) const
{
    QString check(Code11Check(text, 10));
    if (text.size() >= 9) check += Code11Check(text + check, 9);
    return check;
}

void Code11Encoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    if (text.isEmpty()) throw BarcodeError("[Code11] Invalid text length 0.");
    if (withCheck) text += Checksum(text);
    pattern.reserve(8 * (static_cast<size_t>(text.size()) + 2));
    pattern.append(startStop_);
    pattern.append(gap_);
    for (QChar c : text) {
        pattern.append(kCode11Patterns[Code11Value(c)]);
        pattern.append(gap_);
    }
    pattern.append(startStop_);
}

}  // namespace BarcodeLib
