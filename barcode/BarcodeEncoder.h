#pragma once
// Base of the linear encoders: content text in, bar pattern out. Bad content throws BarcodeError.
// An encoder holds only the fixed parts set by its constructor and keeps no state between calls.

#include "barcode/BarPattern.h"
#include "barcode/BarcodeError.h"

#include <QString>

namespace BarcodeLib {

class BarcodeEncoder {
public:
    virtual ~BarcodeEncoder() = default;

    // The check character(s) of the text.
    virtual QString Checksum(const QString& text) const = 0;
    // Clears the pattern and builds it. With withCheck the check characters are first appended to
    // the text itself, so that the caller can show them.
    virtual void Encode(QString& text, BarPattern& pattern, bool withCheck) const = 0;

    // The mod-10 check digit: weights 3, 1, 3, ... from the rightmost digit; (10 - sum mod 10) mod 10.
    // A non-digit throws "Invalid number".
    static QChar Mod10CheckDigit(const QString& digits);

protected:
    static bool IsDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
    static int DigitValue(QChar c) { return c.unicode() - u'0'; }
};

}  // namespace BarcodeLib
