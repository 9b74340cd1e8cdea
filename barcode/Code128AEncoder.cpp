#include "barcode/Code128AEncoder.h"

namespace BarcodeLib {

Code128Encoder::Values Code128AEncoder::CodeValues(const QString& text) const
{
    if (text.isEmpty()) throw BarcodeError("[Code128A] Invalid text length.");
    Values values;
    values.reserve(static_cast<size_t>(text.size()) + 1);
    values.push_back(kStartA);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 32) values.push_back(static_cast<uint8_t>(u + 64));
        else if (u < 96) values.push_back(static_cast<uint8_t>(u - 32));
        else if (u == 0x80) values.push_back(kFnc1);
        else throw BarcodeError("[Code128A] The text contains not suported chars.");
    }
    return values;
}

}  // namespace BarcodeLib
