#include "barcode/EAN13Encoder.h"

namespace BarcodeLib {

namespace {

// Parity of digits 1-6 by the first digit; '1' selects G (ISO/IEC 15420 table 6).
constexpr std::string_view kEan13Parity[] = {
    "000000", "001011", "001101", "001110", "010011", "011001", "011100", "010101", "010110", "011010",
};

}  // namespace

void EAN13Encoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    CompleteCheckDigit(text, withCheck, 12, 13, "[EAN13] Invalid text length .");

    constexpr const char* kNotDigit = "[EAN13] Only numbers suported.";
    if (!IsDigit(text[0])) throw BarcodeError(kNotDigit);
    const std::string_view parity = kEan13Parity[DigitValue(text[0])];
    pattern.reserve(95);
    pattern.append(guard_);
    for (int i = 1; i <= 6; ++i)
        AppendDigit(pattern, text[i], parity[i - 1] == '1' ? DigitSet::G : DigitSet::L, kNotDigit);
    pattern.append(centre_);
    for (int i = 7; i <= 12; ++i) AppendDigit(pattern, text[i], DigitSet::R, kNotDigit);
    pattern.append(guard_);
    RequireCheckDigit(text);
}

}  // namespace BarcodeLib
