#pragma once
// "TSPL-SP-T11/L21": TSPL with single-line texts in the resident font.
#include "printing/engine/TSPLEncoder.h"

namespace morvak {

class TSPLEncoderSPRT : public TSPLEncoder {
public:
    using TSPLEncoder::TSPLEncoder;
    bool EncodeNativeText(const KLabel& text) override;
};

}  // namespace morvak
