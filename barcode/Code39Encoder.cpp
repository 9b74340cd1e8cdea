#include "barcode/Code39Encoder.h"

namespace BarcodeLib {

namespace {

// Characters in value order, 0 to 42.
constexpr std::string_view kCode39Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Bar, space, bar, ... of each character of kCode39Alphabet; '1' is wide.
constexpr std::string_view kCode39Patterns[] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000",
    "000100101", "100100100", "001100100", "100001001", "001001001", "101001000", "000011001",
    "100011000", "001011000", "000001101", "100001100", "001001100", "000011100", "100000011",
    "001000011", "101000010", "000010011", "100010010", "001010010", "000000111", "100000110",
    "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000",
    "011010000", "010000101", "110000100", "011000100", "010101000", "010100010", "010001010",
    "000101010",
};

int Code39Value(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128) {
        const size_t i = kCode39Alphabet.find(static_cast<char>(u));
        if (i != std::string_view::npos) return static_cast<int>(i);
    }
    throw BarcodeError("[Code39] The text contains unsuported chars.");
}

}  // namespace

QString Code39Encoder::Checksum(const QString& text) const
{
    int sum = 0;
    for (QChar c : text) sum += Code39Value(c);
    return QString(QChar(static_cast<char16_t>(kCode39Alphabet[sum % 43])));
}

void Code39Encoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    if (text.isEmpty()) throw BarcodeError("[Code39] Invalid text length 0.");
    if (withCheck) text += Code39Encoder::Checksum(text);
    pattern.reserve(10 * (static_cast<size_t>(text.size()) + 2));
    pattern.append(startStop_);
    for (QChar c : text) {
        pattern.append(gap_);
        pattern.append(kCode39Patterns[Code39Value(c)]);
    }
    pattern.append(gap_);
    pattern.append(startStop_);
}

}  // namespace BarcodeLib
