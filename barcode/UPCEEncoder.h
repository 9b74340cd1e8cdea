#pragma once
// UPC-E: 51 modules; number system and check digit are carried by the L/G parity of the six digits.
// Number systems other than 0 and 1 are refused with "Invalid number".

#include "barcode/EANEncoder.h"

namespace BarcodeLib {

class UPCEEncoder : public EANEncoder {
public:
    // The check digit of the 7-digit text's UPC-A expansion.
    QString Checksum(const QString& text) const override;
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;

private:
    static constexpr std::string_view endGuard_ = "010101";
};

}  // namespace BarcodeLib
