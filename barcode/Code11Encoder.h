#pragma once
// Code 11 in module form (narrow 1 module, wide 2), with the check characters C and K.

#include "barcode/BarcodeEncoder.h"

namespace BarcodeLib {

class Code11Encoder : public BarcodeEncoder {
public:
    // C (weights 1 to 10 from the right), followed by K (weights 1 to 9 over the text and C) when the
    // text has 9 or more characters.
    QString Checksum(const QString& text) const override;
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;

private:
    static constexpr std::string_view gap_ = "0";
    static constexpr std::string_view startStop_ = "1011001";
};

}  // namespace BarcodeLib
