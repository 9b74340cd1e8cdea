#pragma once
// Makes the encoder of a printer language for one job. BuiltIn() holds the encoders of this
// build (BuiltInEncoders.h says how an encoder joins it); a print context uses it unless it is
// given another factory, as tests do to record what a job sends.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "printing/engine/BaseEncoder.h"
#include "printing/engine/PrinterLanguage.h"

namespace morvak {

class VRLContext;

class EncoderFactory {
public:
    // A new encoder set up for one job.
    using Creator = std::function<std::unique_ptr<BaseEncoder>(const EncoderSetup&)>;
    // The "ESC" language: draws the context's label for the records and writes it as an ESC/POS
    // raster into out, copies times. Returns the result code after setting it, with its message, in
    // the context.
    using RasterJob = std::function<int32_t(VRLContext& context, bool useDefaults, int32_t copies,
                                            std::string_view records, std::vector<uint8_t>& out)>;

    // The encoders and the raster job of this build.
    static const EncoderFactory& BuiltIn();

    // A factory without encoders.
    EncoderFactory() = default;

    void SetCreator(EncoderKind kind, Creator creator);
    void SetRasterJob(RasterJob job);

    // The encoder of a kind; null when this factory has none for it (and always for ESC).
    std::unique_ptr<BaseEncoder> Create(EncoderKind kind, const EncoderSetup& setup) const;
    // Empty when this factory has no raster job.
    const RasterJob& rasterJob() const { return rasterJob_; }

private:
    std::array<Creator, kEncoderKindCount> creators_;
    RasterJob rasterJob_;
};

}  // namespace morvak
