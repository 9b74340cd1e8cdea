#pragma once
// The "CPCL-SP-T11/L21" dialect: single-line texts in resident fonts 55 and 24 with a size; the quarter-turn keywords
// are T90, T180 and T270, with 90 and 270 crossed.

#include "printing/engine/CPCLEncoder.h"

namespace morvak {

class CPCLEncoderSPRT : public CPCLEncoder {
public:
    using CPCLEncoder::CPCLEncoder;

    bool EncodeNativeText(const KLabel& text) override;
};

}  // namespace morvak
