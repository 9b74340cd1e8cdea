#include "printing/engine/CPCLEncoderZPRT.h"

#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/CpclTextFonts.h"

namespace morvak {

std::unique_ptr<BaseEncoder> CreateCPCLEncoderZPRT(const EncoderSetup& setup)
{
    return std::make_unique<CPCLEncoderZPRT>(setup);
}

bool CPCLEncoderZPRT::EncodeNativeText(const KLabel& text)
{
    return EncodeTableFontText(text, kZprtFonts, kCrossedTextKeywords);
}

}  // namespace morvak
