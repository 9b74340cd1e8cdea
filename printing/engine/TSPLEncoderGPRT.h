#pragma once
// "TSPL-GP-3120TU": TSPL with a fixed 3-mm gap, ellipses always as graphics and single-line texts
// in the resident font.
#include "printing/engine/TSPLEncoder.h"

namespace morvak {

class TSPLEncoderGPRT : public TSPLEncoder {
public:
    using TSPLEncoder::TSPLEncoder;
    void EncodeEllipse(const KEllipse& ellipse) override;
    bool EncodeNativeText(const KLabel& text) override;

protected:
    void AppendSetup(int32_t gapAcross, int32_t gapDown) override;
};

}  // namespace morvak
