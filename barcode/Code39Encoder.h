#pragma once
// Code 39 in element form (9 elements per character, 3 wide), framed by "*", with the optional
// modulo-43 check character.

#include "barcode/BarcodeEncoder.h"

namespace BarcodeLib {

class Code39Encoder : public BarcodeEncoder {
public:
    // The character of (sum of the values) mod 43.
    QString Checksum(const QString& text) const override;
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;

private:
    static constexpr std::string_view startStop_ = "010010100";
    static constexpr std::string_view gap_ = "0";
};

}  // namespace BarcodeLib
