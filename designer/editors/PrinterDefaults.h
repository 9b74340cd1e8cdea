#pragma once
// A printer's document defaults as the paper import reads them (the fields of a DEVMODE it uses),
// and the rules that turn them into the paper's resolution and size. Lengths of the paper size
// are in 0.1 mm; the results are in 0.01 mm.

#include <cstdint>
#include <optional>

namespace morvak {

struct PrinterDefaults {
    static constexpr uint32_t kPaperSize = 0x00000002;  // which members are set
    static constexpr uint32_t kPaperLength = 0x00000004;
    static constexpr uint32_t kPaperWidth = 0x00000008;
    static constexpr uint32_t kPrintQuality = 0x00000400;
    static constexpr uint32_t kYResolution = 0x00002000;

    uint32_t fields = 0;
    int32_t paperCode = 0;    // DMPAPER code
    int32_t paperWidth = 0;   // 0.1 mm
    int32_t paperLength = 0;  // 0.1 mm
    int32_t printQuality = 0;  // dpi, or a negative quality level
    int32_t yResolution = 0;   // dpi
};

// What an import changes; an empty member stays as it is.
struct ImportedPaper {
    std::optional<int32_t> dpi;
    std::optional<int32_t> width;  // 0.01 mm
    std::optional<int32_t> height;
};

// The size of a DMPAPER code in whole millimetres; false for a code the table does not hold.
bool PaperCodeSize(int32_t code, int32_t& widthMm, int32_t& heightMm);

// The resolution: the print quality when flagged (a negative quality level leaves the resolution
// alone), else the flagged y resolution, else whichever of the two is at least 1. The size: the
// flagged width and length, else the flagged paper code's size.
ImportedPaper ImportPrinterDefaults(const PrinterDefaults& defaults);

}  // namespace morvak
