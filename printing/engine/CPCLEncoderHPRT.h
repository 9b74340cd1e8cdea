#pragma once
// The "CPCL-HM" dialect: single-line texts in resident fonts 55, 8 and 4 magnified by SETMAG.

#include "printing/engine/CPCLEncoder.h"

namespace morvak {

class CPCLEncoderHPRT : public CPCLEncoder {
public:
    using CPCLEncoder::CPCLEncoder;

    bool EncodeNativeText(const KLabel& text) override;
};

}  // namespace morvak
