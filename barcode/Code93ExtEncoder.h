#pragma once
// Code 93 Full ASCII: every code 0 to 127 becomes one or two Code 93 characters, the shifts written
// as the shift characters; shift characters in the text pass unchanged.

#include "barcode/Code93Encoder.h"

namespace BarcodeLib {

class Code93ExtEncoder : public Code93Encoder {
public:
    // C and K of the expansion.
    QString Checksum(const QString& text) const override;
    // Encodes the expansion; check characters appended to it are appended to the text as well.
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;

    // The Code 93 characters that stand for the text.
    static QString Expand(const QString& text);
};

}  // namespace BarcodeLib
