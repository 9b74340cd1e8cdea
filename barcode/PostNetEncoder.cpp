#include "barcode/PostNetEncoder.h"

namespace BarcodeLib {

namespace {

constexpr const char* kNotDigit = "[PostNet] O padrao suporta apenas numeros.";

constexpr std::string_view kPostNetDigits[] = {
    "11000", "00011", "00101", "00110", "01001", "01010", "01100", "10001", "10010", "10100",
};

}  // namespace

QString PostNetEncoder::Checksum(const QString& text) const
{
    int sum = 0;
    for (QChar c : text) {
        if (!IsDigit(c)) throw BarcodeError(kNotDigit);
        sum += DigitValue(c);
    }
    return QString(QChar(static_cast<char16_t>(u'0' + (10 - sum % 10) % 10)));
}

void PostNetEncoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    if (text.isEmpty()) throw BarcodeError("[PostNet] Tamanho de texto invalido 0.");
    if (withCheck) text += Checksum(text);

    pattern.reserve(5 * static_cast<size_t>(text.size()) + 2);
    pattern.append(frameBar_);
    for (QChar c : text) {
        if (!IsDigit(c)) throw BarcodeError(kNotDigit);
        pattern.append(kPostNetDigits[DigitValue(c)]);
    }
    pattern.append(frameBar_);
}

}  // namespace BarcodeLib
