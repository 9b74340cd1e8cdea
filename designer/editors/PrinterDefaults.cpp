/*
 * Turns a printer's document defaults into the paper's resolution and size in 0.01 mm.
 * ImportPrinterDefaults takes the resolution from ImportedDpi. The size comes from the flagged
 * width and length or, failing those, from the paper-code table searched by PaperCodeSize.
 * Anything it cannot decide stays empty in ImportedPaper, so the caller leaves that value as it
 * is.
 */
#include "designer/editors/PrinterDefaults.h"

#include <array>

namespace morvak {

namespace {

// One table row: a DMPAPER code with its width and height in millimetres.
struct PaperSize {
    int16_t code;
    int16_t width;
    int16_t height;
};

// DMPAPER codes 1 to 118 in millimetres (inch sizes rounded half away from zero).
constexpr std::array kPaperSizes = std::to_array<PaperSize>({
    {1, 216, 279},   {2, 216, 279},   {3, 279, 432},   {4, 432, 279},   {5, 216, 356},   {6, 140, 216},
    {7, 184, 267},   {8, 297, 420},   {9, 210, 297},   {10, 210, 297},  {11, 148, 210},  {12, 250, 354},
    {13, 182, 257},  {14, 216, 330},  {15, 215, 275},  {16, 254, 356},  {17, 279, 432},  {18, 216, 279},
    {19, 98, 225},   {20, 105, 241},  {21, 114, 264},  {22, 121, 279},  {23, 127, 292},  {24, 432, 559},
    {25, 559, 864},  {26, 864, 1118}, {27, 110, 220},  {28, 162, 229},  {29, 324, 458},  {30, 229, 324},
    {31, 114, 162},  {32, 114, 229},  {33, 250, 353},  {34, 176, 250},  {35, 176, 125},  {36, 110, 230},
    {37, 98, 191},   {38, 92, 165},   {39, 378, 279},  {40, 216, 305},  {41, 216, 330},  {42, 250, 353},
    {43, 100, 148},  {44, 229, 279},  {45, 254, 279},  {46, 381, 279},  {47, 220, 220},  {50, 241, 305},
    {51, 241, 381},  {52, 297, 457},  {53, 235, 322},  {54, 216, 279},  {55, 210, 297},  {56, 241, 305},
    {57, 227, 356},  {58, 305, 487},  {59, 216, 322},  {60, 210, 330},  {61, 148, 210},  {62, 182, 257},
    {63, 174, 445},  {64, 174, 235},  {65, 201, 276},  {66, 420, 594},  {67, 297, 420},  {68, 322, 445},
    {69, 200, 148},  {70, 105, 148},  {75, 279, 216},  {76, 420, 297},  {77, 297, 210},  {78, 210, 148},
    {79, 364, 257},  {80, 257, 182},  {81, 148, 100},  {82, 148, 200},  {83, 148, 105},  {88, 128, 182},
    {89, 182, 128},  {90, 305, 279},  {93, 146, 215},  {94, 97, 151},   {95, 97, 151},   {96, 102, 165},
    {97, 102, 176},  {98, 125, 176},  {99, 110, 208},  {100, 110, 220}, {101, 120, 230}, {102, 160, 230},
    {103, 120, 309}, {104, 229, 324}, {105, 324, 458}, {109, 165, 102}, {110, 176, 102}, {111, 176, 125},
    {112, 208, 110}, {113, 220, 110}, {114, 230, 120}, {115, 230, 160}, {116, 309, 120}, {117, 324, 229},
    {118, 458, 324},
});

// The flagged print quality wins, then the flagged y resolution, then unflagged values.
std::optional<int32_t> ImportedDpi(const PrinterDefaults& d)
{
    if (d.fields & PrinterDefaults::kPrintQuality) {
        if (d.printQuality < 0) return std::nullopt;  // a quality level, not a resolution
        return d.printQuality;
    }
    if (d.fields & PrinterDefaults::kYResolution) return d.yResolution;
    // Unflagged values count only when positive. With fields 0, printQuality 0 and yResolution
    // 300, the result is 300.
    if (d.printQuality >= 1) return d.printQuality;
    if (d.yResolution >= 1) return d.yResolution;
    return std::nullopt;
}

}  // namespace

bool PaperCodeSize(int32_t code, int32_t& widthMm, int32_t& heightMm)
{
    // A linear search. Codes absent from the table, such as 48 and 49, leave the outputs untouched
    // and return false.
    for (const PaperSize& size : kPaperSizes) {
        if (size.code != code) continue;
        widthMm = size.width;
        heightMm = size.height;
        return true;
    }
    return false;
}

ImportedPaper ImportPrinterDefaults(const PrinterDefaults& d)
{
    ImportedPaper result;
    result.dpi = ImportedDpi(d);
    constexpr uint32_t kBothLengths = PrinterDefaults::kPaperWidth | PrinterDefaults::kPaperLength;
    int32_t widthMm = 0, heightMm = 0;
    // Both length flags are needed; with only one of them, the size falls through to the paper
    // code.
    if ((d.fields & kBothLengths) == kBothLengths) {
        // 0.1 mm times 10 gives 0.01 mm, so a width of 2100 becomes 21000.
        result.width = d.paperWidth * 10;
        result.height = d.paperLength * 10;
    } else if ((d.fields & PrinterDefaults::kPaperSize) && PaperCodeSize(d.paperCode, widthMm, heightMm)) {
        result.width = widthMm * 100;
        result.height = heightMm * 100;
    }
    return result;
}

}  // namespace morvak
