#include "barcode/MSIPlesseyEncoder.h"

namespace BarcodeLib {

QString MSIPlesseyEncoder::Checksum(const QString& text) const
{
    // Doubling the odd-place number carries exactly where a doubled digit reaches 10, so the digit
    // sum of the double is the sum of the doubled digits' digit sums.
    int sum = 0;
    const qsizetype n = text.size();
    for (qsizetype place = 1; place <= n; ++place) {
        const QChar c = text[n - place];
        if (!IsDigit(c)) throw BarcodeError("Invalid number");
        const int d = DigitValue(c);
        sum += place % 2 == 1 ? (2 * d >= 10 ? 2 * d - 9 : 2 * d) : d;
    }
    return QString(QChar(static_cast<char16_t>(u'0' + (10 - sum % 10) % 10)));
}

void MSIPlesseyEncoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    if (text.isEmpty()) throw BarcodeError("[MSIPlessey] Invalid text length .");
    if (withCheck) text += Checksum(text);

    pattern.reserve(12 * static_cast<size_t>(text.size()) + 7);
    pattern.append(start_);
    for (QChar c : text) {
        if (!IsDigit(c)) throw BarcodeError("[MSIPlessey] Only numbers suported.");
        const int d = DigitValue(c);
        for (int bit = 3; bit >= 0; --bit) pattern.append((d >> bit) & 1 ? "110" : "100");
    }
    pattern.append(stop_);
}

}  // namespace BarcodeLib
