#pragma once
// Code 128 that packs every two adjacent digits into set C; other characters go into set A or B.

#include "barcode/Code128Encoder.h"

namespace BarcodeLib {

class Code128CEncoder : public Code128Encoder {
public:
    Values CodeValues(const QString& text) const override;
};

}  // namespace BarcodeLib
