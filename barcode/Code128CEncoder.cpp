#include "barcode/Code128CEncoder.h"

namespace BarcodeLib {

Code128Encoder::Values Code128CEncoder::CodeValues(const QString& text) const
{
    if (text.isEmpty()) throw BarcodeError("[Code128] Invalid text length 0.");

    CodeSet set = StartSet(text);
    Values values;
    values.reserve(static_cast<size_t>(text.size()) * 2 + 1);
    values.push_back(StartValue(set));
    const qsizetype n = text.size();
    for (qsizetype j = 0; j < n;) {
        if (DigitPairAt(text, j)) {
            if (set != CodeSet::C) values.push_back(kCodeC);
            set = CodeSet::C;
            values.push_back(PairValue(text, j));
            j += 2;
            continue;
        }
        const char16_t u = text[j].unicode();
        const bool toB = set == CodeSet::A ? u > 95 : u > 31;
        if (toB && set != CodeSet::B) values.push_back(kCodeB);
        if (!toB && set != CodeSet::A) values.push_back(kCodeA);
        set = toB ? CodeSet::B : CodeSet::A;
        values.push_back(static_cast<uint8_t>(toB ? CodeValueSetB(text[j]) : CodeValueSetA(text[j])));
        ++j;
    }
    return values;
}

}  // namespace BarcodeLib
