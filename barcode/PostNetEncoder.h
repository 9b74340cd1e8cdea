#pragma once
// POSTNET: one pattern character per bar, '1' full and '0' half; frame bars at both ends.

#include "barcode/BarcodeEncoder.h"

namespace BarcodeLib {

class PostNetEncoder : public BarcodeEncoder {
public:
    // (10 - sum of the digits mod 10) mod 10.
    QString Checksum(const QString& text) const override;
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;

private:
    static constexpr std::string_view frameBar_ = "1";
};

}  // namespace BarcodeLib
