#include "printing/engine/CPCLEncoderID322.h"

#include "platform/Rounding.h"
#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/CpclTextFonts.h"

namespace morvak {

std::unique_ptr<BaseEncoder> CreateCPCLEncoderID322(const EncoderSetup& setup)
{
    return std::make_unique<CPCLEncoderID322>(setup);
}

bool CPCLEncoderID322::EncodeNativeText(const KLabel& text)
{
    NativeText native;
    if (!PrepareNativeText(text, true, kCrossedTextKeywords, native)) return false;
    const int32_t h = MulDiv(native.height, 85, 100);
    CpclFont font = NearestCpclFont(kId322Fonts, h);
    if (h >= kLargeCpclHeight) {
        font = LargeCpclFont(h);
        font.size = 11 * font.magnification;
    }
    std::string before = native.reversed ? "IT 1\r\n" : "IT 0\r\n";
    before += native.bold ? "SETBOLD 1\r\n" : "SETBOLD 0\r\n";
    before += native.underline ? "UT 1\r\n" : "UT 0\r\n";
    std::string after = native.reversed ? "IT 0\r\n" : "";
    if (native.underline) after += "UT 0\r\n";
    if (native.bold) after += "SETBOLD 0\r\n";
    AppendNativeText(before, native, CpclNumbers({font.font, font.size, native.x, native.y}), after);
    return true;
}

}  // namespace morvak
