/*
 * Maps an EAN or UPC symbology name and a data length to a zint symbology, choosing between the
 * plain variant and the check-digit variant by the length alone.
 */
#include "tests/printing/readers/EanUpcData.h"

#include <zint.h>

namespace printout {

int EanUpcSymbology(const std::string& symbology, size_t digits)
{
    const struct {
        const char* name;
        size_t withoutCheck;
        int plain, checked;
    } kinds[] = {
        {"EAN 13", 12, BARCODE_EANX, BARCODE_EANX_CHK},
        {"EAN 8", 7, BARCODE_EANX, BARCODE_EANX_CHK},
        {"UPC A", 11, BARCODE_UPCA, BARCODE_UPCA_CHK},
        {"UPC E", 7, BARCODE_UPCE, BARCODE_UPCE_CHK},
    };
    for (const auto& kind : kinds) {
        if (symbology != kind.name) continue;
        // For example, "EAN 13" with 12 digits gives BARCODE_EANX and with 13 digits gives
        // BARCODE_EANX_CHK, while 14 digits fit neither and give 0.
        if (digits == kind.withoutCheck) return kind.plain;
        if (digits == kind.withoutCheck + 1) return kind.checked;
    }
    return 0;
}

}  // namespace printout
