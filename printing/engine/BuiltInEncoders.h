#pragma once
// The encoders built into the program, one creator per printer language.
//
// An encoder joins the build in two steps: its source file defines its creator below (the
// declaration fixes the signature), and BuiltInCreator's case of its kind returns that creator
// instead of nullptr. The raster path of the "ESC" language joins the same way through
// EncodeEscRasterJob and BuiltInRasterJob. A language whose case still returns nullptr fails its
// jobs with "不支持的打印机语言".

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "printing/engine/EncoderFactory.h"

namespace morvak {

std::unique_ptr<BaseEncoder> CreateZPLEncoder(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreateIPLEncoder(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreatePPLAEncoder(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreatePPLBEncoder(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreatePPLEEncoder(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreateCPCLEncoder(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreateCPCLEncoderHPRT(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreateCPCLEncoderHPRT_A300S(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreateCPCLEncoderSPRT(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreateCPCLEncoderZICOX(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreateCPCLEncoderID322(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreateCPCLEncoderZPRT(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreateTSPLEncoder(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreateTSPLEncoderSPRT(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreateTSPLEncoderGPRT(const EncoderSetup& setup);
std::unique_ptr<BaseEncoder> CreateTSPLEncoderHPRT(const EncoderSetup& setup);
int32_t EncodeEscRasterJob(VRLContext& context, bool useDefaults, int32_t copies, std::string_view records,
                           std::vector<uint8_t>& out);

// The creator of a kind; nullptr while the build has no encoder for it, and for ESC.
EncoderFactory::Creator BuiltInCreator(EncoderKind kind);
// EncodeEscRasterJob once the raster path is built, else nullptr.
EncoderFactory::RasterJob BuiltInRasterJob();

}  // namespace morvak
