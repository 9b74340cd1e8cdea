#pragma once
// Code 39 Full ASCII: every code 0 to 127 becomes one or two Code 39 characters.

#include "barcode/Code39Encoder.h"

namespace BarcodeLib {

class Code39ExtEncoder : public Code39Encoder {
public:
    // The modulo-43 check character of the expansion.
    QString Checksum(const QString& text) const override;
    // Encodes the expansion; a check character appended to it is appended to the text as well.
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;

    // The Code 39 characters that stand for the text.
    static QString Expand(const QString& text);
    // The Full ASCII representation of one code below 128.
    static const char* FullAscii(char16_t code);
};

}  // namespace BarcodeLib
