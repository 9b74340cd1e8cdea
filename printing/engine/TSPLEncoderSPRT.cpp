/*
 * Factory and text override for a TSPL dialect that tries the resident font before falling back.
 */
#include "printing/engine/TSPLEncoderSPRT.h"

#include "printing/engine/BuiltInEncoders.h"

namespace morvak {

std::unique_ptr<BaseEncoder> CreateTSPLEncoderSPRT(const EncoderSetup& setup)
{
    return std::make_unique<TSPLEncoderSPRT>(setup);
}

bool TSPLEncoderSPRT::EncodeNativeText(const KLabel& text)
{
    return ResidentFontText(text);
}

}  // namespace morvak
