#include "barcode/BarcodeEncoder.h"

namespace BarcodeLib {

QChar BarcodeEncoder::Mod10CheckDigit(const QString& digits)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (!IsDigit(digits[i])) throw BarcodeError("Invalid number");
        sum = (sum + DigitValue(digits[i]) * weight) % 10;
        weight = 4 - weight;
    }
    return QChar(static_cast<char16_t>(u'0' + (10 - sum) % 10));
}

}  // namespace BarcodeLib
