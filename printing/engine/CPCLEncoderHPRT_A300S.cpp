#include "printing/engine/CPCLEncoderHPRT_A300S.h"

#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/CpclTextFonts.h"

namespace morvak {

std::unique_ptr<BaseEncoder> CreateCPCLEncoderHPRT_A300S(const EncoderSetup& setup)
{
    return std::make_unique<CPCLEncoderHPRT_A300S>(setup);
}

bool CPCLEncoderHPRT_A300S::EncodeNativeText(const KLabel& text)
{
    return EncodeTableFontText(text, kHprtA300SFonts, kCrossedTextKeywords);
}

}  // namespace morvak
