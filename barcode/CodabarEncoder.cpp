#include "barcode/CodabarEncoder.h"

namespace BarcodeLib {

namespace {

constexpr std::string_view kCodabarAlphabet = "0123456789-$:/.+ABCD";
// Bar, space, bar, ... of each character of kCodabarAlphabet; '1' is wide.
constexpr std::string_view kCodabarPatterns[] = {
    "0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001", "0100100",
    "0110000", "1001000", "0001100", "0011000", "1000101", "1010001", "1010100", "0010101",
    "0011010", "0101001", "0001011", "0001110",
};

// Pattern of a character of kCodabarAlphabet; data characters only unless letters are allowed.
std::string_view CharPattern(char16_t c, bool letters)
{
    const size_t end = letters ? kCodabarAlphabet.size() : kCodabarAlphabet.size() - 4;
    for (size_t i = 0; i < end; ++i)
        if (c == static_cast<char16_t>(kCodabarAlphabet[i])) return kCodabarPatterns[i];
    throw BarcodeError("[Codabar] The text contains not suported chars.");
}

}  // namespace

QString CodabarEncoder::Checksum(const QString&) const
{
    return {};
}

void CodabarEncoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    if (withCheck) text += Checksum(text);
    pattern.reserve(8 * (static_cast<size_t>(text.size()) + 2));
    pattern.append(CharPattern(static_cast<char16_t>(start_), true));
    for (QChar c : text) {
        pattern.append(gap_);
        pattern.append(CharPattern(c.unicode(), false));
    }
    pattern.append(gap_);
    pattern.append(CharPattern(static_cast<char16_t>(stop_), true));
}

}  // namespace BarcodeLib
