/*
 * Factory and header override for a TSPL dialect whose set-up is a fixed string.
 */
#include "printing/engine/TSPLEncoderHPRT.h"

#include "printing/engine/BuiltInEncoders.h"

namespace morvak {

std::unique_ptr<BaseEncoder> CreateTSPLEncoderHPRT(const EncoderSetup& setup)
{
    return std::make_unique<TSPLEncoderHPRT>(setup);
}

// Both gaps are ignored and SPEED and DENSITY are never sent.
void TSPLEncoderHPRT::AppendSetup(int32_t, int32_t)
{
    out_ += "GAP 2 mm,0 mm\r\nDIRECTION 1\r\nREFERENCE 0,0\r\nSHIFT 0\r\nCLS\r\n";
}

}  // namespace morvak
