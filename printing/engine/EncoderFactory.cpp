/*
 * Keeps one encoder creator per language kind, indexed by the kind's value, and one raster job.
 * BuiltIn fills a single shared factory on first use from PrinterLanguages and the built-in
 * creators; Create then looks up a kind's creator and calls it for each job.
 */
#include "printing/engine/EncoderFactory.h"

#include "printing/engine/BuiltInEncoders.h"

namespace morvak {

const EncoderFactory& EncoderFactory::BuiltIn()
{
    // A function-local static is built once, on the first call, even when several threads make it.
    static const EncoderFactory factory = [] {
        EncoderFactory built;
        for (const PrinterLanguage& language : PrinterLanguages())
            built.SetCreator(language.kind, BuiltInCreator(language.kind));
        built.SetRasterJob(BuiltInRasterJob());
        return built;
    }();
    return factory;
}

void EncoderFactory::SetCreator(EncoderKind kind, Creator creator)
{
    creators_[static_cast<size_t>(kind)] = std::move(creator);
}

void EncoderFactory::SetRasterJob(RasterJob job)
{
    rasterJob_ = std::move(job);
}

std::unique_ptr<BaseEncoder> EncoderFactory::Create(EncoderKind kind, const EncoderSetup& setup) const
{
    const Creator& creator = creators_[static_cast<size_t>(kind)];
    // ESC never yields an encoder here, even with a creator set; its output comes from the raster
    // job instead.
    return creator && kind != EncoderKind::ESC ? creator(setup) : nullptr;
}

}  // namespace morvak
