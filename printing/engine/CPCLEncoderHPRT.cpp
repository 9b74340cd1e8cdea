#include "printing/engine/CPCLEncoderHPRT.h"

#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/CpclTextFonts.h"

namespace morvak {

std::unique_ptr<BaseEncoder> CreateCPCLEncoderHPRT(const EncoderSetup& setup)
{
    return std::make_unique<CPCLEncoderHPRT>(setup);
}

bool CPCLEncoderHPRT::EncodeNativeText(const KLabel& text)
{
    NativeText native;
    if (!PrepareNativeText(text, false, kCrossedTextKeywords, native)) return false;
    const CpclFont font = HprtFont(native.height);
    const std::string m = std::to_string(font.magnification);
    std::string before = native.bold ? "SETBOLD 1\r\n" : "";
    before += "SETMAG " + m + " " + m + "\r\n";
    std::string after = font.magnification != 1 ? "SETMAG 1 1\r\n" : "";
    if (native.bold) after += "SETBOLD 0\r\n";
    AppendNativeText(before, native, std::to_string(font.font) + " 0 " + CpclNumbers({native.x, native.y}), after);
    return true;
}

}  // namespace morvak
