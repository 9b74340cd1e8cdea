#pragma once
// UPC-A: 95 modules, digits 0-5 in L codes and 6-11 in R codes.

#include "barcode/EANEncoder.h"

namespace BarcodeLib {

class UPCAEncoder : public EANEncoder {
public:
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;
};

}  // namespace BarcodeLib
