#include "barcode/EAN8Encoder.h"

namespace BarcodeLib {

void EAN8Encoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    CompleteCheckDigit(
        text, withCheck, 7, 8,
        withCheck ? "[EAN8] Invalid text length not equal 7." : "[EAN8] Invalid text length not equal 8.");

    constexpr const char* kNotDigit = "[EAN8] Only numbers suported.";
    pattern.reserve(67);
    pattern.append(guard_);
    for (int i = 0; i < 4; ++i) AppendDigit(pattern, text[i], DigitSet::L, kNotDigit);
    pattern.append(centre_);
    for (int i = 4; i < 8; ++i) AppendDigit(pattern, text[i], DigitSet::R, kNotDigit);
    pattern.append(guard_);
    RequireCheckDigit(text);
}

}  // namespace BarcodeLib
