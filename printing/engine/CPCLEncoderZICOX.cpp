#include "printing/engine/CPCLEncoderZICOX.h"

#include "platform/Rounding.h"
#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/CpclTextFonts.h"

namespace morvak {

std::unique_ptr<BaseEncoder> CreateCPCLEncoderZICOX(const EncoderSetup& setup)
{
    return std::make_unique<CPCLEncoderZICOX>(setup);
}

void CPCLEncoderZICOX::EndLabel()
{
    Append("GAP-SENSE\r\nFORM\r\nPRINT\r\n");
}

bool CPCLEncoderZICOX::EncodeNativeText(const KLabel& text)
{
    NativeText native;
    if (!PrepareNativeText(text, false, kCrossedTextKeywords, native)) return false;
    const int32_t h = MulDiv(native.height, 85, 100);
    const CpclFont font = h >= kLargeCpclHeight ? LargeCpclFont(h) : NearestCpclFont(kZicoxFonts, h);
    const std::string m = std::to_string(font.magnification);
    std::string before = native.bold ? "SETBOLD 1\r\n" : "";
    if (native.underline) before += "UNDERLINE ON\r\n";
    before += "SETMAG " + m + " " + m + "\r\n";
    std::string after = native.underline ? "UNDERLINE OFF\r\n" : "";
    if (native.bold) after += "SETBOLD 0\r\n";
    AppendNativeText(before, native, CpclNumbers({font.font, font.size, native.x, native.y}), after);
    return true;
}

}  // namespace morvak
