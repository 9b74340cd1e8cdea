#pragma once
// The printer languages a label can name, and the encoder that writes each. A label's language
// name is looked up without regard to case; an empty or unknown name means ZPL.

#include <QString>
#include <cstddef>
#include <span>

namespace morvak {

enum class EncoderKind {
    PPLA,
    PPLB,
    PPLE,
    IPL,
    CPCL,
    CPCL_HPRT,
    CPCL_HPRT_A300S,
    CPCL_SPRT,
    CPCL_ZICOX,
    CPCL_ID322,
    CPCL_ZPRT,
    TSPL,
    TSPL_SPRT,
    TSPL_GPRT,
    TSPL_HPRT,
    ESC,  // no encoder: the whole label drawn and sent as an ESC/POS raster
    ZPL,
};

inline constexpr size_t kEncoderKindCount = static_cast<size_t>(EncoderKind::ZPL) + 1;

struct PrinterLanguage {
    const char* name;  // as labels name it; empty for the row of every other name
    EncoderKind kind;
    const char* encoderClass;  // the class that writes the language; empty for ESC
};

// The 17 rows in lookup order; the last one, ZPL, stands for every name the others do not match.
std::span<const PrinterLanguage> PrinterLanguages();

// The row of a label's language name, compared without regard to case.
const PrinterLanguage& FindPrinterLanguage(const QString& name);

}  // namespace morvak
