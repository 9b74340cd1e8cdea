#pragma once
// EAN-13: 95 modules; the first digit is carried only by the L/G parity of digits 1-6.

#include "barcode/EANEncoder.h"

namespace BarcodeLib {

class EAN13Encoder : public EANEncoder {
public:
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;
};

}  // namespace BarcodeLib
