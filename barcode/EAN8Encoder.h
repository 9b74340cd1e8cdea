#pragma once
// EAN-8: 67 modules, digits 0-3 in L codes and 4-7 in R codes.

#include "barcode/EANEncoder.h"

namespace BarcodeLib {

class EAN8Encoder : public EANEncoder {
public:
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;
};

}  // namespace BarcodeLib
