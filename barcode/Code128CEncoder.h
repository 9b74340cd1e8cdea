#pragma once
// Code 128 that packs every two adjacent digits into set C; other characters go into set A or B.

#include "barcode/Code128Encoder.h"

namespace BarcodeLib {

class Code128CEncoder : public Code128Encoder {
public:
    // The text is left unchanged; the check flag is ignored.
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;
};

}  // namespace BarcodeLib
