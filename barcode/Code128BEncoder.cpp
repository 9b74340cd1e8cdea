#include "barcode/Code128BEncoder.h"

namespace BarcodeLib {

Code128Encoder::Values Code128BEncoder::CodeValues(const QString& text) const
{
    if (text.isEmpty()) throw BarcodeError("[Code128B] Invalid text length.");
    Values values;
    values.reserve(static_cast<size_t>(text.size()) + 1);
    values.push_back(kStartB);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 32 && u < 128) values.push_back(static_cast<uint8_t>(u - 32));
        else if (u == 0x80) values.push_back(kFnc1);
        else throw BarcodeError("[Code128B] The text contains not suported chars.");
    }
    return values;
}

}  // namespace BarcodeLib
