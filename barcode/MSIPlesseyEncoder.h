#pragma once
// MSI Plessey in module form: 4 bits per digit, with the optional modulo-10 check digit.

#include "barcode/BarcodeEncoder.h"

namespace BarcodeLib {

class MSIPlesseyEncoder : public BarcodeEncoder {
public:
    // Modulo 10: the digits at odd places from the right doubled (digit by digit, so any length
    // works), their digit sum plus the digits at even places; (10 - sum mod 10) mod 10.
    QString Checksum(const QString& text) const override;
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;

private:
    static constexpr std::string_view start_ = "110";
    static constexpr std::string_view stop_ = "1001";
};

}  // namespace BarcodeLib
