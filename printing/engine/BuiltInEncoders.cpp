/*
 * Gives each printer language the function that creates its encoder, and gives the one raster-job
 * function. Each named kind except ESC returns its ZPL, IPL, PPL, CPCL or TSPL creator. ESC gets
 * no creator; the function from BuiltInRasterJob encodes its jobs.
 */
#include "printing/engine/BuiltInEncoders.h"

namespace morvak {

// One case per kind, each apart from the next, so that every encoder changes only its own line.
EncoderFactory::Creator BuiltInCreator(EncoderKind kind)
{
    switch (kind) {
    case EncoderKind::ZPL:
        return CreateZPLEncoder;

    case EncoderKind::IPL:
        return CreateIPLEncoder;

    case EncoderKind::PPLA:
        return CreatePPLAEncoder;

    case EncoderKind::PPLB:
        return CreatePPLBEncoder;

    case EncoderKind::PPLE:
        return CreatePPLEEncoder;

    case EncoderKind::CPCL:
        return CreateCPCLEncoder;

    case EncoderKind::CPCL_HPRT:
        return CreateCPCLEncoderHPRT;

    case EncoderKind::CPCL_HPRT_A300S:
        return CreateCPCLEncoderHPRT_A300S;

    case EncoderKind::CPCL_SPRT:
        return CreateCPCLEncoderSPRT;

    case EncoderKind::CPCL_ZICOX:
        return CreateCPCLEncoderZICOX;

    case EncoderKind::CPCL_ID322:
        return CreateCPCLEncoderID322;

    case EncoderKind::CPCL_ZPRT:
        return CreateCPCLEncoderZPRT;

    case EncoderKind::TSPL:
        return CreateTSPLEncoder;

    case EncoderKind::TSPL_SPRT:
        return CreateTSPLEncoderSPRT;

    case EncoderKind::TSPL_GPRT:
        return CreateTSPLEncoderGPRT;

    case EncoderKind::TSPL_HPRT:
        return CreateTSPLEncoderHPRT;

    case EncoderKind::ESC:
        return nullptr;
    }
    // Reached only by a value outside the listed kinds, such as one cast from an unchecked
    // integer.
    return nullptr;
}

EncoderFactory::RasterJob BuiltInRasterJob()
{
    // The raster path is linked in, so this never gives nullptr as it stands.
    return EncodeEscRasterJob;
}

}  // namespace morvak
