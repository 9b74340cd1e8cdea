#include "barcode/Interleaved2of5Encoder.h"

namespace BarcodeLib {

void Interleaved2of5Encoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    if (text.isEmpty()) throw BarcodeError("[Interleaved2of5] Invalid text length 0.");
    if (withCheck) text += Checksum(text);
    if (text.size() % 2 != 0) text.prepend(u'0');

    constexpr const char* kNotDigit = "[Interleaved2of5] Only numbers suported.";
    pattern.reserve(5 * static_cast<size_t>(text.size()) + 7);
    pattern.append(start_);
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const std::string_view bars = DigitElements(text[i], kNotDigit);
        const std::string_view spaces = DigitElements(text[i + 1], kNotDigit);
        for (size_t k = 0; k < 5; ++k) {
            const char pair[2] = {bars[k], spaces[k]};
            pattern.append(std::string_view(pair, 2));
        }
    }
    pattern.append(stop_);
}

}  // namespace BarcodeLib
