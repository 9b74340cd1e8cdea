#pragma once
// The "CPCL-ZPRT" dialect: single-line texts in resident fonts 0, 7, 5 and 4, nearest by height.

#include "printing/engine/CPCLEncoder.h"

namespace morvak {

class CPCLEncoderZPRT : public CPCLEncoder {
public:
    using CPCLEncoder::CPCLEncoder;

    bool EncodeNativeText(const KLabel& text) override;
};

}  // namespace morvak
