/*
 * Factory and overrides for a TSPL dialect whose header is fixed, whose ellipses are always drawn
 * as graphics and whose single-line texts are first tried in the resident font.
 */
#include "printing/engine/TSPLEncoderGPRT.h"

#include "printing/engine/BuiltInEncoders.h"

namespace morvak {

std::unique_ptr<BaseEncoder> CreateTSPLEncoderGPRT(const EncoderSetup& setup)
{
    return std::make_unique<TSPLEncoderGPRT>(setup);
}

// Both gaps are ignored, so every label gets the same header whatever the sheet's gap is.
void TSPLEncoderGPRT::AppendSetup(int32_t, int32_t)
{
    out_ += "GAP 3 mm,0 mm\r\nSPEED 4\r\nDENSITY 8\r\nDIRECTION 1\r\nREFERENCE 0,0\r\nSHIFT 0\r\nCLS\r\n";
}

void TSPLEncoderGPRT::EncodeEllipse(const KEllipse& ellipse)
{
    AppendEllipseGraphic(ellipse);
}

bool TSPLEncoderGPRT::EncodeNativeText(const KLabel& text)
{
    return ResidentFontText(text);
}

}  // namespace morvak
