#include "barcode/Standard2of5Encoder.h"

namespace BarcodeLib {

namespace {

constexpr std::string_view kStandard2of5Digits[] = {
    "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010",
};

}  // namespace

std::string_view Standard2of5Encoder::DigitElements(QChar digit, const char* message)
{
    if (!IsDigit(digit)) throw BarcodeError(message);
    return kStandard2of5Digits[DigitValue(digit)];
}

QString Standard2of5Encoder::Checksum(const QString& text) const
{
    return QString(Mod10CheckDigit(text));
}

void Standard2of5Encoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    if (text.isEmpty()) throw BarcodeError("[Standard2of5] Invalid text length 0.");
    if (withCheck) text += Checksum(text);

    pattern.reserve(10 * static_cast<size_t>(text.size()) + 11);
    pattern.append(start_);
    for (QChar c : text) {
        const std::string_view bars = DigitElements(c, "[Standard2of5] Only numbers suported.");
        for (char bar : bars) {
            const char pair[2] = {bar, '0'};  // every space narrow
            pattern.append(std::string_view(pair, 2));
        }
    }
    pattern.append(stop_);
}

}  // namespace BarcodeLib
