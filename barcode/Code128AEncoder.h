#pragma once
// Code 128 kept to code set A; U+0080 stands for FNC1.

#include "barcode/Code128Encoder.h"

namespace BarcodeLib {

class Code128AEncoder : public Code128Encoder {
public:
    Values CodeValues(const QString& text) const override;
};

}  // namespace BarcodeLib
