/*
 * Holds the fixed table of language names, their encoder kinds and encoder class names, and looks
 * a label's language up in it. The rows follow EncoderKind order, and kEncoderKindCount gives the
 * table's size. Lookup compares every row but the last, without regard to case, and returns the
 * first match. It falls back to the last row, ZPL, for an empty or unknown name.
 */
#include "printing/engine/PrinterLanguage.h"

#include <array>

namespace morvak {

namespace {

constexpr std::array<PrinterLanguage, kEncoderKindCount> kLanguages{{
    {"PPLA", EncoderKind::PPLA, "PPLAEncoder"},
    {"PPLB", EncoderKind::PPLB, "PPLBEncoder"},
    {"PPLE", EncoderKind::PPLE, "PPLEEncoder"},
    {"IPL", EncoderKind::IPL, "IPLEncoder"},
    {"CPCL", EncoderKind::CPCL, "CPCLEncoder"},
    {"CPCL-HM", EncoderKind::CPCL_HPRT, "CPCLEncoderHPRT"},
    {"CPCL-HM-A300S", EncoderKind::CPCL_HPRT_A300S, "CPCLEncoderHPRT_A300S"},
    {"CPCL-SP-T11/L21", EncoderKind::CPCL_SPRT, "CPCLEncoderSPRT"},
    {"CPCL-ZICOX-CC3", EncoderKind::CPCL_ZICOX, "CPCLEncoderZICOX"},
    {"CPCL-IZM-ID332", EncoderKind::CPCL_ID322, "CPCLEncoderID322"},
    {"CPCL-ZPRT", EncoderKind::CPCL_ZPRT, "CPCLEncoderZPRT"},
    {"TSPL", EncoderKind::TSPL, "TSPLEncoder"},
    {"TSPL-SP-T11/L21", EncoderKind::TSPL_SPRT, "TSPLEncoderSPRT"},
    {"TSPL-GP-3120TU", EncoderKind::TSPL_GPRT, "TSPLEncoderGPRT"},
    {"TSPL-HP-HT300", EncoderKind::TSPL_HPRT, "TSPLEncoderHPRT"},
    {"ESC", EncoderKind::ESC, ""},
    {"", EncoderKind::ZPL, "ZPLEncoder"},
}};

}  // namespace

std::span<const PrinterLanguage> PrinterLanguages()
{
    return kLanguages;
}

const PrinterLanguage& FindPrinterLanguage(const QString& name)
{
    // The loop stops before the last row, whose name is empty, so that row is reached only as the
    // fallback.
    for (size_t i = 0; i + 1 < kLanguages.size(); ++i) {
        if (name.compare(QLatin1String(kLanguages[i].name), Qt::CaseInsensitive) == 0) return kLanguages[i];
    }
    return kLanguages.back();
}

}  // namespace morvak
