#include "printing/engine/CPCLEncoderSPRT.h"

#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/CpclTextFonts.h"

namespace morvak {

namespace {

constexpr CpclTextKeywords kSprtKeywords = {"TEXT ", "T270 ", "T180 ", "T90 "};

}  // namespace

std::unique_ptr<BaseEncoder> CreateCPCLEncoderSPRT(const EncoderSetup& setup)
{
    return std::make_unique<CPCLEncoderSPRT>(setup);
}

bool CPCLEncoderSPRT::EncodeNativeText(const KLabel& text)
{
    return EncodeTableFontText(text, kSprtFonts, kSprtKeywords);
}

}  // namespace morvak
