#include "barcode/UPCAEncoder.h"

namespace BarcodeLib {

void UPCAEncoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    RequireLength(text, withCheck, 11, 12, "[UPCA] Invalid text length.");
    if (withCheck) text += Checksum(text);

    constexpr const char* kNotDigit = "[UPCA] Only numbers suported.";
    pattern.reserve(95);
    pattern.append(guard_);
    for (int i = 0; i < 6; ++i) AppendDigit(pattern, text[i], DigitSet::L, kNotDigit);
    pattern.append(centre_);
    for (int i = 6; i < 12; ++i) AppendDigit(pattern, text[i], DigitSet::R, kNotDigit);
    pattern.append(guard_);
    if (!withCheck) RequireCheckDigit(text);
}

}  // namespace BarcodeLib
