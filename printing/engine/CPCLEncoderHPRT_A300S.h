#pragma once
// The "CPCL-HM-A300S" dialect: single-line texts in resident fonts 20, 3, 5 and 4, nearest by height.

#include "printing/engine/CPCLEncoder.h"

namespace morvak {

class CPCLEncoderHPRT_A300S : public CPCLEncoder {
public:
    using CPCLEncoder::CPCLEncoder;

    bool EncodeNativeText(const KLabel& text) override;
};

}  // namespace morvak
