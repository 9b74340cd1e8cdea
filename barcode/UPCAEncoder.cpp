#include "barcode/UPCAEncoder.h"

namespace BarcodeLib {

void UPCAEncoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    CompleteCheckDigit(text, withCheck, 11, 12, "[UPCA] Invalid text length.");

    constexpr const char* kNotDigit = "[UPCA] Only numbers suported.";
    pattern.reserve(95);
    pattern.append(guard_);
    for (int i = 0; i < 6; ++i) AppendDigit(pattern, text[i], DigitSet::L, kNotDigit);
    pattern.append(centre_);
    for (int i = 6; i < 12; ++i) AppendDigit(pattern, text[i], DigitSet::R, kNotDigit);
    pattern.append(guard_);
    RequireCheckDigit(text);
}

}  // namespace BarcodeLib
