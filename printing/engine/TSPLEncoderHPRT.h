#pragma once
// "TSPL-HP-HT300": TSPL with a fixed 2-mm gap and without SPEED and DENSITY.
#include "printing/engine/TSPLEncoder.h"

namespace morvak {

class TSPLEncoderHPRT : public TSPLEncoder {
public:
    using TSPLEncoder::TSPLEncoder;

protected:
    void AppendSetup(int32_t gapAcross, int32_t gapDown) override;
};

}  // namespace morvak
